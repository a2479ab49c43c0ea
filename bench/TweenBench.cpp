#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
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

// Tweens against the floor they cannot go under, paired in one run: every iteration times one
// pass of a bare loop that evaluates the same ease and calls the same kind of std::function
// setter for each value, then one frame of as many running float tweens, so both sides see the
// same load on the machine. ratio_to_floor is the tweens' total over the loop's.
void BM_TweensAgainstEaseLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    TweenManager::Reset();
    std::vector<float> tweened(static_cast<size_t>(count), 0.0f);
    std::vector<float> looped(static_cast<size_t>(count), 0.0f);
    std::vector<std::function<void(float)>> setters;
    setters.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &tweened[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f).SetLoops(-1);
        float* w = &looped[static_cast<size_t>(i)];
        setters.emplace_back([w](float x) { *w = x; });
    }
    for (int i = 0; i < 120; ++i) TweenManager::Update(kFrame, kFrame);  // settle: pools warm
    double floorSeconds = 0;
    double tweenSeconds = 0;
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? kFrame : t + kFrame;
        const auto floorStart = Clock::now();
        for (const std::function<void(float)>& set : setters) set(10.0f * Eases::Evaluate(Ease::OutQuad, t));
        const auto tweenStart = Clock::now();
        TweenManager::Update(kFrame, kFrame);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(looped.data());
        benchmark::DoNotOptimize(tweened.data());
        floorSeconds += std::chrono::duration<double>(tweenStart - floorStart).count();
        tweenSeconds += std::chrono::duration<double>(end - tweenStart).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["floor_ns_per_value"] = floorSeconds * 1e9 / (frames * count);
    state.counters["tween_ns_per_value"] = tweenSeconds * 1e9 / (frames * count);
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? tweenSeconds / floorSeconds : 0.0;
    TweenManager::Reset();
}
BENCHMARK(BM_TweensAgainstEaseLoop)->Arg(1000)->Arg(10000);

}  // namespace
