#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "effects/BaseParticle.h"
#include "effects/CashBag.h"
#include "effects/Currency.h"
#include "effects/Explosion.h"
#include "effects/NormalParticleExplosion.h"
#include "effects/PickupTypes.h"
#include "effects/ShadowCaster.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

namespace {
constexpr int kExplosions = 100;
constexpr int kBursts = 100;
constexpr int kParticlesPerBurst = 20;  // 2,000 scripted particles in all
constexpr const char* kBlast = "bench/Explosion";
constexpr const char* kBurst = "bench/Burst";

// What a blast catches: a gummy with fixed rewards that never dies.
class BenchGummy : public Explodable {
  public:
    float bounceBoostToGive() const override { return 12; }
    float horizontalBoostToGive() const override { return 3; }
    float cashToGive() const override { return 10; }
    float stompToGive() const override { return 0.5f; }
    bool hooked() const override { return false; }
    bool isDead() const override { return false; }
    bool isPolice() const override { return false; }
    bool invincible() const override { return false; }
    bool isExploder() const override { return false; }
    SpecialEnemyType specialEffect() const override { return SpecialEnemyType::cash; }
    void getExploded(bool, bool, bool) override {}
};

// A burst of kParticlesPerBurst parts in a grid, each given its particle by `addParticle`,
// that never ends on its own: the bench keeps them all alive.
template <class AddParticle>
GameObject* MakeBurst(const char* name, AddParticle addParticle) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    for (int i = 0; i < kParticlesPerBurst; ++i) {
        GameObject* part = GameObject::Create("part");
        part->transform().SetParent(&go->transform(), false);
        part->transform().SetLocalPosition(
            {static_cast<float>(i % 5) * 4 - 8, static_cast<float>(i / 5) * 4 - 8, 0});
        addParticle(part);
    }
    go->AddComponent<Puppet>()->activeState = GameState::Generic;
    auto* burst = go->AddComponent<NormalParticleExplosion>();
    burst->withSpeed = false;
    burst->normalExplosionTime = 1 << 20;
    go->SetActive(true);
    return go;
}

void FreshWorld() {
    Log::SetQuiet(true);
    Engine::Reset();
    Templates::Clear();
    Templates::Register(kBlast, [] {
        GameObject* go = GameObject::Create("Explosion");
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        go->AddComponent<Explosion>()->isStompExplosion = false;
        go->SetActive(true);
        return go;
    });
    Templates::Register(kBurst, [] {
        return MakeBurst("Burst", [](GameObject* part) { part->AddComponent<BaseParticle>(); });
    });
}

// One frame of a busy run: 100 blasts go off, each paying for the gummies it caught, while
// 2,000 scripted particles of 100 live bursts fly. Every object comes from a warm pool. The
// blasts go back to their pool before the frame steps: outside a play session a blast has no
// run to drift with and removes itself.
void BM_EffectsFrame(benchmark::State& state) {
    FreshWorld();
    Puppet::preload(kBlast, kExplosions);
    Puppet::preload(kBurst, kBursts);
    std::vector<NormalParticleExplosion*> bursts;
    bursts.reserve(kBursts);
    for (int i = 0; i < kBursts; ++i) {
        GameObject* go = Puppet::instantiate(kBurst, Vector3{static_cast<float>(i) * 30, 0, 0});
        bursts.push_back(go->GetComponent<NormalParticleExplosion>());
    }
    std::vector<BenchGummy> gummies(3 * kExplosions);
    std::vector<Explodable*> caught;
    caught.reserve(3);
    std::vector<Handle<Puppet>> live;
    live.reserve(kExplosions);
    int frame = 0;
    auto step = [&] {
        for (int i = 0; i < kExplosions; ++i) {
            GameObject* go = Puppet::instantiate(kBlast, Vector3{static_cast<float>(i) * 10, 0, 0});
            caught.clear();
            for (int g = 0; g < 3; ++g) caught.push_back(&gummies[static_cast<size_t>(3 * i + g)]);
            go->GetComponent<Explosion>()->init2(1, caught);
            live.push_back(go->GetComponent<Puppet>());
        }
        for (const Handle<Puppet>& p : live)
            if (Puppet* puppet = p.Get()) puppet->Pool();
        live.clear();
        // Refire the bursts every second and a half, as new hits would.
        if (frame++ % 90 == 0)
            for (NormalParticleExplosion* b : bursts) b->explode(b->transform().position());
        Engine::Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 200; ++i) step();  // warm every list and pool a frame touches
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

// ---- pickups in flight ----------------------------------------------------------------------

namespace {
// The hero's own paths, so the bags' instalments come out of the same coin pool.
constexpr const char* kCoin = "MainCharEffects/currency";
constexpr const char* kBag = "MainCharEffects/CashBag";
constexpr const char* kPopup = "MainCharEffects/popup";
constexpr int kCoinsPerFrame = 6;  // a busy payout every frame, as a run of explosions gives
constexpr int kBagEvery = 10;      // and a bag every sixth of a second

// A pickup's template: a generic puppet with `Parts` added in that order.
template <class... Parts>
void RegisterPickup(const char* path, const char* name) {
    Templates::Register(path, [name] {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        (static_cast<void>(go->AddComponent<Parts>()), ...);
        go->SetActive(true);
        return go;
    });
}

void PickupWorld() {
    Log::SetQuiet(true);
    Engine::Reset();
    // The game's sound goes to a mixer; the recording back end the engine starts with keeps a
    // history of every request, which is a test's tool, not the game's cost.
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    Templates::Clear();
    RegisterPickup<Timeline, Currency>(kCoin, "currency");
    RegisterPickup<Timeline, CashBag>(kBag, "CashBag");
    RegisterPickup<Popup>(kPopup, "popup");
    // The hero the coins home onto, standing still 800 units to the left of where they burst.
    GameObject* hero = GameObject::Create("hero");
    hero->SetActive(false);
    hero->AddComponent<Puppet>()->activeState = GameState::Generic;
    hero->AddComponent<ShadowCaster>();
    hero->AddComponent<MainChar>();
    hero->transform().SetPosition({-800, 0, 0});
    hero->SetActive(true);
}

// One frame of a rich run: fresh coins burst every frame and home onto the hero, and cash
// bags keep landing and paying in instalments, all from warm pools.
void BM_PickupsFrame(benchmark::State& state) {
    PickupWorld();
    Puppet::preload(kCoin, 600);
    Puppet::preload(kBag, 20);
    Puppet::preload(kPopup, 20);
    int frame = 0;
    auto step = [&] {
        for (int i = 0; i < kCoinsPerFrame; ++i) {
            GameObject* go = Puppet::instantiate(kCoin, Vector3{static_cast<float>(i) * 20, 0, 0});
            Currency* coin = go->GetComponent<Currency>();
            coin->pts = 1;
            coin->init2();
        }
        if (frame++ % kBagEvery == 0) {
            GameObject* go = Puppet::instantiate(kBag, Vector3{0, 300, 0});
            go->GetComponent<CashBag>()->money = 1000;
        }
        Engine::Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 600; ++i) step();  // warm every pool, list and tween record
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
    Audio::SetBackend(std::make_unique<RecordingAudioBackend>());
}
BENCHMARK(BM_PickupsFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

// ---- shrinking bursts -------------------------------------------------------------------------

namespace {
constexpr const char* kShrinkBurst = "bench/ShrinkBurst";
constexpr int kShrinkBursts = 50;

// Fifty bursts of twenty shrinking particles, each refired every half second, from a warm
// pool: the frames of a run full of hits.
void BM_ScaleDownBursts(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine::Reset();
    Templates::Clear();
    Templates::Register(kShrinkBurst, [] {
        return MakeBurst("ShrinkBurst", [](GameObject* part) {
            part->AddComponent<ScaleDownParticle>()->scaleDownAfterXFrames = 20;
        });
    });
    std::vector<NormalParticleExplosion*> bursts;
    for (int i = 0; i < kShrinkBursts; ++i) {
        GameObject* go = Puppet::instantiate(kShrinkBurst, Vector3{static_cast<float>(i) * 30, 0, 0});
        bursts.push_back(go->GetComponent<NormalParticleExplosion>());
    }
    int frame = 0;
    auto step = [&] {
        if (frame++ % 30 == 0)
            for (NormalParticleExplosion* b : bursts) b->explode(b->transform().position());
        Engine::Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 200; ++i) step();
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_ScaleDownBursts)->Unit(benchmark::kMicrosecond);
}  // namespace
