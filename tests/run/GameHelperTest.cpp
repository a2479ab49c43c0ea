/*
 * Checks the arithmetic a run performs each frame: a speed written and read through a raw part and
 * a buffer, the odometers and container scroll derived from it, the recentring of a far-travelled
 * container, and the slow factor of the cake carver. The fixture gives each test a GameHelper with
 * a container attached, but table-driven tests that need a clean start build their own GameHelper
 * per row. The buffer, addedSpeed, is static and shared by every GameHelper, so it has to be put
 * back to zero by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "data/CharacterStats.h"
#include "data/NewSaveFixture.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/Caller.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// A run state of its own over a bare level container, one tick per frame.
class RunStateTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithNewSave();
        run = std::make_unique<GameHelper>();
        container = GameObject::Create("LevelMover");
        run->levelContainerObject = container;
        // With this delta one UpdateDistance call adds exactly the speed to the odometer, so a
        // speed of 100 gives 100, then 200, and the expected values can be plain sums.
        Time::smoothDeltaTime = 1.0f / 60.0f;
    }
    void TearDown() override {
        run.reset();
        // Being static, the buffer outlives the run; a value left here would shift the speeds of
        // the next test.
        GameHelper::addedSpeed = 0;
        EngineFixture::TearDown();
    }

    std::unique_ptr<GameHelper> run;
    // A plain pointer to an engine object: the fixture does not delete it, it only releases the
    // run.
    GameObject* container = nullptr;
};
}  // namespace

TEST_F(RunStateTest, SpeedReadsCappedAndDecreasesDrainTheBufferFirst) {
    struct Case {
        float raw, added, write;
        // The reading is capped before the buffer is added; rawSpeed is the uncapped sum with the
        // buffer in it.
        float general, rawSpeed, addedAfter;
    };
    // Third row traced: 100 with 50 buffered reads 150, writing 120 is a decrease of 30, the
    // buffer covers it and keeps 20, and the raw part stays at 100. In the second row the increase
    // to 300 goes to the raw part, which becomes 250 beside the untouched 50.
    const Case cases[] = {
        // raw 1200 with 50 buffered reads 1050; writing 1000 empties the buffer, then the raw speed
        {1200, 50, 1000, 1000, 1000, 0},
        // an increase leaves the buffer alone
        {100, 50, 300, 300, 300, 50},
        // a small decrease comes out of the buffer only
        {100, 50, 120, 120, 120, 20},
        // writing back the capped reading above the cap is a decrease
        {1500, 0, 1000, 1000, 1000, 0},
        {0, 0, -40, -40, -40, 0},
    };
    for (const Case& c : cases) {
        // Zeroed before the raw speed is written, because a write counts the buffer in: with the
        // 50 left by the second row, writing 100 would store a raw part of only 50.
        GameHelper::addedSpeed = 0;
        GameHelper state;
        state.generalSpeed(c.raw);
        GameHelper::addedSpeed = c.added;
        state.generalSpeed(c.write);
        EXPECT_FLOAT_EQ(state.generalSpeed(), c.general) << c.raw << " " << c.write;
        EXPECT_FLOAT_EQ(state.rawSpeed(), c.rawSpeed) << c.raw << " " << c.write;
        EXPECT_FLOAT_EQ(GameHelper::addedSpeed, c.addedAfter) << c.raw << " " << c.write;
    }
    GameHelper::addedSpeed = 0;
    // The cap of 1000 applies to the raw part alone: 1200 is cut to 1000 and the 50 goes on top
    // for 1050, while rawSpeed gives 1200 + 50 = 1250.
    GameHelper capped;
    capped.generalSpeed(1200);
    GameHelper::addedSpeed = 50;
    EXPECT_FLOAT_EQ(capped.generalSpeed(), 1050);
    EXPECT_FLOAT_EQ(capped.rawSpeed(), 1250);
}

TEST_F(RunStateTest, UpdateDistanceAdvancesOdometersAndScrollsFrameByFrame) {
    run->generalSpeed(100);
    run->UpdateDistance();
    EXPECT_FLOAT_EQ(run->spd, 100);
    EXPECT_FLOAT_EQ(run->distance, 100);
    EXPECT_FLOAT_EQ(run->easedSpeed, 80);  // never more than 20 behind
    // The spawn odometer starts from 1500 and gains 76 a frame at speed 100. The 28 follows the
    // speed (14 at speed 50), the 8 stays the same, and the 40 is gone at speed 50.
    EXPECT_FLOAT_EQ(run->spawnDistance, 1500 + 28 + 8 + 40);
    EXPECT_FLOAT_EQ(run->specialSpawnDistance, 1033);
    EXPECT_FLOAT_EQ(container->transform().position().x, -100);

    run->UpdateDistance();
    EXPECT_FLOAT_EQ(run->distance, 200);
    EXPECT_FLOAT_EQ(run->easedSpeed, 80.4f);  // one fiftieth of the gap
    EXPECT_FLOAT_EQ(run->spawnDistance, 1576 + 28 + 8 + 40);
    EXPECT_FLOAT_EQ(container->transform().position().x, -200);

    run->generalSpeed(50);
    run->UpdateDistance();
    EXPECT_FLOAT_EQ(run->easedSpeed, 50);  // a drop is followed at once
    EXPECT_FLOAT_EQ(run->spawnDistance, 1652 + 14 + 8);
    EXPECT_FLOAT_EQ(run->distance, 250);

    // The hook's speed is added on top of the general speed for the frame: 50 + 10 = 60, which
    // moves the distance from 250 to 310 and the container by the same amount.
    run->hookSpeed = 10;
    run->UpdateDistance();
    EXPECT_FLOAT_EQ(run->spd, 60);
    EXPECT_FLOAT_EQ(run->distance, 310);
    EXPECT_FLOAT_EQ(container->transform().position().x, -310);
}

TEST_F(RunStateTest, ScrollIsCappedWhileTheDistanceCountsInFull) {
    struct Case {
        float speed;
        bool scrollSlow;
        int riftLevel;
        // Distance and scroll part company above the scroll cap, which is 800 normally and 300
        // with scrollSlow; the distance goes by the speed itself.
        float distance, scroll;
    };
    const Case cases[] = {
        {900, false, 0, 900, 800},
        {900, true, 0, 900, 300},
        {1200, false, 0, 1000, 800},  // the reading is capped at 1000
        {1200, false, 1, 1200, 800},  // the rift counts the uncapped speed
    };
    for (const Case& c : cases) {
        GameHelper state;
        // A new mover for each row starts at zero, so its x after one update is minus the scroll
        // of that one frame.
        GameObject* mover = GameObject::Create("mover");
        state.levelContainerObject = mover;
        state.generalSpeed(c.speed);
        state.scrollSlow = c.scrollSlow;
        state.riftLevel = c.riftLevel;
        state.UpdateDistance();
        EXPECT_FLOAT_EQ(state.distance, c.distance) << c.speed;
        EXPECT_FLOAT_EQ(mover->transform().position().x, -c.scroll) << c.speed;
    }
}

TEST_F(RunStateTest, ContainerPastTheThresholdIsRecentredOnceKeepingWhatItCarries) {
    // The handler holds its own share of the counter, so the count stays valid even if the
    // listener outlasts the test body.
    auto resets = std::make_shared<int>(0);
    GameMaster::caller().Listen("ResetContainer", Handler<void()>([resets] { ++*resets; }));
    // One frame at speed 100 takes the container from -79950 to -80050, across the threshold. It
    // is then moved by 160000 to 79950.
    container->transform().SetPosition({-79950, 0, 0});
    GameObject* gummy = GameObject::Create("gummy");
    gummy->transform().SetParent(&container->transform(), false);
    // World x is -79950 + 80500 = 550 before the frame and 450 after the scroll. Recentring must
    // leave it at 450, otherwise an object in view would jump.
    gummy->transform().SetLocalPosition({80500, 10, 0});  // on screen
    GameObject* far = GameObject::Create("far");
    far->transform().SetParent(&container->transform(), false);
    // World x is -80950, then -81050 after the scroll. Being past the threshold itself, it travels
    // the 160000 along with the container and ends at 78950.
    far->transform().SetLocalPosition({-1000, 0, 0});  // beyond the threshold itself
    GameObject* rider = GameObject::Create("rider");
    rider->transform().SetParent(&far->transform(), false);
    // A grandchild of the container, at -79050 in the world after the scroll. Its parent is moved,
    // so its local position has to be corrected for it to stay there.
    rider->transform().SetLocalPosition({2000, 0, 0});  // not beyond: it keeps its place

    run->generalSpeed(100);
    run->UpdateDistance();
    EXPECT_EQ(*resets, 1);
    EXPECT_FLOAT_EQ(container->transform().position().x, -80050 + 160000);
    EXPECT_FLOAT_EQ(gummy->transform().position().x, -80050 + 80500);
    EXPECT_FLOAT_EQ(gummy->transform().position().y, 10);
    EXPECT_EQ(gummy->transform().parent(), &container->transform());
    EXPECT_FLOAT_EQ(far->transform().position().x, -81050 + 160000);
    EXPECT_FLOAT_EQ(rider->transform().position().x, -81050 + 2000);
    EXPECT_EQ(far->transform().parent(), &container->transform());

    // The container now goes from 79950 to 79850, far from the threshold, so no second reset is
    // raised.
    run->UpdateDistance();
    EXPECT_EQ(*resets, 1);
}

TEST_F(RunStateTest, CakeCarverSlowIsAWholePowerOfTheStepsAheadOfTheCarver) {
    // Only the whole part of the carver counts: a new save carves at 1.55, read as 1.
    ASSERT_EQ(static_cast<int>(CharacterStats::cakecarver()), 1);
    struct Case {
        int step, rift;
        double factor;
    };
    // Each row is a base raised to a whole difference. Step 4 against carver 1 gives 1.25 cubed =
    // 1.953125, and step -1 gives 0.66 squared = 0.4356. In a rift the exponent is rift + 14 - 3 *
    // carver, so rift 3 gives 14.
    const Case cases[] = {
        {4, 0, 1.953125},              // three steps ahead of the carver
        {-1, 0, 0.4356},               // two behind
        {1, 0, 1},                     // level with it
        {0, 1, std::pow(1.0833, 12)},  // rift 1 + 14 - 3
        {0, 3, std::pow(1.0833, 14)},
    };
    for (const Case& c : cases) {
        run->currentStep = c.step;
        run->riftLevel = c.rift;
        run->setCakeCarverSlowPercent();
        EXPECT_NEAR(run->currentCakePercentSlow, c.factor, 1e-4) << c.step << " " << c.rift;
    }
}

TEST_F(RunStateTest, CakeCarverAheadOfTheRiftSlowsLess) {
    Progress& p = *SaveObject::Get<Progress>();
    p.cakecarver = 30;
    const int carver = static_cast<int>(CharacterStats::cakecarver());
    // The rift level below must come out positive: carver 6 gives 3 * 6 - 16 = 2, while carver 5
    // would give -1.
    ASSERT_GE(carver, 6);
    // The exponent is rift + 14 - 3 * carver = -2 for whatever carver the table returns, and a
    // negative exponent uses 0.89 per level, hence 0.89 squared.
    run->riftLevel = 3 * carver - 16;  // two below what the carver handles
    run->setCakeCarverSlowPercent();
    EXPECT_NEAR(run->currentCakePercentSlow, 0.89 * 0.89, 1e-5);
}
