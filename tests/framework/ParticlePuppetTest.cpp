/*
 * Checks how a puppet carries its particle systems along when it is switched off, switched on,
 * parked and handed out again. Each test takes an instance of a two-system template, one looping
 * and one a short burst, and steps frames while reading play state, time and particle count. The
 * switching is done either through the game state, which the puppet follows, or by calling the
 * puppet directly.
 */
#include "framework/ParticlePuppet.h"

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"

namespace {
constexpr const char* kSmoke = "effects/Smoke";

class ParticlePuppetTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The object stays inactive until both systems, the child and the puppet are in place, so
        // the puppet is first switched on with its hierarchy complete. The looping system emits 60
        // a second with a 0.5 s lifetime, which settles near 30 live particles; the burst is over
        // after at most 0.1 + 0.1 = 0.2 s.
        Templates::Register(kSmoke, [] {
            GameObject* go = GameObject::Create("Smoke");
            go->SetActive(false);
            ParticleSystem* looping = go->AddComponent<ParticleSystem>();
            looping->emission.rateOverTime = 60.0f;
            looping->startLifetime = 0.5f;
            GameObject* child = GameObject::Create("Burst");
            child->transform().SetParent(&go->transform());
            ParticleSystem* once = child->AddComponent<ParticleSystem>();
            once->loop = false;
            once->duration = 0.1f;
            once->startLifetime = 0.1f;
            go->AddComponent<ParticlePuppet>();
            go->SetActive(true);
            return go;
        });
    }
    void TearDown() override {
        // The base teardown goes first, so the template is still registered while it runs.
        EngineFixture::TearDown();
        Templates::Clear();
    }

    struct Smoke {
        GameObject* go;
        ParticlePuppet* puppet;
        ParticleSystem* looping;
        ParticleSystem* once;
    };
    static Smoke Take() {
        GameObject* go = Puppet::instantiate(kSmoke, Vector3{});
        auto* puppet = go->GetComponent<ParticlePuppet>();
        // The root's system is expected at index 0 and the child's at 1; at() throws if the puppet
        // collected fewer than two.
        return {go, puppet, puppet->parts.at(0).Get(), puppet->parts.at(1).Get()};
    }
};

TEST_F(ParticlePuppetTest, SystemsOfAPuppetBornOffStandStillUntilItIsOn) {
    // Paused before the instance exists, so the puppet is never on before the first check.
    PuppetMaster::SetGameState(GameState::Pause);
    Smoke s = Take();
    Frame(10);
    EXPECT_FALSE(s.puppet->isOn());
    EXPECT_FALSE(s.looping->isPlaying());
    EXPECT_EQ(s.looping->particleCount(), 0);
    PuppetMaster::SetGameState(GameState::Play);
    Frame(10);
    EXPECT_TRUE(s.looping->isPlaying());
    EXPECT_GT(s.looping->particleCount(), 0);
}

TEST_F(ParticlePuppetTest, PlayingSystemsFreezeWhileOffAndGoOnWhereTheyWere) {
    Smoke s = Take();
    ASSERT_EQ(s.puppet->parts.size(), 2u);
    Frame(20);  // the one-shot burst has finished by now, the loop is mid-cycle
    ASSERT_TRUE(s.looping->isPlaying());
    ASSERT_FALSE(s.once->isPlaying());
    // Time and count are noted mid-cycle, so a restart in place of a resume would show as a jump
    // back.
    float time = s.looping->time();
    int count = s.looping->particleCount();

    PuppetMaster::SetGameState(GameState::Pause);
    Frame(10);
    EXPECT_TRUE(s.looping->isPaused());
    EXPECT_FLOAT_EQ(s.looping->time(), time);
    EXPECT_EQ(s.looping->particleCount(), count);

    PuppetMaster::SetGameState(GameState::Play);
    // Checked before another frame runs: the state change itself resumes the system.
    EXPECT_TRUE(s.looping->isPlaying());
    EXPECT_FLOAT_EQ(s.looping->time(), time);
    EXPECT_FALSE(s.once->isPlaying());  // finished stays finished
    Frame();
    EXPECT_GT(s.looping->time(), time);
}

TEST_F(ParticlePuppetTest, SystemHeldStoppedLetsItsParticlesFadeButEmitsNoMore) {
    Smoke s = Take();
    Frame(10);
    s.puppet->Stop(s.looping);
    int count = s.looping->particleCount();
    ASSERT_GT(count, 0);
    ASSERT_TRUE(s.looping->isPlaying());  // stopped emitting, particles still alive

    PuppetMaster::SetGameState(GameState::Pause);
    // Even the fade is frozen while off, so the count must not drop during these frames.
    Frame(5);
    EXPECT_EQ(s.looping->particleCount(), count);
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_FALSE(s.looping->isEmitting());
    int previous = count;
    // Forty frames have to outlast the 0.5 s lifetime. The count may stay level from one frame to
    // the next but must not rise, as that would mean emission had started again.
    for (int f = 0; f < 40; ++f) {
        Frame();
        EXPECT_LE(s.looping->particleCount(), previous);
        previous = s.looping->particleCount();
    }
    EXPECT_EQ(previous, 0);
}

TEST_F(ParticlePuppetTest, SystemReleasedWithPlayOneEmitsAgainAfterASwitchOffAndOn) {
    Smoke s = Take();
    Frame(5);
    s.puppet->Stop(s.looping);
    s.puppet->PlayOne(s.looping);
    EXPECT_FALSE(s.puppet->IsHeldStopped(s.looping));
    // Switching off and on is what would bring back a leftover hold, so the release is tested
    // across it.
    s.puppet->Pause();
    s.puppet->Resume();
    EXPECT_TRUE(s.looping->isEmitting());
}

TEST_F(ParticlePuppetTest, ParkedWithLiveParticlesItComesBackEmptyFromTimeZero) {
    Smoke s = Take();
    Frame(20);
    ASSERT_GT(s.looping->particleCount(), 0);
    s.puppet->Pool();
    // No frame has passed: parking itself clears the particles.
    EXPECT_EQ(s.looping->particleCount(), 0);

    Smoke again = Take();
    // It must be the same object, since a newly built one would be empty at time zero anyway.
    ASSERT_EQ(again.go, s.go);
    EXPECT_EQ(again.looping->particleCount(), 0);
    EXPECT_FLOAT_EQ(again.looping->time(), 0.0f);
    EXPECT_TRUE(again.looping->isPlaying());
    EXPECT_TRUE(again.once->isPlaying());  // the burst fires again too
}
}  // namespace
