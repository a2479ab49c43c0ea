/*
 * Checks the nyan flight's rank, its path through the air, what its end pays and how it pauses the
 * run's music. The flight is entered with a gummy and ended either by a landing forced through a
 * falling vY and OnLand, or by a stronger special. A test that ends the flight first copies
 * hero->currentState into a shared_ptr, because the hero replaces that state while its own method
 * may still be running.
 */
#include "specials/MainCharStateNyan.h"

#include <gtest/gtest.h>

#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateNyanTest : public SpecialFixture {
  protected:
    // The gummy's priority of 2 differs on purpose from the 4 the flight gives itself, so a test
    // can tell which one counts.
    MainCharStateNyan* Enter() { return EnterBy<MainCharStateNyan>(SpecialEnemyType::nyan, 2); }
};

TEST_F(MainCharStateNyanTest, TheFlightRanksItselfFourWhateverTheGummy) {
    MainCharStateNyan* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->priority, 4);
    std::shared_ptr<MainCharState> nyan = hero->currentState;
    // An equal priority does not replace the flight; the barrel of 5 further down does.
    BasicEnemy* four = Gummy(SpecialEnemyType::barrel, 4);
    ASSERT_NE(four, nullptr);
    hero->EnterSpecial(four);
    EXPECT_EQ(hero->currentState, nyan);
    BasicEnemy* five = Gummy(SpecialEnemyType::barrel, 5);
    ASSERT_NE(five, nullptr);
    hero->EnterSpecial(five);
    EXPECT_TRUE(In<MainCharStateBarrel>());
}

TEST_F(MainCharStateNyanTest, TheFlightLevelsOffBobsAndFallsAfterItsTime) {
    MainCharStateNyan* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    // Cleared before the speed is read, so the comparison later starts from a known value.
    GameHelper::addedSpeed = 0;
    const float speed = hero->generalSpeed();
    // Gives the climb up to 150 ticks to reach the bobbing part; the expectation after the loop
    // catches a flight that never levels off.
    for (int tick = 0; tick < 150 && !state->startUpDownAnim; ++tick) Frame();
    EXPECT_TRUE(state->startUpDownAnim);
    // Both start far outside the speeds expected, so the first frame replaces them. Over 40 ticks
    // the bob must have moved both down and up.
    float low = 1000;
    float high = -1000;
    for (int tick = 0; tick < 40; ++tick) {
        Frame();
        low = std::min(low, hero->vY);
        high = std::max(high, hero->vY);
    }
    EXPECT_LT(low, 0);
    EXPECT_GT(high, 0);
    EXPECT_GT(hero->generalSpeed(), speed);
    EXPECT_FALSE(state->fallToFinish);
    // Together with the 40 frames above, 250 frames after the bobbing began.
    Frame(210);
    EXPECT_TRUE(state->fallToFinish);
}

TEST_F(MainCharStateNyanTest, OutsideTheSeasonsTheEndStillCountsAPopTart) {
    // The occasion is static and could hold a value from elsewhere, so the test sets the
    // out-of-season case itself.
    Master::occasion.clear();
    MainCharStateNyan* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    const int tarts = progress().popTarts;
    hero->vY = -20;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_EQ(progress().popTarts, tarts + 1);
    EXPECT_GT(hero->vY, 0);
    Frame(6);
    EXPECT_FALSE(hero->immune);
}

TEST_F(MainCharStateNyanTest, TheRunsMusicWaitsPausedUntilTheFlightEndsHoweverItEnds) {
    Frame(10);  // past the run's own start of its music
    // The landing comes first, then the replacement by a barrel whose 5 beats the flight's 4. Both
    // must resume the same track.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "landed");
        Audio::PlayMusic("gameplay1");
        MainCharStateNyan* state = Enter();
        ASSERT_NE(state, nullptr);
        std::shared_ptr<MainCharState> keep = hero->currentState;
        EXPECT_TRUE(Audio::musicPaused());
        if (replaced) {
            BasicEnemy* five = Gummy(SpecialEnemyType::barrel, 5);
            ASSERT_NE(five, nullptr);
            hero->EnterSpecial(five);
        } else {
            hero->vY = -20;
            state->OnLand();
        }
        EXPECT_FALSE(In<MainCharStateNyan>());
        EXPECT_FALSE(Audio::musicPaused());
        EXPECT_EQ(Audio::currentMusic(), "gameplay1");
        // Ends the barrel in the replaced round; after a landing the hero is already in the normal
        // state.
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateNyanTest, APauseOfTheMusicTakenBeforeTheFlightOutlastsIt) {
    Frame(10);
    Audio::PlayMusic("gameplay1");
    // This pause was there before the flight, so the flight's end must not lift it.
    Audio::PauseMusic();
    MainCharStateNyan* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    hero->vY = -20;
    state->OnLand();
    EXPECT_FALSE(In<MainCharStateNyan>());
    EXPECT_TRUE(Audio::musicPaused());
}

TEST_F(MainCharStateNyanTest, TapsGummyLandingsAndSmallPushesDoNothing) {
    MainCharStateNyan* state = Enter();
    ASSERT_NE(state, nullptr);
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    const float vY = hero->vY;
    Tap(*state);
    // Passing no gummy is enough, because the flight ignores these landings.
    state->OnLandOnGummy(nullptr);
    state->receiveVerticalBoost(10, 20, false, false, 0);
    state->receiveHorizontalBoost(4, 0.5f, false);
    // No frame has run since the values were read, so gravity cannot hide or fake a change.
    EXPECT_FLOAT_EQ(hero->vY, vY);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
    EXPECT_FALSE(state->IsAnimOk("att2Impact"));
    EXPECT_TRUE(state->IsAnimOk("nyanHoliday"));
}

}  // namespace
