/*
 * Times two queries over the same generated field of circles: one collider checked against the
 * others, and a zone search that fills the caller's vector. Each benchmark builds its field in the
 * global engine, runs its query once unmeasured, then counts allocations across the whole loop and
 * resets the engine for the next size.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "entities/FakeCollider.h"

namespace {
// A field of gummy-sized circles spread over a screen and a half, the hero among them: a few
// overlap it, most are rejected by the quick tests.
FakeCollider* FreshField(int count) {
    Log::SetQuiet(true);
    Engine::Reset();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("gummy");
        go->layer = 10;
        // Fixed strides wrapped by the remainders scatter the circles the same way on every run: i
        // = 100 gives x = 700 - 1500 = -800 and y = 500 - 600 = -100.
        go->transform().SetPosition(
            {static_cast<float>((i * 37) % 3000) - 1500, static_cast<float>((i * 53) % 1200) - 600, 0});
        go->AddComponent<FakeCollider>()->radius = 40;
    }
    GameObject* hero = GameObject::Create("hero");
    FakeCollider* tester = hero->AddComponent<FakeCollider>();
    tester->radius = 60;
    return tester;
}

void BM_HeroCheckCollisions(benchmark::State& state) {
    FakeCollider* hero = FreshField(static_cast<int>(state.range(0)));
    // Run once before the counter is read, so one-time growth is not charged to the loop.
    hero->CheckCollisions();
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) hero->CheckCollisions();
    state.counters["allocs_per_query"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_HeroCheckCollisions)->Arg(50)->Arg(200)->Arg(1000);

void BM_GetAllInZone(benchmark::State& state) {
    FreshField(static_cast<int>(state.range(0)));
    std::vector<FakeCollider*> found;
    // Room for every circle plus the hero, 51 for a field of 50, so a full result need not regrow
    // the vector.
    found.reserve(static_cast<size_t>(state.range(0)) + 1);
    FakeCollider::GetAllInZone({0, 0, 0}, {800, 600, 0}, found);
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        FakeCollider::GetAllInZone({0, 0, 0}, {800, 600, 0}, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_GetAllInZone)->Arg(50)->Arg(200)->Arg(1000);
}  // namespace
