#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "entities/BasicEnemy.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "frontend/FrontEndAssets.h"
#include "hero/MainChar.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "run/RunScenes.h"

namespace {

constexpr float kTopSpeed = 1000;  // the run's speed cap, world units per tick
// The stretch of the second stage the run loops over: no door or pickup falls due in it.
constexpr float kLoopFrom = 80000;
constexpr float kLoopTo = 150000;

void RegisterGummy(const std::string& path, bool ground) {
    Templates::Register(path, [path, ground] {
        GameObject* go = GameObject::Create(path.substr(path.rfind('/') + 1));
        go->AddComponent<Puppet>();
        go->AddComponent<BasicEnemy>()->isGroundEnemy = ground;
        return go;
    });
}

// A booted game in the middle of a play session, every unlock caught, spawning under way.
GameHelper* BeginRun(const std::filesystem::path& dir) {
    Log::SetQuiet(true);
    Engine::Reset();
    Templates::Clear();
    Preferences::SetDirectory(dir.string());
    RegisterSaveTemplate();
    FrontEndAssets::Register();
    SaveObject::Initialize("_save_");
    SaveObject::Load("player");
    RunScenes::Register();
    Random::InitState(1234);
    Master::MandatoryInitialize();

    Templates::Register("quesoroMoxen", [] {
        GameObject* go = GameObject::Create("quesoroMoxen");
        go->AddComponent<Puppet>();
        go->AddComponent<MainChar>();
        return go;
    });
    RegisterGummy(NormalSpawner::basicPath, true);
    RegisterGummy(NormalSpawner::flyingPath, false);
    RegisterGummy(NormalSpawner::policePath, true);
    Templates::Register("enemies/AdGummy", [] {
        GameObject* go = GameObject::Create("AdGummy");
        go->AddComponent<Puppet>();
        go->AddComponent<EnemyPinata>();
        return go;
    });
    Level1 probe;
    for (const SpecialSpawner& s : *probe.specialSpawns) RegisterGummy(s.path, s.spawnHeight.y == 0);

    Progress& progress = *SaveObject::Get<Progress>();
    progress.firstLaunch = false;
    progress.listOfCaughtSpecials = {1, 2, 3, 4, 5, 66, 77, 6, 9, 7};
    progress.adGummy = progress.isLuckUnlocked = progress.isCopControlUnlocked = true;
    progress.isStrengthUnlocked = progress.isRatingFlowUnlocked = progress.reachedTimeAttack = true;
    progress.consumablesAvailable = progress.isLuckyGummyUnlocked = true;
    progress.characters = {"quesoroMoxen", "dovadivuv", "reviz"};
    progress.pogo = progress.barrel = progress.flappy = progress.drill = progress.hotPepper = 3;

    GameMaster::BeginSession();
    for (int i = 0; i < 20 && !GameMaster::ingame; ++i) Engine::Step(1.0f / 60.0f);
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return nullptr;
    GameMaster::caller().Call("BeginBeginGame");
    run->generalSpeed(kTopSpeed);
    run->distance = kLoopFrom;
    run->currentStep = 1;
    run->BeginSpawn(1, run->spawnDistance);
    return run;
}

// What the gummies do for themselves: move left with the field, and leave it at the far left.
void ScrollGummies(float speed) {
    Transform& live = Puppet::gameIstantiated()->transform();
    for (size_t i = live.children().size(); i-- > 0;) {
        Transform* child = live.children()[i];
        child->Translate({-speed, 0, 0}, Transform::Space::World);
        if (child->position().x < -1550) {
            if (Puppet* puppet = child->gameObject()->GetComponent<Puppet>()) puppet->Pool();
        }
    }
}

// Every parked object out of its pool once and back: an object preloaded and never yet used
// starts on its first trip out, which a warm pool has behind it. The filler's pools get spare
// room too, as the game's preload list gives them.
void WarmEveryPool() {
    // Room for the rare moment when more gummies of a kind are out at once than ever before.
    for (const char* path : {NormalSpawner::basicPath, NormalSpawner::flyingPath, NormalSpawner::policePath})
        Puppet::preload(path, 30, true);
    std::vector<std::string> kinds;
    for (const auto& entry : Puppet::cache.stacks) kinds.push_back(entry.first);
    for (const std::string& kind : kinds) Puppet::preload(kind, 4, true);
    std::vector<Puppet*> out;
    for (auto& [key, stack] : Puppet::cache.stacks) {
        while (!stack->empty()) {
            GameObject* go = Puppet::instantiate(key, stack.get());
            if (go == nullptr) continue;
            if (Puppet* puppet = go->GetComponent<Puppet>()) out.push_back(puppet);
        }
    }
    Lifecycle::RunPendingStarts();
    for (Puppet* puppet : out) puppet->Pool();
}

// One frame of level logic at top speed: the counters, the monitor and the spawners.
void LevelFrame(GameHelper& run) {
    run.distance += kTopSpeed;
    if (run.distance >= kLoopTo) run.distance = kLoopFrom;
    run.spawnDistance += 0.28f * kTopSpeed + 8;
    run.specialSpawnDistance += 33;
    run.monitor->update();
    run.spawnerBasic->update();
    ScrollGummies(kTopSpeed);
    // The engine's own share of a frame: the components woken this frame start.
    Lifecycle::RunPendingStarts();
}

void BM_LevelLogicAtTopSpeed(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gummyslam-level-bench";
    std::filesystem::create_directories(dir);
    GameHelper* run = BeginRun(dir);
    if (run == nullptr) {
        state.SkipWithError("the play session did not start");
        return;
    }
    // Warm the pools: a long stretch of play makes every kind of gummy the field holds at once.
    for (int i = 0; i < 300000; ++i) LevelFrame(*run);
    WarmEveryPool();
    // Counted around the level's own work only, so the harness's bookkeeping stays out.
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        LevelFrame(*run);
        allocations += AllocCounter::Count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["live_gummies"] =
        static_cast<double>(Puppet::gameIstantiated()->transform().children().size());
    GameMaster::EndSession();
    Engine::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelLogicAtTopSpeed)->Unit(benchmark::kMicrosecond);
}  // namespace
