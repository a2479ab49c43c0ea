#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "window/DrawList.h"
#include "window/MixerSound.h"
#include "window/ScreenFit.h"
#include "window/WindowInput.h"

class SceneRenderer;

// The desktop window: it shows the game's screen scaled into itself (any size, the game's
// aspect kept), turns its events into the engine's input and plays the game's sounds.
class Window {
  public:
    // Whether a display is there to open a window on. Only a named display counts: without
    // one the window system is not even asked, so a console or a test machine stays headless.
    static bool DisplayPresent();

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window at a size in pixels; false (logged) when it cannot be made.
    bool Open(int width = 1280, int height = 720);
    bool isOpen() const { return window_ != nullptr; }
    // Opens the sound device and the game's sound folder; the game plays on without either.
    void OpenSound();

    // Handles the pending window events: input into the engine, closing the window into a
    // quit request, a new size into the fit. Without input, the person's mouse and keys are
    // dropped (the scripted player has the finger) while closing and resizing still work.
    void PumpEvents(bool withInput = true);
    // Draws the scene as it stands; Present shows it. A screenshot reads what was drawn, so
    // take it between the two.
    void Draw();
    void Present();
    bool Screenshot(const std::string& path);

    const ScreenFit& fit() const { return fit_; }
    // What the last Draw drew, in drawing order.
    const DrawList& list() const { return list_; }
    SDL_Window* handle() const { return window_; }

  private:
    void UpdateFit();

    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;  // the full-screen mode last applied
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    DrawList list_;
    ScreenFit fit_;
    WindowInput input_;
    // The mixer became the audio service's back end while the window was open.
    bool soundInstalled_ = false;
    std::vector<SDL_GameController*> controllers_;
    bool videoStarted_ = false;
};

namespace GameWindow {
struct Options {
    long long frames = -1;   // at most this many frames (of the target frame time); -1 runs on
    bool headless = false;   // never open a window
    std::string screenshot;  // a PNG of the last frame is written here before exit, when set
};

// Keeps a loop at the target frame rate: Wait sleeps until the next frame is due.
class Pace {
  public:
    Pace();
    void Wait();

  private:
    std::chrono::steady_clock::time_point next_;
};

// Runs the frame loop until the game quits or the frames are done: in a window, paced at the
// target frame rate, when a display is present and headless is not asked; headless otherwise.
// False when a screenshot was asked for and could not be written (logged).
bool Run(const Options& options);

// Draws the scene as it stands into a picture of the game's screen size, without any window,
// and writes it as a PNG; false (logged) when it cannot.
bool SaveHeadlessScreenshot(const std::string& path);
}  // namespace GameWindow
