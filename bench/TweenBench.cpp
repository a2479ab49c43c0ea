#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocCounter.h"
#include "engine/Ease.h"
#include "engine/Tween.h"

namespace {
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<float>& Values() {
    static std::vector<float> values(kTweens, 0.0f);
    return values;
}

// The floor: the same ease evaluated and written 10,000 times in a plain loop.
void FloorPass(std::vector<float>& values, float t) {
    for (int i = 0; i < kTweens; ++i)
        values[static_cast<size_t>(i)] = 10.0f * Eases::Evaluate(Ease::OutQuad, t);
}

void BM_EaseFloor(benchmark::State& state) {
    std::vector<float>& values = Values();
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + kFrame;
        FloorPass(values, t);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EaseFloor);

// One frame of 10,000 running float tweens (endless, so none ends while we measure).
void BM_TweenFrame(benchmark::State& state) {
    TweenManager::Reset();
    std::vector<float>& values = Values();
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f).SetLoops(-1);
    }
    for (int i = 0; i < 120; ++i) TweenManager::Update(kFrame, kFrame);  // settle: pools warm

    // Time the floor the same way, so the ratio is read off one run.
    using Clock = std::chrono::steady_clock;
    constexpr int kFloorPasses = 200;
    const auto floorStart = Clock::now();
    for (int i = 0; i < kFloorPasses; ++i) FloorPass(values, static_cast<float>(i) / kFloorPasses);
    const double floorPerPass =
        std::chrono::duration<double>(Clock::now() - floorStart).count() / kFloorPasses;

    const uint64_t allocsBefore = AllocCounter::Count();
    const auto start = Clock::now();
    for (auto _ : state) {
        TweenManager::Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    const double perFrame =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocCounter::Count() - allocsBefore) / static_cast<double>(state.iterations());
    state.counters["ratio_to_floor"] = floorPerPass > 0.0 ? perFrame / floorPerPass : 0.0;
    state.SetItemsProcessed(state.iterations() * kTweens);
    TweenManager::Reset();
}
BENCHMARK(BM_TweenFrame);

}  // namespace
