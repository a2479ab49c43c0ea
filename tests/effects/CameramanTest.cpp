/*
 * Drives the level's camera by hand and compares its position with worked figures. Setting a
 * target starts a catch-up whose gain grows with each pass; once locked, the camera covers half
 * the remaining distance per pass, and its height and x are then held within limits. Most tests
 * place the target, call toFollow, optionally force the lock, and run passes directly or through
 * frames. Camera, target and limits persist between passes, so the order of those steps decides
 * the numbers.
 */
#include <gtest/gtest.h>

#include "../run/RunFixture.h"
#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Transform.h"
#include "run/GameHelper.h"

namespace {
// The level scene's camera, with the wanted screen point at the screen's centre so that the
// screen error is the target's offset from the camera.
class CameramanTest : public RunFixture {
  protected:
    Cameraman* cam = nullptr;
    Transform* target = nullptr;

    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_GT(BeginAndLoad(), 0);
        Frame(30);  // the session's opening jolt settles
        cam = Cameraman::inst.Get();
        ASSERT_NE(cam, nullptr);
        cam->wantedPosition({960, 540});
        GameObject::Find("CamContainer")->transform().SetLocalPosition({0, 0, 0});
        // The camera is placed after its container, so that moving the container cannot carry it
        // off the origin.
        cam->transform().SetPosition({0, 0, -10});
        target = &GameObject::Create("target")->transform();
    }

    Vector3 at() const { return cam->transform().position(); }
};
}  // namespace

TEST_F(CameramanTest, CreationStartsThePlaySessionAndRegistersTheCamera) {
    EXPECT_TRUE(GameMaster::ingame);
    EXPECT_EQ(GameHelper::instance->camera.Get(), cam);
    // The ceiling comes to 2600, the value the height test below uses for its ordinary rows.
    EXPECT_FLOAT_EQ(cam->maxY, 3800 - 1200);
    EXPECT_NEAR(cam->camMinY, -540 + 423.5294f, 1e-3);
}

TEST_F(CameramanTest, TargetOnTheWantedPointLocksAtOnceWithoutMoving) {
    target->SetPosition({0, 0, 0});
    cam->toFollow(target);
    cam->updateNotYetLocked();
    EXPECT_FLOAT_EQ(at().x, 0);
    // Locked: the next pass moves by half the error, offset included.
    cam->wantedOffset = {7, 0};
    target->SetPosition({100, 0, 0});
    cam->curUpdate();
    EXPECT_NEAR(at().x, 57, 1e-3);
}

TEST_F(CameramanTest, CatchUpGainRampsOverAScriptedFlight) {
    struct Step {
        float heroX;
        float camX;  // after the pass
    };
    // Gain k = n / 48 on the n-th pass, half the error each time.
    const Step flight[] = {
        {480, 5.0f},      // 480 * 1/48 / 2
        {480, 14.8958f},  // + 475 * 2/48 / 2
        {480, 29.4303f},  // + 465.104 * 3/48 / 2
        {600, 53.2046f},  // the hero pulls away: + 570.570 * 4/48 / 2
    };
    // The target is already off the wanted point when the follow begins, because a target on it
    // locks at once and there would be no ramp to measure.
    target->SetPosition({flight[0].heroX, 0, 0});
    cam->toFollow(target);
    for (const Step& s : flight) {
        target->SetPosition({s.heroX, 0, 0});
        cam->curUpdate();
        EXPECT_NEAR(at().x, s.camX, 0.02f) << "hero at " << s.heroX;
    }
}

// The first pass brings the camera to 5 with the error positive. Moving the target to -480 makes
// the error -485, and that change of sign ends the catch-up. The pass that notices it leaves x
// alone; the next one covers half the error and lands on -237.5.
TEST_F(CameramanTest, CatchUpLocksWhenTheErrorTurnsBack) {
    target->SetPosition({480, 0, 0});
    cam->toFollow(target);
    cam->curUpdate();
    const float x = at().x;
    target->SetPosition({-480, 0, 0});
    cam->curUpdate();  // the turn locks without a move
    EXPECT_FLOAT_EQ(at().x, x);
    cam->curUpdate();
    EXPECT_NEAR(at().x, x + (-480 - x) * 0.5f, 1e-3);
}

TEST_F(CameramanTest, CatchUpEndsAfterItsCountdownAndThenFollowsByHalfTheError) {
    target->SetPosition({100000, 0, 0});
    cam->toFollow(target);
    // These passes use up the ramp, from gain 1/48 to 48/48. None takes more than half the error,
    // so its sign holds and the turn-back lock cannot end the ramp early.
    for (int pass = 0; pass < 48; ++pass) cam->curUpdate();
    const float x = at().x;
    cam->curUpdate();
    EXPECT_NEAR(at().x, x + (100000 - x) * 0.5f, 0.5f);
}

// The camera may rise above maxY by 700 times the zoom: 3300 at zoom 1 and 2950 at zoom 0.5. In
// the last row the ceiling of -4300 lies below the floor of about -164, and the ceiling is the
// limit that holds.
TEST_F(CameramanTest, HeightStaysBetweenCeilingAndFloor) {
    struct Case {
        float zoom;
        float maxY;
        float heroY;
        float expected;  // < -1e8: the floor computed for the case
    };
    // A marker rather than a height: rows carrying it are compared with the floor read from the
    // camera, as it depends on the zoom.
    const float floor = -1e9f;
    const Case cases[] = {
        {1.0f, 2600, 1e6f, 2600 + 700}, {0.5f, 2600, 1e6f, 2600 + 350}, {1.0f, 2600, -1e6f, floor},
        {0.5f, 2600, -1e6f, floor},     {1.0f, -5000, 0, -5000 + 700},  // crossed: the ceiling wins
    };
    for (const Case& c : cases) {
        cam->camera()->ZoomFactor(c.zoom);
        cam->maxY = c.maxY;
        // Set again for each row, because passes move this limit, and a zoom change runs a pass of
        // its own.
        cam->lowerLimit = -280;
        cam->transform().SetPosition({0, 0, -10});
        target->SetPosition({0, c.heroY, 0});
        cam->toFollow(nullptr);
        cam->toFollow(target);
        cam->forceLock();
        // Read before the pass, which clamps with the present limit and also shifts it: from -280
        // to -279.5, more than the tolerance allows.
        const float expectFloor = cam->calculatedLowerLimit();
        cam->update();
        EXPECT_NEAR(at().y, c.expected < -1e8f ? expectFloor : c.expected, 1e-2)
            << "zoom " << c.zoom << " hero y " << c.heroY;
    }
    // The floor at zoom 1 is the reference minus the extents, and 400 higher at zoom 0.5.
    cam->camera()->ZoomFactor(1);
    cam->lowerLimit = -280;
    const float one = cam->calculatedLowerLimit();
    EXPECT_NEAR(one, -280 - cam->camMinY, 1e-3);
    cam->camera()->ZoomFactor(0.5f);
    // The zoom change has just run a pass that shifts the limit, so it is put back before the two
    // floors are compared.
    cam->lowerLimit = -280;
    EXPECT_NEAR(cam->calculatedLowerLimit(), one + 400, 1e-3);
}

// A pass keeps nine tenths of the old limit and adds a tenth of -275, so -1000 becomes -927.5. The
// gap to -275 shrinks by a tenth per pass and has practically vanished after 200 more.
TEST_F(CameramanTest, FloorRelaxesTowardTheGroundAFifthOfTheWayPerPass) {
    target->SetPosition({0, 0, 0});
    cam->toFollow(target);
    cam->forceLock();
    cam->lowerLimit = -1000;
    cam->update();
    EXPECT_NEAR(cam->lowerLimit, (-1000 * 9 - 275) * 0.1f, 1e-3);
    for (int i = 0; i < 200; ++i) cam->update();
    EXPECT_NEAR(cam->lowerLimit, -275, 1e-2);
}

TEST_F(CameramanTest, CapOnXHoldsTheCamera) {
    cam->maxX = 100;
    target->SetPosition({5000, 0, 0});
    cam->toFollow(target);
    // Once locked, a single pass would go to 2500; the cap stops it at 100.
    cam->forceLock();
    cam->update();
    EXPECT_FLOAT_EQ(at().x, 100);
}

TEST_F(CameramanTest, ZoomChangeRunsAnExtraPass) {
    target->SetPosition({400, 0, 0});
    cam->toFollow(target);
    cam->forceLock();
    // Setting the zoom runs the pass itself, with no frame or update call: half of 400 gives 200.
    cam->camera()->ZoomFactor(1.0f);
    EXPECT_NEAR(at().x, 200, 1e-3);
}

TEST_F(CameramanTest, IdleCameraIsRaisedToTheIdleFloor) {
    cam->camera()->ZoomFactor(1.0f);
    // Placed after the zoom is set, since that call runs a pass which could move the camera.
    // Without a target x must stay at 12 while y is lifted to the floor.
    cam->transform().SetPosition({12, -5000, -10});
    Frame();
    EXPECT_FLOAT_EQ(at().x, 12);
    EXPECT_NEAR(at().y, cam->calculatedLowerLimit(), 1e-2);
}

TEST_F(CameramanTest, FollowOverrideRestartsTheCatchUpEachTimeItIsSet) {
    GameObject* barrel = GameObject::Create("barrel");
    barrel->transform().SetPosition({480, 0, 0});
    target->SetPosition({-480, 0, 0});
    cam->toFollow(target);
    // The override lies on the opposite side from the target, so a move to +5 proves which of the
    // two is being followed.
    cam->followX(&barrel->transform());
    cam->curUpdate();
    EXPECT_NEAR(at().x, 5, 1e-3);  // first catch-up pass, toward the override
    // Setting the same override again still resets the ramp. The pass then adds 475/48/2, about
    // 4.95, where an unbroken ramp would have added 9.9 at gain 2/48.
    cam->followX(&barrel->transform());
    cam->curUpdate();
    EXPECT_NEAR(at().x, 5 + 475 / 48.0f * 0.5f, 1e-3);  // gain back at 1/48
}

TEST_F(CameramanTest, StopEverythingLeavesNoPass) {
    target->SetPosition({480, 0, 0});
    cam->toFollow(target);
    cam->StopEverything();
    // curUpdate is a callable that tests false once emptied, so it must not be called directly
    // after this.
    EXPECT_FALSE(cam->curUpdate);
    Frame(3);
    EXPECT_FLOAT_EQ(at().x, 0);
}

TEST_F(CameramanTest, CameraDestroyedUnderALivingContainerLeavesNoPassBehind) {
    target->SetPosition({480, 0, 0});
    cam->toFollow(target);
    // The follow is still running when the camera goes, so a pass left registered would run on a
    // destroyed object during the next frames.
    Object::Destroy(cam->gameObject());
    Frame(3);  // the container's puppet still walks its late passes
    EXPECT_EQ(Cameraman::inst.Get(), nullptr);
}
