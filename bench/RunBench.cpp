#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <string>

#include "AllocCounter.h"
#include "BootScene.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "framework/Caller.h"
#include "framework/SaveObject.h"
#include "ui/UI.h"

// Whole runs played by the scripted player, as fast as the machine goes: frames a second, how
// many times faster than real time at 60 frames a second, heap allocations a frame in steady
// flight, and the share of each pass of the frame.
namespace {
using Clock = std::chrono::steady_clock;

// The frame's passes, between the engine's frame points.
constexpr std::array<const char*, 4> kPasses = {"fixed", "update", "late", "end_of_frame"};

void BM_WholeRuns(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        Engine::Reset();
        InstallDesktopPlatform();
        RegisterGameContent();
        // The timing hooks run in the measured frames: each captures no more than std::function
        // keeps inline (one pointer and the pass), so the clock itself allocates nothing.
        struct PassClock {
            std::array<double, kPasses.size()> seconds{};
            Clock::time_point mark;
        } passClock;
        const std::array<FramePoint, 5> points = {FramePoint::FrameStart, FramePoint::AfterFixed,
                                                  FramePoint::AfterUpdate, FramePoint::AfterLate,
                                                  FramePoint::EndOfFrame};
        // Engine::Reset keeps hooks, so these go before passClock does: a later benchmark's
        // frames would otherwise write into this dead frame.
        std::array<int, points.size()> hookIds{};
        for (size_t i = 0; i < points.size(); ++i) {
            hookIds[i] = Engine::AddHook(points[i], [clock = &passClock, i] {
                const Clock::time_point now = Clock::now();
                if (i > 0) clock->seconds[i - 1] += std::chrono::duration<double>(now - clock->mark).count();
                clock->mark = now;
            });
        }
        PilotOptions options;
        options.runs = static_cast<int>(state.range(0));
        options.seed = 7;
        long long flightFrames = 0;
        uint64_t flightAllocs = 0;
        // The same from the third run on, once the session's first flights have made what only
        // a first flight makes (the tutorial's pages, the lists' first peaks).
        constexpr int kSettledRun = 2;
        int run = 0;
        long long settledFrames = 0;
        uint64_t settledAllocs = 0;
        uint64_t before = 0;
        bool counting = false;
        long long frames = 0;
        PilotHooks hooks;
        hooks.runBegins = [&run](int begun) { run = begun; };
        // Allocations of the frames of steady flight (past the launch's first two seconds).
        hooks.afterFrame = [&](const Pilot& pilot) {
            if (counting && pilot.flying()) {
                const uint64_t made = AllocCounter::Count() - before;
                flightAllocs += made;
                ++flightFrames;
                if (run >= kSettledRun) {
                    settledAllocs += made;
                    ++settledFrames;
                }
            }
            counting = pilot.flying() && pilot.framesInFlight() > 120;
            before = AllocCounter::Count();
            frames = pilot.frames();
        };
        const auto start = Clock::now();
        Pilot::PlaySession(options, nullptr, hooks);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        for (int id : hookIds) Engine::RemoveHook(id);
        const double perSecond = static_cast<double>(frames) / elapsed;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frames_per_second"] = perSecond;
        state.counters["times_real_time"] = perSecond / 60.0;
        const auto perFrame = [](uint64_t allocs, long long count) {
            return count > 0 ? static_cast<double>(allocs) / static_cast<double>(count) : 0.0;
        };
        state.counters["allocs_per_flight_frame"] = perFrame(flightAllocs, flightFrames);
        state.counters["allocs_per_settled_flight_frame"] = perFrame(settledAllocs, settledFrames);
        double total = 0;
        for (double s : passClock.seconds) total += s;
        for (size_t i = 0; i < kPasses.size(); ++i)
            state.counters[std::string("share_") + kPasses[i]] =
                total > 0 ? passClock.seconds[i] / total : 0.0;
    }
    Engine::Reset();
}
BENCHMARK(BM_WholeRuns)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// The thread's CPU time: what the session itself spent, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The same session frame by frame, by phase, in CPU time and heap allocations: the frames that
// read template files (the warm-up, once a program), the frames that built a scene (a run's
// level and hero, the front end's), steady flight (past a launch's first two seconds, to the
// frame before the hero is down) of the first two runs and from the third run on, the menus and
// debriefs in frames that built a page (the UI registry changed), in frames that built no page
// but built objects (a reward card, a candy), woke some (a page's first showing) or saved, and
// in frames that did none of these (the last two kinds are also summed, as
// "menus_no_page_built"), and the rest (the ring, the pull, a launch's first seconds, the frame
// the hero is down and the debrief begins).
// Allocations are the frame's thread's alone, not the save writer's beside it. For each: frames,
// CPU microseconds a frame, the busiest frame in ms, and allocations a frame. The whole
// session's frames per CPU second come with and without the warm-up. Every frame reads the
// thread's CPU clock, a system call of a microsecond or two here, which the figures include.
void BM_WholeRunsByPhase(benchmark::State& state) {
    Log::SetQuiet(true);
    enum Phase {
        WarmUp,
        SceneBuilt,
        EarlyFlight,
        SettledFlight,
        MenusBuilding,
        MenusMaking,
        Other,
        MenusSteady,
        kPhases
    };
    constexpr std::array<const char*, kPhases> kNames = {
        "warm_up",        "scene_built",        "flight_runs1_2",
        "flight_run3_on", "menus_page_built",   "menus_objects_built_woken_or_saved",
        "other",          "menus_nothing_built"};
    struct Tally {
        long long frames = 0;
        double seconds = 0;
        double busiest = 0;
        uint64_t allocs = 0;
    };
    for (auto _ : state) {
        Engine::Reset();
        InstallDesktopPlatform();
        RegisterGameContent();
        uint64_t scenesBuilt = 0;
        SceneManager::AddLoadedListener([&scenesBuilt](const std::string&) { ++scenesBuilt; });
        uint64_t saves = 0;
        Connection counting = SaveObject::caller().Listen("Save", [&saves] { ++saves; });
        std::array<Tally, kPhases> tally{};
        PilotOptions options;
        options.runs = static_cast<int>(state.range(0));
        options.seed = 7;
        int run = 0;
        double mark = 0;
        uint64_t allocMark = 0;
        uint64_t filesMark = 0;
        uint64_t scenesMark = 0;
        uint64_t itemsMark = 0;
        uint64_t objectsMark = World::Get().objectsAdded();
        uint64_t wokenMark = World::Get().componentsWoken();
        uint64_t savesMark = 0;
        // What the pilot was doing as the frame began.
        bool wasFlying = false, wasSettled = false, wasInMenus = false;
        PilotHooks hooks;
        hooks.runBegins = [&run](int begun) { run = begun; };
        hooks.afterFrame = [&](const Pilot& pilot) {
            const double now = ThreadCpuSeconds();
            const uint64_t allocs = AllocCounter::ThreadCount();
            Phase phase = Other;
            if (TemplateFiles::FilesRead() != filesMark) {
                phase = WarmUp;
            } else if (scenesBuilt != scenesMark) {
                phase = SceneBuilt;
            } else if (wasFlying && wasSettled && pilot.flying()) {
                phase = run >= 2 ? SettledFlight : EarlyFlight;
            } else if (wasInMenus) {
                if (UI::itemsVersion() != itemsMark)
                    phase = MenusBuilding;
                else if (World::Get().objectsAdded() != objectsMark ||
                         World::Get().componentsWoken() != wokenMark || saves != savesMark)
                    phase = MenusMaking;
                else
                    phase = MenusSteady;
            }
            Tally& t = tally[phase];
            ++t.frames;
            t.seconds += now - mark;
            t.busiest = std::max(t.busiest, now - mark);
            t.allocs += allocs - allocMark;
            wasFlying = pilot.flying();
            wasSettled = pilot.framesInFlight() > 120;
            wasInMenus = pilot.inMenus();
            filesMark = TemplateFiles::FilesRead();
            scenesMark = scenesBuilt;
            itemsMark = UI::itemsVersion();
            objectsMark = World::Get().objectsAdded();
            wokenMark = World::Get().componentsWoken();
            savesMark = saves;
            allocMark = AllocCounter::ThreadCount();
            mark = ThreadCpuSeconds();
        };
        allocMark = AllocCounter::ThreadCount();
        mark = ThreadCpuSeconds();
        Pilot::PlaySession(options, nullptr, hooks);
        long long frames = 0;
        double seconds = 0;
        for (size_t i = 0; i < kPhases; ++i) {
            const Tally& t = tally[i];
            frames += t.frames;
            seconds += t.seconds;
            const double n = t.frames > 0 ? static_cast<double>(t.frames) : 1.0;
            const std::string name = kNames[i];
            state.counters[name + "_frames"] = static_cast<double>(t.frames);
            state.counters[name + "_cpu_us"] = t.seconds * 1e6 / n;
            state.counters[name + "_busiest_ms"] = t.busiest * 1e3;
            state.counters[name + "_allocs"] = static_cast<double>(t.allocs) / n;
        }
        // The menus' frames that built no page, both kinds together.
        const Tally& making = tally[MenusMaking];
        const Tally& steady = tally[MenusSteady];
        const long long noPage = making.frames + steady.frames;
        state.counters["menus_no_page_built_frames"] = static_cast<double>(noPage);
        state.counters["menus_no_page_built_allocs"] =
            static_cast<double>(making.allocs + steady.allocs) / static_cast<double>(noPage > 0 ? noPage : 1);
        state.counters["saves"] = static_cast<double>(saves);
        state.counters["cpu_frames_per_s"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
        const double played = seconds - tally[WarmUp].seconds;
        state.counters["cpu_frames_per_s_past_warm_up"] =
            played > 0 ? static_cast<double>(frames - tally[WarmUp].frames) / played : 0.0;
    }
    Engine::Reset();
}
BENCHMARK(BM_WholeRunsByPhase)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
