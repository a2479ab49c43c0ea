/*
 * Steps a particle system by hand with Simulate and checks its clock, particle count and play
 * state. Make gives a system that emits 10 particles a second, each living one second, so the
 * expected counts follow from the simulated time. It does not start by itself: a test calls Play
 * first and then Simulate.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace {
class ParticleSystemTest : public EngineFixture {
  protected:
    ParticleSystem* Make() {
        GameObject* go = GameObject::Create("sparks");
        // The object stays inactive until the settings are in, so the system first becomes active
        // with playOnAwake already off.
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emission.rateOverTime = 10.0f;
        ps->startLifetime = 1.0f;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstFrame) {
    GameObject* go = GameObject::Create("smoke");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    Frame();
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->Play();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 10);
    // This half second makes five more while the first five die: 10 + 5 - 5 = 10.
    ps->Simulate(0.5f);  // the first five are a second old now
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FLOAT_EQ(ps->time(), 1.5f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlaysOnUntilTheLastParticleIsGone) {
    ParticleSystem* ps = Make();
    ps->Play();
    ps->Simulate(0.5f);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // Age counts from the step that made a particle, not from a moment within it: all five still
    // live after 0.9 s, and all go together when the next 0.1 s brings them to 1.0.
    ps->Simulate(0.9f);
    EXPECT_EQ(ps->particleCount(), 5);  // still fading
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumesWhereItWas) {
    ParticleSystem* ps = Make();
    ps->Play();
    ps->Simulate(0.3f);
    ps->Pause();
    // Five seconds is far past the one-second lifetime, so the three particles survive just
    // because pausing stops their ageing along with the clock.
    ps->Simulate(5.0f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), 0.3f);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), 0.3f);
    ps->Play();  // playing again does not restart
    EXPECT_FLOAT_EQ(ps->time(), 0.3f);
}

TEST_F(ParticleSystemTest, PlayAfterTheSystemFinishedStartsOver) {
    ParticleSystem* ps = Make();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->Play();
    // 0.6 s passes the 0.5 s duration, so emission ends without a call to Stop. The next second
    // outlasts the remaining particles, and Play on a stopped system then begins again at 0,
    // unlike Play after a pause.
    ps->Simulate(0.6f);
    EXPECT_FALSE(ps->isEmitting());
    ps->Simulate(1.0f);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, ClearEmptiesAndSimulationSpeedScalesTime) {
    ParticleSystem* ps = Make();
    ps->simulationSpeed = 2.0f;
    ps->Play();
    // At double speed 0.25 s counts as 0.5 s, which gives 5 particles and a clock at 0.5.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FLOAT_EQ(ps->time(), 0.5f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmissionOverDistanceFollowsTheObjectsMovement) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 0.0f;
    ps->emission.rateOverDistance = 2.0f;
    ps->Play();
    // The move from the origin to (3, 4) is 5 units long, and 2 particles a unit make 10.
    ps->transform().SetPosition({3, 4, 0});
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.1f);  // standing still makes none
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesNeverPassTheLimit) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 4;
    ps->Play();
    // Emission over time would make 9 here and Emit asks for 10 more; the limit of 4 holds for
    // both.
    ps->Simulate(0.9f);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, CollisionPlanesAreHeldByIndexAndAGonePlaneReadsEmpty) {
    ParticleSystem* ps = Make();
    GameObject* ground = GameObject::Create("ground");
    GameObject* wall = GameObject::Create("wall");
    ps->SetPlane(1, wall);  // a later index first: the one before it stays empty
    EXPECT_EQ(ps->planeCount(), 2);
    EXPECT_EQ(ps->GetPlane(0), nullptr);
    ps->SetPlane(0, ground);
    EXPECT_EQ(ps->GetPlane(0), ground);
    EXPECT_EQ(ps->GetPlane(1), wall);
    EXPECT_EQ(ps->GetPlane(2), nullptr);
    EXPECT_EQ(ps->GetPlane(-1), nullptr);

    Object::DestroyImmediate(wall);
    // The destroyed object reads as null but its slot still counts, so the other planes keep their
    // indexes.
    EXPECT_EQ(ps->GetPlane(1), nullptr);
    EXPECT_EQ(ps->planeCount(), 2);

    ps->TrimPlanes(1);
    EXPECT_EQ(ps->planeCount(), 1);
    EXPECT_EQ(ps->GetPlane(0), ground);
    ps->TrimPlanes(5);  // trimming never grows the list
    EXPECT_EQ(ps->planeCount(), 1);
}
}  // namespace
