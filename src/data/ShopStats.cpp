/*
 * Answers the shop's price questions from constant tables and formulas. A cost lookup's name goes
 * through `FindPriceTable`, which scans `priceTableRows` and hands back a view of the matching
 * array. Overclock costs, candy dust and time-attack points are computed instead. Only
 * `dustNeeded` reads the save, passing the owned candies on to `DustNeeded`.
 */
#include "data/ShopStats.h"

#include <cmath>
#include <string>

#include "data/BalanceTable.h"
#include "data/Progress.h"
#include "engine/Log.h"

namespace {

using S = ShopStats;

// The names the shop items' cost lookups use, each with its table.
constexpr S::PriceTable priceTableRows[] = {
    {"pricesMCTier1", S::pricesMCTier1},
    {"pricesMCTier2", S::pricesMCTier2},
    {"pricesMCTier2Minus1", S::pricesMCTier2Minus1},
    {"pricesMCTier3", S::pricesMCTier3},
    {"pricesMCTier3Minus1", S::pricesMCTier3Minus1},
    {"pricesMCTier4", S::pricesMCTier4},
    {"pricesGummyBoost", S::pricesGummyBoost},
    {"pricesMCTier4Minus1", S::pricesMCTier4Minus1},
    {"pricesMCTier5", S::pricesMCTier5},
    {"pricesMCTier5Minus1", S::pricesMCTier5Minus1},
    {"pricesElasticCables", S::pricesElasticCables},
    {"pricesRocketSlam", S::pricesRocketSlam},
    {"pricesSpeedometer", S::pricesSpeedometer},
    {"pricesCakeCarver", S::pricesCakeCarver},
    {"pricesAerodynamics", S::pricesAerodynamics},
    {"pricesStompInDoor", S::pricesStompInDoor},
    {"pantsOnFire", S::pantsOnFire},
    {"punch", S::punch},
    {"barrel", S::barrel},
    {"flappy", S::flappy},
    {"boot", S::boot},
    {"drill", S::drill},
    {"honey", S::honey},
    {"explosives", S::explosives},
    {"cops", S::cops},
    {"jetpack", S::jetpack},
    {"cash", S::cash},
    {"bandit", S::bandit},
    {"opponent1", S::opponent1},
    {"opponent2", S::opponent2},
    {"opponent3", S::opponent3},
    {"opponent4", S::opponent4},
    {"opponent5", S::opponent5},
    {"opponent6", S::opponent6},
    {"chiliBombUpgrade", S::chiliBombUpgrade},
    {"chili", S::chili},
    {"fuelFajitaUpgrade", S::fuelFajitaUpgrade},
    {"fuel", S::fuel},
    {"paparazziPepperUpgrade", S::paparazziPepperUpgrade},
    {"paparazzi", S::paparazzi},
    {"cashDoubleUpgrade", S::cashDoubleUpgrade},
    {"doubleMoney", S::doubleMoney},
};

// Past this the dust formula would leave the 64-bit range; only a corrupt candy count gets here.
constexpr float maxDust = 9.0e18f;

}  // namespace

std::span<const ShopStats::PriceTable> ShopStats::priceTables() {
    return priceTableRows;
}

// The match is exact, case included. The span views a static array, so a caller may keep it and
// has nothing to free.
std::optional<std::span<const int64_t>> ShopStats::FindPriceTable(std::string_view name) {
    for (const PriceTable& row : priceTableRows) {
        if (row.name == name) return row.prices;
    }
    Log::Error("ShopStats has no price table named \"" + std::string(name) + "\"");
    return std::nullopt;
}

// Level 0 costs 3000000000 and level 3 costs 4500000000. The level is widened first because from
// level 5 on the product exceeds a 32-bit int.
int64_t ShopStats::overclockCosts(int level) {
    return 3000000000 + 500000000 * int64_t{level};
}

int64_t ShopStats::DustNeeded(int level) {
    // Multiplied as floats, since an int square would overflow from level 46341 on.
    const float square = static_cast<float>(level) * static_cast<float>(level);
    float x = 4 * square + static_cast<float>(50 * int64_t{level}) + 50;
    // The cap must come before the cast: converting a float outside the 64-bit range is undefined.
    if (!(x < maxDust)) x = maxDust;
    const int64_t a = static_cast<int64_t>(x);
    // To a multiple of ten, a remainder of five and up rounding up.
    const int64_t r = a % 10;
    // Level 1 gives 104, remainder 4, so 100; level 2 gives 166, remainder 6, so 170.
    return r > 4 ? a - r + 10 : a - r;
}

int64_t ShopStats::dustNeeded() {
    return DustNeeded(BalanceTable::Saved(&Progress::candiesTotal));
}

int64_t ShopStats::PointsNeededTimeAttack(int level) {
    // Level 5 gives 160000 and level 6 gives 320000, so the two parts join with one more doubling;
    // level 8 gives 960000.
    const double points = level <= 5 ? 5000 * std::pow(2.0, level) : 320000.0 * (level - 5);
    return static_cast<int64_t>(points);
}
