/*
 * Checks static GameHelper functions that weigh the save's upgrade levels into averages between 0
 * and 1, and others that draw the waiting times of gummies. Tests write levels into Progress or a
 * bias into Times, call the function, and read the result from its return value or back from
 * Times. Because the save is the shared state, each test starts from a new one, and a draw that
 * overwrites its own input needs that input set again before the next draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "data/CharacterStats.h"
#include "data/NewSaveFixture.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/Random.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"

namespace {
class UpgradesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithNewSave();
        GameHelper::UpdateLinkToSaveObject();
        // A fixed seed makes the draws the same from one run to the next, so a failure can be
        // repeated.
        Random::InitState(99);
    }
    static Progress& p() { return *SaveObject::Get<Progress>(); }
    static Times& t() { return *SaveObject::Get<Times>(); }

    // Every upgrade the averages weigh at the top of its table, the specials at seven.
    static void MaxEverything() {
        using C = CharacterStats;
        Progress& s = p();
        s.bounciness = static_cast<int>(C::bouncinessLength);
        s.maxStomp = static_cast<int>(C::maxStompLength);
        s.oil = static_cast<int>(C::oilLength);
        s.extractor = static_cast<int>(C::extractorLength);
        s.launchPower = static_cast<int>(C::launchPowerLength);
        s.copControl = static_cast<int>(C::copControlLength);
        s.cakecarver = static_cast<int>(C::cakecarverLength);
        s.speedometer = static_cast<int>(C::speedometerLength);
        s.bodybuilding = static_cast<int>(C::bodybuildingLength);
        s.pickpocket = static_cast<int>(GameHelper::pickpocketLength);
        s.strength = static_cast<int>(GameHelper::strengthLength);
        // Pointers to the save's own fields let one loop write them in place. Seven is simply a
        // level above zero as far as the special spawn share is concerned.
        for (int* special : {&s.pogo, &s.barrel, &s.flappy, &s.drill, &s.hotPepper, &s.explosives,
                             &s.stickyBall, &s.balloon, &s.corruptedCop, &s.cashFilled})
            *special = 7;
    }
};
}  // namespace

TEST_F(UpgradesTest, NewSaveHasNoUpgradesAndEverySpecialStillToCome) {
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForGeneralSpeed(), 0);
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForFriction(), 0);
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForPolice(), 0);
    // The boost is 25 + 75 * average squared, so with a general speed average of 0 only the base
    // of 25 is left.
    EXPECT_FLOAT_EQ(GameHelper::targetHelpSpdBoost(), 25);
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForSpecialSpawn(), 1);
}

// With everything at its length, what is missing from 1 is exactly the pants-on-fire weight,
// which only the denominators hold: a listed upgrade left out of a table would show here.
TEST_F(UpgradesTest, EverythingMaxedStopsShortOfOneByThePantsOnFireShare) {
    MaxEverything();
    // The missing shares are small but well above the tolerance: 1.8 / 69.42 leaves about 0.9741,
    // 0.45 / 23.87 about 0.9811 and 0.45 / 26.27 about 0.9829.
    EXPECT_NEAR(GameHelper::avgUpgLvlsForGeneralSpeed(), 1 - 1.8 / 69.42, 1e-5);
    EXPECT_NEAR(GameHelper::avgUpgLvlsForFriction(), 1 - 0.45 / 23.87, 1e-5);
    EXPECT_NEAR(GameHelper::avgUpgLvlsForPolice(), 1 - 0.45 / 26.27, 1e-5);
    const double a = 1 - 1.8 / 69.42;
    // With an average of about 0.9741 the square is 0.9488, and the boost comes to 25 + 71.16 =
    // 96.16.
    EXPECT_NEAR(GameHelper::targetHelpSpdBoost(), 25 + 75 * a * a, 1e-3);
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForSpecialSpawn(), 0);
}

TEST_F(UpgradesTest, SpecialSpawnIsTheShareOfTheFiveSpecialsStillAtZero) {
    // Any level above zero counts the same, so pogo at 3 and drill at 1 each take one fifth away:
    // 3 of 5 remain, 0.6.
    p().pogo = 3;
    p().drill = 1;
    p().stickyBall = 5;  // not one of the five
    EXPECT_FLOAT_EQ(GameHelper::avgUpgLvlsForSpecialSpawn(), 0.6f);
}

TEST_F(UpgradesTest, AdvertGummyTimeFollowsItsBias) {
    struct Case {
        float bias;
        float low, high;
    };
    // The bounds follow the bias as 100 + 40 * b and 150 + 50 * b, where b is at least 1. That is
    // why bias 0 and bias 1 share a row of 140 to 200; bias 2.5 gives 200 to 275.
    const Case cases[] = {{0, 140, 200}, {1, 140, 200}, {2.5f, 200, 275}, {4, 260, 350}};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 50; ++draw) {
            // Each draw replaces the bias with a new one, so it is set again here or the bounds of
            // the row would no longer apply.
            t().adBias = c.bias;
            GameHelper::SetAddGummySpawnTime();
            const float b = std::max(c.bias, 1.0f);
            EXPECT_GE(t().adTime, c.low);
            EXPECT_LE(t().adTime, c.high);
            // A quick draw raises the bias for next time, a late one lowers it.
            const float r = (t().adTime - c.low) / (c.high - c.low);
            // With b = 1 the earliest draw (r = 0) gives 3.75 and the latest (r = 1) gives 1.25.
            // With b = 4 an early draw would give 6 and is clamped to 4.
            EXPECT_NEAR(t().adBias, std::clamp(3 - 2.5f * r + 0.75f * b, 0.0f, 4.0f), 1e-4);
        }
    }
    t().adBias = 0;
    for (int draw = 0; draw < 50; ++draw) {
        t().adBias = 0;
        GameHelper::SetAddGummySpawnTime();
        // From bias 0, counted as 1, the new bias is 3.75 - 2.5 * r, so it stays between these two
        // ends without touching the clamp.
        EXPECT_GE(t().adBias, 1.25f);
        EXPECT_LE(t().adBias, 3.75f);
    }
}

TEST_F(UpgradesTest, MissedGummiesComeBackSoonAsWholeSeconds) {
    for (int draw = 0; draw < 200; ++draw) {
        GameHelper::MissedAdGummySpawnTime();
        GameHelper::MissedCandyWrappedGummySpawnTime();
        // The upper bounds are exclusive and the values whole, so the latest advert time is 69 and
        // the latest cwTime 114. Both are read after both calls, so neither call may disturb the
        // other's value.
        EXPECT_GE(t().adTime, 20);
        EXPECT_LT(t().adTime, 70);
        EXPECT_GE(t().cwTime, 45);
        EXPECT_LT(t().cwTime, 115);
        EXPECT_EQ(t().adTime, std::floor(t().adTime));
        EXPECT_EQ(t().cwTime, std::floor(t().cwTime));
    }
}
