#include "window/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "engine/App.h"
#include "engine/AssetFolder.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "window/SceneRenderer.h"

namespace {
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string SoundFolder() {
    return AssetFolder::Find("sounds");
}
}  // namespace

bool Window::DisplayPresent() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

Window::Window() = default;

Window::~Window() {
    // The mixer goes before SDL does; the game is silent (and records nothing) from here on.
    if (soundInstalled_) Audio::SetBackend(std::make_unique<NullAudioBackend>());
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    scene_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // The last one out lets go of SDL's own connections (the desktop's message bus) as well.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Window::Open(int width, int height) {
    // The game handles Ctrl-C itself (it saves on the way out).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Window: cannot start the display (") + SDL_GetError() + ")");
        return false;
    }
    videoStarted_ = true;
    // Finding no display it can reach, SDL carries on with an invisible one; the game would
    // then play to nobody, so that counts as no display, unless that driver was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!Named("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        Log::Warning("Window: no display could be reached");
        return false;
    }
    window_ = SDL_CreateWindow("gummyslam", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        Log::Warning(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        Log::Warning(std::string("Window: cannot draw in the window (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    UpdateFit();
    return true;
}

void Window::OpenSound() {
    auto mixer = std::make_unique<MixerAudioBackend>();
    // With no audio device the headless back end stays, and the game's sound goes on unheard.
    if (!mixer->Open(SoundFolder())) return;
    Audio::SetBackend(std::move(mixer));
    soundInstalled_ = true;
}

void Window::UpdateFit() {
    fit_.screenSize = Device::screenSize();
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        fit_.windowSize = {static_cast<float>(w), static_cast<float>(h)};
    }
}

void Window::PumpEvents(bool withInput) {
    // The game's full-screen switch, applied when it changes.
    if (window_ != nullptr && App::fullScreen() != fullScreen_) {
        fullScreen_ = App::fullScreen();
        SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    UpdateFit();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                Engine::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateFit();
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
                    controllers_.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                if (withInput) input_.Feed(event, fit_);
                SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
                if (gone != nullptr) {
                    std::erase(controllers_, gone);
                    SDL_GameControllerClose(gone);
                }
                break;
            }
            default:
                if (withInput) input_.Feed(event, fit_);
                break;
        }
    }
}

void Window::Draw() {
    if (renderer_ == nullptr) return;
    UpdateFit();
    list_.Build(fit_);
    scene_->Draw(list_, fit_);
}

void Window::Present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

bool Window::Screenshot(const std::string& path) {
    return renderer_ != nullptr && SaveScreenshot(renderer_, path);
}

namespace GameWindow {
Pace::Pace() : next_(std::chrono::steady_clock::now()) {}

void Pace::Wait() {
    using Clock = std::chrono::steady_clock;
    const float frameTime = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate));
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameTime));
    const auto now = Clock::now();
    // Fallen far behind (a breakpoint, a dragged window): start the pace again from now.
    if (now > next_ + std::chrono::milliseconds(100)) next_ = now;
    std::this_thread::sleep_until(next_);
}

namespace {
bool RunWindowed(Window& window, const Options& options) {
    using Clock = std::chrono::steady_clock;
    const bool bounded = options.frames >= 0;
    auto last = Clock::now();
    Pace pace;
    for (long long frame = 0; !Engine::quitRequested() && (!bounded || frame < options.frames); ++frame) {
        window.PumpEvents();
        if (Engine::quitRequested()) break;
        const float frameTime = 1.0f / static_cast<float>(std::max(1, Time::targetFrameRate));
        const auto now = Clock::now();
        // A bounded run steps exactly one target frame each time, so N frames always cover the
        // same stretch of game time; an open run follows the clock, as the headless loop does.
        const float dt = bounded || frame == 0 ? frameTime : std::chrono::duration<float>(now - last).count();
        last = now;
        Engine::Step(dt);
        window.Draw();
        window.Present();
        pace.Wait();
    }
    if (options.screenshot.empty()) return true;
    window.Draw();
    return window.Screenshot(options.screenshot);
}
}  // namespace

bool Run(const Options& options) {
    if (!options.headless && Window::DisplayPresent()) {
        Window window;
        if (window.Open()) {
            window.OpenSound();
            return RunWindowed(window, options);
        }
        Log::Info("Window: running headless");
    }
    Engine::Run(options.frames);
    return options.screenshot.empty() || SaveHeadlessScreenshot(options.screenshot);
}

bool SaveHeadlessScreenshot(const std::string& path) {
    const Vector2 size = Device::screenSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(size.x)),
                                       std::max(1, static_cast<int>(size.y)), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    bool saved = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            SceneRenderer scene(renderer);
            DrawList list;
            ScreenFit fit;
            fit.screenSize = size;
            fit.windowSize = size;
            list.Build(fit);
            scene.Draw(list, fit);
        }
        saved = SaveScreenshot(renderer, path);
        SDL_DestroyRenderer(renderer);
    } else {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}
}  // namespace GameWindow
