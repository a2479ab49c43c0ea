#include "engine/Input.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/Engine.h"

namespace {
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

enum class EventKind { Press, Release, Axis, Pointer, TouchBegin, TouchMove, TouchEnd, TouchCancel };

struct Event {
    EventKind kind;
    int code = 0;  // key number or finger id
    Vector2 position;
    float value = 0.0f;
    std::string axis;
};

struct InputState {
    std::unordered_map<int, KeyState> keys;
    std::map<std::string, float, std::less<>> axes;
    std::vector<Touch> touches;
    std::vector<Event> pending;
    std::vector<Event> deferred;  // touch ends that must wait for their begin to be seen
    std::vector<Event> batch;     // the events of the poll under way (kept to reuse its buffer)
    Vector3 pointer;
    bool hooked = false;
};

InputState& State() {
    static InputState state;
    return state;
}

// The frame loop polls input from the first time anything is fed or asked.
InputState& Hooked() {
    InputState& state = State();
    if (!state.hooked) {
        state.hooked = true;
        Engine::AddHook(FramePoint::FrameStart, [] { Input::Poll(); });
    }
    return state;
}

const KeyState* Key(int key) {
    const InputState& state = Hooked();
    auto it = state.keys.find(key);
    return it == state.keys.end() ? nullptr : &it->second;
}

Touch* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

void Feed(Event e) {
    Hooked().pending.push_back(std::move(e));
}
}  // namespace

namespace Input {
bool GetKey(int key) {
    const KeyState* k = Key(key);
    return k != nullptr && k->held;
}

bool GetKeyDown(int key) {
    const KeyState* k = Key(key);
    return k != nullptr && k->down;
}

bool GetKeyUp(int key) {
    const KeyState* k = Key(key);
    return k != nullptr && k->up;
}

bool GetMouseButton(int button) {
    return GetKey(KeyCode::Mouse0 + button);
}
bool GetMouseButtonDown(int button) {
    return GetKeyDown(KeyCode::Mouse0 + button);
}
bool GetMouseButtonUp(int button) {
    return GetKeyUp(KeyCode::Mouse0 + button);
}

Vector3 mousePosition() {
    return Hooked().pointer;
}

float GetAxisRaw(std::string_view axisName) {
    const InputState& state = Hooked();
    auto it = state.axes.find(axisName);
    return it == state.axes.end() ? 0.0f : it->second;
}

int touchCount() {
    return static_cast<int>(Hooked().touches.size());
}

Touch GetTouch(int index) {
    const auto& touches = Hooked().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& touches() {
    return Hooked().touches;
}

void PressKey(int key) {
    Feed({EventKind::Press, key, {}, 0.0f, {}});
}
void ReleaseKey(int key) {
    Feed({EventKind::Release, key, {}, 0.0f, {}});
}
void SetAxis(std::string_view axisName, float value) {
    Feed({EventKind::Axis, 0, {}, value, std::string(axisName)});
}
void SetMousePosition(Vector2 screen) {
    Feed({EventKind::Pointer, 0, screen, 0.0f, {}});
}
void BeginTouch(int fingerId, Vector2 screen) {
    Feed({EventKind::TouchBegin, fingerId, screen, 0.0f, {}});
}
void MoveTouch(int fingerId, Vector2 screen) {
    Feed({EventKind::TouchMove, fingerId, screen, 0.0f, {}});
}
void EndTouch(int fingerId) {
    Feed({EventKind::TouchEnd, fingerId, {}, 0.0f, {}});
}
void CancelTouch(int fingerId) {
    Feed({EventKind::TouchCancel, fingerId, {}, 0.0f, {}});
}

void Poll() {
    InputState& state = Hooked();
    // The event lists get a frame's worth of room at the first poll (the program's first
    // frame), so a first key or touch in the middle of a menu grows none of them.
    constexpr size_t kEventRoom = 32;
    for (std::vector<Event>* list : {&state.pending, &state.deferred, &state.batch})
        if (list->capacity() < kEventRoom) list->reserve(kEventRoom);
    for (auto& [key, k] : state.keys) k.down = k.up = false;

    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : state.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::vector<Event>& events = state.batch;
    events.clear();
    for (Event& e : state.deferred) events.push_back(std::move(e));
    state.deferred.clear();
    for (Event& e : state.pending) events.push_back(std::move(e));
    state.pending.clear();

    for (Event& e : events) {
        switch (e.kind) {
            case EventKind::Press: {
                KeyState& k = state.keys[e.code];
                if (!k.held) k.held = k.down = true;
                break;
            }
            case EventKind::Release: {
                KeyState& k = state.keys[e.code];
                if (k.held) {
                    k.held = false;
                    k.up = true;
                }
                break;
            }
            case EventKind::Axis:
                state.axes.insert_or_assign(std::move(e.axis), e.value);
                break;
            case EventKind::Pointer:
                state.pointer = {e.position.x, e.position.y, 0.0f};
                break;
            case EventKind::TouchBegin:
                if (Touch* t = FindTouch(e.code)) {
                    *t = {e.code, e.position, {}, TouchPhase::Began};
                } else {
                    state.touches.push_back({e.code, e.position, {}, TouchPhase::Began});
                }
                state.pointer = {e.position.x, e.position.y, 0.0f};
                break;
            case EventKind::TouchMove:
                if (Touch* t = FindTouch(e.code);
                    t != nullptr && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                    t->deltaPosition = t->deltaPosition + (e.position - t->position);
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    state.pointer = {e.position.x, e.position.y, 0.0f};
                }
                break;
            case EventKind::TouchEnd:
            case EventKind::TouchCancel:
                if (Touch* t = FindTouch(e.code)) {
                    // A tap shorter than a frame still shows its begin for one frame first.
                    if (t->phase == TouchPhase::Began) {
                        state.deferred.push_back(std::move(e));
                    } else {
                        t->phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                    }
                }
                break;
        }
    }
}

void Reset() {
    InputState& state = State();
    state.keys.clear();
    state.axes.clear();
    state.touches.clear();
    state.pending.clear();
    state.deferred.clear();
    state.batch.clear();
    state.pointer = {};
}
}  // namespace Input
