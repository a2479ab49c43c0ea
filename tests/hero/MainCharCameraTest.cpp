/*
 * Drives the hero's camera and slow-motion calls in a real play session and checks the numbers
 * they leave behind. The fixture launches a hero and brings zoom and clock back to 1; a test then
 * makes a call, steps frames and reads the zoom factor, the wanted position or the global clock.
 * Frames count as sixtieths of a second, so a 0.1 s tween is over after six and the tests step a
 * few more. Helpers return nullptr when a piece of the scene is absent, which the tests assert on
 * before going further.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/TimeScaleGlue.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"
#include "hud/LayoutHelpers.h"

namespace {
class MainCharCameraTest : public HeroFixture {
  protected:
    // A launched hero with the launch's own zoom and slow motion out of the way, and a global
    // clock for its slow motion.
    MainChar* Launched() {
        MainChar* hero = BeginWith("quesoroMoxen");
        if (hero == nullptr) return nullptr;
        if (!GlobalClock::theClock) return nullptr;  // the level scene makes its own clock
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        // Frames come before the resets below, so that the launch's effects are already under way
        // when the clock and the tween are dealt with.
        Frame(3);
        GlobalClock::theClock->SetLocalTimeScale(1);
        if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) plays->CancelTween("ZoomCam");
        hero->y(800);
        hero->generalSpeed(50);
        hero->stopVerticalFor(100000);  // held still: the tests watch the camera, not the flight
        // Cancelling a tween leaves the factor wherever it had got to, so it is set to 1, the
        // resting value the zoom tests start from.
        if (PlanarCamera* c = Zoom(*hero)) c->ZoomFactor(1);
        return hero;
    }

    // Prefers the camera the hero itself holds and falls back to the Cameraman's; nullptr when
    // there is neither.
    static PlanarCamera* Zoom(MainChar& hero) {
        if (hero.camZoom) return hero.camZoom.Get();
        Cameraman* cam = Cameraman::inst.Get();
        return cam != nullptr ? cam->camera() : nullptr;
    }

    // Time scale in force at this moment: 1 is full speed, 0.05 a twentieth of it.
    static float Clock() { return GlobalClock::Current(); }
};

TEST_F(MainCharCameraTest, AZoomOutIsRefusedInADoorOrTheRiftAndEveryZoomWhileLocked) {
    enum class Guard { None, InDoor2, DoorMode, Rift, Locked };
    struct Case {
        Guard guard;
        float amount;
        bool zooms;
    };
    // 0.8 zooms out and 1.2 zooms in. InDoor2 and Rift refuse the first but let the second
    // through, while the lock refuses even the zoom in.
    const Case cases[] = {
        {Guard::None, 0.8f, true},    {Guard::InDoor2, 0.8f, false}, {Guard::DoorMode, 0.8f, false},
        {Guard::Rift, 0.8f, false},   {Guard::InDoor2, 1.2f, true},  {Guard::Rift, 1.2f, true},
        {Guard::Locked, 1.2f, false},
    };
    // A new session per case, ended at the bottom of the loop, keeps one case's guard flag from
    // reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.guard)) + " " + std::to_string(c.amount));
        MainChar* hero = Launched();
        ASSERT_NE(hero, nullptr);
        PlanarCamera* camera = Zoom(*hero);
        ASSERT_NE(camera, nullptr);
        if (c.guard == Guard::InDoor2) hero->inDoor2(true);
        if (c.guard == Guard::DoorMode) hero->inDoorMode = true;
        if (c.guard == Guard::Rift) hero->inRift = true;
        if (c.guard == Guard::Locked) hero->zoomLocked = true;
        // With the minimum at zero, a zoom to 0.8 cannot be held up by the camera's own limit, so
        // a refusal comes from the guard.
        camera->minZoom(0);
        const float before = camera->zoomFactor;
        hero->ZoomTo(c.amount, 0.1f, 0, Ease::Linear);
        Frame(10);
        if (c.zooms)
            EXPECT_NEAR(camera->zoomFactor, c.amount, 1e-3);
        else
            EXPECT_FLOAT_EQ(camera->zoomFactor, before);
        GameMaster::EndSession();
    }
}

// The third argument sets both when the way back starts, counted from the call, and how long it
// takes: 0.5 s gives a start at frame 30 and 2.2 x 0.5 = 1.1 s, or 66 frames, of return. It ends
// near frame 96, and the test looks at 31, 64 and 99.
TEST_F(MainCharCameraTest, AZoomComesBackAfterItsResetTimeOverTwiceAndAFifthItsTime) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    PlanarCamera* camera = Zoom(*hero);
    ASSERT_NE(camera, nullptr);
    hero->ZoomTo(1.3f, 0.5f, 0.5f, Ease::Linear);
    Frame(31);
    EXPECT_NEAR(camera->zoomFactor, 1.3f, 1e-3);  // reached at 30 frames, the way back not begun
    Frame(33);
    // About 34 of the 66 frames are done, and 0.5 to the fourth power is roughly 0.07, so the
    // factor has only dropped to about 1.28.
    EXPECT_GT(camera->zoomFactor, 1.05f);  // half of the 1.1 s back: the in-quart ease is slow at first
    EXPECT_LT(camera->zoomFactor, 1.3f);
    Frame(35);
    EXPECT_NEAR(camera->zoomFactor, 1, 1e-3);
}

// A changed regularZoom replaces the target of a zoom out, 0.9 ending at 0.75, and is also where a
// zoom in returns to. Inside a door the return goes to 1 instead.
TEST_F(MainCharCameraTest, TheGlitchZoomOutIsTheRestingZoomExceptInADoor) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    PlanarCamera* camera = Zoom(*hero);
    ASSERT_NE(camera, nullptr);
    hero->regularZoom = 0.75f;
    hero->ZoomTo(0.9f, 0.1f, 0, Ease::Linear);
    Frame(10);
    EXPECT_NEAR(camera->zoomFactor, 0.75f, 1e-3);
    hero->ZoomTo(1.2f, 0.1f, 0.2f, Ease::Linear, 0.1f);
    Frame(30);
    EXPECT_NEAR(camera->zoomFactor, 0.75f, 1e-3);
    hero->inDoor2(true);
    hero->ZoomTo(1.2f, 0.1f, 0.2f, Ease::Linear, 0.1f);
    Frame(30);
    EXPECT_NEAR(camera->zoomFactor, 1, 1e-3);
}

TEST_F(MainCharCameraTest, APendingZoomBackFindsTheLockAndStays) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    PlanarCamera* camera = Zoom(*hero);
    ASSERT_NE(camera, nullptr);
    hero->ZoomTo(1.3f, 0.1f, 0.3f, Ease::Linear);
    Frame(10);
    // Frame 10 lies between the end of the zoom in at frame 6 and the start of the way back at
    // frame 18, so the lock is set while the return is still waiting. The return has to check the
    // lock when it starts, not when it was scheduled.
    hero->zoomLocked = true;
    Frame(60);
    EXPECT_NEAR(camera->zoomFactor, 1.3f, 1e-3);
}

TEST_F(MainCharCameraTest, EachCentringPutsTheHeroAtItsPlaceOnTheScreen) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    Cameraman* cam = Cameraman::inst.Get();
    ASSERT_NE(cam, nullptr);
    const float ratio = ScaleWithCamera::GetRatio();
    // Only a ratio strictly between 0 and 1 moves the expected x to 375; zero, one and anything
    // above give 300.
    const Vector2 wide = ratio > 0 && ratio < 1 ? Vector2{375, 150} : Vector2{300, 150};
    const Vector2 rest = hero->defaultCamPos;
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so the hero has to be
        // passed in as an argument.
        void (*call)(MainChar&);
        Vector2 target;
        bool skippedInAChiliRevival;
    };
    const Case cases[] = {
        {"centerQuesoro", [](MainChar& h) { h.centerQuesoro(0.1f); }, wide, true},
        {"centerQuesoro2", [](MainChar& h) { h.centerQuesoro2(0.1f, Ease::Linear); }, {500, 400}, true},
        {"centerQuesoro3", [](MainChar& h) { h.centerQuesoro3(0.1f); }, {450, rest.y}, true},
        {"centerQuesoro4", [](MainChar& h) { h.centerQuesoro4(0.1f); }, {-100, rest.y - 100}, false},
        {"centerQuesoro20", [](MainChar& h) { h.centerQuesoro20(0.1f, Ease::Linear); }, {600, 300}, false},
        {"ResetCenterQuesoro", [](MainChar& h) { h.ResetCenterQuesoro(0.1f, Ease::Linear); }, rest, false},
        {"centerQuesoroForCake", [](MainChar& h) { h.centerQuesoroForCake(0.1f); }, {300, 400}, false},
    };
    for (const bool revival : {false, true}) {
        hero->savedByChili = revival;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (revival ? " in a revival" : ""));
            // Starting from a point that is no case's target shows a skipped call as an unmoved
            // camera, and stops the previous case's result from passing for this one's.
            cam->wantedPosition({10, 20});
            c.call(*hero);
            Frame(12);
            const Vector2 expected = revival && c.skippedInAChiliRevival ? Vector2{10, 20} : c.target;
            EXPECT_NEAR(cam->wantedPosition().x, expected.x, 1e-2);
            EXPECT_NEAR(cam->wantedPosition().y, expected.y, 1e-2);
        }
    }
}

TEST_F(MainCharCameraTest, AfterTheStoryEndOnlyAForcedRepositionMoves) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    Cameraman* cam = Cameraman::inst.Get();
    ASSERT_NE(cam, nullptr);
    hero->finished2 = true;
    cam->wantedPosition({10, 20});
    // The last argument is the force flag. Without it the call is dropped once finished2 is set,
    // while centerQuesoro20 below still gets through.
    hero->repositionCam({700, 700}, 0.1f, Ease::Linear, 1.70158f, false);
    Frame(12);
    EXPECT_FLOAT_EQ(cam->wantedPosition().x, 10);
    hero->centerQuesoro20(0.1f, Ease::Linear);
    Frame(12);
    EXPECT_NEAR(cam->wantedPosition().x, 600, 1e-2);
}

TEST_F(MainCharCameraTest, SlowMotionLastsItsSustainInTicksOfTheSlowedClock) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(GlobalClock::theClock.Get(), nullptr);
    hero->SlowMoInstant(0.05f, 4, 0.05f);
    EXPECT_FLOAT_EQ(Clock(), 0.05f);
    // Four ticks at a twentieth of the speed are eighty real ticks: 1.33 real seconds.
    Frame(78);
    EXPECT_FLOAT_EQ(Clock(), 0.05f);
    // Counting starts at the 78 frames already stepped. The limit of 400 makes a clock that never
    // recovers fail the test instead of hanging it.
    int frames = 78;
    while (Clock() < 1 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(Clock(), 1);
    // The fade of 0.05 s of the clock's own time speeds up as the clock does: about 0.16 s.
    EXPECT_GE(frames, 85);
    // Eighty frames of sustain and nearly ten of fade come to about 90, with five frames of slack
    // on either side.
    EXPECT_LE(frames, 95);
}

TEST_F(MainCharCameraTest, TheLastSlowMotionStartedDecidesTheReturn) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    hero->SlowMoInstant(0.5f, 200, 0);
    Frame(10);
    hero->SlowMoInstant(0.25f, 5, 0);
    EXPECT_FLOAT_EQ(Clock(), 0.25f);
    // Five ticks at a quarter speed are twenty real frames, so frame 19 is still slow and frame 21
    // is not.
    Frame(19);
    EXPECT_FLOAT_EQ(Clock(), 0.25f);
    Frame(2);
    EXPECT_FLOAT_EQ(Clock(), 1);  // twenty real ticks, and the first one's long sustain is gone
    // Long enough to outlast what the first call's 200 ticks had left, so a leftover of it would
    // have had time to disturb the clock.
    Frame(500);
    EXPECT_FLOAT_EQ(Clock(), 1);
}

TEST_F(MainCharCameraTest, AFadedSlowMotionEasesInHoldsAndEasesOut) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    hero->SlowMoFade(0.5f, 30, 0.2f, 0.2f);
    Frame(3);
    EXPECT_LT(Clock(), 1);
    EXPECT_GT(Clock(), 0.5f);
    // Thirty ticks at half speed are sixty real frames: at frame 23 the hold is still running, and
    // a hundred frames later both it and the fade out are over.
    Frame(20);
    EXPECT_FLOAT_EQ(Clock(), 0.5f);
    Frame(100);
    EXPECT_FLOAT_EQ(Clock(), 1);
}

TEST_F(MainCharCameraTest, TheCritSignStaysOnTheCamera) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    Cameraman* cam = Cameraman::inst.Get();
    ASSERT_NE(cam, nullptr);
    // Read before the call, since the sign's place is measured from where the hero stood at that
    // moment.
    const Vector3 at = hero->transform().position();
    hero->ShowCrit();
    Transform* crit = nullptr;
    // Only direct children of the camera are searched, so finding the sign here also proves what
    // it is attached to.
    for (Transform* child : cam->transform().children())
        if (child->gameObject()->name() == "crit") crit = child;
    ASSERT_NE(crit, nullptr);
    EXPECT_NEAR(crit->position().x, at.x + 125, 1e-2);
    EXPECT_NEAR(crit->position().y, at.y - 25, 1e-2);
}
}  // namespace

namespace {
TEST_F(MainCharCameraTest, TheRunStartMakesTheCameraFollowTheHeroAtItsDefaultPointOfTheScreen) {
    MainChar* hero = Launched();
    ASSERT_NE(hero, nullptr);
    Cameraman* cam = Cameraman::inst.Get();
    ASSERT_NE(cam, nullptr);
    // Pointers are compared: the camera must track the hero's own transform, not merely sit at the
    // same position.
    EXPECT_EQ(cam->toFollow(), &hero->transform());
    EXPECT_FLOAT_EQ(cam->wantedPosition().x, hero->defaultCamPos.x);
    EXPECT_FLOAT_EQ(cam->wantedPosition().y, hero->defaultCamPos.y);
}
}  // namespace
