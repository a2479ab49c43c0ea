#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

// The save as the game writes and reads it: the full text of a new game, and of a save in
// which every member differs from its constructor value and every list, array and dictionary
// holds kListItems entries (nested ones too). Reported per save and per load, with the size of
// the text; the target is under 1 ms each.

namespace {

namespace fs = std::filesystem;

constexpr size_t kListItems = 8;

void Fill(const ValueType& type, void* value, int seed);

void FillStruct(const StructFields& fields, void* object, int seed) {
    for (const FieldInfo& field : fields.fields()) {
        std::shared_ptr<void> value = field.type->Make();
        Fill(*field.type, value.get(), seed++);
        field.Write(object, value.get());
    }
}

void Fill(const ValueType& type, void* value, int seed) {
    switch (type.kind()) {
        case ValueKind::Bool:
            type.Set(value, Scalar(seed % 2 == 0));
            break;
        case ValueKind::Int32:
            type.Set(value, Scalar(int64_t{1000 + seed}));
            break;
        case ValueKind::Int64:
            type.Set(value, Scalar(int64_t{9000000000000} + seed));
            break;
        case ValueKind::Float:
            type.Set(value, Scalar(1234.5 + seed));
            break;
        case ValueKind::Double:
            type.Set(value, Scalar(1712345678.25 + seed));
            break;
        case ValueKind::String:
            type.Set(value, Scalar("item_" + std::to_string(seed)));
            break;
        case ValueKind::Enum: {
            const auto& entries = type.enumeration()->entries();
            type.Set(value, Scalar(entries[static_cast<size_t>(seed) % entries.size()].value));
            break;
        }
        case ValueKind::List:
        case ValueKind::Array:
            type.Resize(value, kListItems);
            for (size_t i = 0; i < kListItems; ++i)
                Fill(*type.item(), type.MutableItem(value, i), seed + static_cast<int>(i) + 1);
            break;
        case ValueKind::Dictionary:
            for (size_t i = 0; i < kListItems; ++i) {
                std::shared_ptr<void> key = type.key()->Make();
                Fill(*type.key(), key.get(), seed + static_cast<int>(i));
                Fill(*type.item(), type.Insert(value, key.get()), seed + static_cast<int>(i) + 1);
            }
            break;
        case ValueKind::Shared: {
            std::shared_ptr<void> object = type.structure()->MakeDefault();
            FillStruct(*type.structure(), object.get(), seed);
            type.Point(value, object);
            break;
        }
    }
}

template <class T>
void FillComponent() {
    FillStruct(FieldsOf(static_cast<const T*>(nullptr)), SaveObject::Get<T>(), 1);
}

// A started game with its save loaded, in a data directory of its own.
class SaveBenchWorld {
  public:
    explicit SaveBenchWorld(bool filled) {
        Log::SetQuiet(true);
        Engine::Reset();
        std::string pattern = (fs::temp_directory_path() / "save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        Preferences::SetDirectory(dir_.string());
        RegisterSaveTemplate();
        SaveObject::Initialize("_save_");
        SaveObject::Load("player");
        if (filled) {
            FillComponent<Progress>();
            FillComponent<Times>();
            FillComponent<Settings>();
            FillComponent<MissionSave>();
            FillComponent<PlexStats>();
            FillComponent<ConfigureStats>();
        }
    }
    ~SaveBenchWorld() {
        Engine::Reset();
        Preferences::SetDirectory({});
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    SaveBenchWorld(const SaveBenchWorld&) = delete;
    SaveBenchWorld& operator=(const SaveBenchWorld&) = delete;

  private:
    fs::path dir_;
};

void Describe(benchmark::State& state, const std::string& text, uint64_t allocations) {
    state.SetLabel(state.range(0) != 0 ? "every list filled" : "new game");
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["allocs_per_op"] = static_cast<double>(allocations) /
                                      static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
}

// Building the save text from the components (the CPU part of every save).
void BM_SaveTextWrite(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    std::string text;
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        text = SaveObject::GetSaveString();
        benchmark::DoNotOptimize(text.data());
    }
    Describe(state, text, AllocCounter::Count() - before);
}
BENCHMARK(BM_SaveTextWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading the save text into the components (the CPU part of every load).
void BM_SaveTextRead(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    const std::string text = SaveObject::GetSaveString();
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        SaveObject::LoadFromString(text);
    }
    Describe(state, text, AllocCounter::Count() - before);
}
BENCHMARK(BM_SaveTextRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frame of a save: text, log, store, events and the hand-over to the writer thread. The
// CPU column is the frame's cost (the writer's time is its own thread's); between saves the
// writer finishes, outside the measure, as it does between two debriefs. Target: under 0.5 ms.
void BM_SaveFrame(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    SaveObject::Save();
    Preferences::WaitForWrites();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        SaveObject::Save();
        allocations += AllocCounter::Count() - before;
        state.PauseTiming();
        Preferences::WaitForWrites();
        state.ResumeTiming();
    }
    Describe(state, SaveObject::GetSaveString(), allocations);
}
BENCHMARK(BM_SaveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole save made durable: the frame's part and the writer's write, fsync, rename and
// directory fsync, waited for.
void BM_SaveAndFlush(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        SaveObject::Save();
        Preferences::WaitForWrites();
    }
    Describe(state, SaveObject::GetSaveString(), AllocCounter::Count() - before);
}
BENCHMARK(BM_SaveAndFlush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole load of the stored save: lookup, log and reading.
void BM_LoadStored(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    SaveObject::Save();
    const uint64_t before = AllocCounter::Count();
    for (auto _ : state) {
        SaveObject::Load("player");
    }
    Describe(state, SaveObject::GetSaveString(), AllocCounter::Count() - before);
}
BENCHMARK(BM_LoadStored)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
