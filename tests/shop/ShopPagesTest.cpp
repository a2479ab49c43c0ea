#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ShopFixture.h"
#include "data/ShopStats.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "shop/PinataGetButton.h"
#include "shop/ShopItemPart.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

class ShopPagesTest : public ShopFixture {
  protected:
    // The shop's stand-in pages with the shop page woken (its items bind when they wake); the
    // shop page, or null when the pack or the page is missing.
    static Transform* WakeTheShop(GameObject*& pages) {
        pages = Templates::Instantiate("ui/ShopPages");
        Transform* shop = pages != nullptr ? pages->transform().Find("sc_shop") : nullptr;
        if (shop != nullptr) shop->gameObject()->SetActive(true);
        return shop;
    }
};

// The shop's stand-in page binds every item to a saved level, its unlock flag and a price table
// by name; a renamed field or table would otherwise show up only as a dead card in play.
TEST_F(ShopPagesTest, EveryItemOfTheShopPageBindsItsLevelFlagAndPriceTable) {
    LogCapture log;
    GameObject* pages = nullptr;
    // Items bind when they wake, which is when the shop page and then their section first show
    // (each section is a page of its own, hidden as it wakes).
    Transform* shop = WakeTheShop(pages);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(shop, nullptr);
    for (UIPage* section : shop->gameObject()->GetComponentsInChildren<UIPage>(true))
        section->gameObject()->SetActive(true);
    Frame();
    const std::vector<ShopItem*> items = pages->GetComponentsInChildren<ShopItem>(true);
    ASSERT_FALSE(items.empty());
    std::set<std::string> stats;
    for (ShopItem* item : items) {
        SCOPED_TRACE(item->stat);
        EXPECT_TRUE(stats.insert(item->stat).second) << "one item per saved level";
        EXPECT_NE(item->levelInfo, nullptr);
        if (!item->availableVariable.empty()) {
            EXPECT_NE(item->availableInfo, nullptr);
        }
        auto table = ShopStats::FindPriceTable(item->costLookup);
        ASSERT_TRUE(table.has_value()) << item->costLookup;
        EXPECT_EQ(item->costs, std::vector<int64_t>(table->begin(), table->end()));
        EXPECT_FALSE(item->sectionName().empty());
    }
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The shop shows the chest the purchases' keys fly to, with its key count, and the button of
// the timed pinatas with every piece its states switch: locked below the chest's second level,
// its frame and picture from there on.
TEST_F(ShopPagesTest, TheShopCarriesTheChestAndTheTimedPinataButtonWithItsPieces) {
    LogCapture log;
    GameObject* pages = nullptr;
    Transform* shop = WakeTheShop(pages);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(shop, nullptr);
    Frame();
    UIItem* key = UI::Get("keySymb", false);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->gameObject()->activeInHierarchy()) << "the key flies to where the player sees it";
    UIItem* keyText = UI::Get("KeyText1", false);
    ASSERT_NE(keyText, nullptr);
    EXPECT_NE(keyText->gameObject()->GetComponentInChildren<TextMesh>(true), nullptr);

    UIItem* item = UI::Get("bt_timedPinatas", false);
    ASSERT_NE(item, nullptr);
    auto* button = item->gameObject()->GetComponent<PinataGetButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(UI::GetParent<UIPage>(button->gameObject()), shop->gameObject()->GetComponent<UIPage>());
    ASSERT_TRUE(button->timeText);
    EXPECT_TRUE(button->timeText->gameObject()->activeInHierarchy());
    for (const Handle<GameObject>& piece : {button->readyClip, button->notReadyClip, button->buttonContent,
                                            button->normalContent, button->notEnoughContent})
        ASSERT_TRUE(piece);
    EXPECT_EQ(button->normalContent->transform().parent(), shop);
    EXPECT_EQ(button->notEnoughContent->transform().parent(), shop);

    struct Case {
        int chestLevel;
        bool unlocked;
    };
    for (const Case c : {Case{1, false}, Case{PinataGetButton::kUnlockChestLevel, true}}) {
        SCOPED_TRACE(c.chestLevel);
        progress().chestLevel = c.chestLevel;
        PuppetMaster::caller().Call("updateUpgradeChest");
        EXPECT_EQ(button->notEnoughContent->activeInHierarchy(), !c.unlocked);
        EXPECT_EQ(button->normalContent->activeInHierarchy(), c.unlocked);
        EXPECT_EQ(button->buttonContent->activeInHierarchy(), c.unlocked);
    }
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The item panel's large card turns to the item shown: its title is the item's.
TEST_F(ShopPagesTest, TheItemPanelsLargeCardShowsTheItemShown) {
    GameObject* pages = nullptr;
    Transform* shop = WakeTheShop(pages);
    ASSERT_NE(shop, nullptr);
    for (UIPage* section : shop->gameObject()->GetComponentsInChildren<UIPage>(true))
        section->gameObject()->SetActive(true);
    Frame();
    const std::vector<ShopItem*> items = pages->GetComponentsInChildren<ShopItem>(true);
    ASSERT_GE(items.size(), 2u);
    auto* panel = pages->GetComponentInChildren<ShopItemExtension>(true);
    ASSERT_NE(panel, nullptr);
    auto* card = panel->gameObject()->GetComponentInChildren<ShopItemExtensionCard>(true);
    ASSERT_NE(card, nullptr) << "the item panel has no large card";
    for (ShopItem* item : {items[0], items[1]}) {
        panel->showItem(item);
        Frame(30);  // the card turns, and redraws at the middle of its turn
        const auto* title = card->gameObject()->GetComponentInChildren<TextMesh>(true);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), Localization::Translate(item->curTitle())) << item->stat;
    }
}

TEST_F(ShopPagesTest, EveryPriceTableIsFoundByItsName) {
    const auto tables = ShopStats::priceTables();
    EXPECT_EQ(tables.size(), 42u);
    for (const ShopStats::PriceTable& table : tables) {
        SCOPED_TRACE(std::string(table.name));
        auto found = ShopStats::FindPriceTable(table.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_FALSE(found->empty());
    }
}

}  // namespace
