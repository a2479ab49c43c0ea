#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
constexpr int kTasks = 10000;
int sink = 0;

Puppet* FreshPuppet() {
    Log::SetQuiet(true);
    Engine::Reset();
    GameObject* go = GameObject::Create("bench");
    Puppet* p = go->AddComponent<Puppet>();
    p->activeState = GameState::Generic;
    p->CheckIfActive();
    return p;
}

using Clock = std::chrono::steady_clock;

// Seconds per pass of the floor: n plain calls through a vector of std::function, timed in the
// same run as the scheduler so the ratio is read off one measurement.
double FloorPerPass(size_t n, int passes) {
    std::vector<std::function<void()>> calls(n, [] { ++sink; });
    const auto start = Clock::now();
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = calls.size(); i-- > 0;) calls[i]();
        benchmark::DoNotOptimize(sink);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / passes;
}

// Times scheduler passes of the Update phase, with their allocations and their ratio to the floor.
void MeasurePasses(benchmark::State& state, PuppetMaster* master, double floorPerPass, int64_t tasks) {
    uint64_t before = AllocCounter::Count();
    const auto start = Clock::now();
    for (auto _ : state) {
        master->RunPhase(UpdatePhase::Update);
        benchmark::DoNotOptimize(sink);
    }
    const double perPass =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["allocs_per_pass"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    state.counters["ratio_to_floor"] = floorPerPass > 0.0 ? perPass / floorPerPass : 0.0;
    state.SetItemsProcessed(state.iterations() * tasks);
}

// The floor: the same work as plain calls through a vector of std::function.
void BM_PlainFunctionLoop(benchmark::State& state) {
    std::vector<std::function<void()>> calls(kTasks, [] { ++sink; });
    for (auto _ : state) {
        for (size_t i = calls.size(); i-- > 0;) calls[i]();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_PlainFunctionLoop);

// One scheduler pass over 10,000 live updates.
void BM_SchedulerPass(benchmark::State& state) {
    Puppet* p = FreshPuppet();
    // Distinct tags keep all 10,000 (an update under a used tag replaces the old one).
    std::vector<std::string> tags;
    for (int i = 0; i < kTasks; ++i) {
        std::string tag = std::to_string(i);
        tag.insert(tag.begin(), 't');
        tags.push_back(tag);
    }
    for (int i = 0; i < kTasks; ++i)
        p->SetUpdate([] { ++sink; }, tags[static_cast<size_t>(i)], UpdatePhase::Update, i % 7);
    PuppetMaster* master = PuppetMaster::instance.Get();
    master->RunPhase(UpdatePhase::Update);  // settle

    MeasurePasses(state, master, FloorPerPass(kTasks, 300), kTasks);
    Engine::Reset();
}
BENCHMARK(BM_SchedulerPass);

// One scheduler pass over N updates, each on a puppet of its own, with the bare loop of N
// std::function calls timed in the same run as the floor.
void BM_SchedulerPassSeparatePuppets(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetQuiet(true);
    Engine::Reset();
    for (int i = 0; i < n; ++i) {
        Puppet* p = GameObject::Create("bench")->AddComponent<Puppet>();
        p->activeState = GameState::Generic;
        p->CheckIfActive();
        p->SetUpdate([] { ++sink; }, "u", UpdatePhase::Update, i % 7);
    }
    PuppetMaster* master = PuppetMaster::instance.Get();
    master->RunPhase(UpdatePhase::Update);  // settle

    MeasurePasses(state, master, FloorPerPass(static_cast<size_t>(n), std::max(300, 3000000 / n)), n);
    Engine::Reset();
}
BENCHMARK(BM_SchedulerPassSeparatePuppets)->Arg(100)->Arg(1000)->Arg(10000);

// A frame in which 100 puppets each listen and cancel on the run's bus and register their
// tween group again: steady play allocates nothing.
void BM_FrameWithListenAndTweenChurn(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine::Reset();
    std::vector<Puppet*> puppets;
    for (int i = 0; i < 100; ++i) {
        Puppet* p = GameObject::Create("bench")->AddComponent<Puppet>();
        p->activeState = GameState::Generic;
        p->CheckIfActive();
        puppets.push_back(p);
    }
    float value = 0.0f;
    auto frame = [&] {
        for (Puppet* p : puppets) {
            p->Listen("tick", Bind<&Puppet::CheckIfActive>(p));
            p->CancelListen("tick", Bind<&Puppet::CheckIfActive>(p));
            p->Listen("tick", [] { ++sink; });
            p->CancelListen();
            p->Tween("move",
                     {::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)});
        }
        PuppetMaster::gameCaller().Call("tick");
        Engine::Step(1.0f / 60.0f);
    };
    for (int warm = 0; warm < 3; ++warm) frame();
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_FrameWithListenAndTweenChurn);

// Registering 10,000 waits of count 0 and retiring them in one pass.
void BM_RegisterAndRetireWaits(benchmark::State& state) {
    Puppet* p = FreshPuppet();
    PuppetMaster* master = PuppetMaster::instance.Get();
    // Warm the record pool and the lists.
    for (int i = 0; i < kTasks; ++i) p->WaitToDo([] { ++sink; }, 0, std::nullopt, UpdatePhase::Update);
    master->RunPhase(UpdatePhase::Update);
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        for (int i = 0; i < kTasks; ++i) p->WaitToDo([] { ++sink; }, 0, std::nullopt, UpdatePhase::Update);
        master->RunPhase(UpdatePhase::Update);
    }
    state.counters["allocs_per_round"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kTasks);
    Engine::Reset();
}
BENCHMARK(BM_RegisterAndRetireWaits);

// A bus call reaching 100 listeners.
void BM_BusCall100(benchmark::State& state) {
    Caller bus;
    for (int i = 0; i < 100; ++i) bus.Listen("e", [] { ++sink; });
    bus.Call("e");
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        bus.Call("e");
        benchmark::DoNotOptimize(sink);
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusCall100);
}  // namespace
