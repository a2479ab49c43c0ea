/*
 * Tries the ready-made tweens that act directly on a transform: moves, scale, rotation, punch,
 * shake and jump. The tests start a shortcut, advance the tween manager by hand and read the
 * transform, so no engine frame is involved. Linear easing is chosen where a halfway value is
 * checked; where only the end matters the default ease stays.
 */
#include "engine/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace {

class TweenShortcutsTest : public EngineFixture {
  protected:
    // Passes one time as both the scaled and the unscaled step, so the two clocks run together.
    static void Seconds(float s) { TweenManager::Update(s, s); }
};

TEST_F(TweenShortcutsTest, WorldAndLocalMovesLandWhereAsked) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform(), false);
    TransformTweens::Move(child->transform(), {12, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(child->transform().position(), (Vector3{11, 2, 0}));
    Seconds(0.5f);
    // The world target (12, 4, 0) less the parent's (10, 0, 0) leaves (2, 4, 0).
    EXPECT_EQ(child->transform().localPosition(), (Vector3{2, 4, 0}));

    TransformTweens::LocalMove(child->transform(), {0, 0, 0}, 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(child->transform().position(), (Vector3{10, 0, 0}));
}

// Both tweens run on one transform. If either wrote the whole position, it would overwrite the
// other's axis with an old value.
TEST_F(TweenShortcutsTest, OneAxisMoveLeavesTheOtherAxesToOtherTweens) {
    Transform& t = GameObject::Create("mover")->transform();
    TransformTweens::LocalMoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    TransformTweens::LocalMoveX(t, -4.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), (Vector3{-2, 5, 0}));
    Seconds(0.5f);
    EXPECT_EQ(t.localPosition(), (Vector3{-4, 10, 0}));
}

TEST_F(TweenShortcutsTest, ScaleAndRotationShortcuts) {
    Transform& t = GameObject::Create("spinner")->transform();
    t.SetLocalEulerAngles({0, 0, 300});
    TransformTweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    // From 300 to 20 the short way is 80 degrees forward, so halfway is 340.
    TransformTweens::LocalRotate(t, {0, 0, 20}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(t.localEulerAngles().z, 340.0f, 1e-3f);  // through 0, the short way
    Seconds(0.5f);
    // The end may be stored as 380 or as 20, so whole turns are taken off first.
    EXPECT_NEAR(std::fmod(t.localEulerAngles().z, 360.0f), 20.0f, 1e-3f);
}

TEST_F(TweenShortcutsTest, ShortcutDiesWithItsObject) {
    GameObject* go = GameObject::Create("doomed");
    Tween t = TransformTweens::PunchScale(go->transform(), {1, 1, 1}, 1.0f);
    Seconds(0.1f);
    Object::DestroyImmediate(go);
    Seconds(0.1f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenShortcutsTest, ShakeOfTheLocalPositionReturnsToItsStart) {
    Transform& t = GameObject::Create("shaken")->transform();
    t.SetLocalPosition({1, 2, 3});
    TransformTweens::ShakePosition(t, 0.5f, {1, 1, 0});
    Seconds(0.2f);
    // Rules out a shake that passes the last check by never moving.
    EXPECT_NE(t.localPosition(), (Vector3{1, 2, 3}));
    Seconds(0.3f);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TweenShortcutsTest, JumpEndsOnItsTarget) {
    Transform& t = GameObject::Create("hopper")->transform();
    TransformTweens::Jump(t, {6, 0, 0}, 3.0f, 3, 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(t.position(), (Vector3{6, 0, 0}));
}

}  // namespace
