/*
 * Feeds hand-made SDL events to WindowInput and checks what the game then reads, first from Input
 * and, in the second fixture, from listeners registered with the Inputs hub. Helpers build one
 * event each and pass it on with the current ScreenFit, which turns window points into game screen
 * points. The tests feed events first, call Frame, and then look at the result, so several events
 * can fall into one frame. No window or real device takes part; controllers are just ids in the
 * events.
 */
#include "window/WindowInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "framework/Inputs.h"

namespace {
// The helpers are public because the hub test's table holds lambdas that call them through a
// fixture reference, which protected access would not allow.
class WindowInputTest : public EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        // This window has the game's aspect, so there are no bars and a pixel is 1920 / 1280 = 1.5
        // screen units. The expected positions below rest on that.
        fit.windowSize = {1280, 720};
    }

    // The fit is passed with each event, so a test may change the window size between events.
    void Feed(const SDL_Event& e) { input.Feed(e, fit); }

    void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, SDL_JoystickID which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        // SDL's id for mouse events made from touches is the largest Uint32; it passes through the
        // signed parameter as -1, and this cast brings it back.
        e.button.which = static_cast<Uint32>(which);
        e.button.x = x;
        e.button.y = y;
        Feed(e);
    }
    void MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Feed(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, with y
    // running down.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Feed(e);
    }
    // A repeat other than 0 marks a press that the system generated because the key is held down.
    void Key(bool down, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Feed(e);
    }
    void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        Feed(e);
    }
    // Sticks span -32768 to 32767 and triggers 0 to 32767, as SDL reports them.
    void PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Feed(e);
    }
    void Unplug(SDL_JoystickID pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        // For a removal SDL puts the controller's instance id here, the same id its button and
        // axis events carry.
        e.cdevice.which = pad;
        Feed(e);
    }

    ScreenFit fit;
    WindowInput input;
};

TEST_F(WindowInputTest, AClickIsATouchOfThePrimaryButtonInScreenSpace) {
    // Window y runs down and screen y up: 640 * 1.5 = 960 and (720 - 180) * 1.5 = 810.
    MouseButton(true, 640, 180);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, WindowInput::kMouseFinger);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{960, 810}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Ten pixels right and ten down make a delta of 15 and -15 on the screen.
    MouseMove(650, 190);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{15, -15}));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The released touch is still listed for one frame as Ended and is gone in the next.
    MouseButton(false, 650, 190);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, MovingWithoutAButtonOnlyMovesThePointer) {
    MouseMove(0, 720);
    // Both moves fall into one frame and the later one counts: the window's top-right corner is
    // the screen's (1920, 1080).
    MouseMove(1280, 0);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector3{1920, 1080, 0}));
}

TEST_F(WindowInputTest, OtherButtonsAreKeysButNotTouches) {
    // The numbering differs: SDL counts middle as 2 and right as 3, while Input has right as 1 and
    // middle as 2.
    MouseButton(true, 10, 10, SDL_BUTTON_RIGHT);
    MouseButton(true, 10, 10, SDL_BUTTON_MIDDLE);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(WindowInputTest, InAResizedWindowTheClickLandsOnTheSameScreenPoint) {
    // The screen is 562.5 pixels high here, between bars of 218.75, so the window's centre is
    // still the screen's centre at (960, 540).
    fit.windowSize = {1000, 1000};  // bars above and below
    MouseButton(true, 500, 500);
    MouseButton(false, 500, 500);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 960, 0.01f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 540, 0.01f);
    // Pressed and released between two frames: the touch still shows its begin first.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, FingersAreTouchesOfTheirOwnAndTheirMouseCopiesAreDropped) {
    // A quarter of 1280 is pixel 320, or 480 on the screen; half of the height gives 540.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f);
    // SDL can report a finger a second time as a mouse press. This copy lies on the first finger
    // and must neither add a third touch nor press the mouse button.
    MouseButton(true, 320, 360, SDL_BUTTON_LEFT, static_cast<SDL_JoystickID>(SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{480, 540}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{1440, 810}));
    // The ids SDL gave are not expected back, just ids that differ from each other and from the
    // mouse's.
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_NE(Input::GetTouch(0).fingerId, WindowInput::kMouseFinger);
    EXPECT_FALSE(Input::GetMouseButton(0));

    Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    // The lifted finger keeps its place in the list for its Ended frame, so the other one is still
    // at index 1; only after that does the count drop.
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{960, 540}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(WindowInputTest, KeysGetThePlatformsNumbers) {
    struct Case {
        SDL_Keycode key;
        int number;
    };
    // Letters, digits, space and return keep their character codes, the arrows, F1 and shift get
    // numbers unlike SDL's, and a key without a number gives -1. Escape and the back key share one
    // number.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_a, 97},
        {SDLK_z, 122},
        {SDLK_SPACE, 32},
        {SDLK_RETURN, 13},
        {SDLK_0, 48},
        {SDLK_UP, 273},
        {SDLK_LEFT, 276},
        {SDLK_F1, 282},
        {SDLK_LSHIFT, 304},
        {SDLK_MUTE, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowInput::KeyNumber(c.key), c.number) << SDL_GetKeyName(c.key);
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndTheWindowsRepeatIsNoNewPress) {
    Key(true, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Key(false, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The key was released before, so if the repeat were taken as a press, GetKey would be true
    // here.
    Key(true, SDLK_ESCAPE, 1);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(WindowInputTest, ControllersAreNumberedPlayersWithTheirOwnButtonKeys) {
    // Players are numbered in the order their controllers are first seen, not by id: 77 comes
    // first and is player 1, 12 is player 2.
    PadButton(77, SDL_CONTROLLER_BUTTON_A, true);
    PadButton(12, SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton(1, 96)));  // A of player 1
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton(2, 7)));   // START of player 2
    EXPECT_EQ(input.PlayerOf(77), 1);
    EXPECT_EQ(input.PlayerOf(12), 2);
    PadButton(77, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton(1, 96)));
}

TEST_F(WindowInputTest, ButtonNumbersFollowTheInputHubsTable) {
    struct Case {
        SDL_GameControllerButton button;
        int number;
    };
    // KeyCode::JoystickButton combines these numbers with the player. A button without a number
    // gives -1.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 96},
        {SDL_CONTROLLER_BUTTON_B, 97},
        {SDL_CONTROLLER_BUTTON_X, 99},
        {SDL_CONTROLLER_BUTTON_Y, 100},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 102},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 103},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 106},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 107},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 19},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 20},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 21},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 22},
        {SDL_CONTROLLER_BUTTON_GUIDE, 82},
        {SDL_CONTROLLER_BUTTON_START, 7},
        {SDL_CONTROLLER_BUTTON_BACK, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowInput::ControllerButtonNumber(static_cast<Uint8>(c.button)), c.number) << c.button;
    }
}

TEST_F(WindowInputTest, SticksReadYUpWithARestingDeadZone) {
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // SDL's stick y grows downwards, so both y axes change sign while x and the triggers keep
    // theirs. Half deflection reads as 0.5, so the dead zone does not rescale what lies beyond it.
    // The last case follows a full push on the same axis: 3000 of 32767, about 0.09, must bring it
    // back to 0 and not leave the old value.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Joy1 Axis 0", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Joy1 Axis 1", 1.0f},  // pushed up
        {SDL_CONTROLLER_AXIS_RIGHTX, -16384, "Joy1 Axis 11", -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 16384, "Joy1 Axis 14", -0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Joy1 Axis 17", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, "Joy1 Axis 18", 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Joy1 Axis 0", 0.0f},  // a resting stick's drift
    };
    for (const Case& c : cases) {
        PadAxis(5, c.axis, c.value);
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw(c.name), c.expected, 0.001f) << c.name << " at " << c.value;
    }
}

TEST_F(WindowInputTest, TheDPadIsButtonsAndAPairOfAxes) {
    PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton(1, 19)));
    EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 7"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 6"), -1.0f);
    // Letting go of one direction clears its own axis only; left is still held.
    PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 7"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 6"), -1.0f);
}

TEST_F(WindowInputTest, AnUnpluggedControllerLetsGoOfEverythingAndFreesItsPlayer) {
    PadButton(8, SDL_CONTROLLER_BUTTON_B, true);
    PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::JoystickButton(1, 97)));
    // No button release or centred stick is fed, so the removal itself has to undo both.
    Unplug(8);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton(1, 97)));
    EXPECT_EQ(Input::GetAxisRaw("Joy1 Axis 0"), 0.0f);
    // An id not seen before takes player 1, which shows that the number was given back.
    EXPECT_EQ(input.PlayerOf(31), 1);
}

TEST_F(WindowInputTest, AFifthControllerHasNoPlayer) {
    // Asking is enough to claim a number, so this loop fills all four places before the fifth
    // controller appears.
    for (SDL_JoystickID pad = 1; pad <= 4; ++pad) EXPECT_EQ(input.PlayerOf(pad), pad);
    PadButton(5, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(input.PlayerOf(5), 0);
    for (int player = 1; player <= 4; ++player)
        EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton(player, 96)));
}
}  // namespace

namespace {
// The window's events all the way into the game's input hub, as its bindings see them.
class WindowInputHubTest : public WindowInputTest {
  protected:
    void SetUp() override {
        WindowInputTest::SetUp();
        // The hub is reached through static calls, so leftovers are cleared before its component
        // is created, and that comes after the base SetUp has prepared the engine.
        Inputs::ResetAll();
        GameObject::Create("input")->AddComponent<Inputs>();
    }
    void TearDown() override {
        // Listeners hold references to a test's local variables, which are gone by now, so they
        // are dropped before the rest is taken down.
        Inputs::ResetAll();
        WindowInputTest::TearDown();
    }
};

TEST_F(WindowInputHubTest, TheDPadAndTheLeftStickSteerTheSameListenerYUp) {
    struct Case {
        const char* what;
        std::function<void(WindowInputHubTest&)> push;
        Vector2 heard;
    };
    const Case cases[] = {
        {"d-pad up",
         [](WindowInputHubTest& t) { t.PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_UP, true); },
         {0, 1}},
        {"d-pad left",
         [](WindowInputHubTest& t) { t.PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
         {-1, 0}},
        {"stick up", [](WindowInputHubTest& t) { t.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -32768); }, {0, 1}},
        {"stick right",
         [](WindowInputHubTest& t) { t.PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767); },
         {1, 0}},
    };
    for (const Case& c : cases) {
        // Runs in addition to the fixture's own SetUp, so each case gets a new hub and no earlier
        // listener. The WindowInput member is not rebuilt, and controller 1 stays player 1
        // throughout.
        SetUp();
        std::vector<Vector2> heard;
        Inputs::RegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, 1,
                                [&heard](Vector2 v) { heard.push_back(v); });
        c.push(*this);
        Frame();
        // Exactly one call is expected for the frame, although the d-pad and the stick both feed
        // this control. The check also guards the access to the first element below.
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_NEAR(heard[0].x, c.heard.x, 0.001f) << c.what;
        EXPECT_NEAR(heard[0].y, c.heard.y, 0.001f) << c.what;
        TearDown();
    }
}

TEST_F(WindowInputHubTest, ControllerAAndAClickReachTheirBindings) {
    std::vector<std::string> heard;
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::A, 1, [&] { heard.push_back("A"); });
    // Bound to the release, so the press in the first frame must not be heard.
    Inputs::RegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0,
                            [&] { heard.push_back("click"); });
    Inputs::RegisterControl(InputPhase::ButtonDown, KeyCode::Escape, [&] { heard.push_back("back"); });
    // The first controller seen is player 1, whatever its id, and so matches the binding above.
    PadButton(4, SDL_CONTROLLER_BUTTON_A, true);
    Key(true, SDLK_ESCAPE);
    MouseButton(true, 100, 100);
    Frame();
    // The order of listeners within a frame is left open.
    EXPECT_THAT(heard, ::testing::UnorderedElementsAre("A", "back"));
    heard.clear();
    MouseButton(false, 100, 100);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"click"}));
}
}  // namespace
