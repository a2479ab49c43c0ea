/*
 * Runs smoke controllers and bonus leftovers through the events that change their motion:
 * switching off and on, being handed out by a pool, and hitting registered ground. The controller
 * tests build a small object tree by hand and send it the pool's message directly, then read back
 * the particle system's planes and playing state. They share the static collider list, which is
 * why the fixture empties it on both sides of a test. The leftover tests set or inherit speeds,
 * advance frames and compare the result with hand-worked numbers.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PickupFixture.h"
#include "effects/BonusLeftovers.h"
#include "effects/HostParticleExplosion.h"
#include "effects/ParticleColliders.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"

namespace {
class HostParticleExplosionTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is static and outlives a test, so a collider left by an earlier one would add a
        // plane and upset the plane counts below.
        HostParticleExplosion::allColliders.clear();
    }
    void TearDown() override {
        HostParticleExplosion::allColliders.clear();
        EngineFixture::TearDown();
    }

    // The object stays off until its child system and the controller are both in place, so waking
    // sees the complete tree. With playOnAwake off, a system plays only because a test or the
    // controller asked for it.
    static HostParticleController* MakeController(GameObject*& go) {
        go = GameObject::Create("smoke");
        go->SetActive(false);
        GameObject* child = GameObject::Create("system");
        child->transform().SetParent(&go->transform(), false);
        child->AddComponent<ParticleSystem>()->playOnAwake = false;
        auto* c = go->AddComponent<HostParticleController>();
        go->SetActive(true);
        return c;
    }
};
}  // namespace

TEST_F(HostParticleExplosionTest, ExplicitStopSurvivesASwitchOffAndOn) {
    GameObject* go = nullptr;
    HostParticleController* c = MakeController(go);
    Frame();
    c->overridePlay();
    // The stop comes after the play, so it is the last explicit order and must outlast the switch
    // off and on.
    c->overrideStop();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(c->parts[0]->isPlaying());
}

TEST_F(HostParticleExplosionTest, UnoverriddenControllerResumesOnlyWhatWasPlaying) {
    struct Case {
        bool playing;
    };
    for (Case k : {Case{true}, Case{false}}) {
        GameObject* go = nullptr;
        HostParticleController* c = MakeController(go);
        Frame();
        // Playing the system itself goes round the override calls, so the controller has no
        // explicit order to follow and must remember what was running.
        if (k.playing) c->parts[0]->Play();
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(c->parts[0]->isPlaying(), k.playing);
    }
}

TEST_F(HostParticleExplosionTest, TakenFromItsPoolEachSystemCollidesWithTheCollidersRegisteredThen) {
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<RegisterMeToParticleColliders>();
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<RegisterMeToParticleColliders>();
    GameObject* go = nullptr;
    HostParticleController* c = MakeController(go);
    Frame();
    go->SendMessage("OnInstantiate");
    ParticleSystem* system = c->parts[0].Get();
    ASSERT_EQ(system->planeCount(), 2);
    EXPECT_EQ(system->GetPlane(0), ground);
    EXPECT_EQ(system->GetPlane(1), wall);
    EXPECT_TRUE(system->isPlaying());

    // The wall goes away before the next spawn: the reused burst has only the ground.
    wall->SetActive(false);
    go->SendMessage("OnInstantiate");
    // The count falls from 2 to 1 on the same system, so each hand-out replaces the planes and
    // does not add to them.
    ASSERT_EQ(system->planeCount(), 1);
    EXPECT_EQ(system->GetPlane(0), ground);
}

TEST_F(HostParticleExplosionTest, LeftoverOnAFlatColliderBouncesAtHalfSpeedAndLosesTwentyAcross) {
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<RegisterMeToParticleColliders>();
    GameObject* go = GameObject::Create("leftover");
    go->SetActive(false);
    GameObject* look = GameObject::Create("look");
    look->transform().SetParent(&go->transform(), false);
    look->AddComponent<SpriteRenderer>();
    auto* bonus = go->AddComponent<BonusLeftovers>();
    go->SetActive(true);
    go->SendMessage("OnInstantiate");
    // The speeds are set after OnInstantiate because being handed out assigns starting speeds,
    // which would overwrite these.
    bonus->vX = 30;
    bonus->vY = -10;
    look->transform().SetPosition({0, 5, 0});
    Frame();
    // Moved to y -5 below the ground: vY is now -11.33, reflected and halved; vX kept 0.99.
    EXPECT_NEAR(bonus->vY, 11.33f * 0.5f, 1e-3);
    // In numbers, 30 slows to 29.7, halves to 14.85 and loses 20, ending at -5.15: the leftover
    // now moves left.
    EXPECT_NEAR(bonus->vX, 30 * 0.99f * 0.5f - 20, 1e-3);
    EXPECT_GE(bonus->vR, 11);
}

namespace {
class LeftoversInPlayTest : public PickupFixture {};

// A leftover is thrown off the hero: each time it is taken from its pool it starts with the
// hero's vertical speed, a little up, and the run's speed, a little ahead.
TEST_F(LeftoversInPlayTest, ALeftoverFromItsPoolStartsWithTheHerosClimbOrFall) {
    // Its first hand-out is told on its first frame; later ones are told as they come out.
    GameObject* warm = Puppet::instantiate("MainCharEffects/BonusLeftovers", {300, 0, 0});
    ASSERT_NE(warm, nullptr);
    Frame();
    warm->GetComponent<Puppet>()->Pool();
    GameHelper::instance->generalSpeed(20);
    BonusLeftovers* first = warm->GetComponent<BonusLeftovers>();
    for (float heroVY : {14.0f, -22.0f, 0.0f}) {
        SCOPED_TRACE(heroVY);
        // The hero's speed has to be set before the hand-out: the leftover's speeds are checked
        // with no frame in between.
        hero->vY = heroVY;
        GameObject* go = Puppet::instantiate("MainCharEffects/BonusLeftovers", {300, 0, 0});
        ASSERT_NE(go, nullptr);
        auto* bonus = go->GetComponent<BonusLeftovers>();
        ASSERT_NE(bonus, nullptr);
        ASSERT_NE(bonus->tr.Get(), nullptr) << "the template's look child is what flies";
        EXPECT_EQ(bonus, first) << "the one leftover goes back to its pool and comes out again";
        // The three hero speeds give 17, -19 and 3, so a falling hero still throws the leftover
        // downwards.
        EXPECT_FLOAT_EQ(bonus->vY, heroVY + 3);
        EXPECT_FLOAT_EQ(bonus->vX, GameHelper::instance->generalSpeed() + 7);
        EXPECT_FLOAT_EQ(bonus->vR, 2);
        // Parking it here is what lets the next round receive the same object, and so shows that
        // old speeds are replaced.
        go->GetComponent<Puppet>()->Pool();
    }
}
}  // namespace
