#include <gtest/gtest.h>

#include <array>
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
#include "framework/SaveObject.h"

// Whole sessions of play, long ones and ones with every glitch and mode switched on: whatever
// the runs come to, they must find every template they ask for.
namespace {
constexpr std::array<const char*, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};

// Lines that mean play asked for a template or a page that is not there, or one that is broken.
bool IsMiss(const std::string& text) {
    for (std::string_view miss :
         {"Cannot find asset", "No template", "No UI pack template", "Template file"}) {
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
        occasion_ = Master::occasion;
    }
    void TearDown() override {
        Master::occasion = occasion_;
        Engine::Reset();
    }

  private:
    std::string occasion_;
};

TEST_P(PilotCensusTest, AFortyRunSessionFindsEveryTemplate) {
    LogCapture log;
    PilotOptions options;
    options.hero = GetParam();
    options.runs = 40;
    options.seed = 7;
    options.frameCapPerRun = 60 * 60 * 3;
    EXPECT_EQ(Pilot::PlaySession(options, nullptr), 0);
    const std::map<std::string, int> misses = Misses(log.Lines());
    EXPECT_TRUE(misses.empty()) << GetParam() << ":" << Describe(misses);
}

INSTANTIATE_TEST_SUITE_P(EachHero, PilotCensusTest, ::testing::ValuesIn(kHeroes));

// Every glitch on, the occasions in turn, time attack on every other run and the portal to the
// rift open: the gummies, bursts and pages only these runs make are found too.
TEST_F(PilotCensusTest, ATwentyRunSessionWithEveryGlitchAndModeFindsEveryTemplate) {
    LogCapture log;
    PilotOptions options;
    options.runs = 20;
    options.seed = 11;
    options.frameCapPerRun = 60 * 60 * 3;
    constexpr std::array<const char*, 3> kOccasions = {"holiday", "easter", "halloween"};
    PilotHooks hooks;
    // What a run sets takes hold when the next run's session begins.
    hooks.runBegins = [&](int run) {
        Master::occasion = kOccasions[static_cast<size_t>(run) % kOccasions.size()];
        Progress* progress = SaveObject::Get<Progress>();
        if (progress == nullptr) return;
        progress->activeMods = {"timeCandyShardGummy", "rainbowGummies", "reverseScreen",
                                "jellygenie",          "zoomOut",        "hatGummiesMask",
                                "cameraStabilizer"};
        progress->unlockedMods = progress->activeMods;
        progress->timeAttackOpen = run % 4 == 1;
        progress->portalOpen = true;
        progress->reachedBag = true;
    };
    int ended = 0;
    hooks.runEnded = [&ended](const PilotRun&) { ++ended; };
    // The pilot may not find its way through every mode's menus to the last run; what it
    // played is what is checked.
    Pilot::PlaySession(options, nullptr, hooks);
    EXPECT_GE(ended, 10);
    const std::map<std::string, int> misses = Misses(log.Lines());
    EXPECT_TRUE(misses.empty()) << Describe(misses);
}
}  // namespace
