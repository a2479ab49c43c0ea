/*
 * Checks the numbers that the static FieldStats getters give at chosen places of a run. The
 * getters take no arguments and find the run through GameHelper::instance, so the fixture installs
 * a GameHelper of its own and a test sets step and rift level on it before reading. The case
 * tables cover three regimes: steps from 0 up in a normal run, the time-attack step, and rifts.
 * The remaining tests cover the gummy money of rifts 1 to 10, a missing run, and steps beyond the
 * ends of a table, which log once per getter.
 */
#include "data/FieldStats.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/BalanceTable.h"
#include "engine/Log.h"
#include "run/GameHelper.h"

namespace {

class FieldStatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Out-of-range reports are made once and remembered statically, so a report from an
        // earlier test would otherwise make the log counts of a later one come out as 0.
        BalanceTable::ForgetReports();
        run_ = std::make_unique<GameHelper>();
        GameHelper::instance = run_.get();
    }

    // Runs before the fixture's members are destroyed, so the static pointer is cleared while run_
    // still owns the object.
    void TearDown() override { GameHelper::instance = nullptr; }

    void At(int step, int rift) {
        run_->currentStep = step;
        run_->riftLevel = rift;
    }

    // Each case's getter read at its place of the run.
    template <class Cases>
    void ExpectReads(const Cases& cases) {
        // Takes an array of any row type that has getter, step, rift, read and expected. At has to
        // come before read(), since the getter looks at the run only when it is called.
        for (const auto& c : cases) {
            At(c.step, c.rift);
            EXPECT_FLOAT_EQ(c.read(), c.expected)
                << c.getter << " at step " << c.step << " in rift " << c.rift;
        }
    }

    std::unique_ptr<GameHelper> run_;
};

// A step below the first table entry, which the gummy and slowing getters treat as a mode of its
// own.
constexpr int timeAttack = -10;
// Lies past the door tables, so a rift row that matches cannot have come from indexing them by
// step.
constexpr int riftStep = 10;

// A getter at one place of a run; `expected` is worked out by hand from the balance sheet.
struct FieldCase {
    const char* getter;
    // Held as a function pointer and not as a value: the rows are built before the run has been
    // moved to their step.
    float (*read)();
    int step;
    int rift;
    float expected;
};

// Step 0 is the first entry and step 4 the last one most tables have;
// chanceOfBlockGettingDestroyed and groundSlowing go on to step 5. Air money is 1.5 times ground
// money: 9 gives 13.5 and 1415 gives 2122.5.
TEST_F(FieldStatsTest, NormalRunReadsTheTablesAtTheDoorStep) {
    const FieldCase cases[] = {
        {"doorStrength", FieldStats::doorStrength, 0, 0, 45},
        {"doorStrength", FieldStats::doorStrength, 4, 0, 210},
        {"doorMoney", FieldStats::doorMoney, 0, 0, 150},
        {"doorMoney", FieldStats::doorMoney, 4, 0, 195000},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, 0, 0, 0.6f},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, 4, 0, 1.43f},
        {"chanceOfBlockGettingDestroyed", FieldStats::chanceOfBlockGettingDestroyed, 0, 0, 0},
        {"chanceOfBlockGettingDestroyed", FieldStats::chanceOfBlockGettingDestroyed, 5, 0, -43},
        {"groundGummyBoost", FieldStats::groundGummyBoost, 0, 0, -1.85f},
        {"groundGummyBoost", FieldStats::groundGummyBoost, 4, 0, -10.5f},
        {"groundGummyBounce", FieldStats::groundGummyBounce, 4, 0, 2},
        {"groundGummyStomp", FieldStats::groundGummyStomp, 0, 0, 0.1f},
        {"groundGummyStomp", FieldStats::groundGummyStomp, 4, 0, 0.08f},
        {"groundGummyMoney", FieldStats::groundGummyMoney, 0, 0, 9},
        {"groundGummyMoney", FieldStats::groundGummyMoney, 4, 0, 1415},
        {"airGummyBoost", FieldStats::airGummyBoost, 2, 0, 0},
        {"airGummyBounce", FieldStats::airGummyBounce, 0, 0, 3.25f},
        {"airGummyBounce", FieldStats::airGummyBounce, 4, 0, 3.25f},
        {"airGummyStomp", FieldStats::airGummyStomp, 0, 0, 0.2f},
        {"airGummyStomp", FieldStats::airGummyStomp, 4, 0, 0.12f},
        {"airGummyMoney", FieldStats::airGummyMoney, 0, 0, 13.5f},
        {"airGummyMoney", FieldStats::airGummyMoney, 4, 0, 2122.5f},
        {"groundSlowing", FieldStats::groundSlowing, 0, 0, -4},
        {"groundSlowing", FieldStats::groundSlowing, 4, 0, -20},
        // The step after the fifth door has its own entry.
        {"groundSlowing", FieldStats::groundSlowing, 5, 0, 0},
        {"policeSlowing", FieldStats::policeSlowing, 0, 0, -14},
        {"policeSlowing", FieldStats::policeSlowing, 4, 0, -48},
    };
    ExpectReads(cases);
}

// The rows in rift 3 repeat values from rift 0. If the rift were tested first, groundGummyMoney
// would give a rung of the rift ladder instead of 0.
TEST_F(FieldStatsTest, TimeAttackGetsFixedValuesWhateverTheRift) {
    const FieldCase cases[] = {
        {"groundGummyBoost", FieldStats::groundGummyBoost, timeAttack, 0, -20},
        {"groundGummyBounce", FieldStats::groundGummyBounce, timeAttack, 0, 2},
        {"groundGummyStomp", FieldStats::groundGummyStomp, timeAttack, 0, 0.05f},
        {"groundGummyMoney", FieldStats::groundGummyMoney, timeAttack, 0, 0},
        {"airGummyBoost", FieldStats::airGummyBoost, timeAttack, 0, 0},
        {"airGummyBounce", FieldStats::airGummyBounce, timeAttack, 0, 3},
        {"airGummyStomp", FieldStats::airGummyStomp, timeAttack, 0, 0.1f},
        {"airGummyMoney", FieldStats::airGummyMoney, timeAttack, 0, 0},
        {"groundSlowing", FieldStats::groundSlowing, timeAttack, 0, -100},
        {"policeSlowing", FieldStats::policeSlowing, timeAttack, 0, -200},
        // The step is tested before the rift.
        {"groundGummyBoost", FieldStats::groundGummyBoost, timeAttack, 3, -20},
        {"groundGummyMoney", FieldStats::groundGummyMoney, timeAttack, 3, 0},
        {"policeSlowing", FieldStats::policeSlowing, timeAttack, 3, -200},
    };
    ExpectReads(cases);
}

// Rows stand on both sides of the levels where a formula changes. Door strength fits 190 + 20 × R
// up to rift 9 (370) and 208 + 16 × R from rift 10, so it dips to 368 there. Ground boost fits
// -10.5 - 1.2 × R, which is -16.5 in rift 5.
TEST_F(FieldStatsTest, RiftsReplaceTheTablesByFormulasOfTheRiftLevel) {
    const FieldCase cases[] = {
        {"doorStrength", FieldStats::doorStrength, riftStep, 1, 210},
        {"doorStrength", FieldStats::doorStrength, riftStep, 9, 370},
        {"doorStrength", FieldStats::doorStrength, riftStep, 10, 368},
        {"doorStrength", FieldStats::doorStrength, riftStep, 12, 400},
        {"doorStrength", FieldStats::doorStrength, riftStep, 13, 416},
        {"doorMoney", FieldStats::doorMoney, riftStep, 1, 0},
        {"doorMoney", FieldStats::doorMoney, riftStep, 14, 0},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, riftStep, 1, 0.6f},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, riftStep, 8, 1.2475f},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, riftStep, 9, 1.34f},
        {"speedRemovedPerBlock", FieldStats::speedRemovedPerBlock, riftStep, 11, 1.384f},
        {"chanceOfBlockGettingDestroyed", FieldStats::chanceOfBlockGettingDestroyed, riftStep, 1, -44.667f},
        {"chanceOfBlockGettingDestroyed", FieldStats::chanceOfBlockGettingDestroyed, riftStep, 12, -63.004f},
        {"chanceOfBlockGettingDestroyed", FieldStats::chanceOfBlockGettingDestroyed, riftStep, 13, -68},
        {"groundGummyBoost", FieldStats::groundGummyBoost, riftStep, 1, -11.7f},
        {"groundGummyBoost", FieldStats::groundGummyBoost, riftStep, 5, -16.5f},
        {"groundGummyBounce", FieldStats::groundGummyBounce, riftStep, 4, 2},
        {"groundGummyStomp", FieldStats::groundGummyStomp, riftStep, 4, 0.06f},
        {"airGummyBoost", FieldStats::airGummyBoost, riftStep, 4, 0},
        {"airGummyBounce", FieldStats::airGummyBounce, riftStep, 4, 3},
        {"airGummyStomp", FieldStats::airGummyStomp, riftStep, 4, 0.1f},
        {"groundSlowing", FieldStats::groundSlowing, riftStep, 4, -29},
        {"policeSlowing", FieldStats::policeSlowing, riftStep, 4, -60},
        // The first rift step moves on to 11; the formulas do not care.
        {"groundSlowing", FieldStats::groundSlowing, riftStep + 1, 4, -29},
    };
    ExpectReads(cases);
}

TEST_F(FieldStatsTest, GummyMoneyClimbsTheRiftLadder) {
    // Up to rift 8 the rungs come in pairs whose second is 1.5 times the first, such as 4253 and
    // 6379.5. From there on a level adds 2000: 112500, 114500, 116500.
    const float ladder[] = {4253, 6379.5f, 12120, 18180, 33580, 50370, 75000, 112500, 114500, 116500};
    for (int rift = 1; rift <= 10; ++rift) {
        At(riftStep, rift);
        // Rift levels start at 1 and the array at 0. The ladder has ten rungs, so the loop must
        // end at rift 10.
        const float expected = ladder[rift - 1];
        EXPECT_FLOAT_EQ(FieldStats::groundGummyMoney(), expected) << "rift " << rift;
        EXPECT_FLOAT_EQ(FieldStats::airGummyMoney(), 1.5f * expected) << "rift " << rift;
    }
}

TEST_F(FieldStatsTest, WithoutARunTheFieldReadsAsTheStartOfANormalRun) {
    // The fixture's run stays alive; only the way to it is cut. The expected 45 and 9 are the
    // values of step 0 in rift 0.
    GameHelper::instance = nullptr;
    EXPECT_FLOAT_EQ(FieldStats::doorStrength(), 45);
    EXPECT_FLOAT_EQ(FieldStats::groundGummyMoney(), 9);
}

TEST_F(FieldStatsTest, StepOutsideATableTakesTheNearestEndAndLogsOnce) {
    // Has to exist before the first read out of range, because that read is the one that logs.
    LogCapture log;
    // The door getters have no time-attack value of their own.
    At(timeAttack, 0);
    // Step -10 lies before the first entry, so these four reads give the values of step 0.
    EXPECT_FLOAT_EQ(FieldStats::doorStrength(), 45);
    EXPECT_FLOAT_EQ(FieldStats::doorMoney(), 150);
    EXPECT_FLOAT_EQ(FieldStats::speedRemovedPerBlock(), 0.6f);
    EXPECT_FLOAT_EQ(FieldStats::chanceOfBlockGettingDestroyed(), 0);
    // Past the last door.
    At(5, 0);
    EXPECT_FLOAT_EQ(FieldStats::doorStrength(), 210);
    EXPECT_FLOAT_EQ(FieldStats::policeSlowing(), -48);
    At(6, 0);
    // Step 5 is still inside this table and the one for groundSlowing, so step 6 is the first past
    // their end.
    EXPECT_FLOAT_EQ(FieldStats::chanceOfBlockGettingDestroyed(), -43);
    EXPECT_FLOAT_EQ(FieldStats::groundSlowing(), 0);
    EXPECT_FLOAT_EQ(FieldStats::doorStrength(), 210);

    // doorStrength was read out of range at steps -10, 5 and 6, below and above its table. One
    // line in total shows that the limit is per getter, not per step or per end.
    EXPECT_EQ(log.Count("FieldStats::doorStrength"), 1);
    EXPECT_EQ(log.Count("FieldStats::doorMoney"), 1);
    EXPECT_EQ(log.Count("FieldStats::speedRemovedPerBlock"), 1);
    EXPECT_EQ(log.Count("FieldStats::chanceOfBlockGettingDestroyed"), 1);
    EXPECT_EQ(log.Count("FieldStats::policeSlowing"), 1);
    EXPECT_EQ(log.Count("FieldStats::groundSlowing"), 1);
}

TEST_F(FieldStatsTest, StepsInsideTheTablesLogNothing) {
    LogCapture log;
    // Steps 0 to 4 are the range that all three tables share; at step 5 doorStrength would already
    // log.
    for (int step = 0; step <= 4; ++step) {
        At(step, 0);
        FieldStats::doorStrength();
        FieldStats::airGummyMoney();
        FieldStats::groundSlowing();
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
