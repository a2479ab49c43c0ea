/*
 * Binds actions to keys, buttons and axes and runs them from one dispatch, Poll. Registering finds
 * or makes a listener in its phase's list and adds a binding record; Poll tests the live listeners
 * against the current input, and Fire runs their actions. Unbind marks records dead and the
 * policies' Drop functions free them later, so an action may register or unregister from inside
 * its own call. Listeners, bindings and mappings sit in one hub, linked by RecordId, until
 * ResetAll empties it. The puppet methods at the end keep a record per tag, from which ControlIn
 * makes the hub binding.
 */
#include "framework/Inputs.h"

#include <array>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/Puppet.h"

namespace {
// One action bound to a listener: what it runs, and which listener holds it.
struct BindingRecord {
    InputAction button;
    AxisAction axis;
    RecordId listen;
    // Tells Unbind which store `listen` belongs to, since button and axis listeners share the
    // RecordId type.
    bool isAxis = false;
    // Cleared by Unbind at once, while the record itself waits for Drop, so a walk in progress can
    // still read it and skip it.
    bool live = false;
};

struct ButtonPolicy {
    static bool IsDead(const RecordId& listen);
    static void Drop(const RecordId& listen);
};
struct AxisPolicy {
    static bool IsDead(const RecordId& listen);
    static void Drop(const RecordId& listen);
};
using ButtonList = WalkList<RecordId, ButtonPolicy>;
using AxisList = WalkList<RecordId, AxisPolicy>;

struct Hub {
    RecordStore<BindingRecord> bindings;
    RecordStore<InputListen> buttonListens;
    RecordStore<AxisListen> axisListens;
    // Phase numbers index these arrays, so their order must follow InputPhase: ButtonRepeat (3) is
    // buttons[3], and AxisRepeat (5) is axes[5 - 4], that is axes[1].
    std::array<ButtonList, 4> buttons;  // ButtonDown, Button, ButtonUp, ButtonRepeat
    std::array<AxisList, 2> axes;       // AxisContinuous, AxisRepeat
    // The keys to poll in place of a key; KeyBind creates an entry on first use that holds just
    // the key itself.
    std::unordered_map<int, std::vector<int>> keybinds;
    std::unordered_map<std::string, std::vector<std::string>> axisbinds;
    std::unordered_map<int, int> playerbinds;
    std::unordered_map<int, std::string> axisNames;  // by axis + 1000 * player

    // Room for every key a game listens to in a phase at once, so a special that binds its
    // own key for the first time late in a game grows nothing in the middle of a flight.
    Hub() {
        for (ButtonList& list : buttons) list.Reserve(kKeysAtOnce);
        for (AxisList& list : axes) list.Reserve(kKeysAtOnce);
    }
    static constexpr size_t kKeysAtOnce = 32;
};

// Made once and never destroyed: bindings may be dropped by objects torn down at exit.
Hub& TheHub() {
    static Hub* hub = new Hub();
    return *hub;
}

// Every binding goes with a reset; the hub's record stores stay, so their generations never
// repeat and an old handle never reaches a new binding.
[[maybe_unused]] const bool kResetRegistered = (Engine::AddResetHandler([] { Inputs::ResetAll(); }), true);

bool ButtonPolicy::IsDead(const RecordId& listen) {
    const InputListen* l = TheHub().buttonListens.Get(listen);
    return l == nullptr || !l->live;
}
// Retires the bindings still listed before the listener itself. The action list must be empty by
// then, because AddButtonAction takes over a reused record without clearing that list.
void ButtonPolicy::Drop(const RecordId& listen) {
    Hub& hub = TheHub();
    InputListen* l = hub.buttonListens.Get(listen);
    if (l == nullptr) return;
    for (const RecordId& binding : l->actions) InputActionPolicy::Drop(binding);
    l->actions.Clear();
    hub.buttonListens.Retire(listen);
}
bool AxisPolicy::IsDead(const RecordId& listen) {
    const AxisListen* l = TheHub().axisListens.Get(listen);
    return l == nullptr || !l->live;
}
void AxisPolicy::Drop(const RecordId& listen) {
    Hub& hub = TheHub();
    AxisListen* l = hub.axisListens.Get(listen);
    if (l == nullptr) return;
    for (const RecordId& binding : l->actions) InputActionPolicy::Drop(binding);
    l->actions.Clear();
    hub.axisListens.Retire(listen);
}
}  // namespace

bool InputActionPolicy::IsDead(const RecordId& binding) {
    const BindingRecord* b = TheHub().bindings.Get(binding);
    return b == nullptr || !b->live;
}

void InputActionPolicy::Drop(const RecordId& binding) {
    RecordStore<BindingRecord>& bindings = TheHub().bindings;
    BindingRecord* b = bindings.Get(binding);
    if (b == nullptr) return;
    // Released between walks only, so an action is never freed from inside its own call.
    b->button = {};
    b->axis = {};
    bindings.Retire(binding);
}

namespace {
bool IsButtonPhase(InputPhase phase) {
    return static_cast<int>(phase) <= static_cast<int>(InputPhase::ButtonRepeat);
}

// A phase that is not a button phase gets a shared empty list, so lookups and listings for it find
// nothing. Nothing may be appended to that list; RegisterControl rejects such phases first.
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

// A player without an entry is entered as mapped to itself, so 2 gives 2.
int MappedPlayer(int player) {
    return TheHub().playerbinds.try_emplace(player, player).first->second;
}

// The returned reference points into the map and holds until ResetAll clears it. Adding other keys
// does not move it, because unordered_map keeps its elements in place.
const std::vector<int>& KeyBind(int key) {
    auto [it, added] = TheHub().keybinds.try_emplace(key);
    if (added) it->second.push_back(key);
    return it->second;
}

// The list is built once per axis name. For LX of player 1 it becomes "Joy1 Axis 0" and "Joy1 Axis
// 6", which SumAxes adds up; ReadAxis then scales the result, so stick and d-pad pushed together
// give no longer a vector.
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
    // Appends to `out` without clearing it, which lets the player 0 case gather four lists. Button
    // A (96) for player 0 yields 506, 486, 466 and 446 while the mappings are at their defaults.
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

// Room for the actions of every control shown at once on one key (pages over pages, each with
// its navigation), made with the key's first action, so a crowd of popups grows nothing later.
constexpr size_t kActionsAtOnce = 16;

// The id goes into the list and the counter rises together, since Unbind relies on the count to
// tell when the last action has gone. The caller still has to fill in the action itself.
RecordId BindAction(RecordId listen, InputActionList& actions, int& liveActions) {
    if (actions.size() == 0) actions.Reserve(kActionsAtOnce);
    BindingRecord* b = nullptr;
    RecordId id = TheHub().bindings.Add(&b);
    b->listen = listen;
    b->isAxis = false;  // a reused record may have held an axis action
    b->live = true;
    actions.Append(id);
    ++liveActions;
    return id;
}

// The key list is read only when the key has no listener yet, so binding a key that is already
// listened to copies nothing.
InputBinding AddButtonAction(InputPhase phase, int key, int player, const std::vector<int>& realInput,
                             InputAction action, int firstRepeatCooldown, int repeatCooldown) {
    Hub& hub = TheHub();
    ButtonList& list = ButtonsOf(phase);
    RecordId listenId;
    InputListen* listen = nullptr;
    for (size_t i = list.size(); i-- > 0;) {
        InputListen* l = hub.buttonListens.Get(list[i]);
        // Among live listeners the key alone decides, so MOUSE bound for player 2 joins a listener
        // made for player 1 in this phase, and Fire goes on reporting player 1.
        if (l != nullptr && l->live && l->input == key) {
            listenId = list[i];
            listen = l;
            break;
        }
    }
    if (listen == nullptr) {
        listenId = hub.buttonListens.Add(&listen);
        // The record may have served another key before, so its fields are set anew; `actions` was
        // already emptied before the record was retired.
        listen->input = key;
        listen->player = player;
        // A copy is needed, because the button overload passes a buffer that it reuses for its
        // next registration.
        listen->realInput.assign(realInput.begin(), realInput.end());
        listen->liveActions = 0;
        listen->live = true;
        list.Append(listenId);
    }
    // The rates belong to the listener, not to the action: the latest registration sets them for
    // all actions on this key. Parking the count at -1000 makes a key that is held right now fire
    // on the next repeat poll like a fresh press.
    listen->firstRepeatCooldown = firstRepeatCooldown;
    listen->repeatCooldown = repeatCooldown;
    listen->cooldown = -1000;
    RecordId binding = BindAction(listenId, listen->actions, listen->liveActions);
    hub.bindings.Get(binding)->button = std::move(action);
    return {binding};
}

// Marks one binding dead; a listener left without live actions goes too. Both stay in their
// lists until no walk runs over them.
void Unbind(RecordId binding) {
    Hub& hub = TheHub();
    BindingRecord* b = hub.bindings.Get(binding);
    // A second call for the same binding stops here, so the listener's count is lowered once per
    // binding.
    if (b == nullptr || !b->live) return;
    b->live = false;
    auto finish = [&](auto* listen, auto& phaseLists) {
        if (listen == nullptr) return;
        listen->actions.NoteDead();
        // With two live actions the count drops to 1 and the listener stays. With one it reaches 0
        // and the listener is marked dead too, so the next registration of that input makes a new
        // listener instead of joining this one.
        if (--listen->liveActions > 0) return;
        listen->live = false;
        // A binding does not record its phase, so the lists of its kind are searched; a listener
        // sits in just one of them.
        for (auto& list : phaseLists) {
            for (const RecordId& id : list) {
                if (id == b->listen) {
                    list.NoteDead();
                    return;
                }
            }
        }
    };
    const RecordId listenId = b->listen;
    if (b->isAxis) {
        finish(hub.axisListens.Get(listenId), hub.axes);
    } else {
        finish(hub.buttonListens.Get(listenId), hub.buttons);
    }
}

// The first live action of the listener with that identity.
template <class Listen, class Action>
void UnbindByIdentity(Listen& listen, const Action& action, Action BindingRecord::*field) {
    // An action without a known identity cannot be told from another, so nothing is removed. If
    // the same handler was registered twice, one call takes out the older binding.
    if (!action.identity.known()) return;
    for (size_t i = 0; i < listen.actions.size(); ++i) {
        const BindingRecord* b = TheHub().bindings.Get(listen.actions[i]);
        if (b != nullptr && b->live && (b->*field).identity == action.identity) {
            // Unbind may change the list, so the loop must not go on after it.
            Unbind(listen.actions[i]);
            return;
        }
    }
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
        // Button and ButtonRepeat both ask whether the key is held; PollButtons adds the repeat
        // timing.
        default:
            return Input::GetKey(key) || (pointer && AnyTouch(TouchHeld));
    }
}

template <class Listen, class... Args>
void Fire(Listen& listen, Args... args) {
    // Set before the actions run, so they can read who triggered them. A listener made for player
    // 0 reports 0, not the player who pressed.
    Inputs::lastInputFromPlayer = listen.player;
    // The walk rule: actions unregistered meanwhile are skipped, ones registered meanwhile
    // wait for the next dispatch.
    RecordStore<BindingRecord>& bindings = TheHub().bindings;
    InputActionList::Walk walk(listen.actions);
    // Runs from the newest action to the oldest: A, B and C registered in that order run as C, B,
    // A.
    for (size_t i = walk.count(); i-- > 0;) {
        BindingRecord* b = bindings.Get(listen.actions[i]);
        if (b == nullptr || !b->live) continue;
        // Without arguments this is a button listener and `button` is called; the Vector2 passed
        // by FireAxis selects `axis`.
        if constexpr (sizeof...(Args) == 0) {
            if (b->button.fn) b->button.fn();
        } else {
            if (b->axis.fn) b->axis.fn(args...);
        }
    }
}

void PollButtons(InputPhase phase) {
    Hub& hub = TheHub();
    ButtonList& list = ButtonsOf(phase);
    ButtonList::Walk walk(list);
    for (size_t i = walk.count(); i-- > 0;) {
        InputListen* listen = hub.buttonListens.Get(list[i]);
        if (listen == nullptr || !listen->live) continue;
        bool passed = false;
        for (size_t k = listen->realInput.size(); k-- > 0;) {
            // One passing key is enough, so a player 0 listener fires once even when two players
            // press together.
            if (KeyPasses(phase, listen->realInput[k])) {
                passed = true;
                break;
            }
        }
        if (phase != InputPhase::ButtonRepeat) {
            if (passed) Fire(*listen);
            continue;
        }
        if (!passed) {
            listen->cooldown = -1000;
            continue;
        }
        // With the defaults 15 and 10, a fresh press counts from -1000 to -1001, fires and sets
        // 15. The next 14 polls count down to 1 and wait, the 15th reaches 0, fires and sets 10,
        // and from then on a held key fires on each 10th poll.
        int counted = --listen->cooldown;
        if (counted > 0) continue;
        // A fresh press (the count was parked far below zero) waits the longer first repeat.
        listen->cooldown = counted < -100 ? listen->firstRepeatCooldown : listen->repeatCooldown;
        Fire(*listen);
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
    // Any push above the tiny threshold is scaled to length one, so (0.3, 0.4) with length 0.5
    // becomes (0.6, 0.8). Actions get a direction, not a strength, and the test also avoids a
    // division by zero.
    float length = v.Magnitude();
    return length > 0.00001f ? v / length : Vector2{};
}

float SqrLength(Vector2 v) {
    return v.x * v.x + v.y * v.y;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// `cooldownBefore` must be the count from before this poll changed it. If a repeat that came due
// at count 1 is cancelled, 1 is put back, so the next poll reaches 0 again and offers the push
// again.
void FireAxis(AxisListen& listen, Vector2 v, int cooldownBefore) {
    listen.lastInput = v;
    Fire(listen, v);
    // One cancelling action declines the push for the whole listener. The flag is cleared here, or
    // it would cancel the next listener's push as well.
    if (Inputs::lastAxisCancelled) {
        Inputs::lastAxisCancelled = false;
        listen.cooldown = cooldownBefore;
    } else {
        listen.lastValidInput = v;
    }
}

void PollAxes(InputPhase phase) {
    Hub& hub = TheHub();
    AxisList& list = AxesOf(phase);
    AxisList::Walk walk(list);
    for (size_t i = walk.count(); i-- > 0;) {
        AxisListen* listen = hub.axisListens.Get(list[i]);
        if (listen == nullptr || !listen->live) continue;
        Vector2 v = ReadAxis(*listen);
        int before = listen->cooldown;
        if (phase == InputPhase::AxisContinuous) {
            // Fires on each poll, also with a zero vector when nothing is pushed, so the actions
            // see the stick come back to rest.
            FireAxis(*listen, v, before);
            continue;
        }
        // ReadAxis gives a length of about one or zero, so 0.5 just separates pushed from idle.
        // Storing the idle value makes the next push count as fresh.
        if (SqrLength(v) <= 0.5f) {
            listen->cooldown = -1000;
            listen->lastInput = v;
            continue;
        }
        if (SqrLength(listen->lastInput) > 0.5f) {
            // For vectors of length one the product is the cosine of the angle between them. From
            // right (1, 0) to the diagonal (0.71, 0.71) it is 0.71 and the hold goes on; to up (0,
            // 1) it is 0 and counts as a turn. The comparison is with the last accepted push;
            // before there is one it is zero, which also takes the turn branch.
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
            // The previous poll was idle, so this push fires now and then waits the first repeat
            // count.
            listen->cooldown = listen->firstRepeatCooldown;
        }
        FireAxis(*listen, v, before);
    }
}
}  // namespace

// A receiver that needs the values after the next Get must copy them.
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

InputBinding Inputs::RegisterControl(InputPhase phase, ControllerButton button, int player,
                                     InputAction action, int firstRepeatCooldown, int repeatCooldown) {
    if (!IsButtonPhase(phase)) {
        Log::Warning("A button cannot be bound to an axis phase");
        return {};
    }
    // Room kept from one binding to the next: the expansion is read before this returns.
    static std::vector<int> realInput;
    realInput.clear();
    ExpandKeys(button, player, realInput);
    // The listener is filed under the key of the player asked for, while `realInput` holds the
    // keys to poll. For A and player 0 that key is 426 (96 + 330), which is not one of the four
    // polled by default.
    return AddButtonAction(phase, GetButtonKey(button, player), player, realInput, std::move(action),
                           firstRepeatCooldown, repeatCooldown);
}

InputBinding Inputs::RegisterControl(InputPhase phase, int key, InputAction action, int firstRepeatCooldown,
                                     int repeatCooldown) {
    if (!IsButtonPhase(phase)) {
        Log::Warning("A key cannot be bound to an axis phase");
        return {};
    }
    return AddButtonAction(phase, key, 1, KeyBind(key), std::move(action), firstRepeatCooldown,
                           repeatCooldown);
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
// Null for ShoulderButtons, which is read from keys, and for None, whose listener then has no axes
// and reads zero.
const AxisPair* AxesOfControl(AxisedControl control) {
    for (const AxisPair& pair : kAxisPairs) {
        if (pair.control == control) return &pair;
    }
    return nullptr;
}
}  // namespace

InputBinding Inputs::RegisterControl(InputPhase phase, AxisedControl control, int player, AxisAction action,
                                     int firstRepeatCooldown, int repeatCooldown) {
    AxisList& list = AxesOf(phase);
    // AxesOf gives the same static empty list for each phase that is not an axis phase, so
    // comparing addresses with a known button phase detects them all.
    if (&list == &AxesOf(InputPhase::ButtonDown)) {
        Log::Warning("An axis cannot be bound to a button phase");
        return {};
    }
    Hub& hub = TheHub();
    RecordId listenId;
    AxisListen* listen = nullptr;
    for (size_t i = list.size(); i-- > 0;) {
        AxisListen* l = hub.axisListens.Get(list[i]);
        // Unlike keys, controls are matched by player as well, so player 0 and player 1 on the
        // same stick have separate listeners, each with its own count.
        if (l != nullptr && l->live && l->input == control && l->player == player) {
            listenId = list[i];
            listen = l;
            break;
        }
    }
    if (listen == nullptr) {
        listenId = hub.axisListens.Add(&listen);
        listen->input = control;
        listen->player = player;
        listen->input1.clear();
        listen->input2.clear();
        listen->axis1.clear();
        listen->axis2.clear();
        listen->lastInput = {};
        listen->lastValidInput = {};
        listen->liveActions = 0;
        listen->live = true;
        // Keys and axis names are expanded when the listener is made; actions that join it later
        // use the same lists.
        if (control == AxisedControl::ShoulderButtons) {
            ExpandKeys(ControllerButton::RB, player, listen->input1);
            ExpandKeys(ControllerButton::LB, player, listen->input2);
        } else if (const AxisPair* pair = AxesOfControl(control)) {
            ExpandAxis(pair->first, player, listen->axis1);
            ExpandAxis(pair->second, player, listen->axis2);
        }
        list.Append(listenId);
    }
    listen->firstRepeatCooldown = firstRepeatCooldown;
    listen->repeatCooldown = repeatCooldown;
    listen->cooldown = -1000;
    RecordId binding = BindAction(listenId, listen->actions, listen->liveActions);
    BindingRecord* b = hub.bindings.Get(binding);
    // BindAction has set this to false; left so, Unbind would look for the listener in the button
    // store.
    b->isAxis = true;
    b->axis = std::move(action);
    return {binding};
}

void Inputs::UnRegisterControl(InputPhase phase, ControllerButton button, int player,
                               const InputAction& action) {
    UnRegisterControl(phase, GetButtonKey(button, player), action);
}

void Inputs::UnRegisterControl(InputPhase phase, int key, const InputAction& action) {
    Hub& hub = TheHub();
    ButtonList& list = ButtonsOf(phase);
    for (size_t i = list.size(); i-- > 0;) {
        InputListen* l = hub.buttonListens.Get(list[i]);
        if (l != nullptr && l->live && l->input == key) {
            // A key has at most one live listener per phase, because AddButtonAction joins an
            // existing one, so the search can end here.
            UnbindByIdentity(*l, action, &BindingRecord::button);
            return;
        }
    }
}

void Inputs::UnRegisterControl(InputPhase phase, AxisedControl control, int player,
                               const AxisAction& action) {
    Hub& hub = TheHub();
    AxisList& list = AxesOf(phase);
    for (size_t i = list.size(); i-- > 0;) {
        AxisListen* l = hub.axisListens.Get(list[i]);
        if (l != nullptr && l->live && l->input == control && l->player == player) {
            UnbindByIdentity(*l, action, &BindingRecord::axis);
            return;
        }
    }
}

void Inputs::UnRegisterControl(InputBinding binding) {
    Unbind(binding.id);
}

void Inputs::SuspendThisFrame() {
    // Set, not added: several calls before one dispatch still skip just one. A call made after
    // Poll has run skips the dispatch of the next frame.
    suspend = 1;
}

void Inputs::CancelLastAxis() {
    // FireAxis reads the flag right after the actions return, so the call belongs inside an axis
    // action; made elsewhere, it would apply to the next axis listener fired.
    lastAxisCancelled = true;
}

int Inputs::GetButtonKey(ControllerButton button, int player) {
    // Pointer buttons are used as they stand, whatever the player. The others shift by 20 per
    // player: A (96) is 446 for player 1 and 466 for player 2.
    if (button == ControllerButton::MOUSE || button == ControllerButton::MOUSE2)
        return static_cast<int>(button);
    return static_cast<int>(button) + 20 * player + 330;
}

const std::string& Inputs::GetAxisName(ControllerAxis axis, int player) {
    // Each name is built once and kept until ResetAll. RY (14) of player 2 has the key 2014 and
    // the name "Joy2 Axis 14".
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
    // A skipped dispatch saves nothing for later: the repeat counts stand still, and a press that
    // shows in that frame alone is missed by the ButtonDown bindings.
    if (suspend > 0) {
        --suspend;
        return;
    }
    // The phases run one after another, so an action run by ButtonDown can register a Button or
    // ButtonUp action that is already tested in this same dispatch.
    PollButtons(InputPhase::ButtonDown);
    PollButtons(InputPhase::Button);
    PollButtons(InputPhase::ButtonUp);
    PollButtons(InputPhase::ButtonRepeat);
    PollAxes(InputPhase::AxisContinuous);
    PollAxes(InputPhase::AxisRepeat);
}

void Inputs::ResetAll() {
    Hub& hub = TheHub();
    for (auto& list : hub.buttons) list.Clear();
    for (auto& list : hub.axes) list.Clear();
    hub.buttonListens.RetireAll([](InputListen& l) {
        l.actions.Clear();
        l.live = false;
    });
    hub.axisListens.RetireAll([](AxisListen& l) {
        l.actions.Clear();
        l.live = false;
    });
    hub.bindings.RetireAll([](BindingRecord& b) {
        // Emptying the handlers releases whatever they captured, even though the store itself
        // stays.
        b.button = {};
        b.axis = {};
        b.live = false;
    });
    // References returned earlier by KeyBind, AxisBind and GetAxisName are invalid from here on.
    hub.keybinds.clear();
    hub.axisbinds.clear();
    hub.playerbinds.clear();
    hub.axisNames.clear();
    suspend = 0;
    lastInputFromPlayer = 0;
    lastAxisCancelled = false;
}

std::vector<const InputListen*> Inputs::ButtonListeners(InputPhase phase) {
    // The pointers belong to the hub and are for reading at once; a listener may be retired as
    // soon as its last action is unregistered.
    std::vector<const InputListen*> live;
    for (const RecordId& id : ButtonsOf(phase)) {
        const InputListen* l = TheHub().buttonListens.Get(id);
        if (l != nullptr && l->live) live.push_back(l);
    }
    return live;
}

std::vector<const AxisListen*> Inputs::AxisListeners(InputPhase phase) {
    std::vector<const AxisListen*> live;
    for (const RecordId& id : AxesOf(phase)) {
        const AxisListen* l = TheHub().axisListens.Get(id);
        if (l != nullptr && l->live) live.push_back(l);
    }
    return live;
}

int Inputs::LiveBindings() {
    return TheHub().bindings.LiveCount();
}

// ---- a puppet's bindings -------------------------------------------------------------------

void Puppet::RegisterControl(InputPhase phase, ControllerButton button, std::function<void()> action,
                             const std::string& tag, int firstRepeatCooldown, int repeatCooldown) {
    // Describes what to bind; the hub binding itself is made by ControlIn, with the `myPlayer` of
    // that moment.
    Control input;
    input.phase = phase;
    input.byButton = true;
    input.button = button;
    input.firstRepeatCooldown = firstRepeatCooldown;
    input.repeatCooldown = repeatCooldown;
    BindControl(tag, input, std::move(action));
}

void Puppet::RegisterControl(InputPhase phase, int key, std::function<void()> action, const std::string& tag,
                             int firstRepeatCooldown, int repeatCooldown) {
    Control input;
    input.phase = phase;
    input.key = key;
    input.firstRepeatCooldown = firstRepeatCooldown;
    input.repeatCooldown = repeatCooldown;
    BindControl(tag, input, std::move(action));
}

void Puppet::BindControl(const std::string& tag, const Control& input, std::function<void()>&& action) {
    // Without an action the tag gets two null calls, and no record is written.
    if (!action) {
        RegisterControlCalls(tag, nullptr, nullptr);
        return;
    }
    // The old binding goes out before its record is written over.
    if (auto out = controlCollectionOut.find(tag); out != controlCollectionOut.end() && out->second) {
        out->second();
        out->second = nullptr;
    }
    Control& control = controls[tag];
    // This also overwrites `made`, the handle of the previous binding, which could then no longer
    // be removed through the record.
    control = input;
    // Kept in the record so that ControlIn can register the same handler again after it was taken
    // out.
    control.handler = UniqueAction<void()>(std::move(action));
    // The calls reach the record through the puppet that owns both, and the hub's binding
    // through the record, so the unregister takes out exactly what was registered, even when
    // `myPlayer` has changed in between.
    Control* held = &control;
    // Both calls hold a pointer into `controls`, so that container must keep its elements in place
    // for as long as the calls are registered.
    RegisterControlCalls(
        tag, [this, held] { ControlIn(*held); },
        [held] {
            Inputs::UnRegisterControl(held->made);
            held->made = {};
        });
}

void Puppet::ControlIn(Control& control) {
    // Removes what an earlier call left, so two calls in a row do not leave two bindings. On the
    // first call `made` is still empty and there is nothing to remove.
    Inputs::UnRegisterControl(control.made);
    control.made = control.byButton
                       ? Inputs::RegisterControl(control.phase, control.button, myPlayer, control.handler,
                                                 control.firstRepeatCooldown, control.repeatCooldown)
                       : Inputs::RegisterControl(control.phase, control.key, control.handler,
                                                 control.firstRepeatCooldown, control.repeatCooldown);
}
