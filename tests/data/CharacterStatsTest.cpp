/*
 * Checks the numbers that the CharacterStats getters derive from saved upgrade levels against
 * values worked out by hand. A test starts on a new save, writes levels straight into that save's
 * Progress and then calls the getters, which take their level from there or from an argument.
 * Getters of a single upgrade run as a parameterised suite, while sums of several upgrades run
 * through local row tables that start a new game for each row. The later tests push levels below
 * zero, past the tables and up to the largest int, and count the log lines this gives. The save
 * and the remembered reports are shared static state, so the fixture renews them before each test.
 */
#include "data/CharacterStats.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "NewSaveFixture.h"
#include "data/BalanceTable.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"

namespace {

using Levels = std::initializer_list<std::pair<int Progress::*, int>>;

class CharacterStatsTest : public ::testing::Test {
  protected:
    // A report is logged once and then remembered, so without ForgetReports an out-of-range read
    // in an earlier test could use up the single line that the log-count tests expect.
    void SetUp() override {
        StartWithNewSave();
        BalanceTable::ForgetReports();
    }

    void TearDown() override { Engine::Reset(); }

    // Looks the object up on each call instead of keeping a reference, because the loops below
    // call SaveObject::NewGame in between. The pointer is dereferenced unchecked, so a save must
    // exist; SetUp sees to that.
    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    // Writes only the listed fields and leaves the others as they are, so rows that list different
    // fields need a new game first. Values are not clamped, which lets tests store negative or
    // huge levels.
    static void Set(Levels levels) {
        for (const auto& [field, level] : levels) progress().*field = level;
    }
};

// A getter read with one saved level; `expected` is worked out by hand from the balance sheet.
struct LevelCase {
    // Goes into both the failure message and the generated test name, so it may hold only letters,
    // digits and underscores.
    const char* getter;
    float (*read)();
    // Named apart from the getter because the two need not match: bouncinessNorm is driven by
    // Progress::bounciness, and the chiliBoom getters share chiliBombUpgrade.
    int Progress::*level;
    int at;
    float expected;
};

// With the level fixture as a base, each row gets its own SetUp and so a new save in which just
// its one level is written.
class CharacterStatsLevelTest : public CharacterStatsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CharacterStatsLevelTest, ReadsTableThenFollowsItsTail) {
    const LevelCase& c = GetParam();
    progress().*c.level = c.at;
    EXPECT_FLOAT_EQ(c.read(), c.expected) << c.getter << " at level " << c.at;
}

// Level 0, the last entry, the first tail value and one a few levels further on.
INSTANTIATE_TEST_SUITE_P(
    Levels, CharacterStatsLevelTest,
    ::testing::Values(
        LevelCase{"launchPower", CharacterStats::launchPower, &Progress::launchPower, 0, 30},
        LevelCase{"launchPower", CharacterStats::launchPower, &Progress::launchPower, 9, 120},
        LevelCase{"launchPower", CharacterStats::launchPower, &Progress::launchPower, 10, 140},
        LevelCase{"launchPower", CharacterStats::launchPower, &Progress::launchPower, 12, 180},
        LevelCase{"speedometer", CharacterStats::speedometer, &Progress::speedometer, 0, 65},
        LevelCase{"speedometer", CharacterStats::speedometer, &Progress::speedometer, 9, 380},
        LevelCase{"speedometer", CharacterStats::speedometer, &Progress::speedometer, 10, 405},
        LevelCase{"speedometer", CharacterStats::speedometer, &Progress::speedometer, 13, 480},
        LevelCase{"pickpocket", CharacterStats::pickpocket, &Progress::pickpocket, 0, 1},
        LevelCase{"pickpocket", CharacterStats::pickpocket, &Progress::pickpocket, 9, 2},
        LevelCase{"pickpocket", CharacterStats::pickpocket, &Progress::pickpocket, 10, 2.3f},
        LevelCase{"pickpocket", CharacterStats::pickpocket, &Progress::pickpocket, 12, 2.9f},
        LevelCase{"strength", CharacterStats::strength, &Progress::strength, 0, 0},
        LevelCase{"strength", CharacterStats::strength, &Progress::strength, 8, 200},
        LevelCase{"strength", CharacterStats::strength, &Progress::strength, 9, 225},
        LevelCase{"strength", CharacterStats::strength, &Progress::strength, 11, 275},
        LevelCase{"bodybuilding", CharacterStats::bodybuilding, &Progress::bodybuilding, 0, 1},
        LevelCase{"bodybuilding", CharacterStats::bodybuilding, &Progress::bodybuilding, 9, 28},
        LevelCase{"bodybuilding", CharacterStats::bodybuilding, &Progress::bodybuilding, 10, 33},
        LevelCase{"bodybuilding", CharacterStats::bodybuilding, &Progress::bodybuilding, 12, 43},
        LevelCase{"stompInDoor", CharacterStats::stompInDoor, &Progress::stompInDoor, 0, 0},
        LevelCase{"stompInDoor", CharacterStats::stompInDoor, &Progress::stompInDoor, 8, 80},
        LevelCase{"stompInDoor", CharacterStats::stompInDoor, &Progress::stompInDoor, 9, 88.85f},
        LevelCase{"stompInDoor", CharacterStats::stompInDoor, &Progress::stompInDoor, 11, 106.55f},
        // The tail starts from 0.1, not from the last entry 0.0999.
        LevelCase{"bounciness", CharacterStats::bounciness, &Progress::bounciness, 0, 0},
        LevelCase{"bounciness", CharacterStats::bounciness, &Progress::bounciness, 9, 0.0999f},
        LevelCase{"bounciness", CharacterStats::bounciness, &Progress::bounciness, 10, 0.105f},
        LevelCase{"bounciness", CharacterStats::bounciness, &Progress::bounciness, 12, 0.115f},
        LevelCase{"bouncinessNorm", CharacterStats::bouncinessNorm, &Progress::bounciness, 0, 0},
        LevelCase{"bouncinessNorm", CharacterStats::bouncinessNorm, &Progress::bounciness, 3, 1.0f / 3},
        LevelCase{"bouncinessNorm", CharacterStats::bouncinessNorm, &Progress::bounciness, 9, 1},
        LevelCase{"bouncinessNorm", CharacterStats::bouncinessNorm, &Progress::bounciness, 10, 1.066f},
        LevelCase{"bouncinessNorm", CharacterStats::bouncinessNorm, &Progress::bounciness, 12, 1.198f},
        // A step down from the table's last entry, then 14 % less a level.
        LevelCase{"copControlSpawnRate", CharacterStats::copControlSpawnRate, &Progress::copControl, 0, 1},
        LevelCase{"copControlSpawnRate", CharacterStats::copControlSpawnRate, &Progress::copControl, 8,
                  0.98f},
        LevelCase{"copControlSpawnRate", CharacterStats::copControlSpawnRate, &Progress::copControl, 9,
                  0.8428f},
        LevelCase{"copControlSpawnRate", CharacterStats::copControlSpawnRate, &Progress::copControl, 10,
                  0.724808f},
        LevelCase{"copControlSpawnRate", CharacterStats::copControlSpawnRate, &Progress::copControl, 11,
                  0.62333488f},
        // Each level past the table closes 18 % of the gap to 1.
        LevelCase{"aerodynamics", CharacterStats::aerodynamics, &Progress::aerodynamics, 0, 0.9975f},
        LevelCase{"aerodynamics", CharacterStats::aerodynamics, &Progress::aerodynamics, 5, 0.99966246f},
        LevelCase{"aerodynamics", CharacterStats::aerodynamics, &Progress::aerodynamics, 6, 0.99972320f},
        LevelCase{"aerodynamics", CharacterStats::aerodynamics, &Progress::aerodynamics, 7, 0.99977303f},
        LevelCase{"aerodynamics", CharacterStats::aerodynamics, &Progress::aerodynamics, 8, 0.99981388f},
        LevelCase{"gummyBoost", CharacterStats::gummyBoost, &Progress::gummyBoost, 0, 0.955f},
        LevelCase{"gummyBoost", CharacterStats::gummyBoost, &Progress::gummyBoost, 1, 0.96f},
        LevelCase{"gummyBoost", CharacterStats::gummyBoost, &Progress::gummyBoost, 2, 0.9736f},
        LevelCase{"gummyBoost", CharacterStats::gummyBoost, &Progress::gummyBoost, 3, 0.982576f},
        LevelCase{"gummyBoost", CharacterStats::gummyBoost, &Progress::gummyBoost, 4, 0.98850016f},
        // Consumables have no tail: their shop sells exactly the levels of the table.
        LevelCase{"fuelAdd", CharacterStats::fuelAdd, &Progress::fuelFajitaUpgrade, 0, 3},
        LevelCase{"fuelAdd", CharacterStats::fuelAdd, &Progress::fuelFajitaUpgrade, 3, 6},
        LevelCase{"chiliBoomHorizontal", CharacterStats::chiliBoomHorizontal, &Progress::chiliBombUpgrade, 0,
                  100},
        LevelCase{"chiliBoomHorizontal", CharacterStats::chiliBoomHorizontal, &Progress::chiliBombUpgrade, 3,
                  250},
        LevelCase{"chiliBoomExplosRadius", CharacterStats::chiliBoomExplosRadius, &Progress::chiliBombUpgrade,
                  0, 375},
        LevelCase{"chiliBoomExplosRadius", CharacterStats::chiliBoomExplosRadius, &Progress::chiliBombUpgrade,
                  3, 575},
        LevelCase{"chiliBoomVertical", CharacterStats::chiliBoomVertical, &Progress::chiliBombUpgrade, 0, 50},
        LevelCase{"chiliBoomVertical", CharacterStats::chiliBoomVertical, &Progress::chiliBombUpgrade, 3, 65},
        LevelCase{"pepperSpeedMult", CharacterStats::pepperSpeedMult, &Progress::paparazziPepperUpgrade, 0,
                  1.3f},
        LevelCase{"pepperSpeedMult", CharacterStats::pepperSpeedMult, &Progress::paparazziPepperUpgrade, 3,
                  1.75f},
        LevelCase{"pepperHurtMult", CharacterStats::pepperHurtMult, &Progress::paparazziPepperUpgrade, 0,
                  1.25f},
        LevelCase{"pepperHurtMult", CharacterStats::pepperHurtMult, &Progress::paparazziPepperUpgrade, 3, 2},
        LevelCase{"cashDoublerTime", CharacterStats::cashDoublerTime, &Progress::cashDoubleUpgrade, 0, 2},
        LevelCase{"cashDoublerTime", CharacterStats::cashDoublerTime, &Progress::cashDoubleUpgrade, 3,
                  4.25f}),
    [](const ::testing::TestParamInfo<LevelCase>& param) {
        // gtest needs these names unique and made of letters, digits and underscores, so a getter
        // and level pair may appear once and a negative level would not do. An example is
        // launchPowerAtLevel12.
        return std::string(param.param.getter) + "AtLevel" + std::to_string(param.param.at);
    });

// maxStomp is its level plus one, so a save with nothing bought still has one stomp; luck is the
// level itself.
TEST_F(CharacterStatsTest, CountersFollowTheirLevel) {
    Set({{&Progress::maxStomp, 0}, {&Progress::luck, 0}});
    EXPECT_EQ(CharacterStats::maxStomp(), 1);
    EXPECT_EQ(CharacterStats::luck(), 0);
    Set({{&Progress::maxStomp, 12}, {&Progress::luck, 7}});
    EXPECT_EQ(CharacterStats::maxStomp(), 13);
    EXPECT_EQ(CharacterStats::luck(), 7);
}

// The second read must see the new level with no refresh in between, so a getter may not cache its
// result.
TEST_F(CharacterStatsTest, GettersReadTheSaveOnEveryCall) {
    progress().launchPower = 2;
    EXPECT_FLOAT_EQ(CharacterStats::launchPower(), 50);
    progress().launchPower = 3;  // a purchase
    EXPECT_FLOAT_EQ(CharacterStats::launchPower(), 60);
}

struct SpeedSumCase {
    const char* name;
    // An initializer_list does not own its pairs. They live as long as the local array whose
    // braces created them, so rows may be read inside the test but not copied out of it.
    Levels levels;
    float ground;
    float add;
    float cop;
};

// Each upgrade gives a table value, which is multiplied by its weight for the sum in question, and
// the products are added. With all seven at the top the sums equal the last entries, 27, 15.75 and
// 45, so the weights of a sum add up to 1. Stomp charges at level 11 are two past the table: the
// ground value is 27 + 5 × 2 = 37, weighted 3.7, and the cop value is 45 + 12 × 2 = 69, weighted
// 6.9.
TEST_F(CharacterStatsTest, SpeedSumsWeighTheirSevenUpgrades) {
    const SpeedSumCase cases[] = {
        {"nothing bought", {}, 0, 0, 0},
        // Every upgrade at its top shop level gives each table's last entry.
        {"all at the top",
         {{&Progress::oil, 9},
          {&Progress::bounciness, 9},
          {&Progress::extractor, 9},
          {&Progress::bodybuilding, 9},
          {&Progress::copControl, 8},
          {&Progress::launchPower, 9},
          {&Progress::maxStomp, 9}},
         27,
         15.75f,
         45},
        {"extractor inside the table", {{&Progress::extractor, 4}}, 12 * 0.2f, 7 * 0.44f, 20 * 0.08f},
        // Past the table: last + step × m × (L − 9), then weighted.
        {"oil past the table", {{&Progress::oil, 10}}, 77 * 0.3f, 20.25f * 0.13f, 57 * 0.08f},
        // Police control has eight levels, so it is rescaled by 9 / 8.
        {"police control past the table",
         {{&Progress::copControl, 10}},
         52 * 1.125f * 0.05f,
         20.25f * 1.125f * 0.05f,
         117 * 1.125f * 0.45f},
        {"stomp charges past the table", {{&Progress::maxStomp, 11}}, 37 * 0.1f, 20.25f * 0.1f, 69 * 0.1f},
    };
    for (const SpeedSumCase& c : cases) {
        // Without a new game the levels of the row before would stay, and the extractor row would
        // be summed with six upgrades still at their top.
        SaveObject::NewGame();
        Set(c.levels);
        EXPECT_NEAR(CharacterStats::speedAddGround(), c.ground, 1e-4f) << c.name;
        EXPECT_NEAR(CharacterStats::speedAdd(), c.add, 1e-4f) << c.name;
        EXPECT_NEAR(CharacterStats::speedAddCop(), c.cop, 1e-4f) << c.name;
    }
}

struct CakeCarverCase {
    const char* name;
    Levels levels;
    float expected;
};

// Each upgrade that counts adds its effective level times a weight to the base of 1.55. The cake
// carver keeps its 0.6 a level past the table, so level 12 gives 1.55 + 7.2 = 8.75. Police control
// is stretched by 9 / 8, so level 8 counts as 9 and adds 0.45. Bounciness at 11 counts as 9 + 2 ×
// 0.5 = 10. Aerodynamics adds 0.18 for each level above 5, so level 7 gives 1.55 + 0.36 = 1.91.
TEST_F(CharacterStatsTest, CakeCarverAddsWeightedUpgradesToItsBase) {
    const CakeCarverCase cases[] = {
        {"nothing bought", {}, 1.55f},
        {"cake carver at the top", {{&Progress::cakecarver, 9}}, 1.55f + 9 * 0.6f},
        {"cake carver past the table", {{&Progress::cakecarver, 12}}, 1.55f + 12 * 0.6f},
        {"police control rescaled", {{&Progress::copControl, 8}}, 1.55f + 9 * 0.05f},
        // Bounciness grows at half pace past its table.
        {"bounciness past the table", {{&Progress::bounciness, 11}}, 1.55f + 10 * 0.05f},
        {"speedometer past the table", {{&Progress::speedometer, 10}}, 1.55f + 10 * 0.1f},
        // Aerodynamics counts only once it is past its six-entry table.
        {"aerodynamics inside its table", {{&Progress::aerodynamics, 5}}, 1.55f},
        {"aerodynamics at its first tail level", {{&Progress::aerodynamics, 6}}, 1.73f},
        {"aerodynamics further on", {{&Progress::aerodynamics, 7}}, 1.91f},
        {"upgrades that take no part",
         {{&Progress::strength, 9}, {&Progress::maxStomp, 9}, {&Progress::stompInDoor, 9}},
         1.55f},
    };
    for (const CakeCarverCase& c : cases) {
        SaveObject::NewGame();
        Set(c.levels);
        EXPECT_NEAR(CharacterStats::cakecarver(), c.expected, 1e-5f) << c.name;
    }
}

struct OpponentCase {
    // Counts from 0 while the level fields count from 1, so 4 goes with opponent5.
    int curOpponent;
    // Has to be the field of the opponent that curOpponent picks, or the level has no effect. The
    // rows without such an opponent name opponent1 just to have a field to write.
    int Progress::*level;
    int at;
    float health;
    float money;
    float defend;
    float normal;
    float perfect;
};

// The current opponent decides which level field and which part of the tables are read. Opponent1
// at level 8 and opponent5 at level 3 end on the same launch values, though their health and money
// differ. An index of 6 or -1 gives 0 from each of the five getters, even with opponent1 at level
// 1.
TEST_F(CharacterStatsTest, OpponentValuesFollowTheCurrentOpponentsLevel) {
    const OpponentCase cases[] = {
        {0, &Progress::opponent1, 1, 10, 150, 0.8f, 1.25f, 1.5f},
        {0, &Progress::opponent1, 8, 93, 60000000, 1.5f, 1.833f, 2.67f},
        {2, &Progress::opponent3, 0, 666, 3, 0.9f, 1.33f, 1.67f},
        // Each of the first five ends on launch index 8 at its top level.
        {4, &Progress::opponent5, 3, 370, 200000000, 1.5f, 1.833f, 2.67f},
        // The defend table stops before opponent 6.
        {5, &Progress::opponent6, 0, 150, 200000000, 0, 2, 3},
        {5, &Progress::opponent6, 1, 150, 200000000, 0, 2.1f, 3.1f},
        // No such opponent.
        {6, &Progress::opponent1, 1, 0, 0, 0, 0, 0},
        {-1, &Progress::opponent1, 1, 0, 0, 0, 0, 0},
    };
    for (const OpponentCase& c : cases) {
        SaveObject::NewGame();
        Set({{&Progress::curOpponent, c.curOpponent}, {c.level, c.at}});
        // Names the row in a failure of any check below; the trace ends with the loop pass.
        SCOPED_TRACE(testing::Message() << "opponent " << c.curOpponent << " at level " << c.at);
        EXPECT_FLOAT_EQ(CharacterStats::opponentHealth(), c.health);
        EXPECT_FLOAT_EQ(CharacterStats::opponentMoney(), c.money);
        EXPECT_FLOAT_EQ(CharacterStats::opponentDefendLaunch(), c.defend);
        EXPECT_FLOAT_EQ(CharacterStats::opponentNormalLaunch(), c.normal);
        EXPECT_FLOAT_EQ(CharacterStats::opponentPerfectLaunch(), c.perfect);
    }
}

// These getters take the level as an argument. maxOverclock is level + 1 but at least 1.
// cashMultiplier fits 1.5 + 0.5 × level, so level 3 gives 3, and falls to 1 below level 0.
// maxTokenMult fits 8 + 2 × level, so level 2 gives 12, and a negative level counts as 0.
TEST_F(CharacterStatsTest, TimeTravelValuesOfALevel) {
    EXPECT_EQ(CharacterStats::maxOverclock(-1), 1);
    EXPECT_EQ(CharacterStats::maxOverclock(0), 1);
    EXPECT_EQ(CharacterStats::maxOverclock(3), 4);
    EXPECT_FLOAT_EQ(CharacterStats::cashMultiplier(-1), 1);
    EXPECT_FLOAT_EQ(CharacterStats::cashMultiplier(0), 1.5f);
    EXPECT_FLOAT_EQ(CharacterStats::cashMultiplier(3), 3);
    EXPECT_FLOAT_EQ(CharacterStats::maxTokenMult(-3), 8);
    EXPECT_FLOAT_EQ(CharacterStats::maxTokenMult(0), 8);
    EXPECT_FLOAT_EQ(CharacterStats::maxTokenMult(2), 12);
}

// From level 8 on the amount is 4000000000 + 2000000000 × (level − 8). Level 2500006 gives
// 4000000000 + 2000000000 × 2499998 = 5000000000000000, which meets the cap, and higher levels are
// held there. At the largest int the uncapped amount is about 4.3 × 10^18, below the signed 64-bit
// limit of about 9.2 × 10^18.
TEST_F(CharacterStatsTest, StartingMoneyIsATableThenLinearUpToItsCap) {
    const std::pair<int, int64_t> cases[] = {
        {-1, 0},
        {0, 100},
        {7, 1000000000},
        {8, 4000000000},
        {9, 6000000000},
        {2500006, 5000000000000000},  // exactly at the cap
        {2500007, 5000000000000000},
        {2147483647, 5000000000000000},  // the product stays inside 64 bits
    };
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(CharacterStats::startingMoney(level), expected) << level;
}

// The bought maximum is the same 8 + 2 × level as in maxTokenMult: token level 3 allows 14, so a
// rift of 20 gives 14. A rift of 5 passes through, one of 0 is lifted to 1, and token level -2
// counts as 0.
TEST_F(CharacterStatsTest, TokenMultiplierIsTheRiftLevelKeptBetweenOneAndTheBoughtMaximum) {
    const struct {
        int tokenLevel;
        int rift;
        float expected;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 5, 5}, {0, 20, 8}, {3, 20, 14}, {-2, 20, 8}};
    for (const auto& c : cases) {
        // Each row writes both fields, so no new game is needed between rows.
        Set({{&Progress::tokenMultiplierLevel, c.tokenLevel}, {&Progress::rift, c.rift}});
        EXPECT_FLOAT_EQ(CharacterStats::currentTokenMultiplier(), c.expected)
            << "token level " << c.tokenLevel << ", rift " << c.rift;
    }
}

// The level comes from the caller, so the saved speedometer level, still that of a new save, plays
// no part.
TEST_F(CharacterStatsTest, SpeedometerForShakeReadsTheTableByTheGivenLevel) {
    EXPECT_FLOAT_EQ(CharacterStats::speedometerForShake(4), 205);
    EXPECT_FLOAT_EQ(CharacterStats::speedometerForShake(7), 310);
    EXPECT_FLOAT_EQ(CharacterStats::speedometerForShake(8), 345);
}

// The fuel table runs from 3 at level 0 to 6 at level 3. Levels 4 and 1000 take the 6 and level -1
// takes the 3, yet the three reads leave one log line.
TEST_F(CharacterStatsTest, LevelOutsideATableWithoutTailTakesTheNearestEndAndLogsOnce) {
    LogCapture log;
    progress().fuelFajitaUpgrade = 4;
    EXPECT_FLOAT_EQ(CharacterStats::fuelAdd(), 6);
    progress().fuelFajitaUpgrade = 1000;
    EXPECT_FLOAT_EQ(CharacterStats::fuelAdd(), 6);
    progress().fuelFajitaUpgrade = -1;
    EXPECT_FLOAT_EQ(CharacterStats::fuelAdd(), 3);
    EXPECT_EQ(log.Count("CharacterStats::fuelAdd"), 1);

    // Each getter reports for itself.
    EXPECT_FLOAT_EQ(CharacterStats::speedometerForShake(10), 380);
    // Level 10 stays at the last entry, 380, where speedometer would go on to 405, because this
    // getter has no tail.
    EXPECT_FLOAT_EQ(CharacterStats::speedometerForShake(-3), 65);
    EXPECT_EQ(log.Count("CharacterStats::speedometerForShake"), 1);

    // A corrupt, negative level on a table with a tail reads its first entry.
    progress().launchPower = -5;
    // The tail serves only levels past the end; a level below 0 is held at the first entry and
    // reported.
    EXPECT_FLOAT_EQ(CharacterStats::launchPower(), 30);
    EXPECT_EQ(log.Count("CharacterStats::launchPower"), 1);
}

// Health and money stay at what opponent 5 has at its top level, 3. The perfect launch value does
// not stay at that level's 2.67 but goes to 3.1, which opponent 6 has at level 1: the launch table
// runs on past opponent 5's part and is held only at its own end.
TEST_F(CharacterStatsTest, OpponentLevelPastItsTablesTakesTheLastEntries) {
    LogCapture log;
    Set({{&Progress::curOpponent, 4}, {&Progress::opponent5, 9}});
    EXPECT_FLOAT_EQ(CharacterStats::opponentHealth(), 370);
    EXPECT_FLOAT_EQ(CharacterStats::opponentMoney(), 200000000);
    EXPECT_FLOAT_EQ(CharacterStats::opponentPerfectLaunch(), 3.1f);
    EXPECT_EQ(log.Count("CharacterStats::opponentHealth"), 1);
    EXPECT_EQ(log.Count("CharacterStats::opponentPerfectLaunch"), 1);
}

// Aerodynamics closes in on 1 from below and may round to exactly 1, so the upper check allows
// equality. The spawn rate shrinks by a factor of 0.86 a level and may underflow to exactly 0, so
// the lower check allows that. A NaN would fail these checks, as comparisons with it are false.
TEST_F(CharacterStatsTest, HugeLevelsSettleInsteadOfRunningAway) {
    Set({{&Progress::aerodynamics, 2147483647}, {&Progress::copControl, 2147483647}});
    const float aerodynamics = CharacterStats::aerodynamics();
    EXPECT_GT(aerodynamics, 0.9999f);
    EXPECT_LE(aerodynamics, 1.0f);
    const float spawnRate = CharacterStats::copControlSpawnRate();
    EXPECT_GE(spawnRate, 0.0f);
    EXPECT_LT(spawnRate, 1e-30f);
}

// Adding one to the largest int would overflow, which is undefined for signed integers, so both
// counts stop there. The argument largest - 1 is the last that needs no stop.
TEST_F(CharacterStatsTest, CountsOneAboveTheLargestLevelStayAtTheLargestInt) {
    constexpr int largest = std::numeric_limits<int>::max();
    Set({{&Progress::maxStomp, largest}});
    EXPECT_EQ(CharacterStats::maxStomp(), largest);
    EXPECT_EQ(CharacterStats::maxOverclock(largest), largest);
    EXPECT_EQ(CharacterStats::maxOverclock(largest - 1), largest);
}

}  // namespace
