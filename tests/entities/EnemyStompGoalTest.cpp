/*
 * Plays the stomp goal against a hero held at a fixed height: it runs out to a far point, is
 * pulled back by stomps, and either rushes the hero after the last stomp or gives up. Stomp events
 * go through GameMaster's caller, while the missed-catch events are heard at MissionMaster2's. The
 * stomp count and goingAway are static, so they belong to no single goal.
 */
#include "entities/EnemyStompGoal.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "entities/FakeCollider.h"
#include "entities/PricklyCash.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateInfiniteStomp.h"

namespace {

class EnemyStompGoalTest : public GummyFixture {
  protected:
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
        // Static, and one of the tests sets it, so each test starts again from zero.
        MainCharStateInfiniteStomp::curNumStomp = 0;
    }

    EnemyStompGoal* Spawn() {
        const Vector3 at = hero->transform().position();
        GameObject* go = Puppet::instantiate("enemies/StompsGoal", {at.x + 100, at.y + 50, at.z - 6});
        if (go == nullptr) return nullptr;
        Frame();  // it enters the field on its first frame
        return go->GetComponent<EnemyStompGoal>();
    }

    // Keeps the hero where it is while the goal plays.
    void Hold(int frames) {
        // Height and fall speed are reset before every frame, or gravity would build up. The x is
        // left alone, so the goal's place is compared with hero->x().
        for (int i = 0; i < frames; ++i) {
            hero->y(1500);
            hero->vY = 0;
            Frame();
        }
    }

    MainChar* hero = nullptr;
};

TEST_F(EnemyStompGoalTest, ItLandsRunsAheadAndGivesUpAfterItsTimerIfNeverRushed) {
    auto gaveUp = std::make_shared<int>(0);
    MissionMaster2::caller().Listen("PricklyNotCaught2", Handler<void()>([gaveUp] { ++*gaveUp; }));
    EnemyStompGoal* goal = Spawn();
    ASSERT_NE(goal, nullptr);
    // The goal may be gone by the time it is looked at again, so it is reached through a handle
    // from then on.
    Handle<EnemyStompGoal> held(goal);
    EXPECT_TRUE(goal->invincible);
    EXPECT_FALSE(EnemyStompGoal::goingAway);
    // Out, down, the cash spat and down again.
    Hold(200);
    EXPECT_FLOAT_EQ(goal->y(), EnemyStompGoal::kGround);
    EXPECT_NEAR(goal->x(), hero->x() + goal->targetX, 150);
    EXPECT_LT(goal->travelTime, 1);
    Hold(140);
    EXPECT_TRUE(EnemyStompGoal::goingAway);
    // Gone: a last stomp no longer makes it touchable.
    GameMaster::caller().Call("lastStomp");
    if (EnemyStompGoal* g = held.Get()) {
        EXPECT_TRUE(g->invincible);
    }
    Hold(120);
    EXPECT_EQ(*gaveUp, 1);
}

TEST_F(EnemyStompGoalTest, StompLandingsPullItOnlyOnceAtItsFarPoint) {
    EnemyStompGoal* goal = Spawn();
    ASSERT_NE(goal, nullptr);
    MainCharStateInfiniteStomp::curNumStomp = 12.5f;
    // Still on its way out: the pull is refused.
    GameMaster::caller().Call("stompInput");
    Hold(100);
    // Had the early pull been accepted, the goal would not be at its far point now.
    const float far = hero->x() + goal->targetX;
    EXPECT_NEAR(goal->x(), far, 100);
    GameMaster::caller().Call("stompInput");
    Hold(90);
    // A count of 12.5 is expected to pull it halfway from targetX to the hero: with the hero at 0
    // and a targetX of 600, that is 300.
    EXPECT_NEAR(goal->x(), goal->targetX + (hero->x() - goal->targetX) * 0.5f, 100);
}

TEST_F(EnemyStompGoalTest, TheLastStompMakesItRushAndTheGiveUpTimerThenDoesNothing) {
    EnemyStompGoal* goal = Spawn();
    ASSERT_NE(goal, nullptr);
    Hold(60);
    GameMaster::caller().Call("lastStomp");
    EXPECT_FALSE(goal->invincible);
    EXPECT_TRUE(goal->col()->isOn());
    Hold(20);
    EXPECT_NEAR(goal->x(), hero->x(), 60);
    // With its collider off, the goal can't be ended by touching the hero, which leaves only the
    // timer to watch.
    goal->col()->SetEnabled(false);
    // This makes 380 held frames in all, past the 340 by which an unrushed goal is already going
    // away.
    Hold(300);
    EXPECT_FALSE(EnemyStompGoal::goingAway);
}

TEST_F(EnemyStompGoalTest, InTheTimeAttackItNeverSpitsCash) {
    progress().timeAttackOpen = true;
    EnemyStompGoal* goal = Spawn();
    ASSERT_NE(goal, nullptr);
    goal->SpawnCash();
    // The flag shows whether cash was spat: it stays true when the call is refused and turns false
    // when it goes through.
    EXPECT_TRUE(goal->isGroundEnemy);
    progress().timeAttackOpen = false;
    goal->SpawnCash();
    EXPECT_FALSE(goal->isGroundEnemy);
}

TEST_F(EnemyStompGoalTest, PricklyCashLeftBehindIsLostAndPooled) {
    auto lost = std::make_shared<int>(0);
    MissionMaster2::caller().Listen("PricklyNotCaught", Handler<void()>([lost] { ++*lost; }));
    GameObject* go = Puppet::instantiate("enemies/PricklyCash", {-500, 0, 0});
    ASSERT_NE(go, nullptr);
    Frame();
    PricklyCash* cash = go->GetComponent<PricklyCash>();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->colIdentity, "cashbag");
    EXPECT_LT(cash->vR, 0);
    Hold(30);
    EXPECT_EQ(*lost, 1);
    EXPECT_TRUE(go->GetComponent<Puppet>()->pooled);
}

}  // namespace
