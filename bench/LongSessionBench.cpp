#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "BootScene.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Pool.h"

// One session of 2,000 runs on one game, as a player who never closes the game plays it: the
// objects in play, every object (the pools' parked ones too) and the memory the process holds,
// as each quarter of the session begins. A session that leaves something behind at each run
// shows it here as a count that keeps rising; a flat one settles after its first runs.
namespace {
// The objects in play: everything but what waits parked in the pools.
int ObjectsInPlay() {
    const GameObject* parked = PoolContainers::pooledGOs();
    int count = 0;
    for (const auto& object : World::Get().objects()) {
        const Transform* root = &object->transform();
        while (root->parent() != nullptr) root = root->parent();
        if (root->gameObject() != parked) ++count;
    }
    return count;
}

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
        hooks.runBegins = [&](int run) {
            for (size_t i = 0; i < marks.size(); ++i) {
                if (run != marks[i]) continue;
                const std::string at = "_run" + std::to_string(run + 1);
                state.counters["in_play" + at] = ObjectsInPlay();
                state.counters["objects" + at] = static_cast<double>(World::Get().objects().size());
                state.counters["resident_mb" + at] = ResidentMegabytes();
            }
        };
        const int status = Pilot::PlaySession(options, nullptr, hooks);
        if (status != 0) state.SkipWithError("the session did not play all its runs");
    }
    Engine::Reset();
}
BENCHMARK(BM_LongSession)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
