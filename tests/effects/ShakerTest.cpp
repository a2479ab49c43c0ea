#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/GameState.h"
#include "framework/Puppet.h"

namespace {
class ShakerTest : public EngineFixture {
  protected:
    Shaker* shaker = nullptr;
    Puppet* pup = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        Random::InitState(99);
        GameObject* container = GameObject::Create("CamContainer");
        container->SetActive(false);
        pup = container->AddComponent<Puppet>();
        pup->activeState = GameState::Generic;
        shaker = container->AddComponent<Shaker>();
        container->SetActive(true);
        Frame();
    }

    Vector3 at() const { return shaker->transform().localPosition(); }
    bool summing() const { return pup->GetUpdate("updateShake") != nullptr; }
};
}  // namespace

TEST_F(ShakerTest, OverlappingShocksTakeTheirOwnSlotsAndTheStackEmptiesWhenBothEnd) {
    shaker->Shock(0.2f, {40, 30}, 10, 0.1f);
    EXPECT_EQ(shaker->shockValues.size(), 2u);
    EXPECT_TRUE(pup->tweens.contains("punch1"));
    Frame(3);
    shaker->Shock(0.5f, {20, 0}, 10, 0.1f);
    EXPECT_EQ(shaker->shockValues.size(), 3u);
    EXPECT_TRUE(pup->tweens.contains("punch2"));
    EXPECT_TRUE(summing());

    Frame(40);
    EXPECT_TRUE(shaker->shockValues.empty());
    EXPECT_FALSE(summing());
    Frame(60);
    EXPECT_NEAR(at().x, 0, 1e-3);
    EXPECT_NEAR(at().y, 0, 1e-3);

    // A fresh stack starts numbering again.
    shaker->Shock(0.2f, {10, 0}, 10, 0.1f);
    EXPECT_TRUE(pup->tweens.contains("punch1"));
}

TEST_F(ShakerTest, PositionIsTheSumOfTheRunningSlots) {
    shaker->Shake(1, {10, 10}, 10, 30);
    shaker->Shock(1, {40, 0}, 10, 0.1f);
    Frame(5);
    // The sum is written on the scheduler's pass, before this frame's tween steps.
    shaker->updateShake();
    const Vector3 p = at();
    EXPECT_NEAR(p.x, shaker->shockValues[0].x + shaker->shockValues[1].x, 1e-4);
    EXPECT_NEAR(p.y, shaker->shockValues[0].y + shaker->shockValues[1].y, 1e-4);
    EXPECT_GT(std::abs(p.x) + std::abs(p.y), 0.0f);
}

TEST_F(ShakerTest, PunchAppendedThisFrameSurvivesAnotherEffectsEnd) {
    // The first punch ends on the very pass the second is appended with a zero slot: the
    // stack must not be emptied under the second punch's tween.
    shaker->Shock(0.05f, {40, 0}, 10, 0.1f);
    Frame(2);
    shaker->Shock(0.5f, {40, 0}, 10, 0.1f);
    Frame(2);
    ASSERT_EQ(shaker->liveEffects(), 1);
    EXPECT_EQ(shaker->shockValues.size(), 3u);
    EXPECT_TRUE(summing());
    Frame(40);
    EXPECT_TRUE(shaker->shockValues.empty());
}

TEST_F(ShakerTest, CancelledPunchLeavesTheCameraAtRest) {
    shaker->Shock(1, {60, 60}, 10, 0.1f);
    shaker->Shock(0.2f, {60, 60}, 10, 0.1f);
    Frame(5);
    pup->CancelTween("punch1");
    Frame(30);
    EXPECT_TRUE(shaker->shockValues.empty());
    EXPECT_FALSE(summing());
    Frame(60);
    EXPECT_NEAR(at().x, 0, 1e-3);
    EXPECT_NEAR(at().y, 0, 1e-3);
}

TEST_F(ShakerTest, ShakeReplacingAShakeKeepsSlotZeroRunning) {
    shaker->Shake(1, {10, 10}, 10, 30);
    Frame(5);
    shaker->Shake(1, {10, 10}, 10, 30);
    EXPECT_EQ(shaker->liveEffects(), 1);
    EXPECT_EQ(shaker->shockValues.size(), 1u);
    Frame(30);
    EXPECT_TRUE(summing());
    Frame(40);
    EXPECT_TRUE(shaker->shockValues.empty());
}

TEST_F(ShakerTest, EverythingCancelledThroughThePuppetStillLetsTheNextShockStart) {
    shaker->Shock(1, {60, 0}, 10, 0.1f);
    Frame(3);
    pup->CancelEverything();
    shaker->Shock(0.2f, {10, 0}, 10, 0.1f);
    EXPECT_TRUE(summing());
    EXPECT_TRUE(pup->tweens.contains("punch1"));
    Frame(30);
    EXPECT_TRUE(shaker->shockValues.empty());
}

TEST_F(ShakerTest, ShockOnAWarmStackTakesNothingFromTheHeap) {
    // A bad stomp or a hard landing shakes the camera in the middle of the flight: once the stack
    // has run one punch, the next one reuses everything it needs.
    shaker->Shock(0.2f, {40, 30}, 10, 0.1f);
    Frame(80);
    ASSERT_TRUE(shaker->shockValues.empty());
    const uint64_t before = HeapProbe::Count();
    shaker->Shock(0.2f, {40, 30}, 10, 0.1f);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
}

TEST_F(ShakerTest, QuickTapsUnderALongShakeTakeThePlacesOfThePunchesThatEnded) {
    // The shake keeps the stack open for seconds; each tap's punch ends before the next tap.
    // The stack stays as deep as what runs at once, not one slot deeper for every tap.
    shaker->Shake(10, {10, 10}, 10, 30);
    for (int tap = 0; tap < 30; ++tap) {
        shaker->Shock(0.05f, {20, 0}, 10, 0.1f);
        Frame(6);
    }
    EXPECT_EQ(shaker->liveEffects(), 1);
    EXPECT_EQ(shaker->shockValues.size(), 1u);
    // Under a punch that still runs, the next one stacks above it.
    shaker->Shock(1, {20, 0}, 10, 0.1f);
    Frame(2);
    shaker->Shock(1, {20, 0}, 10, 0.1f);
    EXPECT_EQ(shaker->shockValues.size(), 3u);
    EXPECT_TRUE(pup->tweens.contains("punch2"));
    shaker->updateShake();
    const Vector3 p = at();
    EXPECT_NEAR(p.x, shaker->shockValues[0].x + shaker->shockValues[1].x + shaker->shockValues[2].x, 1e-4);
}
