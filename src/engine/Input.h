#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels from the bottom-left corner
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Key numbers of the platform's key input.
namespace KeyCode {
inline constexpr int Escape = 27;   // the Android back key arrives as this key
inline constexpr int Mouse0 = 323;  // primary pointer button
inline constexpr int Mouse1 = 324;  // secondary pointer button
inline constexpr int Mouse2 = 325;
inline constexpr int JoystickButton0 = 330;  // button i of joystick j (from 1): 330 + 20 * j + i
inline constexpr int JoystickButton(int joystick, int button) {
    return JoystickButton0 + 20 * joystick + button;
}
}  // namespace KeyCode

// The platform's input state as the game sees it during one frame. A back end (a window, or a
// test script) feeds events at any time; they take effect at the next poll, which the frame
// loop runs once at the start of every frame. Between polls every query answers the same.
namespace Input {
// ---- queries ----
bool GetKey(int key);             // held this frame
bool GetKeyDown(int key);         // went down this frame
bool GetKeyUp(int key);           // went up this frame
bool GetMouseButton(int button);  // 0 primary, 1 secondary, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();  // screen pixels, z 0
// The raw value of a named axis ("Joy1 Axis 2"); 0 for a name nothing feeds.
float GetAxisRaw(std::string_view axisName);
int touchCount();
// The touch at an index of this frame's list (a default touch for an index out of range).
Touch GetTouch(int index);
const std::vector<Touch>& touches();

// ---- feeding (back end or test script) ----
void PressKey(int key);
void ReleaseKey(int key);
void SetAxis(std::string_view axisName, float value);
void SetMousePosition(Vector2 screen);
// Touches also move the pointer, as a phone's pointer follows the finger.
void BeginTouch(int fingerId, Vector2 screen);
void MoveTouch(int fingerId, Vector2 screen);
void EndTouch(int fingerId);
void CancelTouch(int fingerId);

// ---- frame loop ----
// Turns the events fed since the last poll into this frame's state.
void Poll();
// Forgets every key, axis, touch and pending event.
void Reset();
}  // namespace Input
