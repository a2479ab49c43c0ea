/*
 * Checks the thrown gummy from its throw to its return to the pool: its speed step, the
 * untouchable start, the pop on the ground, the instant removal at a door and the change back into
 * an ordinary enemy. Start2 performs the throw, so the tests call it after the victim's first
 * frame.
 */
#include <gtest/gtest.h>

#include "entities/EnemyVictim.h"
#include "hero/GummyFixture.h"

namespace {

class EnemyVictimTest : public GummyFixture {
  protected:
    EnemyVictim* Thrown(Vector3 at) {
        GameObject* go = Puppet::instantiate("enemies/02_particles/pogoPartGummy", at);
        if (go == nullptr) return nullptr;
        Frame();
        EnemyVictim* v = go->GetComponent<EnemyVictim>();
        if (v != nullptr) v->Start2(false, false, false, false);
        return v;
    }
    static bool Pooled(EnemyVictim* v) { return v->pup()->onPoolStack(); }
};

TEST_F(EnemyVictimTest, GravityIsStrongerRisingThanFalling) {
    ASSERT_NE(Flying(0, 100, 0), nullptr);
    EnemyVictim* v = Thrown({400, 0, 0});
    ASSERT_NE(v, nullptr);
    struct Case {
        float vX, vY, vXAfter, vYAfter;
    };
    // Rising costs 0.85 of vY (5 to 4.15) and falling 0.7 (-3 to -3.7), with 0 counted as falling.
    // Sideways speed loses 0.3 (10 to 9.7), but at 0.3 or below it is left as it is.
    const Case cases[] = {{10, 5, 9.7f, 4.15f}, {0.2f, -3, 0.2f, -3.7f}, {0.3f, 0, 0.3f, -0.7f}};
    for (const Case& c : cases) {
        v->vX = c.vX;
        v->vY = c.vY;
        v->updateF();
        EXPECT_NEAR(v->vX, c.vXAfter, 1e-5);
        EXPECT_NEAR(v->vY, c.vYAfter, 1e-5);
    }
}

TEST_F(EnemyVictimTest, AThrownVictimIsUntouchableAtFirstThenPopsOnTheGround) {
    ASSERT_NE(Flying(0, 100, 0), nullptr);
    EnemyVictim* v = Thrown({400, -200, 0});
    ASSERT_NE(v, nullptr);
    EXPECT_GE(v->vY, 15);
    EXPECT_LE(v->vY, 44);
    EXPECT_FALSE(v->myCol->enabled());
    // Stops as soon as the victim is pooled; 300 frames is only the limit for one that never
    // lands.
    for (int i = 0; i < 300 && !Pooled(v); ++i) Frame();
    EXPECT_TRUE(Pooled(v));  // it fell below the ground line and popped
}

TEST_F(EnemyVictimTest, ThrownOnADoorFarFromTheHeroItVanishesAtOnce) {
    MainChar* hero = Flying(0, 100, 0);
    ASSERT_NE(hero, nullptr);
    GameObject* go =
        Puppet::instantiate("enemies/02_particles/pogoPartGummy", {hero->x() + 100, hero->y() + 900, 0});
    ASSERT_NE(go, nullptr);
    Frame();
    EnemyVictim* v = go->GetComponent<EnemyVictim>();
    // Placed again because a frame has run since it was created, and the distance must be right
    // when Start2 checks it.
    v->transform().SetPosition({hero->x() + 100, hero->y() + 900, 0});
    v->Start2(true, false, false, false);
    EXPECT_TRUE(Pooled(v));
}

TEST_F(EnemyVictimTest, RevertingForTheHookReportsTheKillOnceAndHooksTheGummy) {
    ASSERT_NE(Flying(0, 100, 0), nullptr);
    auto killed = CountTrigger("gummyVictimKilled");
    EnemyVictim* v = Thrown({400, -200, 0});
    ASSERT_NE(v, nullptr);
    // The revert itself reports the kill and pools the victim, so the later die call must add
    // nothing to the count.
    BasicEnemy* g = v->RevertToEnemy(true);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->hooked);
    EXPECT_TRUE(Pooled(v));
    v->die(false, false, true);  // popped on the hero afterwards: no second report
    EXPECT_EQ(*killed, 1);
}

}  // namespace
