/*
 * Raises animation frame events by hand on a gummy and checks how the hat parented to it moves,
 * scales and tips. The fixture links the two through goContainingAnim and runs one frame before a
 * test body starts. The last case builds a hat without that link and reads the captured log
 * instead.
 */
#include "entities/AnimFollower.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

namespace {

class AnimFollowerTest : public EngineFixture {
  protected:
    // A gummy with its animator and puppet, and a hat that follows the clip's events.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* gummy = GameObject::Create("gummy");
        gummy->AddComponent<Puppet>();
        animator = gummy->AddComponent<SpriteAnimator>();
        GameObject* hat = GameObject::Create("hat");
        hat->transform().SetParent(&gummy->transform(), false);
        hat->transform().SetLocalPosition({0, 70, -1});
        follower = hat->AddComponent<AnimFollower>();
        follower->goContainingAnim = gummy;
        Frame();
    }
    SpriteAnimator* animator = nullptr;
    AnimFollower* follower = nullptr;
};

TEST_F(AnimFollowerTest, FrameEventsBobAndStretchTheObjectAndResetPutsItBack) {
    struct Case {
        const char* text;
        int lift;
        float stretch;
        float y, scaleX, scaleY;
    };
    // Lifts add up on one follower, so row order matters: 70 + 5 = 75, then 75 - 3 = 72. The text
    // sets the x scale and the float the y scale; "reset" ignores its own 9 and 2.
    const Case cases[] = {
        {"1.2", 5, 0.8f, 75, 1.2f, 0.8f},
        {"", -3, 0, 72, 1, 1},           // no text and no float leave the scale at 1
        {"wide", 0, 1.1f, 72, 0, 1.1f},  // a text that is no number reads as 0
        {"reset", 9, 2, 70, 1, 1},
    };
    for (const Case& c : cases) {
        animator->RaiseFrameEvent(3, {c.text, c.lift, c.stretch});
        const Transform& t = follower->transform();
        EXPECT_FLOAT_EQ(t.localPosition().y, c.y) << c.text;
        EXPECT_FLOAT_EQ(t.localScale().x, c.scaleX) << c.text;
        EXPECT_FLOAT_EQ(t.localScale().y, c.scaleY) << c.text;
    }
}

TEST_F(AnimFollowerTest, OnlyAFloatMarkedOneInItsThousandthsTipsTheObject) {
    follower->rotateBounce = true;
    // The tween is registered on the gummy's puppet, not on the hat, so that is where to look.
    Puppet* puppet = animator->gameObject()->GetComponent<Puppet>();
    animator->RaiseFrameEvent(1, {"", 0, 1.002f});
    EXPECT_EQ(puppet->tweens.count("rotateHat"), 0u);
    animator->RaiseFrameEvent(2, {"", 0, 1.001f});
    EXPECT_EQ(puppet->tweens.count("rotateHat"), 1u);
}

TEST_F(AnimFollowerTest, WithoutItsAnimationObjectItSaysSoAndFollowsNothing) {
    LogCapture log;
    GameObject* lone = GameObject::Create("loneHat");
    lone->AddComponent<AnimFollower>();
    Frame();
    // Must be fatal, since the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("not set"), std::string::npos);
}

}  // namespace
