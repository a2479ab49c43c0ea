/*
 * Rides the balloon's firework and checks how its thrust runs down and the ways it ends: no longer
 * rising, a stomp, or a door. Most tests set the thrust, vertical speed or hero flags by hand and
 * then call the state's update or tap once, so that a single step decides the outcome.
 */
#include "specials/MainCharStateFirework.h"

#include <gtest/gtest.h>

#include "data/GummyStats.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateFireworkTest : public SpecialFixture {
  protected:
    MainCharStateFirework* Enter() { return EnterBy<MainCharStateFirework>(SpecialEnemyType::balloon, 3); }
};

TEST_F(MainCharStateFireworkTest, TheThrustStartsByTheBalloonLevelAndFallsByThreeTenthsATick) {
    struct Case {
        int level;
        float start;
        int ticks;  // ticks of thrust before it runs out
    };
    // At 0.3 a tick, 7.3 still has 0.1 left after 24 ticks and reaches zero on the 25th; 9.7 has
    // 0.1 left after 32 and ends on the 33rd. The last step is cut at 0 instead of going negative.
    const Case cases[] = {{0, 7.3f, 25}, {7, 9.7f, 33}};
    for (const Case& c : cases) {
        // Must be set before entering, as the thrust already has its starting value when Enter
        // returns.
        progress().balloon = c.level;
        MainCharStateFirework* state = Enter();
        ASSERT_NE(state, nullptr);
        EXPECT_FLOAT_EQ(state->vF, c.start) << c.level;
        for (int tick = 1; tick < c.ticks; ++tick) {
            hero->y(1500);
            hero->vY = 50;  // far from the end of the glide
            state->OnUpdate();
            EXPECT_GT(state->vF, 0) << c.level << " tick " << tick;
        }
        state->OnUpdate();
        EXPECT_FLOAT_EQ(state->vF, 0) << c.level;
        // Spent thrust alone does not end the ride while the hero is still rising fast.
        EXPECT_TRUE(In<MainCharStateFirework>());
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateFireworkTest, TheRideCountsAsNoSpecialAndExplodesIntoBoostsWhenItStopsRising) {
    auto begin = CountTrigger("inSpecialBegin");
    auto flare = CountTrigger("inFlare");
    MainCharStateFirework* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    EXPECT_EQ(*begin, 0);
    EXPECT_EQ(*flare, 1);
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    state->vF = 0;
    hero->vY = 0.1f;
    state->OnUpdate();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_NEAR(hero->generalSpeed(), 100 + GummyStats::fireworkHorizontal(), 1e-3);
    EXPECT_GT(hero->vY, 0);
}

TEST_F(MainCharStateFireworkTest, OnlyATapThatStartsAStompCutsTheRideShort) {
    auto stompOff = CountTrigger("stompOffTeddyFlare");
    MainCharStateFirework* state = Enter();
    ASSERT_NE(state, nullptr);
    // Keeps the state alive after the hero drops it, since its interrupt flag is read once the
    // normal state is in.
    std::shared_ptr<MainCharState> keep = hero->currentState;
    Tap(*state);
    EXPECT_TRUE(In<MainCharStateFirework>());
    hero->stomping = true;
    Tap(*state);
    EXPECT_EQ(*stompOff, 1);
    EXPECT_TRUE(state->interrupt);
    EXPECT_TRUE(In<MainCharStateNormal>());
}

TEST_F(MainCharStateFireworkTest, BreakingIntoADoorGivesTheDoorBoostAndTheExplosion) {
    MainCharStateFirework* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    hero->inDoorMode = true;
    state->OnUpdate();
    hero->inDoorMode = false;
    EXPECT_TRUE(In<MainCharStateNormal>());
    // Twice the push of the plain ending: one share from the door boost and one from the
    // explosion.
    EXPECT_NEAR(hero->generalSpeed(), 100 + 2 * GummyStats::fireworkHorizontal(), 1e-3);
}

}  // namespace
