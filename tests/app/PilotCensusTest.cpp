#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BootScene.h"
#include "Pilot.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "entities/BasicEnemy.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

// Whole sessions of play, long ones and ones with every glitch and mode switched on: whatever
// the runs come to, they must find every template they ask for.
namespace {
constexpr std::array<const char*, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};

// Lines that mean play asked for a template or a page that is not there, or one that is broken,
// or a component missed a piece it looks up in its own object, or a prize card named a
// consumable the shop does not sell, or a button named a handler the front end does not have, or
// an unlocked hero's reveal found no page.
bool IsMiss(const std::string& text) {
    constexpr std::string_view kMisses[] = {
        "Cannot find asset",  "No template", "No UI pack template", "Template file",
        kMissingPieceWarning, " NOT FOUND ", "UI handler",          "No page "};
    for (std::string_view miss : kMisses) {
        if (text.find(miss) != std::string::npos) return true;
    }
    return false;
}

// Each miss once, with how often it was logged.
std::map<std::string, int> Misses(const std::vector<LogLine>& lines) {
    std::map<std::string, int> misses;
    for (const LogLine& line : lines)
        if (IsMiss(line.text)) ++misses[line.text];
    return misses;
}

std::string Describe(const std::map<std::string, int>& misses) {
    std::string text;
    for (const auto& [line, count] : misses) text += "\n  " + std::to_string(count) + " x " + line;
    return text;
}

class PilotCensusTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
        // Each session hears of every missed piece, not only the first session to meet it.
        ForgetMissingPieces();
        occasion_ = Master::occasion;
    }
    void TearDown() override {
        Master::occasion = occasion_;
        Engine::Reset();
    }

  private:
    std::string occasion_;
};

// The slow motion of a hit on an open opponent runs the level's clock at 0.05.
bool InSlowMotion() {
    return std::abs(GlobalClock::Current() - 0.05f) < 1e-4f;
}

TEST_P(PilotCensusTest, AFortyRunSessionFindsEveryTemplate) {
    LogCapture log;
    PilotOptions options;
    options.hero = GetParam();
    options.runs = 40;
    options.seed = 7;
    options.frameCapPerRun = 60 * 60 * 3;
    PilotHooks hooks;
    int slowFrames = 0;
    hooks.afterFrame = [&slowFrames](const Pilot&) { slowFrames += InSlowMotion() ? 1 : 0; };
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    const std::map<std::string, int> misses = Misses(log.Lines());
    EXPECT_TRUE(misses.empty()) << GetParam() << ":" << Describe(misses);
    EXPECT_GT(slowFrames, 0) << GetParam() << ": no launch ever hit the opponent open";
}

INSTANTIATE_TEST_SUITE_P(EachHero, PilotCensusTest, ::testing::ValuesIn(kHeroes));

// Every glitch on, the occasions in turn, time attack on every fourth run and the portal to the
// rift open on the others: the gummies, bursts and pages only these runs make are found too, the
// genie comes, a rift run ends in the rift and is banked, and a time attack ends on the stopwatch.
TEST_F(PilotCensusTest, ATwentyRunSessionWithEveryGlitchAndModeFindsEveryTemplate) {
    LogCapture log;
    PilotOptions options;
    options.runs = 20;
    options.seed = 5;
    options.frameCapPerRun = 60 * 60 * 3;
    constexpr std::array<const char*, 3> kOccasions = {"holiday", "easter", "halloween"};
    PilotHooks hooks;
    // The hero switch of its glitch is pressed while the hero waits at the rope, in every third
    // run: the next owned hero takes its place there and is the one launched.
    int switches = 0;
    long long framesToSwitch = -1;
    // What a run sets takes hold when the next run's session begins.
    hooks.runBegins = [&](int run) {
        if (run % 3 == 2) framesToSwitch = 10;
        Master::occasion = kOccasions[static_cast<size_t>(run) % kOccasions.size()];
        Progress* progress = SaveObject::Get<Progress>();
        if (progress == nullptr) return;
        progress->activeMods = {"timeCandyShardGummy",
                                "rainbowGummies",
                                "reverseScreen",
                                "jellygenie",
                                "zoomOut",
                                "hurlazaSwitch",
                                "hatGummiesMask",
                                "autoUpgradeAllBasics",
                                "autoCompleteStory",
                                "buffedOut+++",
                                "cameraStabilizer"};
        progress->unlockedMods = progress->activeMods;
        progress->timeAttackOpen = run % 4 == 1;
        progress->portalOpen = !progress->timeAttackOpen;
        progress->reachedBag = true;
    };
    std::map<std::string, int> endings;
    hooks.runEnded = [&endings](const PilotRun& run) { ++endings[run.endReason]; };
    // Whether each rift run reached the debrief that banks it, by its number.
    std::map<size_t, bool> riftBanked;
    bool geniePlaced = false;
    long long frame = 0;
    // The pilot's flights end long before the rift's one door or the time attack's thirty
    // seconds: a while into each such flight the rift is brought to its end, as its door would,
    // and the clock, once it runs (a run's start sets it afresh), to its last moment, so the
    // endings themselves are played.
    // One nudge a flight: it is taken back while no flight is under way.
    bool nudged = false;
    hooks.afterFrame = [&](const Pilot& pilot) {
        if (pilot.framesInFlight() == 0) nudged = false;
        if (framesToSwitch >= 0 && framesToSwitch-- == 0 && FPI::inst.Get() != nullptr &&
            MainChar::instance.Get() != nullptr && MainChar::instance->isLaunching) {
            const GameObject* before = MainChar::instance->gameObject();
            FPI::inst->ChangePeopleMaybe(nullptr);
            const MainChar* after = MainChar::instance.Get();
            switches += after != nullptr && after->gameObject() != before ? 1 : 0;
        }
        const std::vector<PilotRun>& runs = pilot.runs();
        if (!runs.empty() && runs.back().endReason == "rift")
            riftBanked[runs.size() - 1] = riftBanked[runs.size() - 1] || Debrief::debriefStep > 0;
        MainChar* hero = MainChar::instance.Get();
        const GameHelper* run = GameHelper::instance.Get();
        const Progress* progress = SaveObject::Get<Progress>();
        // The first run's stomp lesson slows the clock a while into the flight; the rift's end
        // waits until it is over.
        if (!nudged && pilot.framesInFlight() > (run != nullptr && run->riftLevel > 0 ? 240 : 30) &&
            GlobalClock::Current() == 1 && hero != nullptr && run != nullptr && progress != nullptr &&
            !hero->isDead) {
            if (run->riftLevel > 0) {
                nudged = true;
                hero->EndRift();
            } else if (progress->timeAttackOpen && hero->timeAttackTime < 29.9f) {
                nudged = true;
                hero->timeAttackTime = std::min(hero->timeAttackTime, 0.1f);
            }
        }
        if (geniePlaced || ++frame % 15 != 0) return;
        for (const BasicEnemy* gummy : World::Get().FindObjectsOfType<BasicEnemy>())
            geniePlaced = geniePlaced || gummy->specialEffect == SpecialEnemyType::genie;
    };
    // The pilot may not find its way through every mode's menus to the last run; what it
    // played is what is checked.
    Pilot::PlaySession(options, nullptr, hooks);
    int ended = 0;
    for (const auto& [reason, count] : endings) ended += count;
    EXPECT_GE(ended, 10);
    const std::map<std::string, int> misses = Misses(log.Lines());
    EXPECT_TRUE(misses.empty()) << Describe(misses);
    EXPECT_TRUE(geniePlaced) << "the genie glitch never placed a genie";
    EXPECT_GT(switches, 0) << "the hero switch never put another hero in place";
    EXPECT_GT(endings["rift"], 0) << "no run ended in the rift";
    EXPECT_GT(endings["stopwatch"], 0) << "no time attack ended on the stopwatch";
    for (const auto& [run, banked] : riftBanked)
        EXPECT_TRUE(banked) << "rift run " << run << " was never banked";
}
}  // namespace
