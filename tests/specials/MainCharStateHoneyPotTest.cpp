/*
 * Exercises the sticky ball special: entry wraps the hero in a ball, collisions stick bodies to it
 * or pay out, and the ball bursts on its timer, on a quit or when a door arrives. The ball takes
 * over the hero's parent, collider radius and ground height, and adds to his speed by degrees
 * while it rolls. Its timer runs only from the first ground touch, so the timing tests hold the
 * hero in the air and call OnLand themselves. Shared ownership and handles let the tests look at
 * the ball and its bodies after the burst.
 */
#include "effects/Currency.h"
#include "specials/MainCharStateHoneyPot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <cmath>

#include "data/GummyStats.h"
#include "data/PlayerStatsZF.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/MainCharStatePinata.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateHoneyPotTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // A quit or a burst makes the hero drop this state while the test still holds the raw
        // pointer, so a share is taken here. Null is passed through unstored.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    std::vector<std::shared_ptr<MainCharState>> held_;

    MainCharStateHoneyPot* Enter(int priority = 3) {
        return Held(EnterBy<MainCharStateHoneyPot>(SpecialEnemyType::honeyPot, priority));
    }

    // Frames with the ball held high, so nothing but the test touches the ground.
    void Airborne(int frames) {
        // Height and speed are written before every frame, so the fall of one frame cannot add up
        // with the next, however long the wait.
        for (int i = 0; i < frames; ++i) {
            hero->y(1500);
            hero->vY = 0;
            Frame();
        }
    }

    // Leaves z out, so a difference in depth between body and ball does not count as distance.
    static float Distance(Vector3 a, Vector3 b) {
        const Vector3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
};

TEST_F(MainCharStateHoneyPotTest, EntryWrapsTheHeroInABallThrownUpAndIgnoresTaps) {
    auto begin = CountTrigger("inHunnyPotter");
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*begin, 1);
    EXPECT_TRUE(hero->inHoneyPot);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_GE(hero->vY, 32);
    EXPECT_FLOAT_EQ(hero->groundHeightMod, -25);
    // 105 is the radius of the empty ball, the same figure the ring test below gets for n = 0.
    EXPECT_FLOAT_EQ(hero->myColl->radius, 105);
    GameObject* parent = state->honeyPotParent.Get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(hero->transform().parent(), &parent->transform());
    ASSERT_NE(state->honeyPot.Get(), nullptr);
    const float vY = hero->vY;
    Tap(*state);
    EXPECT_FLOAT_EQ(hero->vY, vY);
    EXPECT_FALSE(state->IsAnimOk("att1"));
}

TEST_F(MainCharStateHoneyPotTest, ElevenBodiesFillTheFirstRingBeforeItGrows) {
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    auto at = [&](int n) {
        // Setting the count by hand asks for the place of any body without a collision.
        // getPositionInCollection also resizes the hero's collider, so the radius checks below are
        // valid only after a call to it.
        state->numEnemiesInCollection = n;
        return state->getPositionInCollection();
    };
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        const Vector3 p = at(n);
        // Within the ring the distance stays at 80 while the collider grows by 2.3 a body: n = 10
        // gives 2.3 * 10 + 105 = 128.
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 80, 1e-3);
        EXPECT_NEAR(hero->myColl->radius, 2.3f * static_cast<float>(n) + 105, 1e-3);
    }
    // Bodies n and n + 5 of the first ring share an angle.
    for (int n = 0; n < 5; ++n) {
        const Vector3 a = at(n);
        const Vector3 b = at(n + 5);
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }
    // Body 11 opens the next ring at distance 105, and the radius switches to another formula: 2.3
    // * 6 + 124 = 137.8, still more than the 128 of body 10.
    const Vector3 next = at(11);
    EXPECT_NEAR(std::sqrt(next.x * next.x + next.y * next.y), 105, 1e-3);
    EXPECT_NEAR(hero->myColl->radius, 2.3f * 6 + 124, 1e-3);
}

TEST_F(MainCharStateHoneyPotTest, TheTimerStartsAtTheFirstGroundTouch) {
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    // 400 frames are longer than the ball lasts once its timer runs, so surviving them shows that
    // the timer has not started.
    Airborne(400);
    ASSERT_TRUE(In<MainCharStateHoneyPot>());
    state->OnLand();
    // Still a ball after 318 frames and gone three later, so the end falls between 319 and 321
    // frames after the touch.
    Airborne(318);
    EXPECT_TRUE(In<MainCharStateHoneyPot>());
    Airborne(3);
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_FALSE(hero->inHoneyPot);
}

TEST_F(MainCharStateHoneyPotTest, TheSpeedGainTotalsItsWholeTableValueHoweverTheBallEnds) {
    const float gain = GummyStats::stickyBallHorizontal();
    // The burst adds its own forced push of 0.15 of the table value.
    const float burst = 0.15f * gain;
    // The quit comes right after the landing, partway through the roll, or after the ball has
    // already burst: 330 is past its lifetime of about 320 frames, so there the loop stops early
    // and QuitSpecial must add nothing more.
    for (int rolled : {0, 100, 330}) {
        SCOPED_TRACE(rolled);
        MainCharStateHoneyPot* state = Enter();
        ASSERT_NE(state, nullptr);
        hero->generalSpeed(20);
        const float before = hero->generalSpeed();
        state->OnLand();
        for (int i = 0; i < rolled && In<MainCharStateHoneyPot>(); ++i) {
            hero->y(1500);
            hero->vY = 0;
            hero->generalSpeed(hero->generalSpeed());
            Frame();
        }
        hero->QuitSpecial();
        // The gain is paid out while rolling, and the end must pay whatever is left. If 30 of a
        // gain of 100 had been paid, the burst would owe 70, plus its own 15.
        EXPECT_NEAR(hero->generalSpeed(), before + gain + burst, 1e-2);
    }
}

TEST_F(MainCharStateHoneyPotTest, WhatAGummyGivesDependsOnItsKind) {
    struct Case {
        SpecialEnemyType kind;
        bool sticks;
        bool pays;  // its own cash, or the cash bag its entry gives
    };
    // Police only slow the hero: the ball smashes them and they pay nothing.
    const Case cases[] = {{SpecialEnemyType::none, true, true},
                          {SpecialEnemyType::cash, false, true},
                          {SpecialEnemyType::explosive, false, true},
                          {SpecialEnemyType::police, false, false},
                          {SpecialEnemyType::pogo, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MainCharStateHoneyPot* state = Enter();
        ASSERT_NE(state, nullptr);
        BasicEnemy* e = Gummy(c.kind, 0, 400);
        ASSERT_NE(e, nullptr);
        const int64_t before = MoneyWithCoinsInFlight();
        state->OnCollideWithEnemy(e, "", false);
        EXPECT_EQ(state->numEnemiesInCollection, c.sticks ? 1 : 0);
        EXPECT_TRUE(In<MainCharStateHoneyPot>());
        // A cash bag flies out, pops and sends its coins: give it time to pay.
        for (int frame = 0; c.pays && frame < 240 && MoneyWithCoinsInFlight() <= before; ++frame) Frame();
        // For a kind that pays nothing the loop above is skipped, so the comparison is made right
        // after the collision.
        EXPECT_EQ(MoneyWithCoinsInFlight() > before, c.pays);
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateHoneyPotTest, StuckBodiesSettleTowardTheBallsCentreNotTheWorldsOrigin) {
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    // Far from the origin, a pull toward the ball and a pull toward (0, 0) give clearly different
    // positions; near it they would look alike.
    hero->transform().SetPosition({4000, 1500, 0});
    Frame();
    BasicEnemy* first = Gummy(SpecialEnemyType::none, 0, 400);
    ASSERT_NE(first, nullptr);
    state->OnCollideWithEnemy(first, "", false);
    ASSERT_EQ(state->allEnemies.size(), 1u);
    EnemyVictim* body = state->allEnemies[0].Get();
    ASSERT_NE(body, nullptr);
    BasicEnemy* second = Gummy(SpecialEnemyType::none, 0, 400);
    ASSERT_NE(second, nullptr);
    // Centre and position are read with no frame before the next collision, so the movement
    // measured is the collision's alone.
    const Vector3 centre = state->honeyPotParent->transform().position();
    const Vector3 was = body->transform().position();
    // Each new body draws those already stuck inward to 0.998 of their distance: 80 becomes 79.84.
    state->OnCollideWithEnemy(second, "", false);
    const Vector3 now = body->transform().position();
    EXPECT_NEAR(Distance(now, centre), 0.998f * Distance(was, centre), 1e-2);
    // The axes are checked one by one because the distance alone would also accept a body that had
    // turned around the centre.
    EXPECT_NEAR(now.x, centre.x + (was.x - centre.x) * 0.998f, 1e-2);
    EXPECT_NEAR(now.y, centre.y + (was.y - centre.y) * 0.998f, 1e-2);
}

TEST_F(MainCharStateHoneyPotTest, ACakeDoorArrivingBurstsTheBallAndSendsTheBodiesFlying) {
    auto out = CountTrigger("outHunnyPotter");
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    BasicEnemy* e = Gummy(SpecialEnemyType::none, 0, 400);
    ASSERT_NE(e, nullptr);
    state->OnCollideWithEnemy(e, "", false);
    // Handles, because the burst frees the body and destroys the parent within a frame: they read
    // null then, where raw pointers would dangle.
    Handle<EnemyVictim> body = state->allEnemies[0];
    Handle<GameObject> parent = state->honeyPotParent;
    GameMaster::caller().Call("nextDoor");
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_EQ(*out, 1);
    EXPECT_FALSE(hero->inHoneyPot);
    EXPECT_GT(hero->vY, 30);
    // The parent may be gone at once or still await its destruction, and its transform can be
    // compared only in the second case.
    if (parent.Get() != nullptr) {
        EXPECT_NE(hero->transform().parent(), &parent->transform());
    }
    ASSERT_NE(body.Get(), nullptr);
    EXPECT_EQ(body->transform().parent(), nullptr);
    Frame();
    EXPECT_EQ(parent.Get(), nullptr);
    // The hero was a child of the object just destroyed, so the burst has to take him out of it
    // first; this shows that he outlived it.
    EXPECT_NE(MainChar::instance.Get(), nullptr);
}

TEST_F(MainCharStateHoneyPotTest, AFlyingVictimTouchedSticksToTheBall) {
    MainCharStateHoneyPot* state = Enter();
    ASSERT_NE(state, nullptr);
    GameObject* go =
        Puppet::instantiate("enemies/03_victims/VictimFlyingEnemy", hero->transform().position());
    ASSERT_NE(go, nullptr);
    EnemyVictim* victim = go->GetComponent<EnemyVictim>();
    ASSERT_NE(victim, nullptr);
    // Goes through the hero's Attack and not the state's own method, so it also covers the way a
    // touched victim is handed to the ball.
    hero->Attack(victim, "");
    EXPECT_EQ(state->numEnemiesInCollection, 1);
    EXPECT_TRUE(victim->transform().IsChildOf(&state->honeyPot->transform()));
    // A body already on the ball is not stuck again.
    hero->Attack(victim, "");
    EXPECT_EQ(state->numEnemiesInCollection, 1);
}

TEST_F(MainCharStateHoneyPotTest, APotOfLowerRankStartsOverAPinataButNotOverOtherSpecials) {
    struct Case {
        SpecialEnemyType under;
        bool pot;
    };
    // The first gummy has priority 2 and the pot 1, so by rank the pot would lose both times; only
    // the special it meets decides. The advertisement gummy is the one that starts the pinata.
    const Case cases[] = {{SpecialEnemyType::advertisement, true}, {SpecialEnemyType::barrel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.under));
        BasicEnemy* first = Gummy(c.under, 2);
        ASSERT_NE(first, nullptr);
        hero->EnterSpecial(first);
        std::shared_ptr<MainCharState> before = hero->currentState;
        ASSERT_TRUE(In<MainCharStatePinata>() || In<MainCharStateBarrel>());
        BasicEnemy* pot = Gummy(SpecialEnemyType::honeyPot, 1);
        ASSERT_NE(pot, nullptr);
        hero->EnterSpecial(pot);
        EXPECT_EQ(In<MainCharStateHoneyPot>(), c.pot);
        if (!c.pot) {
            // Comparing the pointers shows that the barrel was left running and not replaced by a
            // fresh state of the same type.
            EXPECT_EQ(hero->currentState, before);
        }
        hero->QuitSpecial();
        Frame();
    }
}

}  // namespace
