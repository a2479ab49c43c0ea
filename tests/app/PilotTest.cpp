#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BootScene.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
class PilotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
    }
    void TearDown() override { Engine::Reset(); }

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
    PilotOptions options;
    options.runs = 2;
    options.seed = 11;
    options.frameCapPerRun = 4000;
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
