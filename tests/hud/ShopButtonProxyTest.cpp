/*
 * Drives shop cards through the messages and calls the shop itself uses, then reads back which
 * child objects show, how wide the gauge bars are and how far a card has turned. A card finds its
 * item by matching its slot number within the current section, and does so when a section change
 * is announced, so the tests make the items and cards first and send the message afterwards. The
 * debug flag and the hidden sequence's progress are static and outlive a test, so they are reset
 * on both sides of each one.
 */
#include <gtest/gtest.h>

#include "data/Master.h"
#include "engine/SlicedSprite.h"
#include "engine/SpriteRenderer.h"
#include "hud/ShopButtonProxy.h"
#include "shop/ShopFixture.h"

namespace {

class ShopButtonProxyTest : public ShopFixture {
  protected:
    GameObject* main = nullptr;

    void SetUp() override {
        ShopFixture::SetUp();
        main = Section("mainShop");
        // Cards look for their item in this section, so it has to be set before any section change
        // message is sent.
        FPI::currentSection = main;
        ShopButtonProxy::ResetCheat();
        Master::isDebug = false;
    }
    void TearDown() override {
        Master::isDebug = false;
        ShopButtonProxy::ResetCheat();
        ShopFixture::TearDown();
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    // Builds a card with no parent, and so with nothing to turn about. The object stays inactive
    // until its children and slot are in place, so that the card first wakes up complete.
    ShopButtonProxy* Card(int slot, Vector3 at = {500, 0, 0}) {
        GameObject* go = GameObject::Create("card" + std::to_string(slot));
        go->SetActive(false);
        go->transform().SetPosition(at);
        GameObject* gauge = Child(go, "gauge");
        Child(gauge, "gaugeInside")->AddComponent<SlicedSprite>();
        Child(gauge, "gaugeInside+")->AddComponent<SlicedSprite>();
        Child(go, "new");
        Child(go, "buyable");
        Child(go, "discount");
        Child(go, "highlight");
        auto* card = go->AddComponent<ShopButtonProxy>();
        card->shopSlot = slot;
        go->SetActive(true);
        return card;
    }

    // A card turning about its own pivot in a grid, with its shadow beside it.
    ShopButtonProxy* CardOnPivot(int slot, Vector3 at, SpriteRenderer** shadow) {
        // The shadow starts as a sibling of the card under the pivot, which lets a test see
        // whether the card moves it elsewhere. This card has no gauge, new or discount children,
        // so it also shows that a card can do without them.
        GameObject* grid = GameObject::Create("grid");
        GameObject* pivot = Child(grid, "pivot");
        pivot->transform().SetPosition(at);
        *shadow = Child(pivot, "shadow")->AddComponent<SpriteRenderer>();
        GameObject* go = Child(pivot, "card" + std::to_string(slot));
        go->SetActive(false);
        Child(go, "buyable");
        Child(go, "highlight");
        auto* card = go->AddComponent<ShopButtonProxy>();
        card->shopSlot = slot;
        go->SetActive(true);
        return card;
    }

    static bool Shown(ShopButtonProxy* card, const char* path) {
        return card->transform().Find(path)->gameObject()->activeSelf();
    }
    static float BarWidth(ShopButtonProxy* card, const char* path) {
        return card->transform().Find(path)->gameObject()->GetComponent<SlicedSprite>()->dimensions().x;
    }
};

TEST_F(ShopButtonProxyTest, SlotNoItemOfTheSectionHasIsBlankAndUnavailable) {
    MakeItem(main, "bounciness", "pricesMCTier1", [](ShopItem& i) { i.shopSlot = 0; });
    // The section's one item sits in slot 0, so slot 4 finds nothing and has to hide its parts.
    ShopButtonProxy* card = Card(4);
    PuppetMaster::caller().Call("changedShopSectionImmediate");
    EXPECT_FALSE(card->toProxy);
    EXPECT_FALSE(card->available());
    EXPECT_FALSE(Shown(card, "gauge"));
    EXPECT_FALSE(Shown(card, "buyable"));
}

struct GaugeCase {
    int level;
    int overclockLevel;
    bool levelBar;
    float levelWidth;
    bool overclockBar;
    float overclockWidth;
};

TEST_F(ShopButtonProxyTest, GaugesFollowTheLevelAndTheOverclocks) {
    // Nine levels fill the 85 wide bar, so level 1 would be 85 / 9 = 9.44 and is raised to 10.
    // Level 10 leaves it at 85, and the second bar takes over. An overclock level of -1 keeps that
    // second bar hidden.
    const GaugeCase cases[] = {
        {0, -1, false, 0, false, 0},
        {1, -1, true, 10.0f, false, 0},  // 9.44 held up to 10
        {9, -1, true, 85.0f, false, 0},
        {10, 1, true, 85.0f, true, 42.75f},
    };
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1");
    ShopButtonProxy* card = Card(0);
    PuppetMaster::caller().Call("changedShopSectionImmediate");
    ASSERT_EQ(card->toProxy.Get(), item);
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.level);
        progress().bounciness = c.level;
        progress().overclockLevel = c.overclockLevel;
        // Updating the item is enough to redraw the card linked to it; no further section change
        // is sent.
        item->UpdateMe(true);
        EXPECT_EQ(Shown(card, "gauge/gaugeInside"), c.levelBar);
        if (c.levelBar) {
            EXPECT_FLOAT_EQ(BarWidth(card, "gauge/gaugeInside"), c.levelWidth);
        }
        EXPECT_EQ(Shown(card, "gauge/gaugeInside+"), c.overclockBar);
        if (c.overclockBar) {
            EXPECT_FLOAT_EQ(BarWidth(card, "gauge/gaugeInside+"), c.overclockWidth);
        }
    }
}

TEST_F(ShopButtonProxyTest, SelectingANewItemClearsItsBadgeAndSavedFlagOnce) {
    progress().isStrengthUnlocked = true;
    progress().isStrengthUnlockedNew = true;
    ShopItem* item = MakeItem(main, "strength", "pricesMCTier2",
                              [](ShopItem& i) { i.availableVariable = "isStrengthUnlocked"; });
    ShopButtonProxy* card = Card(0);
    PuppetMaster::caller().Call("changedShopSectionImmediate");
    ASSERT_TRUE(Shown(card, "new"));
    int redraws = 0;
    // The handler writes to a local variable by reference, so the listener has to be cleared
    // before the test returns.
    Listener count = PuppetMaster::caller().Listen("shopUpdated", Handler<void()>([&] { ++redraws; }));
    card->OnSelect(true);
    // The badge is already gone by the second selection, so no second shopUpdated may go out.
    card->OnSelect(true);
    EXPECT_FALSE(progress().isStrengthUnlockedNew);
    EXPECT_FALSE(item->isNew);
    EXPECT_FALSE(Shown(card, "new"));
    EXPECT_TRUE(Shown(card, "highlight"));
    EXPECT_EQ(redraws, 1);
    count->Clear();
}

TEST_F(ShopButtonProxyTest, SectionChangeTurnsTheCardAndRedrawsItEdgeOn) {
    FrontEnd();
    MakeItem(main, "bounciness", "pricesMCTier1", [](ShopItem& i) { i.shopSlot = 0; });
    SpriteRenderer* shadow = nullptr;
    // At x = -100 and y = 0 the wait is (-100 + 700) * 0.02 = 12 passes. Moving the card changes
    // the frame counts below.
    ShopButtonProxy* card = CardOnPivot(0, {-100, 0, 0}, &shadow);
    Transform* pivot = card->transform().parent();
    // A shadow left under the pivot would swing round with the card, so the card has to take it
    // out.
    EXPECT_NE(shadow->transform().parent(), pivot) << "the shadow does not turn with the card";
    PuppetMaster::caller().Call("changedShopSection");
    // The wave waits (x + 700 - y) * 0.02 = 12 passes before this card turns.
    Frame(12);
    EXPECT_TRUE(card->transitting);
    bool redrawnEdgeOn = false;
    // transitting drops in the frame that redraws the card, so the angle is read in that same
    // frame. Near 90 degrees the card is edge on and the change of content can't be seen; 60 to
    // 120 allows for the size of a frame's step. The limit of 30 keeps a card that never finishes
    // from hanging the test.
    for (int i = 0; i < 30 && card->transitting; ++i) {
        Frame();
        if (!card->transitting) {
            const float y = pivot->localEulerAngles().y;
            redrawnEdgeOn = y > 60.0f && y < 120.0f;
        }
    }
    EXPECT_TRUE(redrawnEdgeOn) << "the redraw waits for the middle of the turn";
    Frame(30);
    // The turn goes on after the redraw and ends half a circle from where it began.
    EXPECT_NEAR(pivot->localEulerAngles().y, 180.0f, 0.5f);
    EXPECT_TRUE(card->available());
    EXPECT_TRUE(shadow->enabled());
}

TEST_F(ShopButtonProxyTest, ACardWithNothingToTurnAboutRedrawsWhenItsTurnComes) {
    MakeItem(main, "bounciness", "pricesMCTier1", [](ShopItem& i) { i.shopSlot = 0; });
    ShopButtonProxy* card = Card(0, {-100, 0, 0});
    PuppetMaster::caller().Call("changedShopSection");
    // The wait is the same 12 passes, with two to spare. With no pivot there is no middle of the
    // turn to wait for, so the redraw comes straight away.
    Frame(14);
    EXPECT_FALSE(card->transitting);
    EXPECT_TRUE(card->available());
}

TEST_F(ShopButtonProxyTest, HiddenSequenceOpensOnlyInDebugBuildsAndOnlyInTime) {
    std::vector<ShopButtonProxy*> cards;
    // One card for each slot from 0 to 9, so that a step of the sequence can be used directly as
    // an index into the list.
    for (int slot = 0; slot < 10; ++slot) cards.push_back(Card(slot));
    auto touch = [&](size_t step) {
        cards[static_cast<size_t>(ShopButtonProxy::cheatchecksum[step])]->OnSelect(true);
    };

    for (size_t i = 0; i < 7; ++i) touch(i);
    EXPECT_FALSE(ShopButtonProxy::cheatUnlocked()) << "a release build has no switch";
    EXPECT_EQ(ShopButtonProxy::cheatStep, 0) << "nor does it count the touches";

    Master::isDebug = true;
    ShopButtonProxy::ResetCheat();
    for (size_t i = 0; i < 7; ++i) touch(i);
    EXPECT_TRUE(ShopButtonProxy::cheatUnlocked());
    // One pass more than the 60 the switch stays on, so it has just gone off again.
    Frame(61);
    EXPECT_FALSE(ShopButtonProxy::cheatUnlocked()) << "the switch stays on 60 passes";

    // Three touches, a pause that is one pass too long, then the remaining four. All seven come in
    // the right order, so only the pause can keep the switch off.
    for (size_t i = 0; i < 3; ++i) touch(i);
    Frame(61);
    for (size_t i = 3; i < 7; ++i) touch(i);
    EXPECT_FALSE(ShopButtonProxy::cheatUnlocked()) << "a pause of more than 60 passes restarts the count";

    for (size_t i = 0; i < 3; ++i) touch(i);
    // Slot 8 must not be the fourth step of the sequence, nor its first, or the count would not
    // stand at 0 afterwards.
    cards[8]->OnSelect(true);
    EXPECT_EQ(ShopButtonProxy::cheatStep, 0) << "a wrong slot restarts the count";
}

}  // namespace
