#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BootScene.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "window/Window.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) {
    stopRequested = 1;
}

struct Options {
    GameWindow::Options window;         // frames below 0: until Ctrl-C or the window closes
    std::optional<PilotOptions> pilot;  // set: the scripted player plays, headless
    bool watch = false;                 // the scripted player plays in a window, paced
    bool help = false;
};

// One row per option. An option with an argument name takes the next word as its value; its
// parser returns an error text for a value it refuses, or nothing.
struct OptionRow {
    std::string_view name;
    std::string_view argument;
    std::string_view help;
    std::optional<std::string> (*apply)(Options& options, std::string_view value);
};

// A whole number in [least, most], or nothing.
template <typename T>
std::optional<T> WholeNumber(std::string_view value, T least, T most) {
    T number = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || stop != end || number < least || number > most) return std::nullopt;
    return number;
}

std::optional<std::string> ParseFrames(Options& options, std::string_view value) {
    const std::optional<long long> frames = WholeNumber<long long>(value, 0, LLONG_MAX);
    if (!frames)
        return "--frames takes a whole number of frames, 0 or more, not \"" + std::string(value) + "\"";
    options.window.frames = *frames;
    return std::nullopt;
}

PilotOptions& PilotOf(Options& options) {
    if (!options.pilot) options.pilot.emplace();
    return *options.pilot;
}

std::optional<std::string> ParsePilot(Options& options, std::string_view value) {
    const std::optional<int> runs = WholeNumber<int>(value, 1, 1000000);
    if (!runs) return "--pilot takes a number of runs from 1 to 1000000, not \"" + std::string(value) + "\"";
    PilotOf(options).runs = *runs;
    PilotOf(options).reportTimes = true;
    return std::nullopt;
}

std::optional<std::string> ParseSeed(Options& options, std::string_view value) {
    const std::optional<uint32_t> seed = WholeNumber<uint32_t>(value, 0, UINT32_MAX);
    if (!seed) return "--seed takes a whole number from 0 to 4294967295, not \"" + std::string(value) + "\"";
    PilotOf(options).seed = *seed;
    return std::nullopt;
}

std::optional<std::string> ParseHero(Options& options, std::string_view value) {
    if (!Pilot::IsHero(value))
        return "--hero takes one of " + Pilot::HeroNames() + ", not \"" + std::string(value) + "\"";
    PilotOf(options).hero = std::string(value);
    return std::nullopt;
}

constexpr OptionRow kOptions[] = {
    {"--frames", "N", "run N frames (paced in a window, as fast as possible headless), save and quit",
     ParseFrames},
    {"--headless", "", "never open a window, even when a display is present",
     [](Options& options, std::string_view) -> std::optional<std::string> {
         options.window.headless = true;
         return std::nullopt;
     }},
    {"--screenshot", "FILE", "write a PNG of the last frame to FILE before quitting",
     [](Options& options, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return std::string("--screenshot takes a file name, not an empty one");
         options.window.screenshot = std::string(value);
         return std::nullopt;
     }},
    {"--pilot", "RUNS", "let the scripted player play RUNS whole runs headless, on a new game of its own",
     ParsePilot},
    {"--seed", "S", "the scripted player's seed (default 1): one seed always plays the same runs", ParseSeed},
    {"--hero", "NAME", "the hero the scripted player plays", ParseHero},
    {"--random-input", "", "the scripted player taps, holds or waits at random instead of playing",
     [](Options& options, std::string_view) -> std::optional<std::string> {
         PilotOf(options).style = PilotStyle::Random;
         return std::nullopt;
     }},
    {"--watch", "", "with --pilot: play in a window at 60 frames a second (--frames stops it early)",
     [](Options& options, std::string_view) -> std::optional<std::string> {
         options.watch = true;
         return std::nullopt;
     }},
    {"--help", "", "print this text and quit",
     [](Options& options, std::string_view) -> std::optional<std::string> {
         options.help = true;
         return std::nullopt;
     }},
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: gummyslam [options]\n"
        "Runs the game, in a window when a display is present, until the window closes or Ctrl-C\n"
        "(or a terminating signal), then saves and quits.\n\n"
        "options:\n",
        out);
    for (const OptionRow& row : kOptions) {
        std::string left = std::string(row.name);
        if (!row.argument.empty()) left += " " + std::string(row.argument);
        std::fprintf(out, "  %-17s %.*s\n", left.c_str(), static_cast<int>(row.help.size()), row.help.data());
    }
}

// Parses the command line; on a mistake prints it and the usage and returns nothing.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : kOptions) {
            if (candidate.name == word) row = &candidate;
        }
        std::optional<std::string> error;
        if (row == nullptr) {
            error = "unknown option \"" + std::string(word) + "\"";
        } else if (!row->argument.empty() && i + 1 >= argc) {
            error = std::string(word) + " needs a value " + std::string(row->argument);
        } else {
            error = row->apply(options, row->argument.empty() ? std::string_view() : argv[++i]);
        }
        if (error) {
            std::fprintf(stderr, "gummyslam: %s\n", error->c_str());
            PrintUsage(stderr);
            return std::nullopt;
        }
    }
    return options;
}

// The scripted player plays in a window at the target frame rate, so a person can watch it.
// --frames stops it after that many frames (with the screenshot of the last one, when asked).
int Watch(const Options& options) {
    Window window;
    if (!Window::DisplayPresent() || !window.Open()) {
        std::fprintf(stderr, "gummyslam: --watch needs a display to open its window on\n");
        return 1;
    }
    GameWindow::Pace pace;
    bool stopped = false;
    bool screenshotWritten = true;
    PilotHooks hooks;
    hooks.afterFrame = [&](const Pilot& pilot) {
        // The person's mouse would fight the pilot's finger: only closing the window counts.
        window.PumpEvents(false);
        window.Draw();
        if (options.window.frames >= 0 && pilot.frames() >= options.window.frames) {
            if (!options.window.screenshot.empty())
                screenshotWritten = window.Screenshot(options.window.screenshot);
            stopped = true;
            Engine::Quit();
        }
        window.Present();
        pace.Wait();
    };
    const int status = Pilot::PlaySession(*options.pilot, stdout, std::move(hooks));
    if (!screenshotWritten) {
        std::fprintf(stderr, "gummyslam: no screenshot written to %s\n", options.window.screenshot.c_str());
        return 1;
    }
    return stopped ? 0 : status;
}
}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) return 2;
    if (options->help) {
        PrintUsage(stdout);
        return 0;
    }
    // Ctrl-C or a terminating signal ends the frame loop cleanly, so the session is saved.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    Engine::AddHook(FramePoint::FrameStart, [] {
        if (stopRequested != 0) Engine::Quit();
    });
    InstallDesktopPlatform();
    RegisterGameContent();
    if (options->watch && !options->pilot) {
        std::fprintf(stderr, "gummyslam: --watch shows the scripted player: give --pilot RUNS too\n");
        return 2;
    }
    // Without its UI root, its pages or its heroes the game would open on a blank screen with
    // nothing to press: say what is wrong instead, before the save is even opened.
    if (const std::vector<std::string> missing = MissingEssentialTemplates(); !missing.empty()) {
        for (const std::string& line : missing) std::fprintf(stderr, "gummyslam: %s\n", line.c_str());
        return 1;
    }
    if (options->watch) return Watch(*options);
    if (options->pilot) return Pilot::PlaySession(*options->pilot, stdout);
    SceneManager::LoadScene("Boot");
    const bool screenshotWritten = GameWindow::Run(options->window);
    // Closing the game keeps what the player did in this session, on disk before the process
    // ends (the writer thread makes it durable).
    if (SaveObject::instance() != nullptr) SaveObject::Save();
    Preferences::WaitForWrites();
    // Take the world down in order (objects, routines, services) rather than leaving it to
    // the process exit.
    Engine::Reset();
    // A screenshot asked for and missing fails the run, so a script that asked notices.
    if (!screenshotWritten) {
        std::fprintf(stderr, "gummyslam: no screenshot written to %s\n", options->window.screenshot.c_str());
        return 1;
    }
    return 0;
}
