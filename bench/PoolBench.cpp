/*
 * Times rounds of taking 10,000 objects from a pool and returning them, once for puppets and once
 * for plain pooled objects, and counts heap allocations. Each benchmark rebuilds the world and
 * templates, preloads its pool, plays one uncounted round and then reads the allocation counter on
 * both sides of the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "framework/Pooled.h"
#include "framework/Puppet.h"

namespace {
constexpr int kObjects = 10000;
constexpr const char* kPath = "bench/Gummy";

void FreshWorld() {
    Log::SetQuiet(true);
    Engine::Reset();
    Templates::Clear();
    Templates::Register(kPath, [] {
        GameObject* go = GameObject::Create("Gummy");
        // Inactive while it is put together, so the final activation comes after both components
        // are on and activeState is set.
        go->SetActive(false);
        go->AddComponent<SpriteRenderer>()->sprite = "gummy";
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        go->SetActive(true);
        return go;
    });
    Templates::Register("bench/Splat", [] {
        GameObject* go = GameObject::Create("Splat");
        go->AddComponent<SpriteRenderer>()->sprite = "splat";
        go->AddComponent<Pooled>();
        return go;
    });
}

// Takes 10,000 puppets from a warm pool and parks them again; one iteration is the whole round.
void BM_PuppetPoolTakeAndReturn(benchmark::State& state) {
    FreshWorld();
    Puppet::preload(kPath, kObjects);
    std::vector<Puppet*> live;
    // A round pushes exactly kObjects pointers and clear() keeps the capacity, so the vector adds
    // no allocations to the counted rounds.
    live.reserve(kObjects);
    auto round = [&] {
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = Puppet::instantiate(kPath, Vector3{static_cast<float>(i), 0, 0});
            live.push_back(go->GetComponent<Puppet>());
        }
        // Returns start only once all the takes are done, so the pool must have all 10,000 objects
        // out at once.
        for (Puppet* p : live) p->Pool();
        live.clear();
    };
    round();  // warm every list the round touches
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) round();
    // The returns' allocations count too: 60,000 over 3 iterations gives 60,000 / 30,000 = 2 per
    // take.
    state.counters["allocs_per_take"] = static_cast<double>(AllocCounter::Count() - before) /
                                        static_cast<double>(state.iterations() * kObjects);
    state.SetItemsProcessed(state.iterations() * kObjects);
    Engine::Reset();
}
BENCHMARK(BM_PuppetPoolTakeAndReturn)->Unit(benchmark::kMillisecond);

// The same round through the plain pool.
void BM_PlainPoolTakeAndReturn(benchmark::State& state) {
    FreshWorld();
    Pooled::preload("bench/Splat", kObjects);
    std::vector<Pooled*> live;
    live.reserve(kObjects);
    auto round = [&] {
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = Pooled::instantiate("bench/Splat", Vector3{static_cast<float>(i), 0, 0});
            live.push_back(go->GetComponent<Pooled>());
        }
        for (Pooled* p : live) p->Pool();
        live.clear();
    };
    round();
    // Read after the warming round, which keeps first-use allocations out of the figure.
    uint64_t before = AllocCounter::Count();
    for (auto _ : state) round();
    state.counters["allocs_per_take"] = static_cast<double>(AllocCounter::Count() - before) /
                                        static_cast<double>(state.iterations() * kObjects);
    // One item is a take together with its return.
    state.SetItemsProcessed(state.iterations() * kObjects);
    Engine::Reset();
}
BENCHMARK(BM_PlainPoolTakeAndReturn)->Unit(benchmark::kMillisecond);
}  // namespace
