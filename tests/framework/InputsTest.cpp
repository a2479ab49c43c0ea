/*
 * Drives the input hub frame by frame and checks which registered actions run, in what order and
 * on which frames. The tests register actions by phase and control, feed keys, touches or axis
 * values in through Input, and let Engine::Step dispatch them. The hub's state is static, so the
 * reset in SetUp is what keeps one test's bindings out of the next. The puppet tests go through
 * Puppet, which places its bindings in that same hub while it is switched on.
 */
#include "framework/Inputs.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
class InputsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Inputs::ResetAll();
        GameObject::Create("input")->AddComponent<Inputs>();
    }

    // Steps `frames` frames and returns the indices (from `first`) of those in which `count` grew.
    std::vector<int> FramesFired(int frames, const int& count, int first = 0) {
        // `count` is a reference to the variable the test's action increments, so a change made
        // during the step shows up here. A frame in which it grows by more than one is still
        // listed once, and a second call numbers its frames from `first` again, not from where the
        // last call ended.
        std::vector<int> fired;
        for (int f = 0; f < frames; ++f) {
            int before = count;
            Engine::Step(1.0f / 60.0f);
            if (count != before) fired.push_back(first + f);
        }
        return fired;
    }
};

TEST_F(InputsTest, TapFiresDownOnceHeldEveryFrameAndUpOnRelease) {
    std::vector<std::string> log;
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::MOUSE, 0,
                            [&] { log.push_back("down"); });
    Inputs::RegisterControl(InputPhase::Button, ControllerButton::MOUSE, 0, [&] { log.push_back("held"); });
    Inputs::RegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0, [&] { log.push_back("up"); });

    // The first step logs both "down" and "held", the second "held" alone. The two steps after the
    // release add a single "up" between them, so neither a late "held" nor a second "up" may
    // follow.
    Input::BeginTouch(0, {10, 10});
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    Input::EndTouch(0);
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);

    EXPECT_EQ(log, (std::vector<std::string>{"down", "held", "held", "up"}));
}

// The binding is for player 1 while the key is the plain mouse button. The key stays down through
// the second step, so a count of one also shows that the down phase does not fire again while
// held.
TEST_F(InputsTest, MouseButtonCountsAsThePrimaryPointerToo) {
    int downs = 0;
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::MOUSE, 1, [&] { ++downs; });
    Input::PressKey(KeyCode::Mouse0);
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(downs, 1);
}

// `first` is the number of frames from the press to the first repeat, `repeat` the gap between
// later ones, and `frames` the indices expected to fire out of 36. With 15 and 10 that is 0, 15,
// 25, 35; with 30 and 15 it is 0 and 30, as the next would be 45, past the end.
struct RepeatCase {
    int first;
    int repeat;
    std::vector<int> frames;
};

class RepeatTiming : public InputsTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTiming, HeldButtonFiresAtOnceThenAfterFirstRepeatThenEveryRepeat) {
    const RepeatCase& c = GetParam();
    int count = 0;
    Inputs::RegisterControl(
        InputPhase::ButtonRepeat, ControllerButton::A, 1, [&] { ++count; }, c.first, c.repeat);
    // Pressed before any step, so the press itself falls on frame 0 and the window of 36 frames
    // ends at index 35.
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::A, 1));
    EXPECT_EQ(FramesFired(36, count), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, RepeatTiming,
                         ::testing::Values(RepeatCase{15, 10, {0, 15, 25, 35}}, RepeatCase{30, 15, {0, 30}},
                                           RepeatCase{1, 1, [] {
                                                          // With both cooldowns at 1 the action fires on each
                                                          // frame, so the expected list is 0 to 35.
                                                          std::vector<int> all;
                                                          for (int i = 0; i < 36; ++i) all.push_back(i);
                                                          return all;
                                                      }()}));

TEST_F(InputsTest, ReleasingARepeatStartsTheNextPressFresh) {
    int count = 0;
    int key = Inputs::GetButtonKey(ControllerButton::B, 1);
    // No cooldowns are passed, so this also pins the default wait before the first repeat at 15
    // frames.
    Inputs::RegisterControl(InputPhase::ButtonRepeat, ControllerButton::B, 1, [&] { ++count; });
    Input::PressKey(key);
    EXPECT_EQ(FramesFired(20, count), (std::vector<int>{0, 15}));
    Input::ReleaseKey(key);
    // One frame with the key up, so that the hub sees a release between the two presses. The
    // second press then fires on its own frame 0 and waits the full 15 again.
    Engine::Step(1.0f / 60.0f);
    Input::PressKey(key);
    EXPECT_EQ(FramesFired(16, count), (std::vector<int>{0, 15}));
}

TEST_F(InputsTest, ActionsOfOneKeyRunNewestFirstAndShareTheLatestCooldowns) {
    std::vector<int> order;
    Inputs::RegisterControl(
        InputPhase::ButtonRepeat, ControllerButton::X, 1, [&] { order.push_back(1); }, 15, 10);
    // The cooldowns belong to the key's listener, not to the single action: 3 and 2 given here
    // replace the 15 and 10 given above for both actions. Under the old values the four steps
    // below would fire on frame 0 alone and the order would end at 2, 1.
    Inputs::RegisterControl(
        InputPhase::ButtonRepeat, ControllerButton::X, 1, [&] { order.push_back(2); }, 3, 2);
    ASSERT_EQ(Inputs::ButtonListeners(InputPhase::ButtonRepeat).size(), 1u);
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::X, 1));
    for (int f = 0; f < 4; ++f) Engine::Step(1.0f / 60.0f);
    // Fired on frames 0 and 3, each time newest first.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
}

// Pages shown over pages each bind their navigation to the same key: the key's list of
// actions has room for the crowd from its first action on.
TEST_F(InputsTest, ACrowdOfActionsOnOneKeyGrowsNothingPastTheFirst) {
    // Number of actions added after the first one, which is registered before the heap count is
    // taken.
    constexpr int kCrowd = 12;
    // Records for the crowd's bindings, made and given back first, one key each.
    std::vector<InputBinding> warm;
    // Runs to kCrowd inclusive, which makes 13 records: twelve for the crowd and one for the first
    // action. Each gets a key of its own, 100 to 112, so none of them joins the list under test.
    for (int i = 0; i <= kCrowd; ++i)
        warm.push_back(Inputs::RegisterControl(InputPhase::ButtonDown, 100 + i, [] {}));
    for (const InputBinding& binding : warm) Inputs::UnRegisterControl(binding);
    Engine::Step(1.0f / 60.0f);  // the hub sweeps what went out; its records are reused
    int taps = 0;
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::B, 1, [&taps] { ++taps; });
    // Taken after the first action is in, since that one may still allocate the key's list. What
    // is measured is whether the next twelve fit in it.
    const uint64_t before = HeapProbe::Count();
    for (int i = 0; i < kCrowd; ++i)
        Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::B, 1, [&taps] { ++taps; });
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::B, 1));
    Engine::Step(1.0f / 60.0f);
    // One press reaches all 13 actions, so the room made ahead did not cost any of them its place.
    EXPECT_EQ(taps, kCrowd + 1);
}

// A binding made for one player and a key pressed by another (or the same), with whether the
// action should run. Player 0 as `boundPlayer` stands for any player.
struct PlayerCase {
    int boundPlayer;
    int pressedPlayer;
    bool fires;
};

class PlayerBinding : public InputsTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerBinding, PlayerZeroHearsEveryPlayerOthersOnlyThemselves) {
    const PlayerCase& c = GetParam();
    int count = 0;
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::Y, c.boundPlayer, [&] { ++count; });
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::Y, c.pressedPlayer));
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(count, c.fires ? 1 : 0);
    if (c.fires) {
        // The hub reports the player the binding was made for, not the one whose key went down:
        // bound to 0 and pressed by 3, it gives 0. Checked just when the action ran, as the other
        // cases have no dispatch of their own to set it.
        EXPECT_EQ(Inputs::lastInputFromPlayer, c.boundPlayer);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerBinding,
                         ::testing::Values(PlayerCase{0, 1, true}, PlayerCase{0, 2, true},
                                           PlayerCase{0, 3, true}, PlayerCase{0, 4, true},
                                           PlayerCase{2, 2, true}, PlayerCase{2, 1, false},
                                           PlayerCase{1, 4, false}));

// A pad button's key is its number plus 20 for each player plus 330, so START for player 3 is 7 +
// 60 + 330 = 397. The mouse buttons leave the player out: 323 and 324 come back although players 2
// and 4 are asked for. Axis names carry the player after "Joy" instead.
TEST_F(InputsTest, KeyNumbersAndAxisNamesFollowThePlatformScheme) {
    EXPECT_EQ(Inputs::GetButtonKey(ControllerButton::A, 1), 96 + 20 + 330);
    EXPECT_EQ(Inputs::GetButtonKey(ControllerButton::START, 3), 7 + 60 + 330);
    EXPECT_EQ(Inputs::GetButtonKey(ControllerButton::MOUSE, 2), 323);
    EXPECT_EQ(Inputs::GetButtonKey(ControllerButton::MOUSE2, 4), 324);
    EXPECT_EQ(Inputs::GetAxisName(ControllerAxis::LX, 1), "Joy1 Axis 0");
    EXPECT_EQ(Inputs::GetAxisName(ControllerAxis::RT, 2), "Joy2 Axis 18");
}

TEST_F(InputsTest, SuspendThisFrameSkipsExactlyTheNextDispatch) {
    int count = 0;
    Inputs::RegisterControl(InputPhase::Button, ControllerButton::MOUSE, 0, [&] { ++count; });
    Input::PressKey(KeyCode::Mouse0);
    Engine::Step(1.0f / 60.0f);
    // Of the three steps with the key held, the first counts, the second is skipped and the third
    // counts again, which gives 2. If the two requests added up, the third would be skipped as
    // well and the count would stay at 1.
    Inputs::SuspendThisFrame();
    Inputs::SuspendThisFrame();  // asking twice still skips one dispatch
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(count, 2);
}

TEST_F(InputsTest, UnregisterRemovesOnlyThatActionAndDropsAnEmptyListener) {
    int a = 0;
    int b = 0;
    // Kept in variables because removal by action has to be given the same action that was
    // registered; two actions on one key are told apart by it.
    InputAction first = UniqueAction<void()>([&] { ++a; });
    InputAction second = UniqueAction<void()>([&] { ++b; });
    Inputs::RegisterControl(InputPhase::ButtonDown, KeyCode::Escape, first);
    Inputs::RegisterControl(InputPhase::ButtonDown, KeyCode::Escape, second);
    Inputs::UnRegisterControl(InputPhase::ButtonDown, KeyCode::Escape, first);
    Input::PressKey(KeyCode::Escape);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Removing the last action of a key takes its listener off the list at once, with no frame
    // stepped in between.
    Inputs::UnRegisterControl(InputPhase::ButtonDown, KeyCode::Escape, second);
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
}

TEST_F(InputsTest, ActionsMayUnregisterListenersDuringTheDispatch) {
    std::vector<std::string> ran;
    InputAction onA = UniqueAction<void()>([&] { ran.push_back("a"); });
    InputAction onB = UniqueAction<void()>([&] { ran.push_back("b"); });
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself. The capture is read during the dispatch, so the variable has to stay alive until
    // then.
    InputAction self;
    self = UniqueAction<void()>([&] {
        ran.push_back("self");
        Inputs::UnRegisterControl(InputPhase::ButtonDown, ControllerButton::B, 1, self);
        Inputs::UnRegisterControl(InputPhase::ButtonDown, ControllerButton::A, 1, onA);
    });
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::A, 1, onA);
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::B, 1, onB);
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::B, 1, self);
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::A, 1));
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::B, 1));
    // B's listener gets its turn before A's, and within it `self` runs first as the newest action.
    // It takes itself out of the list being walked and empties A's listener, which the walk has
    // yet to reach.
    Engine::Step(1.0f / 60.0f);
    // B's own remaining action still ran; A's listener went away before its turn.
    EXPECT_EQ(ran, (std::vector<std::string>{"self", "b"}));
    // The one left is B's listener, still holding onB.
    EXPECT_EQ(Inputs::ButtonListeners(InputPhase::ButtonDown).size(), 1u);
}

TEST_F(InputsTest, AxisRepeatFiresOnPushAfterFirstRepeatThenEveryRepeat) {
    int count = 0;
    Vector2 last;
    Inputs::RegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, 1, [&](Vector2 v) {
        ++count;
        last = v;
    });
    Input::SetAxis("Joy1 Axis 0", 0.3f);  // a small push still reaches the action as a direction
    // 26 frames are indices 0 to 25, just enough to show the default wait of 15 and then one
    // repeat 10 frames later.
    EXPECT_EQ(FramesFired(26, count), (std::vector<int>{0, 15, 25}));
    EXPECT_FLOAT_EQ(last.x, 1.0f);
    EXPECT_FLOAT_EQ(last.y, 0.0f);

    // A frame at zero ends the push. The next one, in another direction, therefore waits the full
    // 15 frames again, unlike a direct turn from one direction to another, which goes on at the
    // repeat rate.
    Input::SetAxis("Joy1 Axis 0", 0.0f);
    Engine::Step(1.0f / 60.0f);
    Input::SetAxis("Joy1 Axis 1", -1.0f);
    EXPECT_EQ(FramesFired(16, count), (std::vector<int>{0, 15}));
    EXPECT_FLOAT_EQ(last.y, -1.0f);
}

TEST_F(InputsTest, AxisTurningToAnotherDirectionFiresAtOnceThenAtTheRepeatRate) {
    int count = 0;
    Inputs::RegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, 1, [&](Vector2) { ++count; });
    Input::SetAxis("Joy1 Axis 0", 1.0f);
    EXPECT_EQ(FramesFired(5, count), (std::vector<int>{0}));
    // Straight from right to left with no frame at zero. The new direction fires on its first
    // frame, index 0 of the new count, and again 10 frames later rather than 15.
    Input::SetAxis("Joy1 Axis 0", -1.0f);
    EXPECT_EQ(FramesFired(11, count), (std::vector<int>{0, 10}));
}

TEST_F(InputsTest, CancelledAxisPushIsOfferedAgainNextFrame) {
    std::vector<Vector2> offered;
    bool decline = true;
    Inputs::RegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, 1, [&](Vector2 v) {
        offered.push_back(v);
        // Called from inside the action while its push is being dispatched. It takes back the
        // cooldown, so the push does not have to wait 15 frames before it is offered again.
        if (decline) Inputs::CancelLastAxis();
    });
    Input::SetAxis("Joy1 Axis 0", 1.0f);
    Input::SetAxis("Joy1 Axis 1", 1.0f);
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    decline = false;
    Engine::Step(1.0f / 60.0f);
    Engine::Step(1.0f / 60.0f);
    // Steps one and two are both declined, so each is followed by a new offer; step three accepts,
    // and step four falls within the cooldown. An accepted push also leaves lastAxisCancelled
    // false.
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_FALSE(Inputs::lastAxisCancelled);
}

TEST_F(InputsTest, LeftStickAlsoReadsTheDpadOfTheSamePlayer) {
    // Starts at a value no stick gives, so reading zero after the first step proves that the
    // action ran.
    Vector2 seen{5, 5};
    Inputs::RegisterControl(InputPhase::AxisContinuous, AxisedControl::LeftStick, 2,
                            [&](Vector2 v) { seen = v; });
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(seen, (Vector2{0, 0}));  // continuous fires with the zero vector too
    Input::SetAxis("Joy2 Axis 7", 1.0f);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(seen, (Vector2{0, 1}));
    Input::SetAxis("Joy1 Axis 6", 1.0f);  // another player's d-pad is not heard
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(seen, (Vector2{0, 1}));
}

TEST_F(InputsTest, ShoulderButtonsAndTriggersReadAsOneHorizontalAxis) {
    Vector2 shoulders{5, 5};
    Vector2 triggers{5, 5};
    Inputs::RegisterControl(InputPhase::AxisContinuous, AxisedControl::ShoulderButtons, 1,
                            [&](Vector2 v) { shoulders = v; });
    Inputs::RegisterControl(InputPhase::AxisContinuous, AxisedControl::Triggers, 1,
                            [&](Vector2 v) { triggers = v; });
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::LB, 1));
    Input::SetAxis(Inputs::GetAxisName(ControllerAxis::LT, 1), 0.5f);
    Engine::Step(1.0f / 60.0f);
    // The two pairs differ in sign: the left shoulder button gives x = 1, the left trigger x = -1.
    // The trigger is pulled only halfway, yet 0.5 arrives as a full -1.
    EXPECT_EQ(shoulders, (Vector2{1, 0}));
    EXPECT_EQ(triggers, (Vector2{-1, 0}));
}

// A puppet's bindings live in the hub exactly while the puppet is on.
TEST_F(InputsTest, PuppetBindingIsInTheHubOnlyWhileItsPuppetIsOn) {
    GameObject* go = GameObject::Create("hero");
    Puppet* p = go->AddComponent<Puppet>();
    p->myPlayer = 1;
    // Paused before the binding is made, so the puppet is off and has to hold the binding itself
    // until play starts.
    PuppetMaster::SetGameState(GameState::Pause);
    ASSERT_FALSE(p->isOn());
    int jumps = 0;
    p->RegisterControl(
        InputPhase::ButtonDown, ControllerButton::A, [&] { ++jumps; }, "jump");
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());

    PuppetMaster::SetGameState(GameState::Play);
    // The change of state alone moves the binding into the hub; no frame is needed. Its `input` is
    // the key worked out from the button and the puppet's player.
    ASSERT_EQ(Inputs::ButtonListeners(InputPhase::ButtonDown).size(), 1u);
    EXPECT_EQ(Inputs::ButtonListeners(InputPhase::ButtonDown)[0]->input,
              Inputs::GetButtonKey(ControllerButton::A, 1));
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::A, 1));
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(jumps, 1);

    PuppetMaster::SetGameState(GameState::Pause);
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
}

TEST_F(InputsTest, PuppetBindingUnderATagInUseReplacesTheOldAction) {
    Puppet* p = GameObject::Create("hero")->AddComponent<Puppet>();
    std::vector<std::string> ran;
    p->RegisterControl(
        InputPhase::ButtonDown, KeyCode::Escape, [&] { ran.push_back("old"); }, "back");
    // Same tag "back", so this replaces the first binding instead of adding an action beside it.
    // Without the tag's rule both would run on the press.
    p->RegisterControl(
        InputPhase::ButtonDown, KeyCode::Escape, [&] { ran.push_back("new"); }, "back");
    Input::PressKey(KeyCode::Escape);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"new"}));

    p->RegisterControl(InputPhase::ButtonDown, KeyCode::Escape, nullptr, "back");  // no action: only removes
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
}

// The hero binds its tap anew at every change of state, many times a run.
TEST_F(InputsTest, PuppetBindingATagAgainTakesNothingFromTheHeap) {
    Puppet* p = GameObject::Create("hero")->AddComponent<Puppet>();
    p->myPlayer = 1;
    // Static, so the lambdas below reach them without a capture and carry nothing but the int
    // `weight`. They are set to zero by hand because a static keeps its value if the test is
    // repeated in one process.
    static int keyTaps = 0;
    static int buttonTaps = 0;
    keyTaps = 0;
    buttonTaps = 0;
    const int buttonKey = Inputs::GetButtonKey(ControllerButton::A, 1);
    // The weights 1, 10 and 100 tell the rounds apart: a total of 100 means that just the last
    // binding ran, while 111 would mean that all three were still in the hub.
    const auto bind = [&](int weight) {
        p->RegisterControl(
            InputPhase::ButtonDown, KeyCode::Escape, [weight] { keyTaps += weight; }, "tap");
        p->RegisterControl(
            InputPhase::ButtonDown, ControllerButton::A, [weight] { buttonTaps += weight; }, "jump");
    };
    // A frame between bindings lets the hub sweep the one that went out, as in play.
    bind(1);
    Engine::Step(1.0f / 60.0f);
    // Two rounds before the measured one: this one replaces the first binding, and the step after
    // it sweeps what was replaced, so the third can draw on records already given back.
    bind(10);
    Engine::Step(1.0f / 60.0f);

    const uint64_t before = HeapProbe::Count();
    bind(100);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);

    ASSERT_EQ(Inputs::ButtonListeners(InputPhase::ButtonDown).size(), 2u);
    Input::PressKey(KeyCode::Escape);
    Input::PressKey(buttonKey);
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(keyTaps, 100);  // only the newest action of each tag runs
    EXPECT_EQ(buttonTaps, 100);
    // Both keys go up for one frame, so that the presses after the switch count as new ones for
    // the down phase.
    Input::ReleaseKey(KeyCode::Escape);
    Input::ReleaseKey(buttonKey);
    Engine::Step(1.0f / 60.0f);

    // Switched off and on again, the rewritten bindings go back in, the button for the player
    // the puppet has by then.
    p->Pause();
    // Changed while the puppet is off. The button's key is worked out again when it comes back on,
    // so player 2's A must now fire the binding made for player 1.
    p->myPlayer = 2;
    p->Resume();
    Input::PressKey(KeyCode::Escape);
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::A, 2));
    Engine::Step(1.0f / 60.0f);
    // One more tap of weight 100 on top of the first, which also shows that no older binding came
    // back with the switch.
    EXPECT_EQ(keyTaps, 200);
    EXPECT_EQ(buttonTaps, 200);

    p->UnRegisterControl("tap");
    p->UnRegisterControl("jump");
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
}

TEST_F(InputsTest, CancelledPuppetRegistersItsBindingsAgainWhenSwitchedBackOn) {
    Puppet* p = GameObject::Create("hero")->AddComponent<Puppet>();
    p->RegisterControl(
        InputPhase::Button, ControllerButton::MOUSE, [] {}, "hold");
    // Empties the hub of the puppet's bindings, while the puppet keeps its own record of them;
    // that record is what the switch off and on below registers from.
    p->CancelEverything();
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::Button).empty());
    p->Pause();
    p->Resume();
    EXPECT_EQ(Inputs::ButtonListeners(InputPhase::Button).size(), 1u);
    // Destroying the object must take the binding out at once. No frame is stepped before the
    // check, and a binding left behind would call into a puppet that is gone.
    Object::DestroyImmediate(p->gameObject());
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::Button).empty());
}
}  // namespace

namespace {
TEST_F(InputsTest, AButtonBindingThatReusesAnAxisBindingsRecordUnregistersCleanly) {
    AxisAction stick = UniqueAction<void(Vector2)>([](Vector2) {});
    Inputs::RegisterControl(InputPhase::AxisContinuous, AxisedControl::LeftStick, 1, stick);
    Inputs::UnRegisterControl(InputPhase::AxisContinuous, AxisedControl::LeftStick, 1, stick);
    Engine::Step(1.0f / 60.0f);  // the dispatch sweeps the dead binding back to the store
    // This binding can be given the record the stick has just returned, so anything left in it
    // from its use for an axis must not mislead the removal below, which goes by the binding
    // itself instead of by phase, key and action.
    InputBinding button = Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::A, 1, [] {});
    Inputs::UnRegisterControl(button);
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
    Engine::Step(1.0f / 60.0f);
    // The listener leaves the list as soon as it is unregistered, but its record stays live until
    // a dispatch sweeps it; hence the extra step before counting.
    EXPECT_EQ(Inputs::LiveBindings(), 0);
}
}  // namespace
