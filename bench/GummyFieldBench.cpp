#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "entities/FakeCollider.h"
#include "entities/GummyKinds.h"
#include "framework/Puppet.h"

namespace {

constexpr float kLeftEdge = -1500;
constexpr float kFieldWidth = 4500;

struct Field {
    std::vector<BasicEnemy*> gummies;
    FakeCollider* hero = nullptr;
};

// One gummy in eight of each kind with a motion of its own; the rest plain.
BasicEnemy* AddGummy(GameObject* go, int i) {
    switch (i % 8) {
        case 0:
            return go->AddComponent<EnemyCandyWrapped>();
        case 1:
            return go->AddComponent<EnemyManboy>();
        case 2:
            return go->AddComponent<EnemyPogo>();
        case 3:
            return go->AddComponent<EnemyHotPepper>();
        case 4:
            return go->AddComponent<EnemyPumpkinHoliday>();
        case 5:
            return go->AddComponent<EnemyPinata>();
        default:
            return go->AddComponent<BasicEnemy>();
    }
}

// Hoppers hop on a level a little under where they start.
void SetHopLevel(BasicEnemy* e) {
    const float level = e->y() - 100;
    if (auto* pepper = dynamic_cast<EnemyHotPepper*>(e)) {
        pepper->groundLevel = level - 140;
        static_cast<EnemyPogo*>(pepper)->groundLevel = level;
    } else if (auto* pogo = dynamic_cast<EnemyPogo*>(e)) {
        pogo->groundLevel = level;
    } else if (auto* candy = dynamic_cast<EnemyCandyWrapped*>(e)) {
        candy->groundLevel = level;
    } else if (auto* manboy = dynamic_cast<EnemyManboy*>(e)) {
        manboy->groundLevel = level;
    } else if (auto* pumpkin = dynamic_cast<EnemyPumpkinHoliday*>(e)) {
        pumpkin->groundLevel = level;
    }
}

// A field of live gummies walking left across a screen and a half, the hero's circle among
// them, the kinds' hops and drifts in the mix. They never brake (their target screen speed is
// out of reach), so every frame does the full move and steering.
Field FreshField(int count) {
    Log::SetQuiet(true);
    Engine::Reset();
    Field field;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("gummy");
        go->layer = BasicSimpleEntity::kContactLayer;
        go->AddComponent<Puppet>();
        go->AddComponent<FakeCollider>()->radius = 60;
        BasicEnemy* e = AddGummy(go, i);
        go->transform().SetPosition(
            {static_cast<float>((i * 37) % 3000) - 1400, static_cast<float>((i * 53) % 1200) - 600, 0});
        SetHopLevel(e);
        e->vX = -10;
        e->minvX = -20;
        e->targetVXInScreen = -1000;
        field.gummies.push_back(e);
    }
    GameObject* hero = GameObject::Create("hero");
    field.hero = hero->AddComponent<FakeCollider>();
    field.hero->radius = 60;
    Lifecycle::RunPendingStarts();
    return field;
}

// One frame: every gummy's own update, then the hero's circle against it; a gummy walking off
// the left comes back on the right, as the spawners keep the field full.
int GummyFrame(Field& field) {
    int hits = 0;
    const Vector2 heroAt{0, 0};
    for (BasicEnemy* e : field.gummies) {
        e->update();
        if (e->x() < kLeftEdge) e->x(e->x() + kFieldWidth);
        if (FakeCollider* c = e->col(); c != nullptr && c->enabled() && field.hero->Overlaps(*c, heroAt))
            ++hits;
    }
    return hits;
}

void BM_GummyField(benchmark::State& state) {
    Field field = FreshField(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) GummyFrame(field);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        benchmark::DoNotOptimize(GummyFrame(field));
        allocations += AllocCounter::Count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_GummyField)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The floor to compare with: the same positions moved and circle-tested in a bare loop.
void BM_GummyFieldBareLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Vector3> at;
    for (int i = 0; i < count; ++i)
        at.push_back(
            {static_cast<float>((i * 37) % 3000) - 1400, static_cast<float>((i * 53) % 1200) - 600, 0});
    for (auto _ : state) {
        int hits = 0;
        for (Vector3& p : at) {
            p.x -= 10;
            if (p.x < kLeftEdge) p.x += kFieldWidth;
            if (p.x * p.x + p.y * p.y < 120.0f * 120.0f) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GummyFieldBareLoop)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// Whole engine frames over the field at the normal load (250 gummies) and 10, 30 and 100 times
// it: the ticks, the puppets' updates and the transforms as the game runs them, with the same
// wrap at the left edge (outside the measured time). ns_per_item (wall) and cpu_per_item (the
// thread's CPU time, which another program's use of the machine inflates far less) should
// stay flat as the field grows; a walk that is not linear, or one that misses the cache once
// the field outgrows it, shows here first.
void BM_GummyFieldFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Field field = FreshField(count);
    const auto wrap = [&field] {
        for (BasicEnemy* e : field.gummies) {
            if (e->x() < kLeftEdge) e->x(e->x() + kFieldWidth);
        }
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 10; ++i) {
        Engine::Step(kFrame);
        wrap();
    }
    uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        Engine::Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += AllocCounter::Count() - before;
        state.PauseTiming();
        wrap();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["ns_per_item"] = seconds * 1e9 / (frames * count);
    // Seconds of CPU per item (shown as ns): the rate of items per CPU second, inverted.
    state.counters["cpu_per_item"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_GummyFieldFrames)->Arg(250)->Arg(2500)->Arg(7500)->Arg(25000)->Unit(benchmark::kMicrosecond);

}  // namespace
