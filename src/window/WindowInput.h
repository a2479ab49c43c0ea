#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "window/ScreenFit.h"

// Turns the window's events into the engine's input: the mouse and touches into touches (and
// the mouse's buttons into their keys), the keyboard into key numbers, Escape (and a phone's
// back button) into the back key, and game controllers into their players' buttons and named
// axes. Positions arrive in window points and reach the game in its screen space.
class WindowInput {
  public:
    // The touch the mouse's primary button makes; real fingers take the numbers above it.
    static constexpr int kMouseFinger = 0;
    static constexpr int kMaxPlayers = 4;
    static constexpr int kMaxFingers = 10;
    // Stick values nearer the centre than this read as 0: a resting stick never quite rests
    // at 0, and the controller navigation takes any push at all as a full one.
    static constexpr float kDeadZone = 0.2f;

    WindowInput();

    // Feeds one event; events of other kinds are ignored.
    void Feed(const SDL_Event& event, const ScreenFit& fit);

    // The platform's key number of a window key, or -1 for a key the game has no number for.
    static int KeyNumber(SDL_Keycode key);
    // The binding number of a controller button (as the input hub numbers them), or -1.
    static int ControllerButtonNumber(Uint8 button);

    // The player (1 to 4) a controller plays as, taken when it is first heard from; 0 when four
    // others already play.
    int PlayerOf(SDL_JoystickID controller);

  private:
    struct Pad {
        SDL_JoystickID id = -1;
        bool used = false;
        bool dpad[4] = {};         // up, down, left, right
        unsigned heldButtons = 0;  // bit per SDL button
    };

    void FeedControllerButton(SDL_JoystickID id, Uint8 button, bool down);
    void FeedControllerAxis(SDL_JoystickID id, Uint8 axis, Sint16 value);
    void ForgetController(SDL_JoystickID id);
    void SetPadAxis(int player, int axis, float value);
    int FingerNumber(SDL_FingerID finger, bool begin);
    void ReleaseFinger(SDL_FingerID finger);

    std::array<Pad, kMaxPlayers> pads_;
    // Axis names by player and binding number ("Joy1 Axis 0"), made once.
    std::array<std::array<std::string, 20>, kMaxPlayers> axisNames_;
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    bool mouseHeld_ = false;
};
