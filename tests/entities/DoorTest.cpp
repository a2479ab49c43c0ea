/*
 * Takes a cake door through arrival, the speed test at its face, the one at its back, clearing and
 * reuse, with a flying hero. The tests set the hero's speed and the door's place, then either call
 * LateFrame to get the door's check at once or run frames and let the door act by itself. Outcomes
 * are read from the door's flags, the hero and events counted at GameMaster's caller. A break at
 * the face also stops the shared Time::timeScale, so frames must run before the back can be
 * tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DoorFixture.h"
#include "data/FieldStats.h"
#include "data/Master.h"
#include "data/PlayerStatsZF.h"
#include "effects/Cameraman.h"
#include "engine/Time.h"
#include "entities/BasicEnemy.h"
#include "entities/Door.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"

namespace {

class DoorTest : public DoorFixture {
  protected:
    // The handler holds its own share of the counter, so the int stays valid even if the handler
    // outlives the test's local. Listening must begin before the action under test, as earlier
    // calls are not counted.
    static std::shared_ptr<int> CountEvent(const std::string& name) {
        auto count = std::make_shared<int>(0);
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }
};

// At each of the five doors: too slow for the face, in but too slow for the back, and through.
TEST_F(DoorTest, EachDoorTestsTheHerosSpeedAtItsFaceAndItsBack) {
    struct Case {
        int step;
        float entry;  // run speed on reaching the face
        bool breaksIn;
        float afterEntry;  // run speed once inside
        float exit;        // run speed on reaching the back
        bool breaksOut;
        float afterExit;
    };
    // Three rows for each step. At step 0 a speed of 44 fails at the face, while 55 breaks in and
    // drops by 13.5 to 41.5. Inside, 41.75 is too slow for the back, while 43.75 gets through and
    // drops to 37.225. Zeros after a failed test stand for values that are not read or for a
    // stopped hero.
    const Case cases[] = {
        {0, 44, false, 0, 0, false, 0},
        {0, 55, true, 41.5f, 41.75f, false, 0},
        {0, 55, true, 41.5f, 43.75f, true, 37.225f},
        {1, 84, false, 0, 0, false, 0},
        {1, 95, true, 69.5f, 79.75f, false, 0},
        {1, 95, true, 69.5f, 81.75f, true, 64.75f},
        {2, 124, false, 0, 0, false, 0},
        {2, 135, true, 97.5f, 117.75f, false, 0},
        {2, 135, true, 97.5f, 119.75f, true, 87.875f},
        {3, 169, false, 0, 0, false, 0},
        {3, 180, true, 129, 160.5f, false, 0},
        {3, 180, true, 129, 162.5f, true, 109.8f},
        {4, 209, false, 0, 0, false, 0},
        {4, 220, true, 157, 198.5f, false, 0},
        {4, 220, true, 157, 200.5f, true, 123.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " at " + std::to_string(c.entry));
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        hero->strength = 0;
        Door* door = MakeDoor(c.step);
        ASSERT_NE(door, nullptr);
        door->forceToHave = FieldStats::_doorStrength[static_cast<size_t>(c.step)];
        auto busted = CountEvent("DoorBusted");
        auto slammed = CountEvent("DoorSlammed");
        auto through = CountEvent("ThroughDoor");
        // The count is static and carries over from one case to the next, so only its growth is
        // compared.
        const int doorsBefore = LevelEventMonitor::numDoors;

        hero->generalSpeed(c.entry);
        // A negative gap puts the face one unit behind the hero, so the door sees it as just
        // crossed. Calling LateFrame directly leaves no frame in between that could change the
        // speed set above.
        PlaceAhead(*door, -1);
        door->LateFrame();
        EXPECT_EQ(*busted, c.breaksIn ? 1 : 0);
        if (!c.breaksIn) {
            EXPECT_TRUE(hero->isDead);
            EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
            EXPECT_FLOAT_EQ(hero->x(), door->x());
            // A hero stopped at the face has no back to test. The session still has to end here,
            // because the next case starts its own hero and door.
            GameMaster::EndSession();
            continue;
        }
        EXPECT_NEAR(hero->generalSpeed(), c.afterEntry, 1e-3);
        EXPECT_FLOAT_EQ(Time::timeScale, 0);
        Frame();
        EXPECT_FLOAT_EQ(Time::timeScale, 0);  // one whole frame stands still on the impact
        EXPECT_FALSE(door->enteredReally);
        Frame();
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_TRUE(door->enteredReally);
        EXPECT_TRUE(hero->inDoor2());

        hero->isDead = false;
        hero->generalSpeed(c.exit);
        // The back lies exitPos beyond the door's x, so this puts it at the hero's x minus 1: just
        // passed, like the face before.
        PlaceAhead(*door, -door->exitPos - 1);
        door->LateFrame();
        EXPECT_EQ(door->exitedReally, c.breaksOut);
        EXPECT_EQ(*through, c.breaksOut ? 1 : 0);
        EXPECT_EQ(*slammed, c.breaksOut ? 0 : 1);
        if (c.breaksOut) {
            EXPECT_NEAR(hero->generalSpeed(), c.afterExit, 1e-3);
            EXPECT_FALSE(hero->inDoor2());
            EXPECT_EQ(LevelEventMonitor::numDoors, doorsBefore + 1);
        } else {
            // A slam at the back leaves the hero caught in the door, whereas one at the face puts
            // it at the door's own x.
            EXPECT_TRUE(hero->slammedInDoor);
            EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
            EXPECT_NEAR(hero->x(), door->x() + door->exitPos, 1e-3);  // stuck at the back
            EXPECT_TRUE(door->MainCharStuckInDoorExit.Get() != nullptr);
        }
        GameMaster::EndSession();
    }
}

TEST_F(DoorTest, ARestartInTheImpactFrameLeavesTheGameRunning) {
    MainChar* hero = Flying("quesoroMoxen", 200);
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    door->forceToHave = 45;
    PlaceAhead(*door, -1);
    door->LateFrame();
    // Makes sure the restart falls inside the standstill; otherwise the final check would pass
    // without testing anything.
    ASSERT_FLOAT_EQ(Time::timeScale, 0);
    GameMaster::Restart();
    Frame(3);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(DoorTest, ClearingTheFieldPoolsTheDoorAndLetsTheNextOneCome) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    // Set by hand so that the event has a true value to clear.
    Door::blockDoors = true;
    PlaceAhead(*door, 800);
    Frame();
    ASSERT_EQ(Door::inst.Get(), door);  // arrived
    GameMaster::caller().Call("ClearEverything");
    EXPECT_FALSE(Door::blockDoors);
    EXPECT_EQ(Door::inst.Get(), nullptr);
    EXPECT_EQ(CakePartManager::currentManager.Get(), nullptr);
}

// A door back from its pool (as a later session takes the door of the same step) watches the
// hero by itself again: it arrives and meets the hero at its face without anyone calling it.
TEST_F(DoorTest, ADoorTakenAgainFromItsPoolArrivesAndMeetsTheHero) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    // Kept only to compare identities: the second door has to be the same object, or the test
    // would be watching a fresh one.
    const Handle<Door> first(door);
    GameMaster::caller().Call("ClearEverything");
    Frame();

    Door* again = MakeDoor(0);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again, first.Get()) << "the pool hands the same door out again";
    Door::blockDoors = true;
    PlaceAhead(*again, 800);
    Frame();
    EXPECT_EQ(Door::inst.Get(), again) << "arrived";
    PlaceAhead(*again, -1);
    // A whole frame instead of a direct LateFrame call, since the point is that the reused door is
    // updated without help.
    Frame();
    EXPECT_TRUE(again->entered) << "met the hero at its face";
}

TEST_F(DoorTest, ADoorTheHeroCannotBreakHoldsTheCameraUntilItCan) {
    MainChar* hero = Flying("quesoroMoxen", 30);
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    door->forceToHave = 45;
    // An absolute position, so the expected camera limit is a plain number: 900 - 200 = 700.
    door->transform().SetPosition({900, 0, 0});
    door->LateFrame();
    EXPECT_FALSE(door->doNotBlock);
    EXPECT_FLOAT_EQ(GameHelper::instance->camera->maxX, 900 - 200);
    // Speed and distance change one at a time, which shows that the hold ends only when both
    // conditions are met.
    hero->generalSpeed(50);  // fast enough, but the door is still beyond 750
    door->LateFrame();
    EXPECT_FALSE(door->doNotBlock);
    door->transform().SetPosition({700, 0, 0});
    door->LateFrame();
    EXPECT_TRUE(door->doNotBlock);
    EXPECT_FLOAT_EQ(GameHelper::instance->camera->maxX, 100000);
}

TEST_F(DoorTest, TheSweepPopsGummiesAheadUntilMidDoor) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    PlaceAhead(*door, 900);
    // The gummy stands 300 beyond the face, so 1200 ahead of the hero, well out of its own reach.
    GameObject* gummy = Puppet::instantiate("enemies/01_base/basic1", {door->x() + 300, 0, 0});
    ASSERT_NE(gummy, nullptr);
    Frame();
    BasicEnemy* enemy = gummy->GetComponent<BasicEnemy>();
    ASSERT_NE(enemy, nullptr);
    door->LateFrame();
    // A popped gummy may be marked dead or already be switched off, so either one counts.
    EXPECT_TRUE(enemy->isDead || !gummy->activeInHierarchy());
}

TEST_F(DoorTest, AChiliRevivalAfterASlamAtTheFaceTestsTheFaceAgain) {
    MainChar* hero = Flying("quesoroMoxen", 30);
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(0);
    ASSERT_NE(door, nullptr);
    door->forceToHave = 45;
    auto busted = CountEvent("DoorBusted");
    PlaceAhead(*door, -1);
    door->LateFrame();
    ASSERT_TRUE(hero->isDead);
    EXPECT_EQ(*busted, 0);
    // Cleared by hand so that finding it true afterwards can only be the work of the revive event.
    hero->inDoorMode = false;
    GameMaster::caller().Call("revive");
    EXPECT_FALSE(door->entered);
    EXPECT_TRUE(hero->inDoorMode);
    // The test itself brings the hero back to life and up to speed; 80 is well over the 45 needed,
    // so the second meeting must break the door.
    hero->isDead = false;
    hero->generalSpeed(80);
    PlaceAhead(*door, -1);
    door->LateFrame();
    EXPECT_EQ(*busted, 1);
}

TEST_F(DoorTest, BreakingOutPaysTheDoorsMoneyOnce) {
    MainChar* hero = Flying("quesoroMoxen", 200);
    ASSERT_NE(hero, nullptr);
    Door* door = MakeDoor(1);
    ASSERT_NE(door, nullptr);
    door->forceToHave = 85;
    door->money = 1100;
    PlaceAhead(*door, -1);
    door->LateFrame();
    Frame(2);
    ASSERT_TRUE(door->enteredReally);
    // Coins are counted the moment they are paid.
    hero->maybeTooMuchCurrency = hero->lastSpawnedCurrency = true;
    // Read after the entry, so that only what is paid at the back counts. The exact difference
    // also rules out a second payment, which would double it.
    const int64_t before = GameMaster::playerStats->killMoney();
    hero->isDead = false;
    // Breaking in has cost speed, so it is raised again to make sure the back gives way.
    hero->generalSpeed(200);
    PlaceAhead(*door, -door->exitPos - 1);
    door->LateFrame();
    ASSERT_TRUE(door->exitedReally);
    EXPECT_EQ(GameMaster::playerStats->killMoney() - before,
              static_cast<int64_t>(1100 * Master::basicIncomMultiplier));
}

}  // namespace
