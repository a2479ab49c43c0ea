#include "data/CharacterStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "data/BalanceTable.h"
#include "data/Progress.h"

using BalanceTable::Entry;
using BalanceTable::Saved;

namespace {

using CS = CharacterStats;

// The table at L inside it; past its end base + step × (L − n + 1), n the table's length.
template <std::size_t N>
float TableThenLinear(const std::array<float, N>& table, int level, float base, float step,
                      std::string_view getter) {
    if (level < static_cast<int>(N)) return Entry(table, level, getter);
    return base + step * static_cast<float>(level - static_cast<int>(N) + 1);
}

// One upgrade's part in the three speed sums: its level, its normaliser, and per sum the weight
// and the multiplier m of that sum's tail.
struct SpeedSumTerm {
    int Progress::*level;
    float length;
    float groundWeight, groundM;
    float speedAddWeight, speedAddM;
    float copWeight, copM;
};

// clang-format off
constexpr SpeedSumTerm speedSumTerms[] = {
    // upgrade                 normaliser              weight and m of: ground, speedAdd, cop
    {&Progress::oil,          CS::oilLength,          0.3f,  10,   0.13f, 2,   0.08f, 1},
    {&Progress::bounciness,   CS::bouncinessLength,   0.2f,  5,    0.13f, 2,   0.08f, 1},
    {&Progress::extractor,    CS::extractorLength,    0.2f,  5,    0.44f, 4,   0.08f, 1},
    {&Progress::bodybuilding, CS::bodybuildingLength, 0.1f,  5,    0.1f,  2,   0.16f, 1},
    {&Progress::copControl,   CS::copControlLength,   0.05f, 5,    0.05f, 2,   0.45f, 6},
    {&Progress::launchPower,  CS::launchPowerLength,  0.05f, 1,    0.05f, 1,   0.05f, 1},
    {&Progress::maxStomp,     CS::maxStompLength,     0.1f,  1,    0.1f,  1,   0.1f,  1},
};
// clang-format on

// Σ value × 9 ÷ normaliser × weight, where past the table (length 10) the value is
// last + tailStep × m × (L − 9).
float SpeedSum(const std::array<float, 10>& table, float tailStep, float SpeedSumTerm::*weight,
               float SpeedSumTerm::*m, std::string_view getter) {
    float sum = 0;
    for (const SpeedSumTerm& term : speedSumTerms) {
        const int level = Saved(term.level);
        const float value = level < 10 ? Entry(table, level, getter)
                                       : table.back() + tailStep * (term.*m) * static_cast<float>(level - 9);
        sum += value * 9 / term.length * (term.*weight);
    }
    return sum;
}

// One upgrade's part in the cake-carving power. Past the table (L ≥ 10) its value is
// 9 + tailStep × (L − 9).
struct CakeCarverTerm {
    int Progress::*level;
    float length;
    float weight;
    float tailStep;
};

// clang-format off
constexpr CakeCarverTerm cakeCarverTerms[] = {
    // upgrade                 normaliser              weight  tail step
    {&Progress::oil,          CS::oilLength,          0.05f,  1},
    {&Progress::cakecarver,   CS::cakecarverLength,   0.6f,   1},
    {&Progress::extractor,    CS::extractorLength,    0.05f,  1},
    {&Progress::bodybuilding, CS::bodybuildingLength, 0.05f,  1},
    {&Progress::copControl,   CS::copControlLength,   0.05f,  1},
    {&Progress::bounciness,   CS::bouncinessLength,   0.05f,  0.5f},
    {&Progress::speedometer,  CS::speedometerLength,  0.1f,   1},
    {&Progress::launchPower,  CS::launchPowerLength,  0.05f,  1},
};
// clang-format on

constexpr float cakeCarverBase = 1.55f;
constexpr float cakeCarverAerodynamicsWeight = 0.1f;

// Each ring opponent by `curOpponent`: its saved level, its tables and where its level starts in
// the shared launch tables.
struct OpponentRow {
    int Progress::*level;
    std::span<const float> health;
    std::span<const float> money;
    int launchOffset;
};

constexpr OpponentRow opponentRows[] = {
    {&Progress::opponent1, CS::_opponent1Health, CS::_opponent1Money, 0},
    {&Progress::opponent2, CS::_opponent2Health, CS::_opponent2Money, 1},
    {&Progress::opponent3, CS::_opponent3Health, CS::_opponent3Money, 2},
    {&Progress::opponent4, CS::_opponent4Health, CS::_opponent4Money, 3},
    {&Progress::opponent5, CS::_opponent5Health, CS::_opponent5Money, 5},
    {&Progress::opponent6, CS::_opponent6Health, CS::_opponent6Money, 10},
};

// The current opponent's row, or nullptr when `curOpponent` names none.
const OpponentRow* CurrentOpponent() {
    const int current = Saved(&Progress::curOpponent);
    if (current < 0 || current >= static_cast<int>(std::size(opponentRows))) return nullptr;
    return &opponentRows[current];
}

// A shared launch table at the current opponent's level plus its offset; 0 for an opponent the
// table has no entries for (the defend table stops before opponent 6).
template <std::size_t N>
float OpponentLaunch(const std::array<float, N>& table, int opponentsCovered, std::string_view getter) {
    const int current = Saved(&Progress::curOpponent);
    if (current < 0 || current >= opponentsCovered) return 0;
    const OpponentRow& row = opponentRows[current];
    return Entry(table, int64_t{Saved(row.level)} + row.launchOffset, getter);
}

// A count of one more than a saved level. A damaged save may hold the largest int, which has
// no successor; the count then stays at that largest value.
int OneMoreThan(int level) {
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

constexpr auto startingMoneyTable =
    std::to_array<int64_t>({100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000});

}  // namespace

float CharacterStats::aerodynamics() {
    const int level = Saved(&Progress::aerodynamics);
    constexpr int n = static_cast<int>(_aerodynamics.size());
    if (level < n) return Entry(_aerodynamics, level, "CharacterStats::aerodynamics");
    // Each level past the table closes 18 % of the gap to 1. The value settles in a few hundred
    // steps, so stop there rather than spin through a huge (corrupt) level.
    float r = _aerodynamics.back();
    for (int i = 0; i < level - n + 1; ++i) {
        const float next = r + (1 - r) * 0.18f;
        if (next == r) break;
        r = next;
    }
    return r;
}

float CharacterStats::gummyBoost() {
    const int level = Saved(&Progress::gummyBoost);
    if (level < static_cast<int>(_gummyBoost.size()))
        return Entry(_gummyBoost, level, "CharacterStats::gummyBoost");
    const float t = std::clamp(std::pow(0.66f, static_cast<float>(level - 1)), 0.0f, 1.0f);
    return 1 + (_gummyBoost.back() - 1) * t;
}

int CharacterStats::maxStomp() {
    return OneMoreThan(Saved(&Progress::maxStomp));
}

float CharacterStats::bounciness() {
    return TableThenLinear(_bounciness, Saved(&Progress::bounciness), 0.1f, 0.005f,
                           "CharacterStats::bounciness");
}

float CharacterStats::bouncinessNorm() {
    const int level = Saved(&Progress::bounciness);
    if (level < 10) return static_cast<float>(level) / 9;
    return 1 + 0.066f * static_cast<float>(level - 9);
}

float CharacterStats::speedAddGround() {
    return SpeedSum(_speedAddGround, 5, &SpeedSumTerm::groundWeight, &SpeedSumTerm::groundM,
                    "CharacterStats::speedAddGround");
}

float CharacterStats::speedAdd() {
    return SpeedSum(_speedAdd, 2.25f, &SpeedSumTerm::speedAddWeight, &SpeedSumTerm::speedAddM,
                    "CharacterStats::speedAdd");
}

float CharacterStats::speedAddCop() {
    return SpeedSum(_speedAddCop, 12, &SpeedSumTerm::copWeight, &SpeedSumTerm::copM,
                    "CharacterStats::speedAddCop");
}

float CharacterStats::copControlSpawnRate() {
    const int level = Saved(&Progress::copControl);
    constexpr int n = static_cast<int>(_copControlSpawnRate.size());
    if (level < n) return Entry(_copControlSpawnRate, level, "CharacterStats::copControlSpawnRate");
    // One factor of 0.86 per level past the table. The product bottoms out within a thousand
    // levels, so stop there rather than spin through a huge (corrupt) level.
    float rate = _copControlSpawnRate.back();
    for (int i = 0; i < level - n + 1; ++i) {
        const float next = rate * 0.86f;
        if (next == rate) break;
        rate = next;
    }
    return rate;
}

float CharacterStats::stompInDoor() {
    return TableThenLinear(_stompInDoor, Saved(&Progress::stompInDoor), _stompInDoor.back(), 8.85f,
                           "CharacterStats::stompInDoor");
}

float CharacterStats::launchPower() {
    return TableThenLinear(_launchPower, Saved(&Progress::launchPower), _launchPower.back(), 20,
                           "CharacterStats::launchPower");
}

float CharacterStats::speedometer() {
    return TableThenLinear(_speedometer, Saved(&Progress::speedometer), _speedometer.back(), 25,
                           "CharacterStats::speedometer");
}

float CharacterStats::speedometerForShake(int level) {
    return Entry(_speedometer, level, "CharacterStats::speedometerForShake");
}

float CharacterStats::pickpocket() {
    return TableThenLinear(_pickpocket, Saved(&Progress::pickpocket), _pickpocket.back(), 0.3f,
                           "CharacterStats::pickpocket");
}

float CharacterStats::strength() {
    return TableThenLinear(_strength, Saved(&Progress::strength), _strength.back(), 25,
                           "CharacterStats::strength");
}

float CharacterStats::bodybuilding() {
    return TableThenLinear(_bodybuilding, Saved(&Progress::bodybuilding), _bodybuilding.back(), 5,
                           "CharacterStats::bodybuilding");
}

float CharacterStats::cakecarver() {
    float power = cakeCarverBase;
    for (const CakeCarverTerm& term : cakeCarverTerms) {
        const int level = Saved(term.level);
        const float value = level < static_cast<int>(_cakecarver.size())
                                ? Entry(_cakecarver, level, "CharacterStats::cakecarver")
                                : 9 + term.tailStep * static_cast<float>(level - 9);
        power += value * 9 / term.length * term.weight;
    }
    // Aerodynamics only counts once it is past its own table.
    const int aerodynamicsLevel = Saved(&Progress::aerodynamics);
    constexpr int aerodynamicsTable = static_cast<int>(_aerodynamics.size());
    if (aerodynamicsLevel >= aerodynamicsTable) {
        power += static_cast<float>(aerodynamicsLevel - aerodynamicsTable + 1) * 9 / aerodynamicsLength *
                 cakeCarverAerodynamicsWeight;
    }
    return power;
}

int CharacterStats::luck() {
    return Saved(&Progress::luck);
}

float CharacterStats::opponentHealth() {
    const OpponentRow* row = CurrentOpponent();
    if (row == nullptr) return 0;
    return Entry(row->health, Saved(row->level), "CharacterStats::opponentHealth");
}

float CharacterStats::opponentMoney() {
    const OpponentRow* row = CurrentOpponent();
    if (row == nullptr) return 0;
    return Entry(row->money, Saved(row->level), "CharacterStats::opponentMoney");
}

float CharacterStats::opponentDefendLaunch() {
    return OpponentLaunch(_opponentDefendLaunch, 5, "CharacterStats::opponentDefendLaunch");
}

float CharacterStats::opponentNormalLaunch() {
    return OpponentLaunch(_opponentNormalLaunch, 6, "CharacterStats::opponentNormalLaunch");
}

float CharacterStats::opponentPerfectLaunch() {
    return OpponentLaunch(_opponentPerfectLaunch, 6, "CharacterStats::opponentPerfectLaunch");
}

float CharacterStats::fuelAdd() {
    return Entry(_fuelAdd, Saved(&Progress::fuelFajitaUpgrade), "CharacterStats::fuelAdd");
}

float CharacterStats::chiliBoomHorizontal() {
    return Entry(_chiliBoomHorizontal, Saved(&Progress::chiliBombUpgrade),
                 "CharacterStats::chiliBoomHorizontal");
}

float CharacterStats::chiliBoomExplosRadius() {
    return Entry(_chiliBoomExplosRadius, Saved(&Progress::chiliBombUpgrade),
                 "CharacterStats::chiliBoomExplosRadius");
}

float CharacterStats::chiliBoomVertical() {
    return Entry(_chiliBoomVertical, Saved(&Progress::chiliBombUpgrade), "CharacterStats::chiliBoomVertical");
}

float CharacterStats::pepperSpeedMult() {
    return Entry(_pepperSpeedMult, Saved(&Progress::paparazziPepperUpgrade),
                 "CharacterStats::pepperSpeedMult");
}

float CharacterStats::pepperHurtMult() {
    return Entry(_pepperHurtMult, Saved(&Progress::paparazziPepperUpgrade), "CharacterStats::pepperHurtMult");
}

float CharacterStats::cashDoublerTime() {
    return Entry(_cashDoublerTime, Saved(&Progress::cashDoubleUpgrade), "CharacterStats::cashDoublerTime");
}

int CharacterStats::maxOverclock(int level) {
    return level < 0 ? 1 : OneMoreThan(level);
}

float CharacterStats::cashMultiplier(int level) {
    return level < 0 ? 1 : 1.5f + 0.5f * static_cast<float>(level);
}

int64_t CharacterStats::startingMoney(int level) {
    if (level < 0) return 0;
    if (level < static_cast<int>(startingMoneyTable.size()))
        return startingMoneyTable[static_cast<std::size_t>(level)];
    return std::min<int64_t>((int64_t{level} - 8) * 2000000000 + 4000000000, 5000000000000000);
}

float CharacterStats::maxTokenMult(int level) {
    return 8 + 2 * static_cast<float>(std::max(level, 0));
}

float CharacterStats::currentTokenMultiplier() {
    const float bought = maxTokenMult(Saved(&Progress::tokenMultiplierLevel));
    return std::max(std::min(bought, static_cast<float>(Saved(&Progress::rift))), 1.0f);
}
