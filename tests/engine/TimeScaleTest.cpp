/*
 * Covers how the global clock, timelines and players share a time scale. The clock made last is
 * the current one, a timeline multiplies its own scale with the clock's, and ApplyToPlayers passes
 * a scale to components on the timeline's object. Two small helper classes record the notices they
 * receive, so the tests can tell a call that came from one that did not.
 */
#include "engine/TimeScale.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace {

class CountingClock : public GlobalClock {
  public:
    int changes = 0;

  protected:
    void OnTimeScaleChanged() override { ++changes; }
};

class Player : public Component, public TimeScaled {
  public:
    explicit Player(Kind k) : kind(k) {}
    Kind kind;
    // Starts at -1, a scale no test hands out, so a player that was passed over can be recognised.
    float applied = -1.0f;
    Kind timeScaledKind() const override { return kind; }
    void ApplyTimeScale(float scale) override { applied = scale; }
};

using TimeScaleTest = EngineFixture;

TEST_F(TimeScaleTest, LastClockMadeIsTheClockAndNoClockReadsAsOne) {
    EXPECT_FLOAT_EQ(GlobalClock::Current(), 1.0f);
    GameObject::Create("first")->AddComponent<GlobalClock>();
    auto* second = GameObject::Create("second")->AddComponent<GlobalClock>();
    EXPECT_EQ(GlobalClock::theClock.Get(), second);
    second->SetLocalTimeScale(0.25f);
    EXPECT_FLOAT_EQ(GlobalClock::Current(), 0.25f);
    Object::DestroyImmediate(second->gameObject());
    // The first clock is still there, but destroying the current one does not hand the role back
    // to it.
    EXPECT_FLOAT_EQ(GlobalClock::Current(), 1.0f);
}

TEST_F(TimeScaleTest, WritingTheCurrentScaleChangesNothing) {
    auto* clock = GameObject::Create("clock")->AddComponent<CountingClock>();
    // A new clock already stands at 1, so this write is no change and must send no notice.
    clock->SetLocalTimeScale(1.0f);
    EXPECT_EQ(clock->changes, 0);
    clock->SetLocalTimeScale(0.5f);
    clock->SetLocalTimeScale(0.5f);
    EXPECT_EQ(clock->changes, 1);
    EXPECT_FLOAT_EQ(clock->localTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(clock->timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, TimelineMultipliesItsOwnScaleIntoTheClocks) {
    auto* clock = GameObject::Create("clock")->AddComponent<GlobalClock>();
    auto* timeline = GameObject::Create("slow")->AddComponent<Timeline>();
    timeline->localTimeScale = 0.5f;
    clock->SetLocalTimeScale(0.5f);
    EXPECT_FLOAT_EQ(timeline->CurrentTimeScale(), 0.25f);
}

TEST_F(TimeScaleTest, TimelineHandsItsScaleToPlayersOfTheKindAsked) {
    GameObject* go = GameObject::Create("animated");
    auto* timeline = go->AddComponent<Timeline>();
    auto* animation = go->AddComponent<Player>(TimeScaled::Kind::Animation);
    auto* particles = go->AddComponent<Player>(TimeScaled::Kind::Particles);
    timeline->ApplyToPlayers(TimeScaled::Kind::Animation, 0.3f);
    EXPECT_FLOAT_EQ(animation->applied, 0.3f);
    EXPECT_FLOAT_EQ(particles->applied, -1.0f);
}

}  // namespace
