#include "framework/Inputs.h"

#include <array>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/Puppet.h"

namespace {
using ButtonList = std::vector<std::shared_ptr<InputListen>>;
using AxisList = std::vector<std::shared_ptr<AxisListen>>;

struct Hub {
    std::array<ButtonList, 4> buttons;  // ButtonDown, Button, ButtonUp, ButtonRepeat
    std::array<AxisList, 2> axes;       // AxisContinuous, AxisRepeat
    std::unordered_map<int, std::vector<int>> keybinds;
    std::unordered_map<std::string, std::vector<std::string>> axisbinds;
    std::unordered_map<int, int> playerbinds;
    std::unordered_map<int, std::string> axisNames;  // by axis + 1000 * player
    bool resetHooked = false;
};

Hub& TheHub() {
    static Hub hub;
    if (!hub.resetHooked) {
        hub.resetHooked = true;
        Engine::AddResetHandler([] { Inputs::ResetAll(); });
    }
    return hub;
}

bool IsButtonPhase(InputPhase phase) {
    return static_cast<int>(phase) <= static_cast<int>(InputPhase::ButtonRepeat);
}

ButtonList& ButtonsOf(InputPhase phase) {
    static ButtonList none;
    if (!IsButtonPhase(phase)) return none;
    return TheHub().buttons[static_cast<size_t>(phase)];
}

AxisList& AxesOf(InputPhase phase) {
    static AxisList none;
    if (phase != InputPhase::AxisContinuous && phase != InputPhase::AxisRepeat) return none;
    return TheHub().axes[static_cast<size_t>(phase) - static_cast<size_t>(InputPhase::AxisContinuous)];
}

int MappedPlayer(int player) {
    return TheHub().playerbinds.try_emplace(player, player).first->second;
}

const std::vector<int>& KeyBind(int key) {
    auto [it, added] = TheHub().keybinds.try_emplace(key);
    if (added) it->second.push_back(key);
    return it->second;
}

const std::vector<std::string>& AxisBind(const std::string& name, ControllerAxis axis, int player) {
    auto [it, added] = TheHub().axisbinds.try_emplace(name);
    if (added) {
        it->second.push_back(name);
        // The left stick also answers to the d-pad of the same player.
        if (axis == ControllerAxis::LX) it->second.push_back(Inputs::GetAxisName(ControllerAxis::DX, player));
        if (axis == ControllerAxis::LY) it->second.push_back(Inputs::GetAxisName(ControllerAxis::DY, player));
    }
    return it->second;
}

// Player 0 means every player: the lists of players 4, 3, 2 and 1, in that order.
void ExpandKeys(ControllerButton button, int player, std::vector<int>& out) {
    if (player == 0) {
        for (int p = 4; p >= 1; --p) ExpandKeys(button, p, out);
        return;
    }
    const std::vector<int>& keys = KeyBind(Inputs::GetButtonKey(button, MappedPlayer(player)));
    out.insert(out.end(), keys.begin(), keys.end());
}

void ExpandAxis(ControllerAxis axis, int player, std::vector<std::string>& out) {
    if (player == 0) {
        for (int p = 4; p >= 1; --p) ExpandAxis(axis, p, out);
        return;
    }
    int mapped = MappedPlayer(player);
    const std::vector<std::string>& names = AxisBind(Inputs::GetAxisName(axis, mapped), axis, mapped);
    out.insert(out.end(), names.begin(), names.end());
}

void AddButtonAction(InputPhase phase, int key, int player, std::vector<int> realInput, InputAction action,
                     int firstRepeatCooldown, int repeatCooldown) {
    ButtonList& list = ButtonsOf(phase);
    std::shared_ptr<InputListen> listen;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->input == key) {
            listen = list[i];
            break;
        }
    }
    if (!listen) {
        listen = std::make_shared<InputListen>();
        listen->input = key;
        listen->player = player;
        listen->realInput = std::move(realInput);
        list.push_back(listen);
    }
    listen->firstRepeatCooldown = firstRepeatCooldown;
    listen->repeatCooldown = repeatCooldown;
    listen->cooldown = -1000;
    listen->actions.push_back(std::move(action));
}

template <class Listen, class Action>
void RemoveAction(std::vector<std::shared_ptr<Listen>>& list, size_t index, const Action& action) {
    auto& actions = list[index]->actions;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (action.identity.known() && it->identity == action.identity) {
            actions.erase(it);
            break;
        }
    }
    if (actions.empty()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

bool AnyTouch(bool (*test)(TouchPhase)) {
    for (const Touch& t : Input::touches()) {
        if (test(t.phase)) return true;
    }
    return false;
}

bool TouchHeld(TouchPhase p) {
    return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

// Whether one key passes the test of a phase; the primary pointer button also counts touches.
bool KeyPasses(InputPhase phase, int key) {
    bool pointer = key == KeyCode::Mouse0;
    switch (phase) {
        case InputPhase::ButtonDown:
            return Input::GetKeyDown(key) ||
                   (pointer && AnyTouch([](TouchPhase p) { return p == TouchPhase::Began; }));
        case InputPhase::ButtonUp:
            return Input::GetKeyUp(key) ||
                   (pointer && AnyTouch([](TouchPhase p) { return p == TouchPhase::Ended; }));
        default:
            return Input::GetKey(key) || (pointer && AnyTouch(TouchHeld));
    }
}

template <class Listen, class... Args>
void Fire(const std::shared_ptr<Listen>& listen, Args... args) {
    Inputs::lastInputFromPlayer = listen->player;
    // Actions may unregister themselves or others meanwhile: positions past the current end
    // are skipped, and each action runs from a copy so its own removal cannot pull it away.
    for (size_t i = listen->actions.size(); i-- > 0;) {
        if (i >= listen->actions.size()) continue;
        auto action = listen->actions[i];
        if (action.fn) action.fn(args...);
    }
}

// Each dispatch of a phase has a number of its own. When an action removes listeners that the
// walk has not reached, the walk's index is clamped to the end of the shortened list, which can
// land on a listener already visited; the number keeps it from firing twice in one dispatch.
unsigned NextWalk() {
    static unsigned walk = 0;
    return ++walk;
}

void PollButtons(InputPhase phase) {
    ButtonList& list = ButtonsOf(phase);
    unsigned walk = NextWalk();
    for (size_t i = list.size(); i-- > 0;) {
        if (list.empty()) break;
        if (i >= list.size()) i = list.size() - 1;
        std::shared_ptr<InputListen> listen = list[i];
        if (listen->lastWalk == walk) continue;
        listen->lastWalk = walk;
        bool passed = false;
        for (size_t k = listen->realInput.size(); k-- > 0;) {
            if (KeyPasses(phase, listen->realInput[k])) {
                passed = true;
                break;
            }
        }
        if (phase != InputPhase::ButtonRepeat) {
            if (passed) Fire(listen);
            continue;
        }
        if (!passed) {
            listen->cooldown = -1000;
            continue;
        }
        int counted = --listen->cooldown;
        if (counted > 0) continue;
        // A fresh press (the count was parked far below zero) waits the longer first repeat.
        listen->cooldown = counted < -100 ? listen->firstRepeatCooldown : listen->repeatCooldown;
        Fire(listen);
    }
}

float SumAxes(const std::vector<std::string>& names) {
    float sum = 0.0f;
    for (const std::string& name : names) sum += Input::GetAxisRaw(name);
    return sum;
}

bool AnyHeld(const std::vector<int>& keys) {
    for (int key : keys) {
        if (Input::GetKey(key)) return true;
    }
    return false;
}

Vector2 ReadAxis(const AxisListen& listen) {
    Vector2 v;
    switch (listen.input) {
        case AxisedControl::Triggers:
            v = {SumAxes(listen.axis1) - SumAxes(listen.axis2), 0.0f};
            break;
        case AxisedControl::ShoulderButtons:
            v = {(AnyHeld(listen.input2) ? 1.0f : 0.0f) - (AnyHeld(listen.input1) ? 1.0f : 0.0f), 0.0f};
            break;
        default:
            v = {SumAxes(listen.axis1), SumAxes(listen.axis2)};
            break;
    }
    float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vector2{};
}

float SqrLength(Vector2 v) {
    return v.x * v.x + v.y * v.y;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

void FireAxis(const std::shared_ptr<AxisListen>& listen, Vector2 v, int cooldownBefore) {
    listen->lastInput = v;
    Fire(listen, v);
    if (Inputs::lastAxisCancelled) {
        Inputs::lastAxisCancelled = false;
        listen->cooldown = cooldownBefore;
    } else {
        listen->lastValidInput = v;
    }
}

void PollAxes(InputPhase phase) {
    AxisList& list = AxesOf(phase);
    unsigned walk = NextWalk();
    for (size_t i = list.size(); i-- > 0;) {
        if (list.empty()) break;
        if (i >= list.size()) i = list.size() - 1;
        std::shared_ptr<AxisListen> listen = list[i];
        if (listen->lastWalk == walk) continue;
        listen->lastWalk = walk;
        Vector2 v = ReadAxis(*listen);
        int before = listen->cooldown;
        if (phase == InputPhase::AxisContinuous) {
            FireAxis(listen, v, before);
            continue;
        }
        if (SqrLength(v) <= 0.5f) {
            listen->cooldown = -1000;
            listen->lastInput = v;
            continue;
        }
        if (SqrLength(listen->lastInput) > 0.5f) {
            if (Dot(v, listen->lastValidInput) > 0.1f) {
                if (--listen->cooldown > 0) {
                    listen->lastInput = v;
                    continue;
                }
                listen->cooldown = listen->repeatCooldown;
            } else {
                // The stick turned to another direction: a new push, at the repeat rate.
                listen->cooldown = listen->repeatCooldown;
            }
        } else {
            listen->cooldown = listen->firstRepeatCooldown;
        }
        FireAxis(listen, v, before);
    }
}
}  // namespace

ButtonInfo* ButtonInfo::Get(int player, ControllerButton button) {
    static ButtonInfo info;
    info.player = player;
    info.button = button;
    return &info;
}

AxisInfo* AxisInfo::Get(int player, Vector2 value) {
    static AxisInfo info;
    info.player = player;
    info.value = value;
    return &info;
}

void Inputs::RegisterControl(InputPhase phase, ControllerButton button, int player, InputAction action,
                             int firstRepeatCooldown, int repeatCooldown) {
    if (!IsButtonPhase(phase)) {
        Log::Warning("A button cannot be bound to an axis phase");
        return;
    }
    std::vector<int> realInput;
    ExpandKeys(button, player, realInput);
    AddButtonAction(phase, GetButtonKey(button, player), player, std::move(realInput), std::move(action),
                    firstRepeatCooldown, repeatCooldown);
}

void Inputs::RegisterControl(InputPhase phase, int key, InputAction action, int firstRepeatCooldown,
                             int repeatCooldown) {
    if (!IsButtonPhase(phase)) {
        Log::Warning("A key cannot be bound to an axis phase");
        return;
    }
    AddButtonAction(phase, key, 1, KeyBind(key), std::move(action), firstRepeatCooldown, repeatCooldown);
}

namespace {
// The two axes each stick-like control reads, first and second.
struct AxisPair {
    AxisedControl control;
    ControllerAxis first;
    ControllerAxis second;
};
constexpr AxisPair kAxisPairs[] = {
    {AxisedControl::LeftStick, ControllerAxis::LX, ControllerAxis::LY},
    {AxisedControl::RightStick, ControllerAxis::RX, ControllerAxis::RY},
    {AxisedControl::DPad, ControllerAxis::DX, ControllerAxis::DY},
    {AxisedControl::Triggers, ControllerAxis::RT, ControllerAxis::LT},
};
const AxisPair* AxesOfControl(AxisedControl control) {
    for (const AxisPair& pair : kAxisPairs) {
        if (pair.control == control) return &pair;
    }
    return nullptr;
}
}  // namespace

void Inputs::RegisterControl(InputPhase phase, AxisedControl control, int player, AxisAction action,
                             int firstRepeatCooldown, int repeatCooldown) {
    AxisList& list = AxesOf(phase);
    if (&list == &AxesOf(InputPhase::ButtonDown)) {
        Log::Warning("An axis cannot be bound to a button phase");
        return;
    }
    std::shared_ptr<AxisListen> listen;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->input == control && list[i]->player == player) {
            listen = list[i];
            break;
        }
    }
    if (!listen) {
        listen = std::make_shared<AxisListen>();
        listen->input = control;
        listen->player = player;
        if (control == AxisedControl::ShoulderButtons) {
            ExpandKeys(ControllerButton::RB, player, listen->input1);
            ExpandKeys(ControllerButton::LB, player, listen->input2);
        } else if (const AxisPair* pair = AxesOfControl(control)) {
            ExpandAxis(pair->first, player, listen->axis1);
            ExpandAxis(pair->second, player, listen->axis2);
        }
        list.push_back(listen);
    }
    listen->firstRepeatCooldown = firstRepeatCooldown;
    listen->repeatCooldown = repeatCooldown;
    listen->cooldown = -1000;
    listen->actions.push_back(std::move(action));
}

void Inputs::UnRegisterControl(InputPhase phase, ControllerButton button, int player,
                               const InputAction& action) {
    UnRegisterControl(phase, GetButtonKey(button, player), action);
}

void Inputs::UnRegisterControl(InputPhase phase, int key, const InputAction& action) {
    ButtonList& list = ButtonsOf(phase);
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->input == key) {
            RemoveAction(list, i, action);
            return;
        }
    }
}

void Inputs::UnRegisterControl(InputPhase phase, AxisedControl control, int player,
                               const AxisAction& action) {
    AxisList& list = AxesOf(phase);
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->input == control && list[i]->player == player) {
            RemoveAction(list, i, action);
            return;
        }
    }
}

void Inputs::SuspendThisFrame() {
    suspend = 1;
}

void Inputs::CancelLastAxis() {
    lastAxisCancelled = true;
}

int Inputs::GetButtonKey(ControllerButton button, int player) {
    if (button == ControllerButton::MOUSE || button == ControllerButton::MOUSE2)
        return static_cast<int>(button);
    return static_cast<int>(button) + 20 * player + 330;
}

const std::string& Inputs::GetAxisName(ControllerAxis axis, int player) {
    int key = static_cast<int>(axis) + 1000 * player;
    auto [it, added] = TheHub().axisNames.try_emplace(key);
    if (added)
        it->second = "Joy" + std::to_string(player) + " Axis " + std::to_string(static_cast<int>(axis));
    return it->second;
}

bool Inputs::GetButton(ControllerButton button, int player) {
    return Input::GetKey(GetButtonKey(button, player));
}
bool Inputs::GetButtonDown(ControllerButton button, int player) {
    return Input::GetKeyDown(GetButtonKey(button, player));
}
bool Inputs::GetButtonUp(ControllerButton button, int player) {
    return Input::GetKeyUp(GetButtonKey(button, player));
}
float Inputs::GetAxis(ControllerAxis axis, int player) {
    return Input::GetAxisRaw(GetAxisName(axis, player));
}

void Inputs::Poll() {
    if (suspend > 0) {
        --suspend;
        return;
    }
    PollButtons(InputPhase::ButtonDown);
    PollButtons(InputPhase::Button);
    PollButtons(InputPhase::ButtonUp);
    PollButtons(InputPhase::ButtonRepeat);
    PollAxes(InputPhase::AxisContinuous);
    PollAxes(InputPhase::AxisRepeat);
}

void Inputs::ResetAll() {
    Hub& hub = TheHub();
    for (auto& list : hub.buttons) list.clear();
    for (auto& list : hub.axes) list.clear();
    hub.keybinds.clear();
    hub.axisbinds.clear();
    hub.playerbinds.clear();
    hub.axisNames.clear();
    suspend = 0;
    lastInputFromPlayer = 0;
    lastAxisCancelled = false;
}

const std::vector<std::shared_ptr<InputListen>>& Inputs::ButtonListeners(InputPhase phase) {
    return ButtonsOf(phase);
}
const std::vector<std::shared_ptr<AxisListen>>& Inputs::AxisListeners(InputPhase phase) {
    return AxesOf(phase);
}

// ---- a puppet's bindings -------------------------------------------------------------------

void Puppet::RegisterControl(InputPhase phase, ControllerButton button, std::function<void()> action,
                             const std::string& tag, int firstRepeatCooldown, int repeatCooldown) {
    if (!action) {
        RegisterControlCalls(tag, nullptr, nullptr);
        return;
    }
    // One identity for both calls, so the unregister finds exactly the action it registered.
    InputAction handler = UniqueAction<void()>(std::move(action));
    RegisterControlCalls(
        tag,
        [this, phase, button, handler, firstRepeatCooldown, repeatCooldown] {
            Inputs::RegisterControl(phase, button, myPlayer, handler, firstRepeatCooldown, repeatCooldown);
        },
        [this, phase, button, handler] { Inputs::UnRegisterControl(phase, button, myPlayer, handler); });
}

void Puppet::RegisterControl(InputPhase phase, int key, std::function<void()> action, const std::string& tag,
                             int firstRepeatCooldown, int repeatCooldown) {
    if (!action) {
        RegisterControlCalls(tag, nullptr, nullptr);
        return;
    }
    InputAction handler = UniqueAction<void()>(std::move(action));
    RegisterControlCalls(
        tag,
        [phase, key, handler, firstRepeatCooldown, repeatCooldown] {
            Inputs::RegisterControl(phase, key, handler, firstRepeatCooldown, repeatCooldown);
        },
        [phase, key, handler] { Inputs::UnRegisterControl(phase, key, handler); });
}
