#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BootScene.h"
#include "Pilot.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "frontend/FPI.h"
#include "run/GameHelper.h"
#include "ui/UIButton.h"

namespace {
class PilotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
    }
    void TearDown() override { Engine::Reset(); }

    // A session of `runs` runs from `seed`, each cut at `frameCap` frames.
    static PilotOptions Session(int runs, uint32_t seed, long long frameCap = 4000) {
        PilotOptions options;
        options.runs = runs;
        options.seed = seed;
        options.frameCapPerRun = frameCap;
        return options;
    }

    // Everything one session printed.
    static std::string PlayAndRead(const PilotOptions& options) {
        std::FILE* out = std::tmpfile();
        EXPECT_NE(out, nullptr);
        EXPECT_EQ(Pilot::PlaySession(options, out), 0);
        std::rewind(out);
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
        std::fclose(out);
        Engine::Reset();
        RegisterGameContent();
        return text;
    }
};

TEST_F(PilotTest, OneSeedPrintsTheSameSessionTwice) {
    const PilotOptions options = Session(2, 11);
    const std::string first = PlayAndRead(options);
    const std::string second = PlayAndRead(options);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("run 2: hero "), std::string::npos) << first;
    EXPECT_NE(first.find("pilot: 2 runs, seed 11"), std::string::npos) << first;
}

TEST_F(PilotTest, AnotherSeedPullsDifferently) {
    PilotOptions options;
    options.frameCapPerRun = 1500;
    options.seed = 1;
    const std::string one = PlayAndRead(options);
    options.seed = 2;
    const std::string two = PlayAndRead(options);
    EXPECT_NE(one, two);
}

// A new game's first ten or so runs end in the opponent tutorial: the debrief sends the player to
// the shop, and the shop lets them buy the second opponent and nothing else. The pilot follows it.
TEST_F(PilotTest, ANewGamesSessionGetsPastTheShopTutorial) {
    const PilotOptions options = Session(15, 3);
    bool tutorialRan = false;
    bool tutorialOver = false;
    PilotHooks hooks;
    hooks.afterFrame = [&](const Pilot&) {
        if (FPI::InFirstOpponentTuto())
            tutorialRan = true;
        else if (tutorialRan)
            tutorialOver = true;
    };
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    EXPECT_TRUE(tutorialRan);
    EXPECT_TRUE(tutorialOver);
}

// Each run's line shows what that run banked, the last run's too: the gold the save gained from
// the run's start to the next run's (or to the session's end).
TEST_F(PilotTest, EveryRunsCashIsWhatThatRunBanked) {
    const PilotOptions options = Session(3, 3);
    std::vector<int64_t> goldAtStart;
    int64_t gold = 0;
    PilotHooks hooks;
    hooks.runBegins = [&](int) {
        const Progress* progress = GameHelper::prog();
        goldAtStart.push_back(progress != nullptr ? progress->golds : -1);
    };
    hooks.afterFrame = [&](const Pilot&) {
        if (const Progress* progress = GameHelper::prog()) gold = progress->golds;
    };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    ASSERT_EQ(goldAtStart.size(), 3u);
    goldAtStart.push_back(gold);
    std::rewind(out);
    char buffer[512];
    int number = 0;
    while (std::fgets(buffer, sizeof buffer, out) != nullptr && number < 3) {
        const std::string line = buffer;
        const size_t at = line.find("cash ");
        ASSERT_NE(at, std::string::npos) << line;
        const long long cash = std::stoll(line.substr(at + 5));
        EXPECT_EQ(cash,
                  goldAtStart[static_cast<size_t>(number) + 1] - goldAtStart[static_cast<size_t>(number)])
            << line;
        ++number;
    }
    std::fclose(out);
    EXPECT_EQ(number, 3);
}

// Asked for its speed, the pilot ends its printout with the frames it plays per CPU second and
// its busiest frame, after the summary; the runs' lines are the same as without.
TEST_F(PilotTest, ATimedSessionEndsWithItsSpeedAfterTheSameLines) {
    PilotOptions options = Session(1, 7, 1500);
    const std::string plain = PlayAndRead(options);
    options.reportTimes = true;
    const std::string timed = PlayAndRead(options);
    ASSERT_EQ(timed.substr(0, plain.size()), plain);
    const std::string tail = timed.substr(plain.size());
    double perSecond = 0, cpu = 0, busiest = 0;
    ASSERT_EQ(std::sscanf(tail.c_str(), "pilot: %lf frames per CPU second (%lf CPU s)\nbusiest frame %lf ms",
                          &perSecond, &cpu, &busiest),
              3)
        << tail;
    EXPECT_GT(perSecond, 0);
    EXPECT_GT(busiest, 0);
    EXPECT_LE(busiest, cpu * 1000.0 + 0.01);
}

// Past the tutorials the menus are the same for one seed too, byte for byte.
TEST_F(PilotTest, OneSeedPrintsTheSameSessionPastTheTutorialsTwice) {
    const PilotOptions options = Session(13, 3);
    const std::string first = PlayAndRead(options);
    EXPECT_NE(first.find("run 13: hero "), std::string::npos) << first;
    EXPECT_EQ(PlayAndRead(options), first);
}

// A session is a program of its own: what a long session before it left in the game's state
// (the spawners' pity for the specials it missed, a door block, a shade still counted) must not
// steer the next one.
TEST_F(PilotTest, ASessionAfterALongOnePlaysAsTheFirstOfAProgram) {
    const PilotOptions options = Session(3, 3);
    const std::string first = PlayAndRead(options);
    PlayAndRead(Session(15, 3));
    EXPECT_EQ(PlayAndRead(options), first);
}

// Menus where nothing can be pressed: the pilot says so and stops within its minute, rather
// than spin for the whole session's allowance.
TEST_F(PilotTest, AStuckPilotGivesUpWithinAMinute) {
    const PilotOptions options = Session(2, 4, 1500);
    long long stuckAt = -1;
    long long last = 0;
    bool ended = false;
    PilotHooks hooks;
    hooks.runEnded = [&](const PilotRun&) { ended = true; };
    hooks.afterFrame = [&](const Pilot& pilot) {
        last = pilot.frames();
        if (!ended || stuckAt >= 0) return;
        // Every button off, as a tutorial that names none would leave them.
        UIButton::DisableAllBut({});
        stuckAt = pilot.frames();
    };
    LogCapture log;
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 1);
    ASSERT_GE(stuckAt, 0);
    EXPECT_LE(last - stuckAt, 60 * 60 + 60);
    bool warned = false;
    for (const LogLine& line : log.Lines())
        warned = warned || line.text.find("a minute in the menus with nothing to press") != std::string::npos;
    EXPECT_TRUE(warned);
}

class PilotHeroTest : public PilotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PilotHeroTest, TheFirstRunReachesTheOpponentAndFlies) {
    PilotOptions options;
    options.hero = GetParam();
    options.seed = 5;
    options.frameCapPerRun = 1500;
    PilotRun played;
    PilotHooks hooks;
    hooks.runEnded = [&](const PilotRun& run) { played = run; };
    ASSERT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    EXPECT_EQ(played.hero, GetParam());
    EXPECT_TRUE(played.launched);
    EXPECT_GT(played.distance, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EachHero, PilotHeroTest,
                         ::testing::Values("quesoroMoxen", "reviz", "dovadivuv", "fauvo"));
}  // namespace
