#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "AllocCounter.h"
#include "engine/Audio.h"
#include "engine/Engine.h"

namespace {
// The sounds of a busy flight, by name, under the recording back end tests and headless runs
// use: names past the small-string size included, as most of the game's are.
void BM_AudioPlayByName(benchmark::State& state) {
    Engine::Reset();
    Audio::SetBackend(nullptr);
    constexpr std::string_view kNames[] = {"QM3_SFX_Coins_Total_Pop_Up_Sound",
                                           "QM3_SFX_Worm_Gummy_Increment_01", "QM3_SFX_Bomb_Squash", "Pop"};
    size_t i = 0;
    auto play = [&] {
        Audio::Play(kNames[i % 4], 1.0f, 1.0f);
        ++i;
    };
    // Past the history's length, so every slot has held a long name once.
    for (size_t n = 0; n < 2 * RecordingAudioBackend::kHistoryLimit; ++n) play();
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) play();
    state.counters["allocs_per_play"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_AudioPlayByName);
}  // namespace
