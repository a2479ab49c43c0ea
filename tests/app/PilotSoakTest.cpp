#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BootScene.h"
#include "Pilot.h"
#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Caller.h"
#include "framework/Pool.h"
#include "framework/PuppetAction.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"

// Whole sessions of seeded runs across the four heroes, checking after every run what must
// never leak from one run into the next. The test command runs many more runs under the
// sanitizers (GUMMYSLAM_SOAK_RUNS) and one long session in the plain build
// (GUMMYSLAM_SOAK_SESSION_RUNS); every run is bounded by the pilot's frame cap and the whole
// soak by GUMMYSLAM_SOAK_SECONDS, after which it starts no more runs.
namespace {
constexpr std::array<const char*, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};
// Why a run may end: the end-of-run reasons.
constexpr std::array<std::string_view, 9> kEndReasons = {
    "ground", "cake", "doorEnd", "lastBoss", "lastBossKilled", "stopwatch", "rift", "finished", "police"};

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::max(1, std::atoi(value));
}

// The objects in play: everything but what waits parked in the pools.
int ObjectsInPlay() {
    const GameObject* parked = PoolContainers::pooledGOs();
    int count = 0;
    for (const auto& object : World::Get().objects()) {
        const Transform* root = &object->transform();
        while (root->parent() != nullptr) root = root->parent();
        if (root->gameObject() != parked) ++count;
    }
    return count;
}

// A save text read into a new, unused save and written again.
std::string ReadBack(const std::string& text) {
    GameObject* copy = GameObject::Create("_save_");
    copy->AddComponent<Progress>();
    copy->AddComponent<Times>();
    copy->AddComponent<Settings>();
    copy->AddComponent<MissionSave>();
    copy->AddComponent<PlexStats>();
    copy->AddComponent<ConfigureStats>();
    JSONLevelSerializer::LoadLevel(text, *copy);
    std::string written = JSONLevelSerializer::SerializeLevel(*copy, SaveObject::identifier.Id);
    Object::Destroy(copy);
    return written;
}

// The run whose start sets the level later runs of its session come back to (runs count from
// 0): the first two runs make what only a run or a second run makes (pools filled, pages built,
// the marker of the best distance so far).
constexpr int kSettledRun = 2;

struct LiveCounts {
    int objects = 0;
    int tasks = 0;
    int listeners = 0;
    bool operator==(const LiveCounts&) const = default;
};

LiveCounts Count() {
    return {ObjectsInPlay(), PuppetActionPools::LiveCount(), Caller::ActiveSignals()};
}

// A game that moves on (a mission done, a page seen for the first time, a pool meeting a new
// peak) may keep a listener or an object more from then on, now and then: three in any session,
// in a third of the runs checked at most, and ever more rarely as the session goes on, since each
// new high must beat all the runs before it. What a run leaves behind raises the counts at nearly
// every run, or, for what a rare event leaves, once every few dozen runs, all the session long.
int NewHighsAllowed(int runsChecked) {
    return std::max(3, std::min(runsChecked / 3, 12 + runsChecked / 50));
}

// Raises `highest` to `now` where `now` is above it; true when it was anywhere.
bool RaiseHighest(LiveCounts& highest, const LiveCounts& now) {
    const bool above =
        now.objects > highest.objects || now.tasks > highest.tasks || now.listeners > highest.listeners;
    highest = {std::max(highest.objects, now.objects), std::max(highest.tasks, now.tasks),
               std::max(highest.listeners, now.listeners)};
    return above;
}

std::string Describe(const LiveCounts& c) {
    return "objects " + std::to_string(c.objects) + ", tasks " + std::to_string(c.tasks) + ", listeners " +
           std::to_string(c.listeners);
}

class PilotSoakTest : public ::testing::TestWithParam<PilotStyle> {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }

    // Plays `runs` runs of one hero and checks each; false once the time is up, which also
    // ends the session after the run then under way.
    bool Soak(const char* hero, int runs, uint32_t seed, std::chrono::steady_clock::time_point deadline) {
        RegisterGameContent();
        LogCapture log;
        LiveCounts baseline;
        LiveCounts highest;
        LiveCounts last;
        int newHighs = 0;
        int checked = 0;
        size_t lines = 0;
        PilotOptions options;
        options.hero = hero;
        options.runs = runs;
        options.seed = seed;
        options.style = GetParam();
        options.frameCapPerRun = 60 * 60 * 5;
        PilotHooks hooks;
        hooks.runBegins = [&](int run) {
            EXPECT_EQ(Time::timeScale, 1.0f) << hero << " run " << run;
            if (run == kSettledRun) highest = baseline = last = Count();
            if (run <= kSettledRun) return;
            ++checked;
            last = Count();
            if (RaiseHighest(highest, last)) {
                ++newHighs;
                EXPECT_LE(newHighs, NewHighsAllowed(runs - 1 - kSettledRun))
                    << hero << " run " << run << ": " << Describe(highest) << " after " << Describe(baseline)
                    << " at run " << kSettledRun;
            }
        };
        hooks.runEnded = [&](const PilotRun& run) {
            EXPECT_NE(std::find(kEndReasons.begin(), kEndReasons.end(), run.endReason), kEndReasons.end())
                << hero << ": " << Pilot::Line(0, run);
            EXPECT_GE(run.cash, 0);
            if (const Progress* progress = SaveObject::Get<Progress>()) {
                EXPECT_GE(progress->golds, 0);
            }
            for (; lines < log.Lines().size(); ++lines) {
                const std::string& text = log.Lines()[lines].text;
                EXPECT_EQ(text.find("Cannot find asset"), std::string::npos) << hero << ": " << text;
                EXPECT_EQ(text.find("Exception in"), std::string::npos) << hero << ": " << text;
            }
            // The save as written now reads back, into a save of its own, to the same text.
            const std::string saved = SaveObject::GetSaveString();
            EXPECT_EQ(ReadBack(saved), saved) << hero << ": the save does not read back the same";
        };
        hooks.lastRun = [&] { return std::chrono::steady_clock::now() >= deadline; };
        EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0) << hero;
        Engine::Reset();
        if (checked > 0)
            std::printf(
                "soak: %s, %d runs checked from run %d: %s at run %d, highest %s, last %s; %d new highs "
                "of %d allowed\n",
                hero, checked, kSettledRun, Describe(baseline).c_str(), kSettledRun,
                Describe(highest).c_str(), Describe(last).c_str(), newHighs,
                NewHighsAllowed(runs - 1 - kSettledRun));
        return std::chrono::steady_clock::now() < deadline;
    }
};

TEST_P(PilotSoakTest, EveryRunEndsCleanAndLeavesNothingBehind) {
    const int runs = EnvNumber("GUMMYSLAM_SOAK_RUNS", 8);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(EnvNumber("GUMMYSLAM_SOAK_SECONDS", 200));
    // Sessions of GUMMYSLAM_SOAK_SESSION_RUNS runs, else an eighth of the runs (four at least, so
    // something is compared), the heroes in turn (or GUMMYSLAM_SOAK_HERO's), every session on a new game of
    // its own with a seed of its own (a new game's first runs are the ones its tutorial shapes, its later
    // runs the ones a game that moved on plays).
    const int kRunsPerSession = std::max(kSettledRun + 2, EnvNumber("GUMMYSLAM_SOAK_SESSION_RUNS", runs / 8));
    uint32_t seed = GetParam() == PilotStyle::Random ? 1000 : 1;
    for (int played = 0, session = 0; played < runs; played += kRunsPerSession, ++session) {
        const char* chosen = std::getenv("GUMMYSLAM_SOAK_HERO");
        const char* hero = chosen != nullptr && Pilot::IsHero(chosen)
                               ? chosen
                               : kHeroes[static_cast<size_t>(session) % kHeroes.size()];
        if (!Soak(hero, kRunsPerSession, seed++, deadline) || HasFailure()) break;
    }
}

std::string StyleName(const ::testing::TestParamInfo<PilotStyle>& style) {
    return style.param == PilotStyle::Seeded ? "Seeded" : "RandomInput";
}

INSTANTIATE_TEST_SUITE_P(Styles, PilotSoakTest, ::testing::Values(PilotStyle::Seeded, PilotStyle::Random),
                         StyleName);
}  // namespace
