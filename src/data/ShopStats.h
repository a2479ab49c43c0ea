#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The shop's prices in gold, the pinata chest's key thresholds, cash prizes and card icons, and
// the overclock, candy-dust and time-attack formulas.
//
// Upgrade items find their price table by its field name (their cost lookup), so the names below
// are data as much as code: `FindPriceTable` resolves them. An item's next price is the entry at
// its saved level, the table's length is its number of levels, and a consumable always costs
// entry 0.
class ShopStats {
  public:
    ShopStats() = delete;

    // A "Minus1" table is its tier's table without the first entry.
    static constexpr auto pricesMCTier1 = std::to_array<int64_t>(
        {1500, 12750, 95000, 595000, 3250000, 15500000, 82250000, 375500000, 1500000000});
    static constexpr auto pricesMCTier2 = std::to_array<int64_t>(
        {1350, 11500, 85000, 535000, 2950000, 14000000, 75000000, 340000000, 1350000000});
    static constexpr auto pricesMCTier2Minus1 =
        std::to_array<int64_t>({11500, 85000, 535000, 2950000, 14000000, 75000000, 340000000, 1350000000});
    static constexpr auto pricesMCTier3 = std::to_array<int64_t>(
        {1200, 10000, 75000, 475000, 2600000, 12250000, 65500000, 300000000, 1200000000});
    static constexpr auto pricesMCTier3Minus1 =
        std::to_array<int64_t>({10000, 75000, 475000, 2600000, 12250000, 65500000, 300000000, 1200000000});
    static constexpr auto pricesMCTier4 = std::to_array<int64_t>(
        {1050, 8750, 65500, 415000, 2250000, 10500000, 57500000, 265500000, 1000000000});
    static constexpr auto pricesGummyBoost = std::to_array<int64_t>({2000000000});
    static constexpr auto pricesMCTier4Minus1 =
        std::to_array<int64_t>({8750, 65500, 415000, 2250000, 10500000, 57500000, 265500000, 1000000000});
    static constexpr auto pricesMCTier5 =
        std::to_array<int64_t>({900, 7500, 56000, 350000, 1950000, 9250000, 49500000, 225700000, 900000000});
    static constexpr auto pricesMCTier5Minus1 =
        std::to_array<int64_t>({7500, 56000, 350000, 1950000, 9250000, 49500000, 225700000, 900000000});
    static constexpr auto pricesElasticCables = std::to_array<int64_t>(
        {400, 6100, 50500, 355000, 2155000, 11150000, 64000000, 300000000, 1200000000});
    static constexpr auto pricesRocketSlam = std::to_array<int64_t>(
        {200, 7150, 59000, 415000, 2500000, 12750000, 74000000, 340000000, 1350000000});
    static constexpr auto pricesSpeedometer = std::to_array<int64_t>(
        {2000, 14000, 100000, 635000, 3500000, 17000000, 87250000, 400000000, 1575000000});
    static constexpr auto pricesCakeCarver = std::to_array<int64_t>(
        {2500, 15500, 110000, 675000, 3750000, 18500000, 92500000, 417750000, 1650000000});
    static constexpr auto pricesAerodynamics =
        std::to_array<int64_t>({4000000, 20000000, 100000000, 450000000, 1750000000});
    static constexpr auto pricesStompInDoor =
        std::to_array<int64_t>({10000, 75000, 475000, 2600000, 12250000, 65500000, 300000000, 1200000000});
    static constexpr auto pantsOnFire = std::to_array<int64_t>(
        {5199999, 5299999, 5399999, 5499999, 5599999, 5699999, 5799999, 5899999, 5999999});
    static constexpr auto punch =
        std::to_array<int64_t>({300, 16500, 209000, 2250000, 20250000, 155000000, 1000000000});
    static constexpr auto barrel =
        std::to_array<int64_t>({5000, 42500, 350000, 2750000, 21000000, 155000000, 1100000000});
    static constexpr auto flappy =
        std::to_array<int64_t>({22500, 270000, 2800000, 25000000, 185250000, 1200000000});
    static constexpr auto boot =
        std::to_array<int64_t>({225000, 1700000, 11150000, 65000000, 310000000, 1300000000});
    static constexpr auto drill = std::to_array<int64_t>({1250000, 7500000, 45000000, 250000000, 1400000000});
    static constexpr auto honey =
        std::to_array<int64_t>({4500000, 22500000, 100000000, 415000000, 1500000000});
    static constexpr auto explosives =
        std::to_array<int64_t>({4000, 48000, 485000, 4125000, 29500000, 175000000, 900000000});
    static constexpr auto cops =
        std::to_array<int64_t>({12500, 127500, 1000000, 7500000, 45000000, 210000000, 850000000});
    static constexpr auto jetpack =
        std::to_array<int64_t>({3000, 39000, 415000, 3500000, 27000000, 160000000, 800000000});
    static constexpr auto cash =
        std::to_array<int64_t>({2000, 28000, 320000, 3000000, 23150000, 145500000, 750000000});
    static constexpr auto bandit =
        std::to_array<int64_t>({2000000000, 10000000000, 50000000000, 200000000000});
    static constexpr auto opponent1 =
        std::to_array<int64_t>({666, 2000, 20000, 200000, 2000000, 35000000, 335000000, 1750000000});
    static constexpr auto opponent2 =
        std::to_array<int64_t>({100, 17500, 175000, 1775000, 38750000, 385000000, 1750000000});
    static constexpr auto opponent3 =
        std::to_array<int64_t>({15000, 150000, 1550000, 42500000, 450000000, 1750000000});
    static constexpr auto opponent4 =
        std::to_array<int64_t>({125000, 1250000, 46250000, 515000000, 1750000000});
    static constexpr auto opponent5 = std::to_array<int64_t>({50000000, 600000000, 1750000000});
    static constexpr auto opponent6 = std::to_array<int64_t>({1750000000});
    // The consumables: three upgrade levels each (saved under the same names) and a unit price.
    static constexpr auto chiliBombUpgrade = std::to_array<int64_t>({600000, 40000000, 2000000000});
    static constexpr auto chili = std::to_array<int64_t>({500000000});
    static constexpr auto fuelFajitaUpgrade = std::to_array<int64_t>({500000, 35000000, 1900000000});
    static constexpr auto fuel = std::to_array<int64_t>({375000000});
    static constexpr auto paparazziPepperUpgrade = std::to_array<int64_t>({400000, 30000000, 1800000000});
    static constexpr auto paparazzi = std::to_array<int64_t>({250000000});
    static constexpr auto cashDoubleUpgrade = std::to_array<int64_t>({750000, 47500000, 2100000000});
    static constexpr auto doubleMoney = std::to_array<int64_t>({250000000});

    // A price table and the field name the shop items know it by.
    struct PriceTable {
        std::string_view name;
        std::span<const int64_t> prices;
    };
    // Every price table, in declaration order.
    static std::span<const PriceTable> priceTables();
    // The price table of that exact name; none (logged) for a name no table has.
    static std::optional<std::span<const int64_t>> FindPriceTable(std::string_view name);

    // Entry k: the total keys (`numKeys`) at which the chest reaches level k. The chest tops out
    // at level 10, one less than the table's length.
    static constexpr auto keysForChest = std::to_array<int>({0, 0, 14, 34, 54, 77, 104, 126, 147, 177, 217});

    // A money card's prize by chest level (row) and card rarity less one (column).
    static constexpr std::array<std::array<int64_t, 3>, 11> chestCash = {{
        {125, 200, 500},
        {125, 200, 500},
        {1000, 1500, 3750},
        {6000, 10000, 25000},
        {35000, 50000, 135000},
        {170000, 260000, 670000},
        {715000, 1100000, 2850000},
        {3400000, 5200000, 13500000},
        {14000000, 21500000, 57500000},
        {50000000, 75000000, 200000000},
        {200000000, 300000000, 1000000000},
    }};

    // The card icon by the same index as `chestCash`.
    static constexpr std::array<std::array<std::string_view, 3>, 11> chestGraph = {{
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
        {"ui_icon_pinata_chest_01", "ui_icon_pinata_chest_02", "ui_icon_pinata_chest_03"},
    }};

    // The price of the next overclock of a maxed item, by the saved `overclockPrice`.
    static int64_t overclockCosts(int level);
    // The candy dust needed for the next candy when `level` candies are owned.
    static int64_t DustNeeded(int level);
    // `DustNeeded` of the candies owned (`candiesTotal`).
    static int64_t dustNeeded();
    // The points the candy bar must fill at a time-attack level: doubling up to level 5, then
    // linear.
    static int64_t PointsNeededTimeAttack(int level);
};
