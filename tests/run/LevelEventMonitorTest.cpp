/*
 * Checks how the monitor works through a level's list of events, sorted by distance, and places
 * doors and pickups as the run's reach arrives at them. Tests set the run's distance directly and
 * let one frame pass; the reach lies 3000 ahead at the starting speed and 12000 ahead at speed
 * 300. A placed door blocks the list until the hero is through, which the tests imitate by
 * clearing Door::blockDoors and calling changeStep. Other tests cover a dead hero, time attack,
 * the handover between stages and the rift, which replaces the whole list.
 */
#include <string>

#include "LevelFixture.h"
#include "effects/BGPane.h"
#include "effects/Cameraman.h"
#include "frontend/FPI.h"
#include "run/BasicLevel.h"
#include "run/LevelEventItem.h"

namespace {
class LevelEventMonitorTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const LevelEvent& e : Level1::allSpecialEvents())
            RegisterPickup("DistanceRewards/" + e.type, e.type);
    }

    static void RegisterPickup(std::string path, std::string name) {
        // The name is captured by value because the factory runs long after this call has
        // returned. It also becomes the object's name, by which the tests count it.
        Templates::Register(path, [name] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<Puppet>();
            go->AddComponent<UnlockCorruptedCopLevelEvent>();
            return go;
        });
    }

    // Moves the run to the distance and lets one frame of play check the timeline.
    static void RunTo(GameHelper& run, float distance) {
        // The distance is jumped, not travelled, so everything that became due in between is
        // handled in the one frame that follows.
        run.distance = distance;
        Frame();
    }
};

TEST_F(LevelEventMonitorTest, EventsFireWhenTheyComeWithinReachOfTheRun) {
    // Nothing caught yet: the session's unlock pickup is the nearest one, 49500.
    GameHelper& run = Begin();
    struct Step {
        float distance;
        bool through;  // the hero has gone through the last door before this step
        int pickups, door1, door2;
    };
    // The first door stands at 75000 and is due at 72000 + 3000. The second, at 187500, is well
    // within reach at 190000, so in the last two rows only the block decides.
    const Step steps[] = {
        {46499, false, 0, 0, 0},   // reach 49499: short of the pickup
        {46500, false, 1, 0, 0},   // reach 49500: the pickup
        {71999, false, 1, 0, 0},   //
        {72000, false, 1, 1, 0},   // the first door
        {190000, false, 1, 1, 0},  // the second is due, but the first still blocks the timeline
        {190000, true, 1, 1, 1},   // and it follows once the first has gone
    };
    for (const Step& s : steps) {
        if (s.through) {
            // Stands for the hero passing the door: the stage advances and the block is lifted,
            // which lets the next frame go on with the list.
            run.monitor->changeStep(-1, run.distance);
            Door::blockDoors = false;
        }
        RunTo(run, s.distance);
        EXPECT_EQ(CountActive("UnlockPinata"), s.pickups) << s.distance;
        EXPECT_EQ(CountActive("Door1"), s.door1) << s.distance;
        EXPECT_EQ(CountActive("Door2"), s.door2) << s.distance;
    }
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, TheFiveDoorsStandAtTheirDistancesAndTakeTheirStagesTemplates) {
    // These ids and the flags below mark the unlocks as already obtained, so the session adds no
    // pickup and the list holds the five doors alone.
    progress().listOfCaughtSpecials = {1, 2, 3, 4, 5, 66, 77, 6, 9, 7};  // no pickup to get in the way
    progress().adGummy = progress().isLuckUnlocked = progress().isCopControlUnlocked = true;
    progress().isStrengthUnlocked = progress().isRatingFlowUnlocked = progress().reachedTimeAttack = true;
    progress().consumablesAvailable = progress().isLuckyGummyUnlocked = true;
    progress().characters = {"quesoroMoxen", "dovadivuv", "reviz"};
    GameHelper& run = Begin();
    ASSERT_EQ(run.monitor->ending, 5);
    run.generalSpeed(300);  // reach: 12000 ahead
    const int doors[] = {75000, 187500, 385000, 745000, 1275000};
    for (int k = 0; k < 5; ++k) {
        const std::string name = "Door" + std::to_string(k + 1);
        // One unit short of the reach: the door at 75000 needs a distance of 63000, and 62999 must
        // not bring it.
        RunTo(run, static_cast<float>(doors[k] - 12001));
        EXPECT_EQ(CountActive(name), 0) << name;
        RunTo(run, static_cast<float>(doors[k] - 12000));
        ASSERT_EQ(CountActive(name), 1) << name;
        GameObject* door = GameObject::Find(name);
        // The door is placed 12000 ahead in the container's own space, so its world x also carries
        // the scroll so far.
        EXPECT_NEAR(door->transform().position().x, 12000 + run.levelContainer()->position().x, 1) << name;
        EXPECT_TRUE(Door::blockDoors);
        EXPECT_FLOAT_EQ(run.monitor->thisDoorDist, static_cast<float>(doors[k]));
        // The hero goes through: the door leaves, the stage advances at its middle.
        Object::Destroy(door);
        Door::blockDoors = false;
        // Passing -1 moves on by one stage: five calls take currentStep from 0 to 5, where the
        // ending begins.
        run.monitor->changeStep(-1, run.distance);
        Frame();
    }
    EXPECT_TRUE(run.isEnding);
    EXPECT_EQ(run.currentStep, 5);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, PickupJustBehindADoorFiresInTheSameFrameAndIsNeverTheNextDoor) {
    progress().listOfCaughtSpecials = {1};
    progress().adGummy = true;  // id 1 stays caught: the next is the new hero at 79300
    GameHelper& run = Begin();
    // The door at 75000 and the pickup at 79300 are both due. The door's block must not hold back
    // the pickup in this frame, and the search for the next door has to skip the pickup and find
    // 187500.
    RunTo(run, 76300);  // reach 79300
    EXPECT_EQ(CountActive("Door1"), 1);
    EXPECT_EQ(CountActive("NewCharDovadivuv"), 1);
    EXPECT_FLOAT_EQ(run.monitor->thisDoorDist, 75000);
    EXPECT_FLOAT_EQ(run.monitor->nextDoorDist, 187500);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, TutorialRunHasNoUnlockPickup) {
    progress().firstLaunch = true;
    GameHelper& run = Begin();
    // Five doors and nothing else; an ordinary new run has a sixth entry, its unlock pickup.
    ASSERT_EQ(run.monitor->events->size(), 5u);
    for (const LevelEvent& e : *run.monitor->events) EXPECT_EQ(e.type, "door");
    EXPECT_EQ(run.monitor->ending, 5);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, TheMonitorConsumesTheLevelsOwnList) {
    GameHelper& run = Begin();
    // Both point to one list, so an event taken by the monitor is gone from the level as well, and
    // the count falls from six to five.
    EXPECT_EQ(run.monitor->events, run.currentLevel->events);
    EXPECT_EQ(run.currentLevel->events->size(), 6u);
    RunTo(run, 46500);
    EXPECT_EQ(run.currentLevel->events->size(), 5u);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, DoorDueWhileTheHeroIsDeadIsDroppedUnplaced) {
    GameHelper& run = Begin();
    ASSERT_TRUE(MainChar::instance);
    MainChar::instance->isDead = true;
    // Both the pickup at 49500 and the door at 75000 are due here. The door is taken off the list
    // without being placed and must not set the block, since no hero would come to clear it.
    RunTo(run, 72000);
    EXPECT_EQ(CountActive("UnlockPinata"), 1);  // pickups are placed whatever the hero's state
    EXPECT_EQ(CountActive("Door1"), 0);
    EXPECT_FALSE(Door::blockDoors);
    EXPECT_EQ(run.monitor->events->front().time, 187500);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, NothingFiresInATimeAttackRun) {
    GameHelper& run = Begin();
    progress().timeAttackOpen = true;
    // The reach of 83000 covers the pickup and the first door, yet the list keeps its six entries.
    RunTo(run, 80000);
    EXPECT_EQ(CountActive("Door1"), 0);
    EXPECT_EQ(run.monitor->events->size(), 6u);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, ADoorTakenFromItsPoolHoldsTheTimelineUntilTheHeroBreaksIn) {
    GameHelper& run = Begin();
    // Raised by hand in place of a door. It must block the timeline just as a door the monitor
    // placed would, so the pickup due at 49500 stays away.
    GameMaster::caller().Call("nextDoor0");
    RunTo(run, 46500);
    EXPECT_EQ(CountActive("UnlockPinata"), 0);
    const float before = run.currentLevel->specialSpawns->front().distForNextSpawn;
    // Breaking in lifts the block and also pushes the first special spawn 5000 further on.
    GameMaster::caller().Call("DoorBusted");
    EXPECT_FLOAT_EQ(run.currentLevel->specialSpawns->front().distForNextSpawn, before + 5000);
    // Same distance as before: with the block gone, the pickup that was held back is placed.
    RunTo(run, 46500);
    EXPECT_EQ(CountActive("UnlockPinata"), 1);
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, StageChangeHandsOverTheNextPackUntilTheEnding) {
    GameHelper& run = Begin();
    run.distance = 80000;
    // Spawning lags 10000 behind the run. That gap is handed over through continueSpawn, and
    // spawnDistance is brought level with the distance, so the stretch is not counted twice.
    run.spawnDistance = 70000;
    float carried = 0;
    GameMaster::caller().Listen<float>("continueSpawn", Handler<void(float)>([&](float d) { carried = d; }));
    run.monitor->changeStep(-1, 80000);
    EXPECT_EQ(run.currentStep, 1);
    EXPECT_EQ(run.spawnerBasic->currentSpawnPack, 2);
    // The new pack starts 100 past the point of the change: 80000 + 100.
    EXPECT_FLOAT_EQ(run.spawnerBasic->thisSpawnDistance, 80100);
    EXPECT_FLOAT_EQ(carried, 10000);
    EXPECT_FLOAT_EQ(run.spawnDistance, 80000);

    // One stage before the end, so the next change reaches step 5: it sets isEnding and puts the
    // zoom back to 1 instead of loading a pack.
    run.currentStep = 4;
    MainChar::instance->regularZoom = 0.75f;
    run.monitor->changeStep(-1, 1300000);
    EXPECT_TRUE(run.isEnding);
    EXPECT_FLOAT_EQ(MainChar::instance->regularZoom, 1);
    EXPECT_EQ(run.spawnerBasic->currentSpawnPack, 2);  // no pack for the ending
    GameMaster::EndSession();
}

TEST_F(LevelEventMonitorTest, RiftHasOneDoorAndItsOwnZoneForThePoliceRamp) {
    GameHelper& run = Begin();
    // Values from the ordinary level that a rift must not keep using. Measured against the old
    // door, 250000 would give about 0.196 instead of 0.25 in rift 1.
    run.monitor->thisDoorDist = 1275000;  // the last door the run saw
    run.monitor->nextDoorDist = 1275000;
    struct Case {
        int rift, door;
    };
    // The single door moves back 90000 per rift level: 1000000 + 90000 * (rift - 1), so rift 5
    // gives 1360000.
    for (const Case c : {Case{1, 1000000}, Case{2, 1090000}, Case{5, 1360000}}) {
        run.monitor->ChangeRift(c.rift);
        ASSERT_EQ(run.monitor->events->size(), 1u);
        EXPECT_EQ(run.monitor->events->front().time, c.door);
        // Monitor and level have to switch to the new list together, since they share it.
        EXPECT_EQ(run.currentLevel->events, run.monitor->events);
        // The instance may be absent, so the total, which runs 12000 past the door, is checked
        // only when there is one.
        if (FPI* fpi = FPI::inst.Get()) {
            EXPECT_FLOAT_EQ(fpi->totalDistance, static_cast<float>(c.door + 12000));
        }
        run.distance = 250000;
        EXPECT_NEAR(run.spawnerBasic->percentZone(), 250000.0f / static_cast<float>(c.door), 1e-6) << c.rift;
    }
    EXPECT_FLOAT_EQ(MainChar::instance->skyPosY, 4312);
    // The level scene's cotton-candy clouds and the camera's ceiling rise with the sky.
    const BGPane* clouds = run.monitor->CloudSkyPosition.Get();
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->gameObject()->transform().parent()->gameObject()->name(), "LevelMover");
    // The heights keep fixed gaps below the sky at 4312: the clouds sit 200 lower and the camera's
    // ceiling 1200 lower.
    EXPECT_FLOAT_EQ(clouds->initialY, 4112);
    ASSERT_NE(Cameraman::inst.Get(), nullptr);
    EXPECT_FLOAT_EQ(Cameraman::inst->maxY, 3112);
    GameMaster::EndSession();
}
}  // namespace
