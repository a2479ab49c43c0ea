#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ShopFixture.h"
#include "data/ShopStats.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "shop/ShopItemPart.h"

namespace {

class ShopPagesTest : public ShopFixture {};

// The shop's stand-in page binds every item to a saved level, its unlock flag and a price table
// by name; a renamed field or table would otherwise show up only as a dead card in play.
TEST_F(ShopPagesTest, EveryItemOfTheShopPageBindsItsLevelFlagAndPriceTable) {
    LogCapture log;
    GameObject* pages = Templates::Instantiate("ui/ShopPages");
    ASSERT_NE(pages, nullptr);
    // Items bind when they wake, which is when the shop page first shows.
    Transform* shop = pages->transform().Find("sc_shop");
    ASSERT_NE(shop, nullptr);
    shop->gameObject()->SetActive(true);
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
