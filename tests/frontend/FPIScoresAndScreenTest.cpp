/*
 * Covers three separate controller duties: opening the publisher's high scores, switching full
 * screen, and deciding whether the overclock stripe stays shut. Each test sets the shared state it
 * depends on and reads back what the handler did.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontEndFixture.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "engine/App.h"
#include "engine/PublisherSdk.h"

namespace {
class FPIScoresAndScreenTest : public FrontEndFixture {};

TEST_F(FPIScoresAndScreenTest, TheScoresButtonsOpenThePublishersHighScores) {
    RecordingPublisherSdkBackend* sdk = PublisherSdk::Recording();
    ASSERT_NE(sdk, nullptr);
    // Emptied so that the comparison below counts just the two calls made here.
    sdk->openedPanels.clear();
    fpi().ShowHiScores(nullptr);
    fpi().ShowHiScoresInDebrief(nullptr);
    EXPECT_EQ(sdk->openedPanels, (std::vector<std::string>{"high_scores", "high_scores"}));
}

TEST_F(FPIScoresAndScreenTest, FullScreenSwitchesTheScreenModeBackAndForth) {
    App::SetFullScreen(false);
    fpi().FullScreen(nullptr);
    EXPECT_TRUE(App::fullScreen());
    fpi().FullScreen(nullptr);
    EXPECT_FALSE(App::fullScreen());
}

TEST_F(FPIScoresAndScreenTest, TheOverclockStripeStaysShutOnlyWhileTheShopWasNeverBoughtOut) {
    Mission2* achievement = MissionMaster2::Get("achiev_12_title");
    ASSERT_NE(achievement, nullptr);
    struct Case {
        bool started;
        Mission2State state;
        bool previouslyBuffedOut;
        bool shut;
    };
    // The stripe is shut only when three things hold together: missions have started, the
    // achievement is still in its first state, and previouslyBuffedOut is false. Each later row
    // changes one of them.
    const Case cases[] = {
        {true, Mission2State::achievement, false, true},
        {false, Mission2State::achievement, false, false},  // no missions running yet
        {true, Mission2State::accomplished, false, false},
        {true, Mission2State::finished, false, false},
        {true, Mission2State::achievement, true, false},  // bought out before a time travel
    };
    // The mission state is static and outlives the test, so it is put back at the end. The loop
    // uses EXPECT, which lets a failing row still reach that restore.
    const bool wasStarted = MissionMaster2::started;
    const Mission2State wasState = achievement->state();
    for (const Case& c : cases) {
        MissionMaster2::started = c.started;
        achievement->setState(c.state);
        progress().previouslyBuffedOut = c.previouslyBuffedOut;
        EXPECT_EQ(fpi().HasNotGotBuffedOut(), c.shut) << static_cast<int>(c.state);
    }
    MissionMaster2::started = wasStarted;
    achievement->setState(wasState);
}
}  // namespace
