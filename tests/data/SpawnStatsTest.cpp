/*
 * Checks the spawn options, a lower and an upper bound with a percentage, that the SpawnStats
 * getters derive from saved levels, the genie glitch and the current occasion. Levels live in the
 * saved Progress, while genieHave and occasion are globals outside the save, so the fixture clears
 * those two before and after a test. ExpectOption compares one option with hand-worked numbers and
 * names the case on failure. The remaining tests cover copies of an option and levels outside the
 * tables.
 */
#include "data/SpawnStats.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "NewSaveFixture.h"
#include "data/BalanceTable.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"

namespace {

class SpawnStatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartWithNewSave();
        // An out-of-range level is logged once only, so earlier reports have to be forgotten for
        // the log counts below to start from zero.
        BalanceTable::ForgetReports();
        GameHelper::genieHave = 0;
        Master::occasion.clear();
    }

    void TearDown() override {
        GameHelper::genieHave = 0;
        Master::occasion.clear();
        Engine::Reset();
    }

    static Progress& progress() { return *SaveObject::Get<Progress>(); }
};

void ExpectOption(const SO& actual, float min, float max, float percent, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.minSpawn, min) << what;
    EXPECT_FLOAT_EQ(actual.maxSpawn, max) << what;
    EXPECT_FLOAT_EQ(actual.percentSpawn, percent) << what;
}

// A getter at one saved level; the option is worked out by hand from the balance sheet.
struct SpawnCase {
    const char* getter;
    // A getter paired with a pointer to its level member lets one loop cover getters that read
    // different Progress fields.
    SO (*read)();
    int Progress::*level;
    int at;
    float min;
    float max;
    float percent;
};

TEST_F(SpawnStatsTest, OptionsFollowTheSpecialsLevel) {
    // Between levels 1 and 7 the pogo's percentage grows by 0.01 a level: 0.6 + 6 * 0.01 = 0.66.
    // The barrel at 3 and the drill at 5 fit the same steps with 0.62 and 0.64. Level 0 keeps the
    // bounds and sets just the percentage to 0, so a comparison of bounds alone would not notice
    // an unbought special.
    const SpawnCase cases[] = {
        // Not bought: never spawns.
        {"pogoSpawn", SpawnStats::pogoSpawn, &Progress::pogo, 0, 8000, 47000, 0},
        {"pogoSpawn", SpawnStats::pogoSpawn, &Progress::pogo, 1, 8000, 47000, 0.6f},
        {"pogoSpawn", SpawnStats::pogoSpawn, &Progress::pogo, 7, 8000, 47000, 0.66f},
        {"barrelSpawn", SpawnStats::barrelSpawn, &Progress::barrel, 3, 8000, 47000, 0.62f},
        {"flappySpawn", SpawnStats::flappySpawn, &Progress::flappy, 0, 8000, 47000, 0},
        {"drillSpawn", SpawnStats::drillSpawn, &Progress::drill, 5, 8000, 47000, 0.64f},
        {"policeGoodSpawn", SpawnStats::policeGoodSpawn, &Progress::corruptedCop, 7, 8000, 47000, 0.66f},
        // The hot pepper's bounds are 1.2 times the other mini-games'.
        {"hotPepperSpawn", SpawnStats::hotPepperSpawn, &Progress::hotPepper, 0, 9600, 56400, 0},
        {"hotPepperSpawn", SpawnStats::hotPepperSpawn, &Progress::hotPepper, 7, 9600, 56400, 0.61f},
        {"manboySpawn", SpawnStats::manboySpawn, &Progress::manboy, 7, 40000, 135000, 0.675f},
        {"honeyPotSpawn", SpawnStats::honeyPotSpawn, &Progress::stickyBall, 3, 40000, 135000, 0.625f},
        {"kirbySpawn", SpawnStats::kirbySpawn, &Progress::kirbyLevel, 0, 40000, 135000, 0},
        {"kirbySpawn", SpawnStats::kirbySpawn, &Progress::kirbyLevel, 1, 40000, 135000, 0.7f},
        // The exploding, cash and balloon gummies come before any upgrade.
        {"explosiveWalker", SpawnStats::explosiveWalker, &Progress::explosives, 0, 6000, 31000, 0.45f},
        {"explosiveFlyer", SpawnStats::explosiveFlyer, &Progress::explosives, 7, 6000, 31000, 0.52f},
        {"cashWalker", SpawnStats::cashWalker, &Progress::cashFilled, 0, 4500, 26000, 0.33f},
        {"cashFlyer", SpawnStats::cashFlyer, &Progress::cashFilled, 7, 4500, 26000, 0.4f},
        {"balloonSpawn", SpawnStats::balloonSpawn, &Progress::balloon, 0, 4500, 26000, 0.33f},
        {"balloonSpawn", SpawnStats::balloonSpawn, &Progress::balloon, 7, 4500, 26000, 0.4f},
    };
    for (const SpawnCase& c : cases) {
        // Puts back the level that the previous case changed, so one case cannot influence the
        // next.
        SaveObject::NewGame();
        // c.level is resolved before .* applies it, so this writes the Progress field the case
        // points to.
        progress().*c.level = c.at;
        ExpectOption(c.read(), c.min, c.max, c.percent,
                     std::string(c.getter) + " at " + std::to_string(c.at));
    }
}

TEST_F(SpawnStatsTest, GenieSpawnsOnlyWithItsGlitch) {
    ExpectOption(SpawnStats::genieSpawn(), 40000, 135000, 0, "without the glitch");
    GameHelper::genieHave = 1;
    ExpectOption(SpawnStats::genieSpawn(), 40000, 135000, 0.6f, "with the glitch");
}

TEST_F(SpawnStatsTest, HolidayGummiesSpawnOnlyDuringAHoliday) {
    ExpectOption(SpawnStats::nyanSpawn(), 22000, 85000, 0, "nyan outside a holiday");
    // Outside a holiday the rare gummy loses its bounds as well as its percentage, whereas nyan
    // keeps 22000 to 85000. As a float 999999999 rounds to 1000000000, on both sides of the
    // comparison.
    ExpectOption(SpawnStats::rareHolidaySpawn(), 999999999, 999999999, 0, "rare outside a holiday");
    Master::occasion = "easter";
    ExpectOption(SpawnStats::nyanSpawn(), 22000, 85000, 0.6f, "nyan during a holiday");
    ExpectOption(SpawnStats::rareHolidaySpawn(), 22000, 85000, 0.6f, "rare during a holiday");
}

TEST_F(SpawnStatsTest, ScalingAnOptionLeavesTheTableAlone) {
    // The type is plain SO only if the getter returns by value. The checks below could not tell,
    // since `SO option =` would copy from a returned reference too.
    static_assert(std::is_same_v<decltype(SpawnStats::cashWalker()), SO>, "getters hand out copies");
    SO option = SpawnStats::cashWalker();
    option.minSpawn *= 0.5f;
    option.maxSpawn *= 0.5f;
    option.percentSpawn *= 1.25f;
    ExpectOption(SpawnStats::cashWalker(), 4500, 26000, 0.33f, "after scaling a copy");
    // The flyer reads the same array.
    ExpectOption(SpawnStats::cashFlyer(), 4500, 26000, 0.33f, "the array's other reader");
}

TEST_F(SpawnStatsTest, LevelOutsideAnArrayTakesTheNearestEndAndLogsOnce) {
    LogCapture log;
    // The pogo table ends at level 7, so 8 reads the entry for 7 and -1 the one for 0. Kirby's
    // table has entries 0 and 1, so 2 reads entry 1.
    progress().pogo = 8;
    ExpectOption(SpawnStats::pogoSpawn(), 8000, 47000, 0.66f, "past the end");
    progress().pogo = -1;
    ExpectOption(SpawnStats::pogoSpawn(), 8000, 47000, 0, "before the start");
    progress().kirbyLevel = 2;
    ExpectOption(SpawnStats::kirbySpawn(), 40000, 135000, 0.7f, "kirby past its two entries");
    // Two bad pogo levels give a single entry, so the report is kept per getter and not per level.
    EXPECT_EQ(log.Count("SpawnStats::pogoSpawn"), 1);
    EXPECT_EQ(log.Count("SpawnStats::kirbySpawn"), 1);
}

}  // namespace
