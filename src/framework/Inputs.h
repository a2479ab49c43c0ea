#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RecordStore.h"
#include "engine/WalkList.h"
#include "framework/Caller.h"

// Controller buttons by their binding numbers.
enum class ControllerButton : int32_t {
    A = 96,
    B = 97,
    X = 99,
    Y = 100,
    LB = 102,
    RB = 103,
    LS = 106,
    RS = 107,
    DUP = 19,
    DDOWN = 20,
    DLEFT = 21,
    DRIGHT = 22,
    SYS = 82,
    START = 7,
    MOUSE = 323,
    MOUSE2 = 324,
};

enum class ControllerAxis : int32_t { LX = 0, LY = 1, RX = 11, RY = 14, DX = 6, DY = 7, LT = 17, RT = 18 };

enum class InputPhase : int32_t {
    ButtonDown = 0,      // pressed this frame
    Button = 1,          // held
    ButtonUp = 2,        // released this frame
    ButtonRepeat = 3,    // held, firing at a repeat rate
    AxisContinuous = 4,  // every frame
    AxisRepeat = 5,      // firing at a repeat rate while pushed
};

enum class AxisedControl : int32_t {
    None = 0,
    LeftStick = 1,
    RightStick = 2,
    ShoulderButtons = 3,
    Triggers = 4,
    DPad = 5
};

using InputAction = Handler<void()>;
using AxisAction = Handler<void(Vector2)>;

namespace detail {
inline const void* NextActionKey() {
    static uintptr_t counter = 0;
    return reinterpret_cast<const void*>(++counter);  // NOLINT: an opaque key, never dereferenced
}
inline const char kUniqueActionTag = 0;
}  // namespace detail

// A handler with an identity of its own, for a lambda that must be unregistered later: keep
// the returned handler and give the same one (or a copy) to UnRegisterControl. Handlers made
// with Bind already have an identity.
template <class Sig, class F>
Handler<Sig> UniqueAction(F&& f) {
    return Handler<Sig>(std::function<Sig>(std::forward<F>(f)),
                        HandlerIdentity{&detail::kUniqueActionTag, detail::NextActionKey()});
}

// One registered action, as its registrant holds it: RegisterControl returns it and
// UnRegisterControl with it takes out exactly that action, whatever has changed since (the
// player a puppet binds for, say). It reads as gone once the action is unregistered.
struct InputBinding {
    RecordId id;
    explicit operator bool() const { return id.valid(); }
    bool operator==(const InputBinding&) const = default;
};

// The actions of one listener, in registration order, held by their binding records.
struct InputActionPolicy {
    static bool IsDead(const RecordId& binding);
    static void Drop(const RecordId& binding);
};
using InputActionList = WalkList<RecordId, InputActionPolicy>;

// One button binding: a key and a phase, with every action bound to it.
struct InputListen {
    int input = 0;  // key number
    int player = 0;
    InputActionList actions;
    int liveActions = 0;
    int firstRepeatCooldown = 15;
    int repeatCooldown = 10;
    int cooldown = -1000;
    std::vector<int> realInput;  // the key numbers that trigger it
    bool live = false;           // false once its last action is gone
};

// One axis binding: a control of a player and a phase.
struct AxisListen {
    AxisedControl input = AxisedControl::None;
    std::vector<int> input1;  // shoulder buttons: the right one
    std::vector<int> input2;  // shoulder buttons: the left one
    std::vector<std::string> axis1;
    std::vector<std::string> axis2;
    int player = 0;
    InputActionList actions;
    int liveActions = 0;
    int firstRepeatCooldown = 15;
    int repeatCooldown = 10;
    int cooldown = -1000;
    Vector2 lastInput;
    Vector2 lastValidInput;
    bool live = false;  // false once its last action is gone
};

// Payload of the "OnButton" message: one shared record, refilled by every Get.
struct ButtonInfo {
    int player = 0;
    ControllerButton button = ControllerButton::A;
    static ButtonInfo* Get(int player, ControllerButton button);
};

// Payload of the "OnAxis" message: one shared record, refilled by every Get.
struct AxisInfo {
    int player = 0;
    Vector2 value;
    static AxisInfo* Get(int player, Vector2 value);
};

// The game's input hub. Nothing polls input by itself: puppets, buttons and the controller
// navigation register actions here, and the one Inputs component of the scene dispatches them
// once a frame. Touches count as the primary pointer button, so one binding serves a touch
// screen, a mouse and the controllers of up to four players; player 0 means all of them.
class Inputs : public Component {
  public:
    // Each returns the binding it made (empty when the phase does not fit).
    static InputBinding RegisterControl(InputPhase phase, ControllerButton button, int player,
                                        InputAction action, int firstRepeatCooldown = 15,
                                        int repeatCooldown = 10);
    // A key by its platform number, as player 1 (the back key is bound this way).
    static InputBinding RegisterControl(InputPhase phase, int key, InputAction action,
                                        int firstRepeatCooldown = 15, int repeatCooldown = 10);
    static InputBinding RegisterControl(InputPhase phase, AxisedControl control, int player,
                                        AxisAction action, int firstRepeatCooldown = 15,
                                        int repeatCooldown = 10);
    static void UnRegisterControl(InputPhase phase, ControllerButton button, int player,
                                  const InputAction& action);
    static void UnRegisterControl(InputPhase phase, int key, const InputAction& action);
    static void UnRegisterControl(InputPhase phase, AxisedControl control, int player,
                                  const AxisAction& action);
    // Exactly the action that registration made; nothing when it is gone already.
    static void UnRegisterControl(InputBinding binding);

    // Skips the next dispatch (a button that took a touch keeps it from the bindings).
    static void SuspendThisFrame();
    // Called by an axis action that declines the push it was given: the push counts as not
    // taken and is offered again on the next frame.
    static void CancelLastAxis();

    static bool GetButton(ControllerButton button, int player);
    static bool GetButtonDown(ControllerButton button, int player);
    static bool GetButtonUp(ControllerButton button, int player);
    static float GetAxis(ControllerAxis axis, int player);
    static int GetButtonKey(ControllerButton button, int player);
    static const std::string& GetAxisName(ControllerAxis axis, int player);

    // One dispatch of every binding (the component runs it once a frame).
    static void Poll();
    // Drops every binding and mapping (tests; the engine's reset runs it too).
    static void ResetAll();

    // The live listeners of a phase, oldest first (for tests and diagnostics).
    static std::vector<const InputListen*> ButtonListeners(InputPhase phase);
    static std::vector<const AxisListen*> AxisListeners(InputPhase phase);
    // Binding records alive in the hub.
    static int LiveBindings();

    static int& suspend;
    static int& lastInputFromPlayer;
    static bool& lastAxisCancelled;

  protected:
    // Late in the update pass, so a button that takes a touch during this frame's updates can
    // keep that touch away from the bindings.
    unsigned Ticks() const override { return TickUpdate; }
    int ExecutionOrder() const override { return 10000; }
    void Update() override { Poll(); }
};
