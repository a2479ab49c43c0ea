#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BootScene.h"
#include "Pilot.h"
#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FileWrite.h"
#include "engine/FolderGamesServices.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/TemplateFiles.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

// The save as the game writes and reads it: the full text of a new game, and of a save in
// which every member differs from its constructor value and every list, array and dictionary
// holds kListItems entries (nested ones too). Reported per save and per load, with the size of
// the text; the target is under 1 ms each. The frames of a save and of a saved game's commit
// count the frame's own thread (its CPU, its allocations), not the writer thread's beside it,
// and run a fixed number of times, as each waits for the disk between two of them.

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

// Runs `frame` once an iteration and gives its allocations on this thread; the writer's part of
// each is waited for outside the measure, as it is done between two debriefs.
template <class Frame>
uint64_t FramesWithWrites(benchmark::State& state, const Frame& frame) {
    frame();  // the buffers a frame keeps are made once
    Preferences::WaitForWrites();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::ThreadCount();
        frame();
        allocations += AllocCounter::ThreadCount() - before;
        state.PauseTiming();
        Preferences::WaitForWrites();  // every file handed to the writer
        state.ResumeTiming();
    }
    return allocations;
}

// The frame of a save: text, log, store, events and the hand-over to the writer thread. The
// CPU column is the frame's cost (the writer's time is its own thread's). Target: under 0.5 ms.
void BM_SaveFrame(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    const uint64_t allocations = FramesWithWrites(state, [] { SaveObject::Save(); });
    Describe(state, SaveObject::GetSaveString(), allocations);
}
BENCHMARK(BM_SaveFrame)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The snapshot the frame of a save takes: every key of the store copied and handed to the
// writer thread. Part of BM_SaveFrame; on its own it shows the store's share.
void BM_SaveSnapshot(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    SaveObject::Save();
    const uint64_t allocations = FramesWithWrites(state, [] { Preferences::FlushLater(); });
    Describe(state, SaveObject::GetSaveString(), allocations);
}
BENCHMARK(BM_SaveSnapshot)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The frame of the desktop games platform's commit of the save, as the cloud upload makes it:
// the file's text put together and handed to the writer, the game kept in memory.
void BM_SavedGameCommitFrame(benchmark::State& state) {
    SaveBenchWorld world(state.range(0) != 0);
    const std::string text = SaveObject::GetSaveString();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    FolderGamesServices games(Preferences::Directory() + "/cloud");
    games.SignIn(nullptr);
    GamesServices::SavedGame game;
    games.OpenSavedGame(
        "player", [&](GamesServices::Status, const GamesServices::SavedGame& opened) { game = opened; });
    const uint64_t allocations =
        FramesWithWrites(state, [&] { games.CommitSavedGame(game, 2, bytes, nullptr); });
    Describe(state, text, allocations);
}
BENCHMARK(BM_SavedGameCommitFrame)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The writer's durability: texts of the save's sizes made durable one after another (write,
// fsync, rename, directory fsync), each waited for. Wall time: the disk's, not a CPU's.
void BM_DurableWrites(benchmark::State& state) {
    SaveBenchWorld world(false);
    static constexpr file_write::Client client{"Bench", LogLevel::Error, false};
    const std::string directory = Preferences::Directory();
    std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        text.assign(static_cast<size_t>(state.range(0)), 'x');
        file_write::Hand(client, directory, "durable.txt", text);
        file_write::Wait(client);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DurableWrites)->Arg(4 << 10)->Arg(64 << 10)->UseRealTime()->Unit(benchmark::kMillisecond);

// A burst of saves faster than the disk: each hands over its text and returns; the texts that
// a newer one overtook are never written, so the burst costs about two durable writes, not 50.
void BM_SupersededBurst(benchmark::State& state) {
    SaveBenchWorld world(true);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) Preferences::FlushLater();
        Preferences::WaitForWrites();
    }
    state.counters["saves_per_s"] =
        benchmark::Counter(50.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SupersededBurst)->UseRealTime()->Unit(benchmark::kMillisecond);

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

// The thread's CPU time: the frame's own, whatever else the machine (or the writer) runs.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The saves of a real session: the scripted player's ten runs of seed 3 (as `gummyslam --pilot
// 10 --seed 3` plays them), every frame timed on the thread's CPU clock with its allocations
// counted. The frames in which the game saved (its save's "SaveBefore" was raised: the debriefs,
// the shops, with the cloud upload's commit on "Save") against the others. A save frame that
// also read template files (the warm-up, once a program) is counted apart, not timed: the
// files are its cost. After each save frame, outside it, the save's own part (its text and its
// snapshot) is taken again at once and timed on its own.
void BM_SaveFramesInSession(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        Engine::Reset();
        RegisterGameContent();
        std::vector<double> saveCpu;
        std::vector<double> otherCpu;
        std::vector<double> saveAllocs;
        std::vector<double> textCpu;
        saveCpu.reserve(1000);
        textCpu.reserve(1000);
        saveAllocs.reserve(1000);
        otherCpu.reserve(200000);
        int saves = 0;
        int warmUpSaves = 0;
        auto filesMark = TemplateFiles::FilesRead();
        Listener listening;
        bool listens = false;
        double mark = ThreadCpuSeconds();
        uint64_t before = AllocCounter::ThreadCount();
        PilotHooks hooks;
        hooks.afterFrame = [&](const Pilot&) {
            const double spent = ThreadCpuSeconds() - mark;
            const uint64_t made = AllocCounter::ThreadCount() - before;
            const bool warmUp = TemplateFiles::FilesRead() != filesMark;
            filesMark = TemplateFiles::FilesRead();
            if (saves > 0 && warmUp) {
                ++warmUpSaves;
            } else if (saves > 0) {
                saveCpu.push_back(spent);
                saveAllocs.push_back(static_cast<double>(made));
                // The save's own part, again at once outside the frame: its text and its snapshot.
                const double started = ThreadCpuSeconds();
                benchmark::DoNotOptimize(SaveObject::GetSaveString().size());
                Preferences::FlushLater();
                textCpu.push_back(ThreadCpuSeconds() - started);
            } else {
                otherCpu.push_back(spent);
            }
            saves = 0;
            if (!listens && SaveObject::instance() != nullptr) {
                listening = SaveObject::caller().Listen("SaveBefore", [&saves] { ++saves; });
                listens = true;
            }
            mark = ThreadCpuSeconds();
            before = AllocCounter::ThreadCount();
        };
        PilotOptions options;
        options.runs = 10;
        options.seed = 3;
        Pilot::PlaySession(options, nullptr, hooks);
        double saveTotal = 0;
        double otherTotal = 0;
        for (double s : saveCpu) saveTotal += s;
        for (double s : otherCpu) otherTotal += s;
        state.counters["save_frames"] = static_cast<double>(saveCpu.size());
        state.counters["save_frames_warm_up"] = warmUpSaves;
        state.counters["save_frame_cpu_us_median"] = Median(saveCpu) * 1e6;
        state.counters["save_frame_cpu_us_max"] =
            saveCpu.empty() ? 0.0 : *std::max_element(saveCpu.begin(), saveCpu.end()) * 1e6;
        state.counters["save_frame_allocs_median"] = Median(saveAllocs);
        state.counters["save_text_cpu_us_median"] = Median(textCpu) * 1e6;
        state.counters["save_text_cpu_us_max"] =
            textCpu.empty() ? 0.0 : *std::max_element(textCpu.begin(), textCpu.end()) * 1e6;
        state.counters["other_frame_cpu_us_median"] = Median(otherCpu) * 1e6;
        state.counters["save_frames_cpu_share"] = saveTotal / (saveTotal + otherTotal);
    }
    Engine::Reset();
}
BENCHMARK(BM_SaveFramesInSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
