/*
 * Exercises particle bursts and the particles in them: launch directions, the burst's lifetime,
 * ground contact, shrinking, fireworks and feathers. Most tests build a burst from child
 * particles, fire it with explode and advance frames, then read speeds, scales or the pooled flag.
 * A burst drives its parts and returns to its pool through the Puppet beside it. Collider tests
 * and the feather test skip the burst and call a particle's own methods, so one step can be
 * checked by arithmetic. Static lists, templates and the random seed are reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "effects/BaseParticle.h"
#include "effects/Explosion.h"
#include "effects/HostParticleExplosion.h"
#include "effects/NormalParticleExplosion.h"
#include "effects/ParticleColliders.h"
#include "effects/PhysicalParticle.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/GameState.h"
#include "framework/Puppet.h"

namespace {
// The burst and firework tests read the pooled flag of this component to see whether an object has
// finished, so each object they build needs one.
Puppet* AddPuppet(GameObject* go) {
    Puppet* p = go->AddComponent<Puppet>();
    p->activeState = GameState::Generic;
    return p;
}

// A burst with particles at the given local points.
template <class Particle = BaseParticle>
GameObject* MakeBurst(std::initializer_list<Vector3> points, const char* name = "burst") {
    GameObject* go = GameObject::Create(name);
    // The burst is off while its children are attached, so it wakes with all of them present. Its
    // parts then follow the order of the points: parts[0] is the particle at the first one.
    go->SetActive(false);
    for (Vector3 p : points) {
        GameObject* child = GameObject::Create("part");
        child->transform().SetParent(&go->transform(), false);
        child->transform().SetLocalPosition(p);
        child->AddComponent<Particle>();
    }
    AddPuppet(go);
    go->AddComponent<NormalParticleExplosion>();
    go->SetActive(true);
    return go;
}

class ParticlesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Clear();
        // A fixed seed makes each random draw the same from run to run, so tolerances and frame
        // counts stay repeatable.
        Random::InitState(7);
        HostParticleExplosion::allColliders.clear();
        // Both lists are static, so particles or colliders left by one test would otherwise still
        // be there in the next.
        PhysicalParticle::allParticles.clear();
    }
    void TearDown() override {
        HostParticleExplosion::allColliders.clear();
        PhysicalParticle::allParticles.clear();
        Templates::Clear();
        EngineFixture::TearDown();
    }

    // Makes a collider that enters the shared list through its own component, as the ground in
    // play does, at any position and tilt.
    static GameObject* Ground(Vector3 at, Vector3 euler = {0, 0, 0}) {
        GameObject* g = GameObject::Create("ground");
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles(euler);
        g->AddComponent<RegisterMeToParticleColliders>();
        return g;
    }
};
}  // namespace

TEST_F(ParticlesTest, WithoutJitterOrForcesParticlesFlyStraightAwayFromTheCentre) {
    GameObject* go = MakeBurst({{10, 0, 0}, {0, -20, 0}, {0, 0, 0}});
    auto* burst = go->GetComponent<NormalParticleExplosion>();
    // Equal limits leave no random spread, so the strength is exactly 5.
    burst->explosionStrengthMin = burst->explosionStrengthMax = 5;
    burst->explode(Vector3{100, 100, 0});
    const BaseParticle* right = burst->parts[0].Get();
    const BaseParticle* down = burst->parts[1].Get();
    const BaseParticle* centre = burst->parts[2].Get();
    EXPECT_FLOAT_EQ(right->vX, 5);
    EXPECT_FLOAT_EQ(right->vY, 0);
    EXPECT_FLOAT_EQ(down->vX, 0);
    // The offset (0, -20) counts only as a direction, (0, -1), so the speed is 5 here just as for
    // the particle 10 units out.
    EXPECT_FLOAT_EQ(down->vY, -5);
    // A particle at the centre has no direction. Its zero offset must give zero speed, not the
    // result of a division by zero.
    EXPECT_FLOAT_EQ(centre->vX, 0);
    EXPECT_FLOAT_EQ(centre->vY, 0);

    // Only the forces move a particle at the centre.
    burst->explosionXForce = 3;
    burst->explode(Vector3{100, 100, 0});
    // The force supplies the missing direction: the strength of 5 acts along it and the force of 3
    // comes on top, making 8.
    EXPECT_NEAR(centre->vX, 5 + 3, 1e-4);
}

TEST_F(ParticlesTest, BurstEndsOnlyAfterItsTimeEvenWithEveryParticleOut) {
    GameObject* go = MakeBurst({{10, 0, 0}});
    auto* burst = go->GetComponent<NormalParticleExplosion>();
    burst->withSpeed = false;
    burst->explode(Vector3{0, -5000, 0});  // out from the start
    // The burst lasts about 90 frames. It still runs after 89 and has ended by 92, although its
    // only particle was out from the first.
    Frame(89);
    EXPECT_TRUE(burst->running());
    Frame(3);
    EXPECT_FALSE(burst->running());
    EXPECT_TRUE(go->GetComponent<Puppet>()->pooled);
}

TEST_F(ParticlesTest, FiringAgainRestoresTheAuthoredPose) {
    GameObject* go = MakeBurst({{10, 5, 0}});
    auto* burst = go->GetComponent<NormalParticleExplosion>();
    burst->explode(Vector3{0, 0, 0});
    Frame(10);
    BaseParticle* p = burst->parts[0].Get();
    EXPECT_NE(p->transform().localPosition().x, 10);
    burst->explode(Vector3{0, 0, 0});
    // No frame has passed since the second explode, so the pose was put back by the call itself
    // and not by a later update.
    EXPECT_FLOAT_EQ(p->transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(p->transform().localPosition().y, 5);
}

TEST_F(ParticlesTest, PhysicalParticleSlidesWhenMovingLeftAndBouncesWhenMovingRight) {
    GameObject* ground = Ground({0, 0, 0});
    struct Case {
        float vX, vY;
        float expectVX, expectVY;
    };
    // Moving left, -4 becomes -3.8 and the fall of -10 is kept. Moving right, 8 becomes 6, then 3
    // after the loss of 3, then 2.88, while the fall turns into a climb of 7.5.
    const Case cases[] = {
        {-4, -10, -4 * 0.95f, -10},                     // no bounce: slowed along the ground
        {8, -10, (8 * 0.75f - 3) * 0.96f, 10 * 0.75f},  // reflected, three quarters kept
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("p");
        auto* p = go->AddComponent<PhysicalParticle>();
        go->transform().SetPosition({50, 10, 0});  // 10 units into the ground's margin of 25
        p->vX = c.vX;
        p->vY = c.vY;
        Vector2 up;
        Vector3 at;
        // Crossed fills in the surface's up direction and the contact point, and HitCollider takes
        // both, so the two calls must come in this order.
        ASSERT_TRUE(ParticleColliders::Crossed(*ground, go->transform().position(), p->size, up, at));
        p->HitCollider(up, at);
        // The hit also moves the particle out to the edge of the margin, straight up, leaving x as
        // it was.
        EXPECT_NEAR(go->transform().position().y, 25, 1e-4);
        EXPECT_NEAR(go->transform().position().x, 50, 1e-4);
        EXPECT_NEAR(p->vX, c.expectVX, 1e-4);
        EXPECT_NEAR(p->vY, c.expectVY, 1e-4);
    }
}

TEST_F(ParticlesTest, ScaleDownShrinksFromTheAuthoredScaleAndLeavesTheBurstToItsEnd) {
    GameObject* go = GameObject::Create("burst");
    go->SetActive(false);
    GameObject* small = GameObject::Create("small");
    small->transform().SetParent(&go->transform(), false);
    small->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The two delays, 4 and 60, keep the particles' ends well apart, so there is a stretch in
    // which one is out and the other is not.
    small->AddComponent<ScaleDownParticle>()->scaleDownAfterXFrames = 4;
    GameObject* slow = GameObject::Create("slow");
    slow->transform().SetParent(&go->transform(), false);
    slow->AddComponent<ScaleDownParticle>()->scaleDownAfterXFrames = 60;
    AddPuppet(go);
    auto* burst = go->AddComponent<NormalParticleExplosion>();
    burst->withSpeed = false;
    burst->normalExplosionTime = 1;
    go->SetActive(true);
    burst->explode(Vector3{0, 0, 0});
    burst->explosionStrengthMin = burst->explosionStrengthMax = 0;

    Frame(6);
    const float s = small->transform().localScale().x;
    EXPECT_LT(s, 0.5f);
    EXPECT_GT(s, 0.4f);  // 0.5 times a scale just starting down, not 1 times it
    Frame(40);
    // The first particle has shrunk away; the burst waits for the second.
    EXPECT_TRUE(small->GetComponent<ScaleDownParticle>()->isOut());
    EXPECT_TRUE(burst->running());
    // This brings the total to 166 frames, enough for the second particle to wait, shrink away and
    // release the burst.
    Frame(120);
    EXPECT_FALSE(burst->running());
}

TEST_F(ParticlesTest, FireworkTurnsIntoABlastAndItsSparks) {
    // The rocket is registered as a template so that it comes through Puppet::instantiate and can
    // later be seen returning to its pool.
    Templates::Register("test/firework", [] {
        GameObject* go = GameObject::Create("firework");
        AddPuppet(go);
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<FireworkParticle>();
        return go;
    });
    Templates::Register("MainCharEffects/ExplosionFirework", [] {
        GameObject* go = GameObject::Create("ExplosionFirework");
        AddPuppet(go);
        go->AddComponent<Explosion>()->isStompExplosion = false;
        return go;
    });
    Templates::Register("enemies/02_particles/FireworkPart", [] {
        return MakeBurst({{5, 0, 0}, {-5, 0, 0}}, "FireworkPart");
    });

    GameObject* rocket = Puppet::instantiate("test/firework", Vector3{0, 0, 0});
    ASSERT_NE(rocket, nullptr);
    Frame();
    EXPECT_GT(rocket->transform().position().y, 0);
    // After one frame the rocket is climbing and nothing has blown up, so the blast found 80
    // frames later came from the end of its flight.
    EXPECT_EQ(World::Get().FindObjectsOfType<Explosion>().size(), 0u);
    Frame(80);
    ASSERT_EQ(World::Get().FindObjectsOfType<Explosion>().size(), 1u);
    auto bursts = World::Get().FindObjectsOfType<NormalParticleExplosion>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts[0]->running());
    const Vector3 blast = World::Get().FindObjectsOfType<Explosion>()[0]->transform().position();
    EXPECT_NEAR(bursts[0]->transform().position().x, blast.x + 4, 30);
    // The rocket only hides its sprite at the blast. It is pooled later, which the next 40 frames
    // allow for.
    EXPECT_FALSE(rocket->GetComponent<SpriteRenderer>()->enabled());
    Frame(40);
    EXPECT_TRUE(rocket->GetComponent<Puppet>()->pooled);
}

TEST_F(ParticlesTest, FireworkHittingAWallMakesADoorBlastThatDoesNotDrift) {
    Templates::Register("MainCharEffects/ExplosionFirework", [] {
        GameObject* go = GameObject::Create("ExplosionFirework");
        AddPuppet(go);
        go->AddComponent<Explosion>()->isStompExplosion = false;
        return go;
    });
    GameObject* go = GameObject::Create("firework");
    go->AddComponent<SpriteRenderer>();
    auto* f = go->AddComponent<FireworkParticle>();
    // The direction (1, 0) points sideways, so the surface is a wall and not ground. Calling the
    // hit directly needs no flight or registered collider.
    f->HitCollider({1, 0}, {0, 0, 0});
    auto blasts = World::Get().FindObjectsOfType<Explosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0]->onDoor);
    EXPECT_FLOAT_EQ(blasts[0]->vX, 0);
}

TEST_F(ParticlesTest, RefiringWhileShrinkingStartsTheShrinkOver) {
    GameObject* go = GameObject::Create("burst");
    go->SetActive(false);
    GameObject* part = GameObject::Create("part");
    part->transform().SetParent(&go->transform(), false);
    part->AddComponent<ScaleDownParticle>()->scaleDownAfterXFrames = 4;
    AddPuppet(go);
    auto* burst = go->AddComponent<NormalParticleExplosion>();
    burst->withSpeed = false;
    go->SetActive(true);
    burst->explode(Vector3{0, 0, 0});
    Frame(10);
    // Confirms that the shrink had begun. Otherwise the full scale below would prove nothing.
    ASSERT_LT(part->transform().localScale().x, 1.0f);
    burst->explode(Vector3{0, 0, 0});
    Frame(1);  // the new delay is at least 2 ticks
    // Full scale after a frame needs both the scale and the countdown to restart: an old countdown
    // would have the particle shrinking again at once.
    EXPECT_FLOAT_EQ(part->transform().localScale().x, 1.0f);
}

TEST_F(ParticlesTest, FeatherFallingFlatSlowsMoreThanOneFallingEdgeFirst) {
    struct Case {
        float tilt;   // degrees: 0 is flat across a straight fall, 90 edge-first
        float speed;  // after one step from 100
    };
    // Flat: friction at its low end (0.96), half pulled back along its up axis: 98. Edge-first:
    // only the thrust friction (0.99).
    const Case cases[] = {{0, 98}, {90, 99}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("feather");
        go->transform().SetEulerAngles({0, 0, c.tilt});
        auto* f = go->AddComponent<FeatherParticle>();
        // Without gravity the step changes the speed through friction alone, so the result can be
        // compared with the plain figures above.
        f->fY = 0;
        f->vY = -100;
        // A direct call runs exactly one step. Flat, 100 drops to 96 and half of the loss comes
        // back, giving 98; edge-first, 100 times 0.99 gives 99.
        f->update();
        EXPECT_NEAR(std::sqrt(f->vX * f->vX + f->vY * f->vY), c.speed, 1e-2) << c.tilt;
    }
}
