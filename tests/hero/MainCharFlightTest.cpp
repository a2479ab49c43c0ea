/*
 * Tests how the hero falls, rebounds, loses speed and comes to rest, both through single calls to
 * the motion methods and through flights stepped frame by frame. Flying() starts a run and then
 * sets height, speed and vertical speed, so each test begins from known numbers. Event counters
 * are set up before the motion they watch, since they count only what fires afterwards. The speed
 * limits in GameHelper are static and outlive a test, so the fixture saves them and puts them
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeapProbe.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"

namespace {
class MainCharFlightTest : public HeroFixture {
  protected:
    void TearDown() override {
        GameHelper::spdBMin = savedMin_;
        GameHelper::spdBMax = savedMax_;
        HeroFixture::TearDown();
    }

    // A hero whose run has started, in the air at the height with the speed given.
    MainChar* Flying(const std::string& path, float height, float speed, float vY) {
        MainChar* hero = BeginWith(path);
        if (hero == nullptr) return nullptr;
        // Without this the hero could run into the ring opponent, which would change the speeds
        // the test has set.
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        // Height and speeds are set after the run has begun, so its own starting values cannot
        // overwrite them.
        hero->y(height);
        hero->vY = vY;
        hero->generalSpeed(speed);
        return hero;
    }

  private:
    // Read when the fixture object is built, before the test body can change the limits.
    // GoogleTest builds a new fixture for each test.
    float savedMin_ = GameHelper::spdBMin;
    float savedMax_ = GameHelper::spdBMax;
};

TEST_F(MainCharFlightTest, GravityDampsAFastFallAndLiftsInACake) {
    MainChar* hero = Flying("quesoroMoxen", 0, 100, -80);
    ASSERT_NE(hero, nullptr);
    hero->updateGravity();
    // The figure equals one step of 1.19 followed by a factor of 0.988: -80 - 1.19 = -81.19, and
    // -81.19 x 0.988 = -80.21572.
    EXPECT_NEAR(hero->vY, -80.21572f, 1e-4);
    hero->inDoor2(true);
    hero->vY = 0;
    hero->updateGravity();
    EXPECT_NEAR(hero->vY, 0.1f - 1.19f, 1e-4);  // no damping in a door either
}

TEST_F(MainCharFlightTest, ReboundKeepsAShareOfTheFallAboveItsFloor) {
    struct Case {
        float speed, vY, minRebound, absorb, expected;
    };
    // The result is the larger of a floor and a share of the fall. In the third row the share is
    // halved to 100 x 0.633 x 0.5 = 31.65, which is under the floor of 33. In the last row 200 x
    // 0.8 = 160 beats a floor of 10.
    const Case cases[] = {
        {100, -40, 28, 0, 33},       // the floor 0.05 x 100 + 28 wins over 40 x 0.633
        {100, -100, 28, 0, 63.3f},   // a long fall keeps its share
        {100, -100, 28, 0.5f, 33},   // absorbed: back to the floor
        {300, -40, 28, 0, 38},       // the speed term stops at 200
        {300, -200, 0, 0, 134.85f},  // share 0.6 + 0.07425 at 300
        {2000, -200, 0, 0, 160},     // the share is capped at 0.8
    };
    MainChar* hero = Flying("quesoroMoxen", 0, 100, 0);
    ASSERT_NE(hero, nullptr);
    // Held at zero so that the expected figures depend on the row's values alone.
    hero->bounceLvlNorm = 0;
    for (const Case& c : cases) {
        GameHelper::instance->generalSpeed(c.speed);
        hero->vY = c.vY;
        EXPECT_NEAR(hero->calcFinalRebound(c.minRebound, c.absorb), c.expected, 1e-3)
            << c.speed << " " << c.vY << " " << c.absorb;
    }
}

TEST_F(MainCharFlightTest, GroundBounceUnderNineEndsTheRun) {
    // Starts just above nine, so a single loss of speed on the ground takes it below the limit.
    // The speed then has to drop to zero, not stay at the small remainder.
    MainChar* hero = Flying("quesoroMoxen", 0, 9.5f, 0);
    ASSERT_NE(hero, nullptr);
    auto ends = CountTrigger("endRun");
    hero->LoseSpeedOnGround(false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(*ends, 1);
}

TEST_F(MainCharFlightTest, FrictionWithATargetAtTheFloorSpeedStaysANumber) {
    // Equal limits force the target speed to 8, which leaves no width between it and the floor
    // speed. A division by that width would give a NaN or an infinity.
    GameHelper::spdBMin = 8;
    GameHelper::spdBMax = 8;
    ASSERT_FLOAT_EQ(GameHelper::targetHelpSpdBoost(), 8);
    MainChar* hero = Flying("quesoroMoxen", 0, 30, 0);
    ASSERT_NE(hero, nullptr);
    hero->LoseSpeedOnGround(false);
    EXPECT_TRUE(std::isfinite(hero->generalSpeed()));
    // At least 4 is lost, so the speed must end above 9 and at most 26, which also keeps the run
    // alive.
    EXPECT_LE(hero->generalSpeed(), 30 * 1.0f - 4);
    EXPECT_GT(hero->generalSpeed(), 9);
    // With the target at the lower bound, or the bound below it as in the next call, the first
    // argument comes back unchanged.
    EXPECT_FLOAT_EQ(hero->calcSpeedBonusBasedOnStrugglSpd(6, 8, 20, 0.5f), 6);
    EXPECT_FLOAT_EQ(hero->calcSpeedBonusBasedOnStrugglSpd(6, 5, 20, 0.5f), 6);
}

TEST_F(MainCharFlightTest, FlightBouncesAlongTheFloorAndComesToRest) {
    MainChar* hero = Flying("quesoroMoxen", 200, 60, 20);
    ASSERT_NE(hero, nullptr);
    auto landings = CountTrigger("touchGround");
    auto ends = CountTrigger("endRun");
    // Both extremes start far outside the expected range, so the first sample replaces them.
    float lowestSpeedAlive = 1000;
    float highestAfterFirstBounce = -1000;
    int frames = 0;
    // The frame limit turns a hero that never stops into a failed assertion instead of an endless
    // loop.
    for (; frames < 6000 && !hero->isDead; ++frames) {
        Frame();
        // Leaves before sampling: the end of the run sets the speed to zero, which would spoil the
        // lowest speed seen alive.
        if (hero->isDead) break;
        EXPECT_GE(hero->y(), hero->floorY() - 1e-3) << "frame " << frames;
        lowestSpeedAlive = std::min(lowestSpeedAlive, hero->generalSpeed());
        // Counted only from the first landing on, otherwise the opening arc from 200 would pass
        // for a high bounce.
        if (*landings > 0) highestAfterFirstBounce = std::max(highestAfterFirstBounce, hero->y());
    }
    ASSERT_TRUE(hero->isDead) << "still flying after " << frames << " frames";
    EXPECT_GE(*landings, 3);
    EXPECT_GT(highestAfterFirstBounce, hero->floorY() + 100);  // the bounces rise again
    EXPECT_GE(lowestSpeedAlive, 8.0f);                         // the speed floor holds while the run lives
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
    EXPECT_EQ(*ends, 1);
    const float restY = hero->y();
    Frame(30);
    EXPECT_FLOAT_EQ(hero->y(), restY);  // at rest on the floor
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
}

TEST_F(MainCharFlightTest, CottonCandySkyHoldsTheHeroThenItCrashesDown) {
    MainChar* hero = Flying("quesoroMoxen", 0, 50, 0);
    ASSERT_NE(hero, nullptr);
    auto in = CountTrigger("inCotonCandy");
    auto out = CountTrigger("outCotonCandy");
    // The sky is brought down to 100 so that a hero at 110, still rising, enters the cloud on the
    // very next frame. It is then held 50 above that line, at 150.
    hero->skyPosY = 100;
    hero->y(110);
    hero->vY = 10;
    Frame();
    EXPECT_TRUE(hero->inCottonCandy());
    EXPECT_EQ(*in, 1);
    ASSERT_TRUE(hero->myCottonCandyToActivate);
    EXPECT_TRUE(hero->myCottonCandyToActivate->activeSelf());
    Frame(3);
    EXPECT_NEAR(hero->y(), 150, 1e-3);  // held in the cloud
    const float speedBefore = hero->generalSpeed();
    ASSERT_GT(
        [&] {
            // Returns the frame on which the crash began, or -1 after 600 frames, which fails the
            // assertion around it.
            for (int i = 1; i <= 600; ++i) {
                Frame();
                if (hero->inCotton2) return i;
            }
            return -1;
        }(),
        0);
    EXPECT_FALSE(hero->inCottonCandy());
    EXPECT_EQ(*out, 1);
    // The lower bound, 43 - 2.38 = 40.62, leaves room for two gravity steps of 1.19 before the
    // speed is read.
    EXPECT_GE(hero->vY, 43 - 1.19f * 2);
    EXPECT_LE(hero->vY, 46);
    EXPECT_GT(hero->generalSpeed(), speedBefore + 30);  // the crash pushes forward
    EXPECT_FALSE(hero->myCottonCandyToActivate->activeSelf());
    EXPECT_FALSE(hero->isDead);
}

TEST_F(MainCharFlightTest, FreeFallStompReboundIsCapped) {
    MainChar* hero = Flying("quesoroMoxen", 0, 50, -60);
    ASSERT_NE(hero, nullptr);
    hero->fallStomping(true);
    ASSERT_TRUE(hero->fallStomping());
    // An upward speed while the stomp is still on stands for its rebound. One update has to cut 60
    // to 52.5 and end the stomp.
    hero->vY = 60;
    hero->BaseUpdate();
    EXPECT_FLOAT_EQ(hero->vY, 52.5f);
    EXPECT_FALSE(hero->fallStomping());
}

TEST_F(MainCharFlightTest, FrozenMotionResumesWhenItsTimeRunsOut) {
    MainChar* hero = Flying("quesoroMoxen", 0, 50, 20);
    ASSERT_NE(hero, nullptr);
    // A stop of zero length leaves the hero with its main motion in place, unlike the stop of 30
    // that follows.
    hero->stopVerticalFor(0);
    EXPECT_NE(hero->pup()->GetUpdate("mainUpdate"), nullptr);
    hero->stopVerticalFor(30);
    const float frozenAt = hero->y();
    // 25 frames fall inside the stop of 30, and the ten after them carry the count to 35, past its
    // end.
    Frame(25);
    EXPECT_FLOAT_EQ(hero->y(), frozenAt);
    Frame(10);
    EXPECT_NE(hero->y(), frozenAt);
}

TEST_F(MainCharFlightTest, MotionResumedAfterAStopTakesNothingFromTheHeap) {
    // Every hurt stops the vertical motion for a while; its end must not allocate mid-flight.
    MainChar* hero = Flying("quesoroMoxen", 0, 50, 20);
    ASSERT_NE(hero, nullptr);
    // A first stop and resume lets the stores grow, so the measured one below can reuse what they
    // hold.
    hero->stopVerticalFor(0);
    Frame(2);  // the replaced updates go back to their stores
    const uint64_t before = HeapProbe::Count();
    hero->stopVerticalFor(0);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    // Shows that the call did set an update, so the zero count does not come from a call that did
    // nothing.
    EXPECT_NE(hero->pup()->GetUpdate("currentUpdate"), nullptr);
}
}  // namespace
