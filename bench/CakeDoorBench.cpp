/*
 * Builds a throwaway game world around one cake on one door, then times two jobs on it. The
 * world's constructor sets up global state in order: a temp directory for preferences, the save
 * object, a hero in door mode, then the cake. Carving shows up in the section masks that the
 * progress object keeps under its first door, so the dot count, the refill and the saved text all
 * work from the same data. Each benchmark holds one world for its whole run.
 */
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "entities/CakeGrid.h"
#include "entities/CakePartManager.h"
#include "entities/DoorGraphics.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

// A door's cake carved along a path, as blasts and the hero's passage do: dots removed per
// second and allocations per carve once the shared line pool and the sections' lists are warm
// (the target is none); and the save and load of a carved door in the progress text.

namespace {

namespace fs = std::filesystem;

class CakeBenchWorld {
  public:
    CakeBenchWorld() {
        Log::SetQuiet(true);
        Engine::Reset();
        std::string pattern = (fs::temp_directory_path() / "cake-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // buffer, and dir_ is set only when it succeeds.
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        Preferences::SetDirectory(dir_.string());
        RegisterSaveTemplate();
        SaveObject::Initialize("_save_");
        SaveObject::Load("player");
        CakePartManager::fullChart = static_cast<uint64_t>(CakeGrid::kWholeSection);

        GameObject* heroObject = GameObject::Create("hero");
        hero = heroObject->AddComponent<MainChar>();
        hero->inDoorMode = true;

        GameObject* door = GameObject::Create("door");
        door->AddComponent<Puppet>()->activeState = GameState::Generic;
        GameObject* cakeObject = GameObject::Create("cake");
        cakeObject->transform().SetParent(&door->transform(), false);
        cakeObject->AddComponent<DoorGraphics>();
        cake = cakeObject->AddComponent<CakePartManager>();
        // No frame has stepped yet, so the new components are started by hand before the cake's
        // set-up calls.
        Lifecycle::RunPendingStarts();
        cake->beginInstantiate(1, 1, 0, 1);
        cake->DoorLoad();
        cake->beginInstantiate2();
        cake->touchChar = false;
    }
    ~CakeBenchWorld() {
        // The engine is emptied and the preferences let go of the directory before it is deleted;
        // the error_code overload keeps a failed delete from throwing out of the destructor.
        Engine::Reset();
        Preferences::SetDirectory({});
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // A copy's destructor would reset the engine and delete the directory under the other world.
    CakeBenchWorld(const CakeBenchWorld&) = delete;
    CakeBenchWorld& operator=(const CakeBenchWorld&) = delete;

    int DotsLeft() const {
        int dots = 0;
        // Adding a half before the cast rounds to the nearest dot: a Percent of 0.25 gives 14.5,
        // cut to 14, and a product that lands at 13.99 still counts as 14.
        for (const auto& row : GameHelper::prog()->doors[0])
            for (int64_t mask : row) dots += static_cast<int>(CakeGrid::Percent(mask) * 56 + 0.5f);
        return dots;
    }
    // Back to a whole cake; a frame goes by, and the sections no carving covers unload as in play.
    void Refill() {
        Engine::Step(1.0f / 60);
        Engine::Step(1.0f / 60);
        Engine::Step(1.0f / 60);
        for (auto& row : GameHelper::prog()->doors[0]) row.assign(row.size(), CakeGrid::kNeverCarved);
    }

    MainChar* hero = nullptr;
    CakePartManager* cake = nullptr;

  private:
    fs::path dir_;
};

void BM_CarvePathThroughAFullCake(benchmark::State& state) {
    CakeBenchWorld world;
    const float width = world.cake->cakeSize.x;
    const float y = world.cake->cakeSize.y * 0.5f;
    auto carveAcross = [&] {
        for (float x = 0; x < width; x += 40) world.cake->VerifyDistanceSections({x, y}, 80, 1);
    };
    carveAcross();  // warms the line pool and the sections' dot lists
    // The warming pass has already cut this path, so without a refill the first measured carve
    // would find its dots gone.
    world.Refill();
    int64_t removed = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const int before = world.DotsLeft();
        // Read right around the carve, so allocations made by the dot counts and the refill stay
        // out of the figure.
        const uint64_t start = AllocCounter::Count();
        carveAcross();
        allocations += AllocCounter::Count() - start;
        removed += before - world.DotsLeft();
        state.PauseTiming();
        world.Refill();
        state.ResumeTiming();
    }
    state.counters["dots_removed_per_s"] =
        benchmark::Counter(static_cast<double>(removed), benchmark::Counter::kIsRate);
    state.counters["allocs_per_path"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CarvePathThroughAFullCake)->Unit(benchmark::kMicrosecond);

void BM_CarvedDoorSaveAndLoad(benchmark::State& state) {
    CakeBenchWorld world;
    for (float x = 0; x < world.cake->cakeSize.x; x += 40)
        world.cake->VerifyDistanceSections({x, 700}, 80, 1);
    const Progress& progress = *GameHelper::prog();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SaveText::Write(progress);
        // A new object each time, so every load starts from default progress; building and
        // destroying it is part of the measured time.
        Progress back;
        SaveText::Read(text, back);
        benchmark::DoNotOptimize(back.doors.size());
        bytes = text.size();
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CarvedDoorSaveAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
