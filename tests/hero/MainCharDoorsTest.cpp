/*
 * Checks how the hero meets a door: the speed needed to break it, the speed lost to door and cake,
 * stomps and chili rescues, and the burst on the way out. The tests take a hero from Flying, set
 * the state that the method under test reads, call it directly, then compare speed, flags and
 * event counts. Table rows either share one hero and set the inputs afresh, or fly a new one and
 * end the session. Delayed effects are reached by stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/Progress.h"
#include "effects/NormalParticleExplosion.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "entities/CakeGrid.h"
#include "entities/DoorFixture.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {

class MainCharDoorsTest : public DoorFixture {
  protected:
    void TearDown() override {
        // The frame time is static, so a value left here by one test would reach the next.
        Time::smoothDeltaTime = savedSmooth_;
        DoorFixture::TearDown();
    }
    static std::shared_ptr<int> CountEvent(const std::string& name) {
        auto count = std::make_shared<int>(0);
        // The handler holds its own share of the counter, so a call that comes after the test's
        // pointer has gone still writes to live memory.
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

  private:
    float savedSmooth_ = Time::smoothDeltaTime;
};

TEST_F(MainCharDoorsTest, TheDoorTestTakesTheHerosStrengthAndTheFloorOfEachSide) {
    struct Case {
        float force, strength, speed;
        bool exiting, ending, cotton;
        bool breaks;
    };
    // Going in, the speed needed is force less strength, but at least 35: 85 - 20 = 65, while 85 -
    // 60 = 25 is raised to 35. Coming out with no strength it is 95 % of the force, 85 x 0.95 =
    // 80.75, and the floor is 30. Coming out during the ending it is 120, for a force of 10 as for
    // 210. In cotton candy a speed of 1 is enough. A speed equal to the limit breaks the door.
    const Case cases[] = {
        {85, 20, 64.9f, false, false, false, false}, {85, 20, 65, false, false, false, true},
        {85, 60, 34.9f, false, false, false, false}, {85, 60, 35, false, false, false, true},
        {85, 0, 80.7f, true, false, false, false},   {85, 0, 80.75f, true, false, false, true},
        {45, 40, 29.9f, true, false, false, false},  {45, 40, 30, true, false, false, true},
        {210, 0, 119, true, true, false, false},     {10, 90, 120, true, true, false, true},
        {210, 0, 1, false, false, true, true},
    };
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        hero->strength = c.strength;
        hero->generalSpeed(c.speed);
        GameHelper::instance->isEnding = c.ending;
        hero->inCottonCandy(c.cotton);
        EXPECT_EQ(hero->CanBreakDoor(c.force, c.exiting), c.breaks)
            << c.force << " " << c.strength << " " << c.speed << " exiting " << c.exiting;
    }
}

TEST_F(MainCharDoorsTest, BreakingLosesSpeedWithItsFloorsAndAChiliRescueEasesTheNext) {
    struct Case {
        float force, speed;
        int step;
        bool exiting, chili;
        float after;
    };
    // The floor applies after the chili cut: 5 % of 25.5 is 1.275, raised to 5. In the last row 5
    // % of 76.65 is 3.8325, above the exit floor of 2.5, so it is taken as it is.
    const Case cases[] = {
        {85, 100, 1, false, false, 74.5f},    // 85 x 0.3
        {10, 100, 0, false, false, 95},       // the loss is never under 5
        {85, 100, 1, false, true, 95},        // 5 % of 25.5 is under 5
        {85, 30, 1, false, false, 20},        // never slower than 20 after
        {85, 100, 3, true, false, 73.65f},    // 85 x 0.5 x (0.22 + 0.4)
        {10, 100, 1, true, false, 97.5f},     // never under 2.5
        {210, 100, 4, false, true, 95},       // 5 % of 63, still not under 5
        {210, 100, 4, true, true, 96.1675f},  // 5 % of 76.65
    };
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    hero->strength = 0;
    for (const Case& c : cases) {
        GameHelper::instance->currentStep = c.step;
        hero->generalSpeed(c.speed);
        hero->usedChiliOnDoorEntry = c.chili;
        hero->SlowDueToBreakDoor(c.force, c.exiting);
        EXPECT_NEAR(hero->generalSpeed(), c.after, 1e-3) << c.force << " " << c.step;
        // One break uses the rescue up, so its ease cannot carry over to a second door.
        EXPECT_FALSE(hero->usedChiliOnDoorEntry);
    }
}

TEST_F(MainCharDoorsTest, CarvingCostsTheHerosFactorLessItsEase) {
    struct Case {
        const char* hero;
        float ease;
        float cost;
    };
    // The cost is the 2 passed to SlowDown, times 1 for quesoroMoxen or 1.25 for dovadivuv, times
    // one less the ease: 2 x 1 x (1 - 0.5) = 1.
    const Case cases[] = {{"quesoroMoxen", 0, 2}, {"dovadivuv", 0, 2.5f}, {"quesoroMoxen", 0.5f, 1}};
    for (const Case& c : cases) {
        MainChar* hero = Flying(c.hero, 100);
        ASSERT_NE(hero, nullptr);
        hero->vY = 0;
        hero->cakeRemoveSlow = c.ease;
        EXPECT_TRUE(hero->SlowDown(2));
        EXPECT_NEAR(hero->generalSpeed(), 100 - c.cost, 1e-3) << c.hero;
        if (c.ease > 0) {
            // The carve wears the ease down by 0.01, but is itself charged at the ease from
            // before: a cost of 1, not 1.02.
            EXPECT_NEAR(hero->cakeRemoveSlow, c.ease - 0.01f, 1e-6);
        }
        GameMaster::EndSession();
    }
}

TEST_F(MainCharDoorsTest, AHeroTooSlowInTheCakeStopsThereByTheFrameRate) {
    struct Case {
        float frame, speed;
        bool stops;
    };
    // The stopping speed grows with the frame time: it lies between 4.9 and 5.1 at 1/60 s, and
    // between 7.0 and 7.2 at 1/30 s.
    const Case cases[] = {
        {1 / 60.0f, 4.9f, true}, {1 / 60.0f, 5.1f, false}, {1 / 30.0f, 7.0f, true}, {1 / 30.0f, 7.2f, false}};
    for (const Case& c : cases) {
        MainChar* hero = Flying("quesoroMoxen", c.speed);
        ASSERT_NE(hero, nullptr);
        auto ends = CountTrigger("endRun");
        hero->vY = 0;
        Time::smoothDeltaTime = c.frame;
        // A carve of 0.01 barely changes the speed, so the limit decides. False means that the
        // hero has stopped.
        EXPECT_EQ(hero->SlowDown(0.01f), !c.stops) << c.speed;
        EXPECT_EQ(hero->isDead, c.stops);
        EXPECT_EQ(*ends, c.stops ? 1 : 0);
        GameMaster::EndSession();
    }
}

TEST_F(MainCharDoorsTest, TheStompInDoorEaseStartsAtLevelSevenAndIsNeverNaN) {
    for (int level = 0; level < 7; ++level) {
        const float ease = MainChar::StompInDoorEase(level, 0);
        EXPECT_FALSE(std::isnan(ease)) << level;
        EXPECT_FLOAT_EQ(ease, 0) << level;
    }
    EXPECT_NEAR(MainChar::StompInDoorEase(11, 0), 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(MainChar::StompInDoorEase(11, 50), 0);
}

TEST_F(MainCharDoorsTest, AStompInsideADoorSpendsAPointAndItsBlastCarvesTheCake) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    PlaceAhead(*door, 800);
    door->LateFrame();
    hero->inDoorMode = true;
    hero->inDoor2(true);
    hero->stompInDoor = 100;  // a sure blast
    // The saved level, distinct from the hero's field of the same name set above; level 11 gives
    // the ease of 0.8 checked at the end.
    progress().stompInDoor = 11;
    CakePartManager* cake = door->cake();
    const PartSection& section = cake->allParts[3][2];
    hero->transform().SetPosition(cake->transform().TransformPoint(section.localPosition));
    // From a standstill, the speed checked later comes wholly from the blast: 10 + 4 x 1.5 = 16.
    hero->generalSpeed(0);
    hero->maxStomp = 5;
    hero->stompPoints(3);
    auto bombs = CountEvent("appearBombs");
    hero->DoStompInDoor();
    EXPECT_FLOAT_EQ(hero->stompPoints(), 2);
    EXPECT_EQ(*bombs, 1);
    hero->DoStompInDoorExplode();
    EXPECT_EQ(progress().doors[0][3][2], 0);  // the whole section under the hero is gone
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 10 + 4 * 1.5f);
    EXPECT_NEAR(hero->cakeRemoveSlow, 0.8f, 1e-5);
    EXPECT_FALSE(cake->touchChar);  // the blast carved without slowing the hero
}

TEST_F(MainCharDoorsTest, AHeroStuckAtTheBackIsEndedFiftyTicksAfterTheStompsBlast) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    hero->maxStomp = 5;
    hero->stompPoints(3);
    hero->slammedInDoor = true;
    hero->isDead = true;
    auto ends = CountTrigger("endRun");
    hero->DoStompInDoor();
    hero->DoStompInDoorExplode();
    // The blast leaves a named wait instead of ending the run at once; 52 frames cover its fifty
    // ticks with two to spare.
    ASSERT_NE(hero->pup()->GetWaitToDo("spacakestai"), nullptr);
    EXPECT_EQ(hero->pup()->GetWaitToDo("CompileRun"), nullptr);
    Frame(52);
    EXPECT_EQ(*ends, 1);
}

TEST_F(MainCharDoorsTest, AChiliRescueAtADoorsFaceCallsOneChili) {
    MainChar* hero = Flying("quesoroMoxen", 20);
    ASSERT_NE(hero, nullptr);
    progress().chiliBomb = 2;
    hero->alreadySavedByChili = false;
    hero->stopVerticalFor(1000);
    auto calls = CountEvent("useBomb");
    hero->SlamIntoDoor(false);
    EXPECT_TRUE(hero->isDead);
    EXPECT_TRUE(hero->isDeadDefinitive);
    Frame(25);
    EXPECT_EQ(*calls, 1);
    // SlowDueToBreakDoor later reads this flag to cut the loss, then clears it.
    EXPECT_TRUE(hero->usedChiliOnDoorEntry);
    EXPECT_FALSE(hero->inDoorMode);
    EXPECT_EQ(progress().chiliBomb, 2);  // spent by the follower when it reaches the hero
}

// The door breaking as the hero comes out: its chunks fly with the run and the hero's climb, and
// the burst goes back to its pool; a break only placed would stay in play, one more per door.
TEST_F(MainCharDoorsTest, ComingOutOfADoorFiresTheBreakWithTheRunsSpeedAndTheHerosClimb) {
    MainChar* hero = Flying("quesoroMoxen", 20);
    ASSERT_NE(hero, nullptr);
    hero->transform().SetPosition({0, 200, 0});
    hero->vY = 12;
    hero->exitDoor(0, 0);
    const PoolStack& parked = Puppet::GetStack("Doors/doorBreak");
    NormalParticleExplosion* burst = nullptr;
    // Parked bursts can carry the same name, so the pooled flag picks out the one in play.
    for (NormalParticleExplosion* b : World::Get().FindObjectsOfType<NormalParticleExplosion>())
        if (b->gameObject()->name() == "doorBreak" && !b->gameObject()->GetComponent<Puppet>()->pooled)
            burst = b;
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->running());
    EXPECT_FLOAT_EQ(burst->explosionXForce, GameHelper::instance->generalSpeed());
    EXPECT_FLOAT_EQ(burst->explosionYForce, 3);
    const Puppet* puppet = burst->gameObject()->GetComponent<Puppet>();
    // The bound of 1200 frames makes a burst that never returns fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 20 && !puppet->pooled; ++frame) Frame();
    EXPECT_TRUE(puppet->pooled);
    // Two entries for one object would let the pool hand it out twice.
    EXPECT_EQ(std::count(parked.begin(), parked.end(), Handle<GameObject>(burst->gameObject())), 1);
}

}  // namespace
