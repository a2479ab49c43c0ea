/*
 * Checks the visual that throws a hook at a target and draws the rope to it. SetUp builds the
 * object with its hook and rope children while inactive and then switches it on; HookTo starts the
 * flight, and the rope is turned and stretched to span the distance to the hook.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "effects/HookVisual.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "framework/GameState.h"
#include "framework/Puppet.h"

namespace {
class HookVisualTest : public EngineFixture {
  protected:
    HookVisual* visual = nullptr;
    GameObject* hook = nullptr;
    GameObject* rope = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("hookVisual");
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        hook = GameObject::Create("hook");
        hook->transform().SetParent(&go->transform(), false);
        rope = GameObject::Create("rope");
        rope->transform().SetParent(&go->transform(), false);
        auto* look = rope->AddComponent<SpriteRenderer>();
        look->sprite = "rope";
        // The sprite's width becomes startingWidth, the length the rope has at scale 1. Stretch is
        // distance divided by it, so a target 200 away needs a scale of 200 / 50 = 4.
        look->size = {50, 4};
        visual = go->AddComponent<HookVisual>();
        go->SetActive(true);
    }
};
}  // namespace

TEST_F(HookVisualTest, HookFliesToTheTargetAndTheRopeStretchesToIt) {
    EXPECT_FLOAT_EQ(visual->startingWidth, 50);
    GameObject* target = GameObject::Create("gummy");
    target->transform().SetPosition({0, 200, 0});
    visual->HookTo(target->transform(), false);
    Frame(12);  // longer than the 0.15 s flight
    const Vector3 at = hook->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 200, 1e-3);
    // The target is straight above the origin, so the rope, which lies along x unturned, has to
    // stand at 90 degrees.
    EXPECT_NEAR(rope->transform().eulerAngles().z, 90, 1e-2);
    EXPECT_NEAR(rope->transform().localScale().x, 200 / 50.0f, 1e-3);

    visual->Stop();
    EXPECT_FALSE(visual->gameObject()->activeSelf());
}

TEST_F(HookVisualTest, HookOnItsOwnPositionTurnsToZeroAndFoldsTheRope) {
    GameObject* target = GameObject::Create("here");
    visual->HookTo(target->transform(), true);
    // Runs one rope step directly, without a frame. Hook and origin coincide, so there is no
    // direction to take an angle from; the step must still give 0 for both angle and length.
    visual->RopeStep();
    EXPECT_FLOAT_EQ(rope->transform().eulerAngles().z, 0);
    EXPECT_FLOAT_EQ(rope->transform().localScale().x, 0);
}
