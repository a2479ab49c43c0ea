#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "BootScene.h"
#include "Census.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"

// One session of 2,000 runs on one game, as a player who never closes the game plays it: the
// objects in play, every object (the pools' parked ones too) and the memory the process holds,
// as each quarter of the session begins. A session that leaves something behind at each run
// shows it here as a count that keeps rising; a flat one settles after its first runs. What
// rose between the third run and the last is printed by name.
namespace {
// The process's resident memory in megabytes.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the heap holds in use, in megabytes: beside the resident figure, it tells memory the
// game keeps from memory the allocator has not handed back.
double HeapMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_LongSession(benchmark::State& state) {
    Log::SetQuiet(true);
    const int runs = static_cast<int>(state.range(0));
    // The third run (once the first flights have made what only a first flight makes), then
    // the start of each later quarter, then the last run.
    const std::array<int, 5> marks = {2, runs / 4, runs / 2, 3 * runs / 4, runs - 1};
    for (auto _ : state) {
        Engine::Reset();
        RegisterGameContent();
        PilotOptions options;
        options.runs = runs;
        options.seed = 7;
        PilotHooks hooks;
        Census settled;
        Census last;
        hooks.runBegins = [&](int run) {
            if (run == marks.front()) settled = Census::Take();
            if (run == marks.back()) last = Census::Take();
            for (size_t i = 0; i < marks.size(); ++i) {
                if (run != marks[i]) continue;
                const std::string at = "_run" + std::to_string(run + 1);
                state.counters["in_play" + at] = Pilot::ObjectsInPlay();
                state.counters["objects" + at] = static_cast<double>(World::Get().objects().size());
                state.counters["resident_mb" + at] = ResidentMegabytes();
                state.counters["heap_mb" + at] = HeapMegabytes();
            }
        };
        const int status = Pilot::PlaySession(options, nullptr, hooks);
        if (status != 0) state.SkipWithError("the session did not play all its runs");
        const std::string rises = last.RisesSince(settled, 30);
        std::fprintf(stderr, "from run %d to run %d: %s\n", marks.front() + 1, marks.back() + 1,
                     rises.empty() ? "nothing rose" : rises.c_str());
    }
    Engine::Reset();
}
BENCHMARK(BM_LongSession)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
