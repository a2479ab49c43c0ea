#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "effects/BonusLeftovers.h"
#include "effects/HostParticleExplosion.h"
#include "effects/ParticleColliders.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace {
class HostParticleExplosionTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HostParticleExplosion::allColliders.clear();
    }
    void TearDown() override {
        HostParticleExplosion::allColliders.clear();
        EngineFixture::TearDown();
    }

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
    bonus->vX = 30;
    bonus->vY = -10;
    look->transform().SetPosition({0, 5, 0});
    Frame();
    // Moved to y -5 below the ground: vY is now -11.33, reflected and halved; vX kept 0.99.
    EXPECT_NEAR(bonus->vY, 11.33f * 0.5f, 1e-3);
    EXPECT_NEAR(bonus->vX, 30 * 0.99f * 0.5f - 20, 1e-3);
    EXPECT_GE(bonus->vR, 11);
}
