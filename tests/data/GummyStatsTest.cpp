/*
 * Checks the static GummyStats getters, which turn a saved level into an impulse, a time, a length
 * or an amount of cash. The level comes from the Progress object in the save, and the cash getters
 * also read the rift level of the run behind GameHelper::instance, so the fixture prepares both.
 * The table tests start a new game for each row, write one level, and then call the getter. The
 * last tests cover a missing run and levels beyond the ends of a table.
 */
#include "data/GummyStats.h"

#include <gtest/gtest.h>

#include <memory>

#include "NewSaveFixture.h"
#include "data/BalanceTable.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"

namespace {

class GummyStatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Gives the test a save with the levels of a new game. Tests that set only one level, or
        // none, rely on the rest being at their start values.
        StartWithNewSave();
        BalanceTable::ForgetReports();
        run_ = std::make_unique<GameHelper>();
        GameHelper::instance = run_.get();
    }

    void TearDown() override {
        // Cleared while run_ still exists, since the static pointer does not own the run.
        GameHelper::instance = nullptr;
        Engine::Reset();
    }

    // Looks the object up on every call, so no test keeps a reference across
    // SaveObject::NewGame().
    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    std::unique_ptr<GameHelper> run_;
};

// A getter at one saved level; `expected` is worked out by hand from the balance sheet.
struct ImpulseCase {
    const char* getter;
    float (*read)();
    // A pointer to member lets a row name the saved field that drives its getter. The two names
    // need not match: the firework getters follow balloon, and duplidogSpeedAdd follows
    // stickyBall.
    int Progress::*level;
    int at;
    float expected;
};

TEST_F(GummyStatsTest, ImpulsesReadTheirSpecialsLevel) {
    const ImpulseCase cases[] = {
        {"pogoVertical", GummyStats::pogoVertical, &Progress::pogo, 0, 16},
        {"pogoVertical", GummyStats::pogoVertical, &Progress::pogo, 7, 24.96f},
        {"pogoHorizontal", GummyStats::pogoHorizontal, &Progress::pogo, 7, 30},
        {"barrelVertical", GummyStats::barrelVertical, &Progress::barrel, 7, 31.2f},
        {"barrelHorizontal", GummyStats::barrelHorizontal, &Progress::barrel, 2, 17},
        {"flappyVertical", GummyStats::flappyVertical, &Progress::flappy, 6, 11.7f},
        {"flappyHorizontal", GummyStats::flappyHorizontal, &Progress::flappy, 5, 30.6f},
        {"drillVertical", GummyStats::drillVertical, &Progress::drill, 5, 28.86f},
        {"drillHorizontal", GummyStats::drillHorizontal, &Progress::drill, 5, 35},
        {"hotPepperVertical", GummyStats::hotPepperVertical, &Progress::hotPepper, 6, 9.36f},
        {"hotPepperHorizontal", GummyStats::hotPepperHorizontal, &Progress::hotPepper, 6, 34},
        {"manboyVertical", GummyStats::manboyVertical, &Progress::manboy, 7, 34},
        {"manboyHorizontal", GummyStats::manboyHorizontal, &Progress::manboy, 6, 40},
        {"manboyConstantBoost", GummyStats::manboyConstantBoost, &Progress::manboy, 0, 0.06f},
        {"manboyConstantBoost", GummyStats::manboyConstantBoost, &Progress::manboy, 6, 0.12f},
        {"stickyBallVertical", GummyStats::stickyBallVertical, &Progress::stickyBall, 0, 17.5f},
        {"stickyBallVertical", GummyStats::stickyBallVertical, &Progress::stickyBall, 5, 30},
        {"stickyBallHorizontal", GummyStats::stickyBallHorizontal, &Progress::stickyBall, 5, 50},
        {"duplidogSpeedAdd", GummyStats::duplidogSpeedAdd, &Progress::stickyBall, 5, 3},
        {"airExplosiveVertical", GummyStats::airExplosiveVertical, &Progress::explosives, 7, 11.7f},
        // The flying exploder shares the walking one's horizontal table.
        {"airExplosiveHorizontal", GummyStats::airExplosiveHorizontal, &Progress::explosives, 1, 16.43f},
        {"airExplosiveHorizontal", GummyStats::airExplosiveHorizontal, &Progress::explosives, 7, 25},
        {"explosiveVertical", GummyStats::explosiveVertical, &Progress::explosives, 7, 19.5f},
        {"explosiveHorizontal", GummyStats::explosiveHorizontal, &Progress::explosives, 0, 15},
        {"fireworkVertical", GummyStats::fireworkVertical, &Progress::balloon, 7, 11.7f},
        {"fireworkHorizontal", GummyStats::fireworkHorizontal, &Progress::balloon, 7, 10},
    };
    for (const ImpulseCase& c : cases) {
        // Without a new game the level written by one row would still be set in the next, and a
        // getter that read the wrong field could go unnoticed.
        SaveObject::NewGame();
        progress().*c.level = c.at;
        EXPECT_FLOAT_EQ(c.read(), c.expected) << c.getter << " at level " << c.at;
    }
}

TEST_F(GummyStatsTest, FixedValuesIgnoreEveryLevel) {
    // Only stickyBall is varied, the level that does change duplidogSpeedAdd in the table above.
    for (int level : {0, 5}) {
        progress().stickyBall = level;
        EXPECT_EQ(GummyStats::dupliDogTime(), 330);
        EXPECT_FLOAT_EQ(GummyStats::nyanVertical(), 30);
        EXPECT_FLOAT_EQ(GummyStats::nyanHorizontal(), 40);
    }
}

TEST_F(GummyStatsTest, CorruptedCopIsTheEscalatorsLength) {
    progress().corruptedCop = 0;
    EXPECT_EQ(GummyStats::corruptedCop(), 1);
    progress().corruptedCop = 7;
    EXPECT_EQ(GummyStats::corruptedCop(), 5);
}

// A cash getter at one saved level in one rift.
struct CashCase {
    const char* getter;
    float (*read)();
    int Progress::*level;
    int at;
    int rift;
    float expected;
};

// Moles at level 1 have v = 485. In rift 3 the raise is 3 × trunc(97) × 1.5 = 436.5, which makes
// 921.5. A cash gummy at level 0 has v = 50, so rift 2 gives (50 + 2 × 10) × 2 = 140, and the
// flying one 210.
TEST_F(GummyStatsTest, CashGrowsByAFifthPerRiftLevelInWholeUnits) {
    const CashCase cases[] = {
        // Bonus cash: v + R × trunc(0.2 v) × 1.5.
        {"flappyChestCash", GummyStats::flappyChestCash, &Progress::flappy, 0, 0, 1},
        {"flappyChestCash", GummyStats::flappyChestCash, &Progress::flappy, 0, 4, 1},  // trunc(0.2) is 0
        {"flappyChestCash", GummyStats::flappyChestCash, &Progress::flappy, 6, 0, 3150000},
        {"flappyChestCash", GummyStats::flappyChestCash, &Progress::flappy, 6, 2, 5040000},
        {"moleCash", GummyStats::moleCash, &Progress::drill, 1, 3, 921.5f},
        {"moleCash", GummyStats::moleCash, &Progress::drill, 5, 0, 147000},
        {"manboyCashMinor", GummyStats::manboyCashMinor, &Progress::manboy, 2, 1, 2600},
        // Cash gummies: (v + R × trunc(0.2 v)) × 2, and × 1.5 more for the flying one.
        {"cashGummy", GummyStats::cashGummy, &Progress::cashFilled, 0, 0, 100},
        {"cashGummy", GummyStats::cashGummy, &Progress::cashFilled, 0, 2, 140},
        {"cashGummy", GummyStats::cashGummy, &Progress::cashFilled, 7, 1, 2400000},
        {"airCashGummy", GummyStats::airCashGummy, &Progress::cashFilled, 0, 0, 150},
        {"airCashGummy", GummyStats::airCashGummy, &Progress::cashFilled, 0, 2, 210},
        {"pricklyCash", GummyStats::pricklyCash, &Progress::cashFilled, 0, 2, 140},
        {"pricklyCash", GummyStats::pricklyCash, &Progress::cashFilled, 3, 0, 7000},
    };
    for (const CashCase& c : cases) {
        SaveObject::NewGame();
        progress().*c.level = c.at;
        // The rift level belongs to the run and not to the save, so it is set for every row, rift
        // 0 included.
        run_->riftLevel = c.rift;
        EXPECT_FLOAT_EQ(c.read(), c.expected) << c.getter << " at level " << c.at << " in rift " << c.rift;
    }
}

TEST_F(GummyStatsTest, WithoutARunCashHasNoRiftRaise) {
    GameHelper::instance = nullptr;
    progress().drill = 1;
    // The same level gives 921.5 in rift 3; with no run the raise is left out and the plain table
    // value remains.
    EXPECT_FLOAT_EQ(GummyStats::moleCash(), 485);
    EXPECT_FLOAT_EQ(GummyStats::cashGummy(), 100);
}

TEST_F(GummyStatsTest, LevelOutsideATableTakesTheNearestEndAndLogsOnce) {
    LogCapture log;
    // Level 7 is the last entry, so 8 is the nearest miss. Level 40 then misses again and must not
    // add a second line.
    progress().pogo = 8;
    EXPECT_FLOAT_EQ(GummyStats::pogoVertical(), 24.96f);
    progress().pogo = 40;
    EXPECT_FLOAT_EQ(GummyStats::pogoVertical(), 24.96f);
    // A negative level takes the first entry, so the results equal those of level 0.
    progress().cashFilled = -2;
    EXPECT_FLOAT_EQ(GummyStats::cashGummy(), 100);
    EXPECT_FLOAT_EQ(GummyStats::airCashGummy(), 150);
    EXPECT_EQ(log.Count("GummyStats::pogoVertical"), 1);
    // Both cash getters read the same bad level, yet each reports under its own name.
    EXPECT_EQ(log.Count("GummyStats::cashGummy"), 1);
    EXPECT_EQ(log.Count("GummyStats::airCashGummy"), 1);
    // The pogo level was out of range for this getter too, but it was never called: the report
    // comes from reading, not from setting the level.
    EXPECT_EQ(log.Count("GummyStats::pogoHorizontal"), 0);
}

}  // namespace
