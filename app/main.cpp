#include <csignal>
#include <cstdlib>
#include <string>

#include "BootScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "window/Window.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) {
    stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv) {
    long long frames = -1;
    GameWindow::Options window;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoll(argv[++i]);
        } else if (arg == "--headless") {
            window.headless = true;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            window.screenshot = argv[++i];
        } else {
            Log::Error("Unknown argument " + arg + " (usage: gummyslam [--frames N])");
            return 2;
        }
    }
    // Ctrl-C or a terminating signal ends the frame loop cleanly, so the session is saved.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    Engine::AddHook(FramePoint::FrameStart, [] {
        if (stopRequested != 0) Engine::Quit();
    });
    RegisterGameContent();
    SceneManager::LoadScene("Boot");
    window.frames = frames;
    GameWindow::Run(window);
    // Closing the game keeps what the player did in this session.
    if (SaveObject::instance() != nullptr) SaveObject::Save();
    // Take the world down in order (objects, routines, services) rather than leaving it to
    // the process exit.
    Engine::Reset();
    return 0;
}
