/*
 * Checks the shop's price curves against numbers worked out by hand, and the lookup that turns a
 * cost name into a price table. The curves are plain functions of a level, apart from
 * dustNeeded(), which takes its count from the saved Progress and so needs a save first. For the
 * tables, the name list below and ShopStats::priceTables() are held against each other, so a
 * change to one has to be made in the other.
 */
#include "data/ShopStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "NewSaveFixture.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"

namespace {

TEST(ShopStatsTest, DustNeededRoundsTheCurveToTens) {
    const std::pair<int, int64_t> cases[] = {
        {0, 50},   {1, 100},                // 104 rounds down
        {2, 170},                           // 166 rounds up
        {3, 240},                           // 236
        {5, 400},  {7, 600},                // 596
        {10, 950}, {20, 2650}, {-5, -100},  // a negative count keeps its sign and never rounds up
    };
    for (const auto& [level, expected] : cases) EXPECT_EQ(ShopStats::DustNeeded(level), expected) << level;
}

// The largest 32-bit int goes in. A positive result shows that the curve did not wrap round to a
// negative number, and the remainder that rounding to tens still works at this size.
TEST(ShopStatsTest, DustNeededOfAHugeCandyCountStaysInRange) {
    const int64_t dust = ShopStats::DustNeeded(2147483647);
    EXPECT_GT(dust, 0);
    EXPECT_EQ(dust % 10, 0);
}

TEST(ShopStatsTest, DustNeededFollowsTheCandiesOwned) {
    // There is no fixture here, so the test makes its own save and resets the engine at the end.
    // The counts 3 and 10 must give the same 240 and 950 as DustNeeded(3) and DustNeeded(10).
    StartWithNewSave();
    SaveObject::Get<Progress>()->candiesTotal = 3;
    EXPECT_EQ(ShopStats::dustNeeded(), 240);
    SaveObject::Get<Progress>()->candiesTotal = 10;
    EXPECT_EQ(ShopStats::dustNeeded(), 950);
    Engine::Reset();
}

// Up to level 5 the points are 5000 times 2 to the level, so level 5 gives 5000 * 32 = 160000.
// Above it they are 320000 for each level past 5: level 8 gives 3 * 320000 = 960000.
TEST(ShopStatsTest, TimeAttackPointsDoubleToLevelFiveThenGrowLinearly) {
    const std::pair<int, int64_t> cases[] = {
        {0, 5000}, {1, 10000}, {5, 160000}, {6, 320000}, {7, 640000}, {8, 960000}, {20, 4800000},
    };
    for (const auto& [level, expected] : cases) {
        EXPECT_EQ(ShopStats::PointsNeededTimeAttack(level), expected) << level;
    }
}

TEST(ShopStatsTest, OverclockCostsPassThe32BitRange) {
    // Even the first cost is above 2147483647, so the sum has to be done in 64 bits; a level adds
    // 500000000.
    EXPECT_EQ(ShopStats::overclockCosts(0), 3000000000);
    EXPECT_EQ(ShopStats::overclockCosts(1), 3500000000);
    EXPECT_EQ(ShopStats::overclockCosts(2), 4000000000);
}

// Every name a shop item's cost lookup may use.
constexpr std::string_view shopCostLookups[] = {
    "pricesMCTier1",
    "pricesMCTier2",
    "pricesMCTier2Minus1",
    "pricesMCTier3",
    "pricesMCTier3Minus1",
    "pricesMCTier4",
    "pricesGummyBoost",
    "pricesMCTier4Minus1",
    "pricesMCTier5",
    "pricesMCTier5Minus1",
    "pricesElasticCables",
    "pricesRocketSlam",
    "pricesSpeedometer",
    "pricesCakeCarver",
    "pricesAerodynamics",
    "pricesStompInDoor",
    "pantsOnFire",
    "punch",
    "barrel",
    "flappy",
    "boot",
    "drill",
    "honey",
    "explosives",
    "cops",
    "jetpack",
    "cash",
    "bandit",
    "opponent1",
    "opponent2",
    "opponent3",
    "opponent4",
    "opponent5",
    "opponent6",
    "chiliBombUpgrade",
    "chili",
    "fuelFajitaUpgrade",
    "fuel",
    "paparazziPepperUpgrade",
    "paparazzi",
    "cashDoubleUpgrade",
    "doubleMoney",
};

TEST(ShopStatsTest, EveryCostLookupNameFindsItsTable) {
    for (std::string_view name : shopCostLookups) {
        const auto table = ShopStats::FindPriceTable(name);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(table.has_value()) << name;
        EXPECT_FALSE(table->empty()) << name;
    }
    // The loop catches a name without a table; the equal counts catch a table added without its
    // name in the list.
    EXPECT_EQ(ShopStats::priceTables().size(), std::size(shopCostLookups));
}

TEST(ShopStatsTest, LookupHandsOutTheTableOfThatName) {
    const auto bandit = ShopStats::FindPriceTable("bandit");
    ASSERT_TRUE(bandit.has_value());
    // Equal addresses prove that the result views the original array and is no copy. For the
    // Minus1 name below they also rule out a match on the shorter pricesMCTier2.
    EXPECT_EQ(bandit->data(), ShopStats::bandit.data());
    ASSERT_EQ(bandit->size(), 4u);
    EXPECT_EQ((*bandit)[3], 200000000000);

    const auto tier2Minus1 = ShopStats::FindPriceTable("pricesMCTier2Minus1");
    ASSERT_TRUE(tier2Minus1.has_value());
    EXPECT_EQ(tier2Minus1->data(), ShopStats::pricesMCTier2Minus1.data());
}

TEST(ShopStatsTest, NamesOfThePriceTablesAreUnique) {
    std::set<std::string_view> names;
    for (const ShopStats::PriceTable& row : ShopStats::priceTables()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

TEST(ShopStatsTest, UnknownPriceTableNameIsLoggedAndFindsNothing) {
    LogCapture log;
    EXPECT_FALSE(ShopStats::FindPriceTable("pricesMCTier6").has_value());
    EXPECT_FALSE(ShopStats::FindPriceTable("Bandit").has_value());  // names are exact
    EXPECT_FALSE(ShopStats::FindPriceTable("").has_value());
    EXPECT_EQ(log.Count("pricesMCTier6"), 1);
    EXPECT_EQ(log.Count("Bandit"), 1);
}

TEST(ShopStatsTest, MinusOneTablesAreTheirTierWithoutTheFirstEntry) {
    const std::pair<std::span<const int64_t>, std::span<const int64_t>> tiers[] = {
        {ShopStats::pricesMCTier2, ShopStats::pricesMCTier2Minus1},
        {ShopStats::pricesMCTier3, ShopStats::pricesMCTier3Minus1},
        {ShopStats::pricesMCTier4, ShopStats::pricesMCTier4Minus1},
        {ShopStats::pricesMCTier5, ShopStats::pricesMCTier5Minus1},
    };
    for (const auto& [tier, minus1] : tiers) {
        // Compares length as well as values. subspan(1) requires a tier with at least one entry.
        EXPECT_TRUE(std::ranges::equal(tier.subspan(1), minus1));
    }
}

}  // namespace
