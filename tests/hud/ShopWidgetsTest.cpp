/*
 * Covers the small shop widgets that show, hide, grey out or move something according to the saved
 * progress, the current run or a leaderboard row. Some look at the state when their object is
 * enabled, others when a message arrives or on each update, and each test changes the state and
 * then uses the trigger its widget listens to. The run's stats and the debrief flag are shared by
 * the whole program, so they are put back at the end.
 */
#include <gtest/gtest.h>

#include "data/PlayerStatsZF.h"
#include "data/Times.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "frontend/Debrief.h"
#include "hud/ShopWidgets.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"
#include "shop/ShopFixture.h"
#include "ui/UI.h"
#include "ui/UIButton.h"

namespace {

class ShopWidgetsTest : public ShopFixture {
  protected:
    void TearDown() override {
        // The stats are a static shared pointer, and a later test would otherwise start with a run
        // in progress.
        GameMaster::playerStats.reset();
        ShopFixture::TearDown();
    }

    // A widget of type T on an inactive object whose first child sits at (10, 20, 30).
    template <class T>
    T* Widget(GameObject** child = nullptr) {
        GameObject* go = GameObject::Create("widget");
        go->SetActive(false);
        GameObject* first = GameObject::Create("first");
        first->transform().SetParent(&go->transform(), false);
        first->transform().SetLocalPosition({10, 20, 30});
        if (child != nullptr) *child = first;
        // The object is still inactive on return, so the caller can add components or set fields
        // before activating it and letting the widget read them.
        return go->AddComponent<T>();
    }
};

TEST_F(ShopWidgetsTest, ChestAndConsumableButtonsWaitOutOfViewUntilTheirFeatureIsThere) {
    GameObject* chest = nullptr;
    GameObject* consum = nullptr;
    auto* chestWidget = Widget<ShowChestButtonMaybe>(&chest);
    auto* consumWidget = Widget<ShowConsumButtonMaybe>(&consum);
    chestWidget->gameObject()->SetActive(true);
    consumWidget->gameObject()->SetActive(true);
    // The objects stay active and are only pushed far out of view: the chest button by 10000 along
    // x, the consumable one by 500 along x and 10000 along y and z.
    EXPECT_EQ(chest->transform().localPosition().x, 10.0f - 10000.0f);
    EXPECT_EQ(consum->transform().localPosition().x, 10.0f - 500.0f);
    EXPECT_EQ(consum->transform().localPosition().y, 20.0f - 10000.0f);
    EXPECT_EQ(consum->transform().localPosition().z, 30.0f - 10000.0f);

    progress().chestLevel = 1;
    progress().consumablesAvailable = true;
    // The feature is looked up on enabling, so switching the object off and on makes the widget
    // look again.
    chestWidget->gameObject()->SetActive(false);
    chestWidget->gameObject()->SetActive(true);
    consumWidget->gameObject()->SetActive(false);
    consumWidget->gameObject()->SetActive(true);
    // Exactly 10, the starting place: enabling the widget again neither keeps the earlier shift
    // nor adds to it.
    EXPECT_EQ(chest->transform().localPosition().x, 10.0f);
    EXPECT_EQ(consum->transform().localPosition().y, 20.0f);
}

TEST_F(ShopWidgetsTest, DoubleMoneyCountdownIsEmptyUnlessTheRunDoublesItsMoney) {
    auto* widget = Widget<ShowDoubleMoneyTimeLeft>();
    TextMesh* text = widget->gameObject()->AddComponent<TextMesh>();
    widget->gameObject()->SetActive(true);
    // Time is left on the clock from the start, so what blanks the text in the first check is the
    // run's own doubleMoney flag and not the countdown.
    SaveObject::Get<Times>()->doubleMoneyTimeLeft = 125.0f;
    GameMaster::playerStats = std::make_shared<PlayerStatsZF>();
    Frame();
    EXPECT_EQ(text->text(), "");
    GameMaster::playerStats->doubleMoney = true;
    Frame();
    EXPECT_EQ(text->text(), UI::Timify(125));
}

TEST_F(ShopWidgetsTest, GreyedOutWidgetShowsTheLockedSpriteAndDisablesItsButton) {
    // The locked look is found by adding _locked to the sprite's current name, so both names have
    // to be in the collection.
    SpriteCollection::Register("widgets", {{"ui_thing", {1, 1}}, {"ui_thing_locked", {1, 1}}});
    GameObject* go = GameObject::Create("greyed");
    go->SetActive(false);
    auto* sprite = go->AddComponent<Sprite>();
    sprite->SetSprite(SpriteCollection::Find("widgets"), "ui_thing");
    auto* button = go->AddComponent<UIUnlinkedButton>();
    auto* shade = go->AddComponent<SpriteRenderer>();
    auto* widget = go->AddComponent<GrisailleIfNotYetUnlocked>();
    widget->availableVariable = "isLuckUnlocked";
    widget->toAffect1 = button;
    widget->toAffect2 = sprite;
    // The third target works the other way round from the button: it is a shade, enabled while the
    // feature is locked.
    widget->toAffect3 = shade;
    go->SetActive(true);
    EXPECT_EQ(sprite->spriteName(), "ui_thing_locked");
    EXPECT_FALSE(button->available());
    EXPECT_TRUE(shade->enabled());

    progress().isLuckUnlocked = true;
    // Unlocking takes effect on the next enabling. The sprite has to get its plain name back, so
    // the suffix must come off again.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(sprite->spriteName(), "ui_thing");
    EXPECT_TRUE(button->available());
    EXPECT_FALSE(shade->enabled());
}

TEST_F(ShopWidgetsTest, BuyBadgeLightsWhileSomethingCanBeBought) {
    GameObject* section = Section("mainShop");
    auto* badge = Widget<ShopNotification>();
    GameObject* visual = GameObject::Create("visual");
    // The badge object stays active throughout so that it can hear messages; only this child is
    // switched.
    visual->transform().SetParent(&badge->transform(), false);
    badge->gameObject()->SetActive(true);
    EXPECT_FALSE(visual->activeSelf());
    progress().golds = 1500;
    MakeItem(section, "bounciness", "pricesMCTier1");
    // Gold and an item to spend it on are both in place before the message, which is what makes
    // the badge look again.
    PuppetMaster::caller().Call("shopUpdated");
    EXPECT_TRUE(visual->activeSelf());
}

TEST_F(ShopWidgetsTest, ChestUpgradeButtonIsGreyedUntilTheChestCanLevelAndGoneAtTheTop) {
    FrontEnd();
    progress().chestLevel = 2;
    // At 20 of 34 keys the button is still shown but shaded and not available.
    progress().numKeys = 20;  // level 3 needs 34
    GameObject* go = GameObject::Create("upgradeChest");
    go->SetActive(false);
    // The shade and the button are children named shader and bt, created before the widget so that
    // they exist when it wakes up.
    GameObject* shaderObject = GameObject::Create("shader");
    shaderObject->transform().SetParent(&go->transform(), false);
    auto* shade = shaderObject->AddComponent<SpriteRenderer>();
    GameObject* buttonObject = GameObject::Create("bt");
    buttonObject->transform().SetParent(&go->transform(), false);
    auto* button = buttonObject->AddComponent<UIUnlinkedButton>();
    go->AddComponent<ShowUpgradeChest>();
    go->SetActive(true);
    EXPECT_TRUE(shade->enabled());
    EXPECT_FALSE(button->available());

    // Exactly the number needed, so reaching the price is enough and no key has to be left over.
    progress().numKeys = 34;
    PuppetMaster::caller().Call("updateUpgradeChest");
    EXPECT_FALSE(shade->enabled());
    EXPECT_TRUE(button->available());
    EXPECT_TRUE(buttonObject->activeSelf());

    // There is no level to go to from 10, so the button disappears instead of being greyed, and
    // the shade has to go with it.
    progress().chestLevel = 10;
    PuppetMaster::caller().Call("updateUpgradeChest");
    EXPECT_FALSE(buttonObject->activeSelf());
    EXPECT_FALSE(shade->enabled());
}

TEST_F(ShopWidgetsTest, RowMarksLightForThePlayersOwnEntryAndTheRecordMarkOnlyOnANewRecord) {
    struct Case {
        bool isMe;
        bool newRecord;
        bool meShown;
        bool recordShown;
    };
    // The record mark needs both conditions: a new record must not light up in a friend's row,
    // which is the third case.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* row = GameObject::Create("row");
        auto* link = row->AddComponent<FacebookEntryLink>();
        // Marks are children of the row because the row's object carries the link from which both
        // widgets learn whose entry it is.
        auto mark = [&](const char* name) {
            GameObject* go = GameObject::Create(name);
            go->transform().SetParent(&row->transform(), false);
            return go->AddComponent<SpriteRenderer>();
        };
        SpriteRenderer* me = mark("me");
        auto* meWidget = me->gameObject()->AddComponent<ShowOnlyIfIAmMe>();
        SpriteRenderer* record = mark("record");
        auto* recordWidget = record->gameObject()->AddComponent<ShowOnlyIfNewRecord>();
        auto entry = std::make_shared<FacebookEntry>("Ana", "1,200", "id1");
        entry->isMe = c.isMe;
        link->SetEntry(entry);
        Debrief::inst().willShowBestDist = c.newRecord;
        // Updates are called by hand once the entry and the flag are set, so no frame has to pass.
        // On failure the two flags printed identify the case.
        meWidget->OnUpdate();
        recordWidget->OnUpdate();
        EXPECT_EQ(me->enabled(), c.meShown) << c.isMe << c.newRecord;
        EXPECT_EQ(record->enabled(), c.recordShown) << c.isMe << c.newRecord;
    }
    Debrief::inst().willShowBestDist = false;
}

}  // namespace
