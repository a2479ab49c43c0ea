/*
 * Checks the pogo special, in which a glove under the hero bounces him and well-timed taps boost
 * the bounces. Three counted bounces use up numBounces, boosted ones raise numSuccess, and the two
 * together decide between a win and a loss. The tests call OnLand, OnLandOnGummy and Tap directly,
 * with frames between them to set the timing, and count the triggers to see what was paid. They
 * also cover the glove's attachment, the entry rules and the pushes let through.
 */
#include "specials/MainCharStatePogo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/GummyStats.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/FakeCollider.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStatePogoTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // Null is passed on unheld, which Enter() relies on when the hero refuses the gummy.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    std::vector<std::shared_ptr<MainCharState>> held_;

    // Returns null if the hero does not take the special, which one test expects.
    MainCharStatePogo* Enter(int priority = 3) {
        return Held(EnterBy<MainCharStatePogo>(SpecialEnemyType::pogo, priority));
    }

    // A fall fast enough to count, then a floor bounce; with `punch` a tap at the bounce.
    void CountedBounce(MainCharStatePogo& state, bool punch) {
        hero->y(1500);
        // Set by hand in place of the fast fall, since calling OnLand directly skips the movement
        // that would set it.
        state.wasGoingDown = true;
        state.OnLand();
        // The tap comes in the same tick as the bounce, well inside the window for a boost.
        if (punch) Tap(state);
        // Past the count and the punch's 30-tick rest.
        Frame(32);
    }
};

TEST_F(MainCharStatePogoTest, EntryStrapsTheGloveUnderTheHeroAndRaisesItsFloor) {
    auto begin = CountTrigger("inPuncheus");
    hero->vY = 10;
    MainCharStatePogo* state = Enter(4);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*begin, 1);
    EXPECT_EQ(state->priority, 4);
    EXPECT_EQ(state->numBounces, 3);
    EXPECT_FALSE(hero->inNormalState);
    // The hero's floor rises by 70, the same distance the glove reaches out below its drawn-in
    // position.
    EXPECT_FLOAT_EQ(hero->groundHeightMod, 70);
    EXPECT_GE(hero->vY, 46);
    GameObject* glove = state->punchGlove.Get();
    ASSERT_NE(glove, nullptr);
    EXPECT_EQ(glove->transform().parent(), &hero->transform());
    FakeCollider* col = state->col.Get();
    ASSERT_NE(col, nullptr);
    // The glove's contacts are the hero's.
    EXPECT_EQ(col->attachedRigidbody.Get(), hero->gameObject());
    EXPECT_FLOAT_EQ(state->glovePosOut, state->glovePosIn - 70);
    EXPECT_FALSE(state->IsAnimOk("att1"));
    EXPECT_TRUE(state->IsAnimOk("pogo"));
}

TEST_F(MainCharStatePogoTest, AStateOfPriorityEightGivesWayToAnyNearPogoGummy) {
    // Priority 0 is below both 7 and 8, so a plain comparison of ranks would refuse the gummy
    // twice. Only the change to 8 lets it in.
    ASSERT_NE(EnterBy<MainCharStateBarrel>(SpecialEnemyType::barrel, 7), nullptr);
    EXPECT_EQ(Enter(0), nullptr);
    hero->currentState->priority = 8;
    EXPECT_NE(Enter(0), nullptr);
}

TEST_F(MainCharStatePogoTest, ATapBoostsTheBounceOnlyWithinAboutFourTicksOfIt) {
    struct Case {
        int ticks;  // from the bounce to the tap; negative: the tap comes first
        bool boosted;
    };
    // Three ticks on either side of the bounce still count and six do not. The window works both
    // ways: a tap may come before the landing or after it.
    const Case cases[] = {{0, true}, {3, true}, {6, false}, {-3, true}, {-6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        MainCharStatePogo* state = Enter();
        ASSERT_NE(state, nullptr);
        if (c.ticks < 0) {
            Tap(*state);
            // For -3 this runs three frames between the tap and the landing.
            Frame(-c.ticks);
            state->OnLand();
        } else {
            state->OnLand();
            Frame(c.ticks);
            Tap(*state);
        }
        Frame();
        EXPECT_EQ(state->numSuccess, c.boosted ? 1 : 0);
        EXPECT_FALSE(state->canClick);  // the tap punched either way
        // Starts the next case with a new state, whose numSuccess is back at 0.
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStatePogoTest, PunchesAreAtLeastThirtyTicksApart) {
    MainCharStatePogo* state = Enter();
    ASSERT_NE(state, nullptr);
    Tap(*state);
    // After 29 frames the glove is still resting, so the second tap is refused. Two more frames
    // make 31 and the third tap is accepted. By then justClicked has dropped from the first tap,
    // so it shows the latest one alone.
    Frame(29);
    Tap(*state);
    EXPECT_FALSE(state->justClicked);
    Frame(2);
    Tap(*state);
    EXPECT_TRUE(state->justClicked);
}

TEST_F(MainCharStatePogoTest, ABoostedBounceStartsFromTheLandingSpeedNotTheFloorBouncesBoost) {
    MainCharStatePogo* state = Enter();
    ASSERT_NE(state, nullptr);
    const float speed = hero->generalSpeed();
    state->OnLand();
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed + GummyStats::pogoHorizontal() * 0.1f);
    Tap(*state);
    EXPECT_EQ(state->numSuccess, 1);
    // The boost counts from the speed before the landing: 0.9 * 0.33 = 0.297 of pogoHorizontal in
    // total. Added on top of the floor bounce's 0.1 it would be 0.397.
    EXPECT_NEAR(hero->generalSpeed(), speed + GummyStats::pogoHorizontal() * 0.9f * 0.33f, 1e-3);
}

TEST_F(MainCharStatePogoTest, ThreeCountedBouncesDecideTheSpecial) {
    struct Case {
        int boosted;  // of the three counted bounces, the first ones
        bool wins;
    };
    const Case cases[] = {{0, false}, {2, false}, {3, true}};
    // Two boosted bounces out of three are still a loss; a win needs all three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boosted);
        // New counters for each case, so the expected counts are those of one special.
        auto won = CountTrigger("puncheusPilotSuccess");
        auto out = CountTrigger("outPuncheus");
        MainCharStatePogo* state = Enter();
        ASSERT_NE(state, nullptr);
        // The boosted bounces come first: with 2, bounces 0 and 1 are tapped and bounce 2 is not.
        for (int i = 0; i < 3; ++i) CountedBounce(*state, i < c.boosted);
        ASSERT_EQ(state->numBounces, 0);
        EXPECT_EQ(state->numSuccess, c.boosted);
        // The top of the jump for a win, a fall for a loss.
        hero->y(1500);
        hero->vY = c.wins ? 0 : -20;
        // A loss ends on the next frame of falling, while a win is given 19 frames from the top of
        // the jump to play out.
        Frame(c.wins ? 19 : 1);
        EXPECT_TRUE(In<MainCharStateNormal>());
        EXPECT_EQ(*won, c.wins ? 1 : 0);
        EXPECT_EQ(*out, 1);
        EXPECT_FLOAT_EQ(hero->groundHeightMod, 0);
    }
}

TEST_F(MainCharStatePogoTest, ABounceOnAGummyCountsOnlyWhenBoosted) {
    MainCharStatePogo* state = Enter();
    ASSERT_NE(state, nullptr);
    state->wasGoingDown = true;
    state->OnLandOnGummy(nullptr);
    // Six frames go beyond the boost window without a tap, so this bounce can no longer count and
    // numBounces stays at 3.
    Frame(6);
    EXPECT_EQ(state->numBounces, 3);
    state->wasGoingDown = true;
    state->OnLandOnGummy(nullptr);
    Tap(*state);
    Frame(2);
    EXPECT_EQ(state->numBounces, 2);
}

TEST_F(MainCharStatePogoTest, AWinPendingWhenAStrongerSpecialTakesOverIsStillPaid) {
    auto won = CountTrigger("puncheusPilotSuccess");
    MainCharStatePogo* state = Enter(1);
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 3; ++i) CountedBounce(*state, true);
    hero->y(1500);
    hero->vY = 0;
    // One frame is enough to set success, but the win has not been paid yet. The takeover must
    // happen in this gap.
    Frame();
    ASSERT_TRUE(state->success);
    // The barrel gummy comes out of reach (its first frame must not touch the hero), then the
    // hero takes it.
    BasicEnemy* barrel = Gummy(SpecialEnemyType::barrel, 5, 3000);
    ASSERT_NE(barrel, nullptr);
    barrel->transform().SetPosition(hero->transform().position() + Vector3{40, 0, 0});
    hero->EnterSpecial(barrel);
    ASSERT_TRUE(In<MainCharStateBarrel>());
    EXPECT_EQ(*won, 1);
    // Longer than the 19 frames a win takes by itself, so a payment left pending would show up
    // here as a second one.
    Frame(20);
    EXPECT_EQ(*won, 1);
    EXPECT_TRUE(In<MainCharStateBarrel>());
}

TEST_F(MainCharStatePogoTest, EndingPoolsTheGloveAndLocksTaps) {
    MainCharStatePogo* state = Enter();
    ASSERT_NE(state, nullptr);
    // Copied before the end, because the state may clear its own handle.
    Handle<GameObject> glove = state->punchGlove;
    hero->QuitSpecial();
    EXPECT_FALSE(MainCharState::canControl);
    GameObject* g = glove.Get();
    // Either outcome will do: the glove is gone, or it still exists but no longer hangs on the
    // hero.
    if (g != nullptr) {
        EXPECT_NE(g->transform().parent(), &hero->transform());
    }
    EXPECT_FLOAT_EQ(hero->groundHeightMod, 0);
}

TEST_F(MainCharStatePogoTest, FallingBoostsPassOnlyWhenForcedAndBackwardPushesNever) {
    MainCharStatePogo* state = Enter();
    ASSERT_NE(state, nullptr);
    hero->vY = -10;
    state->receiveVerticalBoost(10, 30, false, false, 0);
    EXPECT_FLOAT_EQ(hero->vY, -10);
    // Differs from the call above only in the fourth argument, the force flag, which lets the
    // boost through during a fall.
    state->receiveVerticalBoost(10, 30, false, true, 0);
    EXPECT_GT(hero->vY, 0);
    const float speed = hero->generalSpeed();
    // Forced as well, yet a negative push is still dropped.
    state->receiveHorizontalBoost(-5, 0.5f, true);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed);
}

}  // namespace
