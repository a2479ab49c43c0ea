#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "AllocCounter.h"
#include "BootScene.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Log.h"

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
}  // namespace
