/*
 * Routes each SDL event through Feed, which turns it into calls on the static Input hub. Raw ids
 * are first exchanged for small stable numbers: controllers become players through the pad slots,
 * fingers become touch numbers through the finger slots, and both keep their slot until the
 * controller is removed or the finger lifts. What is held is remembered here too, so that presses
 * and releases stay paired and a removed controller can be undone. The tables at the top translate
 * buttons and keys, and the controller paths meet in SetPadAxis.
 */
#include "window/WindowInput.h"

#include <cmath>

#include "engine/Input.h"

namespace {
// Binding numbers of the controller's buttons and axes, as the input hub numbers them.
struct ButtonRow {
    SDL_GameControllerButton button;
    int number;
};
// A button without a row here gets -1 from ControllerButtonNumber and so presses no key.
constexpr ButtonRow kButtons[] = {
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
};

constexpr int kAxisLX = 0;
constexpr int kAxisLY = 1;
constexpr int kAxisRX = 11;
constexpr int kAxisRY = 14;
constexpr int kAxisDX = 6;
constexpr int kAxisDY = 7;
constexpr int kAxisLT = 17;
constexpr int kAxisRT = 18;
// Drives both the building of the axis names and the zeroing on removal: an axis left out would be
// sent under an empty name and stay pushed after its controller is gone. Each number must stay
// below 20, the size of a player's row in axisNames_.
constexpr int kAxesUsed[] = {kAxisLX, kAxisLY, kAxisRX, kAxisRY, kAxisDX, kAxisDY, kAxisLT, kAxisRT};

// Keys outside the printable range, by the platform's numbers; the printable ones, Return,
// Tab, Backspace and Delete share their numbers with the window's.
struct KeyRow {
    SDL_Keycode key;
    int number;
};
// Searched only for key codes that KeyNumber does not pass straight through, so a row for a code
// from 1 to 127 would have no effect.
constexpr KeyRow kKeys[] = {
    {SDLK_AC_BACK, 27},  // a phone's back button is the back key
    {SDLK_UP, 273},        {SDLK_DOWN, 274},        {SDLK_RIGHT, 275},    {SDLK_LEFT, 276},
    {SDLK_INSERT, 277},    {SDLK_HOME, 278},        {SDLK_END, 279},      {SDLK_PAGEUP, 280},
    {SDLK_PAGEDOWN, 281},  {SDLK_F1, 282},          {SDLK_F2, 283},       {SDLK_F3, 284},
    {SDLK_F4, 285},        {SDLK_F5, 286},          {SDLK_F6, 287},       {SDLK_F7, 288},
    {SDLK_F8, 289},        {SDLK_F9, 290},          {SDLK_F10, 291},      {SDLK_F11, 292},
    {SDLK_F12, 293},       {SDLK_KP_0, 256},        {SDLK_KP_1, 257},     {SDLK_KP_2, 258},
    {SDLK_KP_3, 259},      {SDLK_KP_4, 260},        {SDLK_KP_5, 261},     {SDLK_KP_6, 262},
    {SDLK_KP_7, 263},      {SDLK_KP_8, 264},        {SDLK_KP_9, 265},     {SDLK_KP_PERIOD, 266},
    {SDLK_KP_DIVIDE, 267}, {SDLK_KP_MULTIPLY, 268}, {SDLK_KP_MINUS, 269}, {SDLK_KP_PLUS, 270},
    {SDLK_KP_ENTER, 271},  {SDLK_RSHIFT, 303},      {SDLK_LSHIFT, 304},   {SDLK_RCTRL, 305},
    {SDLK_LCTRL, 306},     {SDLK_RALT, 307},        {SDLK_LALT, 308},
};

float StickValue(Sint16 raw) {
    // The raw range is lopsided, -32768 to 32767, so each side is divided by its own limit and
    // both ends reach exactly -1 and 1.
    const float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
    // The dead zone cuts without rescaling: raw 6553 gives about 0.19999 and reads as 0, while
    // 6554 gives about 0.20002 and passes unchanged.
    return std::fabs(v) < WindowInput::kDeadZone ? 0.0f : v;
}

Vector2 ToScreen(const ScreenFit& fit, float windowX, float windowY) {
    return fit.WindowToScreen({windowX, windowY});
}
}  // namespace

WindowInput::WindowInput() {
    for (int p = 0; p < kMaxPlayers; ++p) {
        for (int axis : kAxesUsed) {
            // Names count players from 1 while the array counts from 0. Entries for numbers
            // outside kAxesUsed stay empty strings.
            axisNames_[static_cast<size_t>(p)][static_cast<size_t>(axis)] =
                "Joy" + std::to_string(p + 1) + " Axis " + std::to_string(axis);
        }
    }
}

int WindowInput::KeyNumber(SDL_Keycode key) {
    // Codes 1 to 127 are their own numbers, so 'a' gives 97 and Escape 27. Code 0, SDL's unknown
    // key, falls through to the table and ends as -1.
    if (key > 0 && key < 128) return static_cast<int>(key);
    for (const KeyRow& row : kKeys) {
        if (row.key == key) return row.number;
    }
    return -1;
}

int WindowInput::ControllerButtonNumber(Uint8 button) {
    for (const ButtonRow& row : kButtons) {
        if (row.button == button) return row.number;
    }
    return -1;
}

// Looking up an unknown controller also claims a slot for it, so call this only when the
// controller should start to play.
int WindowInput::PlayerOf(SDL_JoystickID controller) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].used && pads_[i].id == controller) return static_cast<int>(i) + 1;
    }
    // Free slots are tried only after the whole array was searched for the id. If players 1 and 2
    // are playing and 1 leaves, controller 2 is still found in its own slot; claiming in the first
    // loop would give it slot 1 as well.
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].used) continue;
        pads_[i] = Pad{};
        pads_[i].id = controller;
        pads_[i].used = true;
        return static_cast<int>(i) + 1;
    }
    return 0;
}

void WindowInput::SetPadAxis(int player, int axis, float value) {
    // Players count from 1, so callers must turn away PlayerOf's 0 first: 0 - 1 would wrap to a
    // huge index.
    Input::SetAxis(axisNames_[static_cast<size_t>(player - 1)][static_cast<size_t>(axis)], value);
}

void WindowInput::FeedControllerButton(SDL_JoystickID id, Uint8 button, bool down) {
    const int player = PlayerOf(id);
    if (player == 0) return;
    Pad& pad = pads_[static_cast<size_t>(player - 1)];
    // Keeps the shift within the 32 bits of heldButtons. ForgetController walks the same 32 bits
    // to release what is still down.
    if (button < 32) {
        const unsigned bit = 1u << button;
        pad.heldButtons = down ? (pad.heldButtons | bit) : (pad.heldButtons & ~bit);
    }
    const int number = ControllerButtonNumber(button);
    if (number >= 0) {
        const int key = KeyCode::JoystickButton(player, number);
        if (down) {
            Input::PressKey(key);
        } else {
            Input::ReleaseKey(key);
        }
    }
    // The d-pad also reads as its own pair of axes, up and right positive.
    int side = -1;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            side = 0;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            side = 1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            side = 2;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            side = 3;
            break;
        default:
            // Other buttons leave here, so side is 0 to 3 by the time it indexes dpad.
            return;
    }
    pad.dpad[side] = down;
    // Computed from all the held sides, not just the one that changed: left and right together
    // give 0, and letting go of left then gives 1 without a new press of right.
    const float x = (pad.dpad[3] ? 1.0f : 0.0f) - (pad.dpad[2] ? 1.0f : 0.0f);
    const float y = (pad.dpad[0] ? 1.0f : 0.0f) - (pad.dpad[1] ? 1.0f : 0.0f);
    // Sides 0 and 1 are up and down, so only the axis the changed side belongs to is sent.
    SetPadAxis(player, side < 2 ? kAxisDY : kAxisDX, side < 2 ? y : x);
}

void WindowInput::FeedControllerAxis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
    // Any axis event claims a player, even one whose value the dead zone then turns to 0.
    const int player = PlayerOf(id);
    if (player == 0) return;
    // The game reads its sticks with y up, as its world is; the window's y points down.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            SetPadAxis(player, kAxisLX, StickValue(value));
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // A stick pushed fully up arrives as -32768, becomes -1 and is sent as 1.
            SetPadAxis(player, kAxisLY, -StickValue(value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            SetPadAxis(player, kAxisRX, StickValue(value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            SetPadAxis(player, kAxisRY, -StickValue(value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // SDL reports triggers from 0 to 32767, so they read 0 to 1, with the same dead zone
            // as the sticks.
            SetPadAxis(player, kAxisLT, StickValue(value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            SetPadAxis(player, kAxisRT, StickValue(value));
            break;
        default:
            break;
    }
}

// Searches the slots itself, as PlayerOf would claim one for a controller that was never heard
// from.
void WindowInput::ForgetController(SDL_JoystickID id) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        Pad& pad = pads_[i];
        if (!pad.used || pad.id != id) continue;
        // A controller pulled out mid-push must not leave its buttons held or its sticks pushed.
        const int player = static_cast<int>(i) + 1;
        for (Uint8 b = 0; b < 32; ++b) {
            if ((pad.heldButtons & (1u << b)) == 0) continue;
            const int number = ControllerButtonNumber(b);
            if (number >= 0) Input::ReleaseKey(KeyCode::JoystickButton(player, number));
        }
        for (int axis : kAxesUsed) SetPadAxis(player, axis, 0.0f);
        // Comes last: the releases above read heldButtons, and clearing the pad frees the player
        // number for the next controller.
        pad = Pad{};
    }
}

// Gives a finger its slot index plus 1, so numbers run from 1 to 10 and 0 stays with the mouse.
// The lowest free slot is taken: with fingers 1 and 2 down, lifting the first lets the next finger
// become 1 while the second stays 2.
int WindowInput::FingerNumber(SDL_FingerID finger, bool begin) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i] && fingers_[i] == finger) return static_cast<int>(i) + 1;
    }
    // A move or lift of an untracked finger must not claim a slot. An eleventh finger therefore
    // stays ignored until it is put down again, even if a slot frees up meanwhile.
    if (!begin) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i]) continue;
        fingerUsed_[i] = true;
        fingers_[i] = finger;
        return static_cast<int>(i) + 1;
    }
    return -1;
}

void WindowInput::ReleaseFinger(SDL_FingerID finger) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        // Only the flag is cleared and the old id stays behind, which is why lookups test
        // fingerUsed_ before comparing ids.
        if (fingerUsed_[i] && fingers_[i] == finger) fingerUsed_[i] = false;
    }
}

void WindowInput::Feed(const SDL_Event& event, const ScreenFit& fit) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The window's own key repeat is not a new press: the game repeats by itself.
            if (event.key.repeat != 0) return;
            const int key = KeyNumber(event.key.keysym.sym);
            if (key < 0) return;
            if (event.type == SDL_KEYDOWN) {
                Input::PressKey(key);
            } else {
                Input::ReleaseKey(key);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            // Touches arrive as touches; the window's mouse copies of them are dropped.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 screen =
                ToScreen(fit, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // While the primary button is down, motion drags its touch; the button's release then
            // sets the mouse position itself.
            if (mouseHeld_) {
                Input::MoveTouch(kMouseFinger, screen);
            } else {
                Input::SetMousePosition(screen);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            int key = -1;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    key = KeyCode::Mouse0;
                    break;
                case SDL_BUTTON_RIGHT:
                    key = KeyCode::Mouse1;
                    break;
                case SDL_BUTTON_MIDDLE:
                    key = KeyCode::Mouse2;
                    break;
                default:
                    return;
            }
            const Vector2 screen =
                ToScreen(fit, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (key == KeyCode::Mouse0) {
                // The primary button is also a finger, so one set of touch bindings serves both.
                if (down && !mouseHeld_) {
                    Input::BeginTouch(kMouseFinger, screen);
                } else if (!down && mouseHeld_) {
                    // Moves the touch to the release point before ending it, since the pointer may
                    // have travelled since the last motion event.
                    Input::MoveTouch(kMouseFinger, screen);
                    Input::EndTouch(kMouseFinger);
                }
                mouseHeld_ = down;
            }
            // Set before the key changes, so the press or release comes with the position it
            // happened at.
            Input::SetMousePosition(screen);
            if (down) {
                Input::PressKey(key);
            } else {
                Input::ReleaseKey(key);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            const Vector2 screen =
                ToScreen(fit, event.tfinger.x * fit.windowSize.x, event.tfinger.y * fit.windowSize.y);
            // Only a finger-down may claim a number; the other two events must find one already
            // given.
            const int finger = FingerNumber(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) return;
            if (event.type == SDL_FINGERDOWN) {
                Input::BeginTouch(finger, screen);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::MoveTouch(finger, screen);
            } else {
                Input::MoveTouch(finger, screen);
                Input::EndTouch(finger);
                // Frees the slot after the touch has ended, so the number is not handed out while
                // its touch is still open. It goes by SDL's finger id, not by the touch number.
                ReleaseFinger(event.tfinger.fingerId);
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            FeedControllerButton(event.cbutton.which, event.cbutton.button,
                                 event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            FeedControllerAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
            return;
        // For a removal, SDL gives the instance id in which, the same id that button and axis
        // events carry, so it matches the one stored in the pad.
        case SDL_CONTROLLERDEVICEREMOVED:
            ForgetController(event.cdevice.which);
            return;
        default:
            return;
    }
}
