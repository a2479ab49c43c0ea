/*
 * Starts the tween helpers on freshly made components, advances tween time by hand and reads the
 * components back. No frame is run, so the tweens move only when a test calls Seconds, and half a
 * second into a one-second tween is an exact midpoint. Linear easing is set wherever such a
 * midpoint is compared.
 */
#include "framework/MotionExtensions.h"

#include "EngineFixture.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "framework/TimeScaleGlue.h"

namespace {

class MotionExtensionsTest : public EngineFixture {
  protected:
    // Both time arguments get the same step, so it makes no difference which of them a tween runs
    // on.
    static void Seconds(float s) { TweenManager::Update(s, s); }
};

TEST_F(MotionExtensionsTest, ClipEdgeKeepsTheCornersOtherCoordinateAsItIsNow) {
    auto* clip = GameObject::Create("bar")->AddComponent<ClippedSprite>();
    MotionExtensions::DOClipRight(clip, 0.0f, 1.0f).SetEase(Ease::Linear);
    MotionExtensions::DOClipTop(clip, 0.5f, 1.0f).SetEase(Ease::Linear);  // moves the same corner's y
    MotionExtensions::DOClipBottom(clip, 0.5f, 1.0f).SetEase(Ease::Linear);
    // By now right has gone from 1 to 0.5, top from 1 to 0.75 and bottom from 0 to 0.25. A tween
    // that wrote back the other coordinate as it was at the start would undo its neighbour's
    // progress here.
    Seconds(0.5f);
    EXPECT_EQ(clip->clipTopRight(), (Vector2{0.5f, 0.75f}));
    EXPECT_EQ(clip->clipBottomLeft(), (Vector2{0.0f, 0.25f}));
    Seconds(0.5f);
    EXPECT_EQ(clip->clipTopRight(), (Vector2{0.0f, 0.5f}));
}

TEST_F(MotionExtensionsTest, ColourAndScaleOfTheKit) {
    GameObject* go = GameObject::Create("label");
    auto* sprite = go->AddComponent<Sprite>();
    auto* text = go->AddComponent<TextMesh>();
    // The sprite fades up from zero while the text fades down from its initial white, so both pass
    // 0.5 halfway.
    sprite->SetColor({0, 0, 0, 0});
    MotionExtensions::DOSpriteColor(sprite, Color{1, 1, 1, 1}, 1.0f).SetEase(Ease::Linear);
    MotionExtensions::DOSpriteColor(text, Color{0, 0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    MotionExtensions::DOSpriteScale(sprite, Vector3{3, 3, 3}, 1.0f).SetEase(Ease::Linear);
    MotionExtensions::DOScale(text, Vector3{0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(sprite->color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(text->color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Scale starts at 1, so halfway to 3 is 1 + (3 - 1) * 0.5 = 2.
    EXPECT_EQ(sprite->scale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(text->scale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(MotionExtensionsTest, TimeScaleOfATweenAndOfTheClock) {
    float v = 0.0f;
    Tween slowed = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
    MotionExtensions::DOTimeScale(slowed, 0.0f, 1.0f).SetEase(Ease::Linear);

    auto* clock = GameObject::Create("clock")->AddComponent<GameClock>();
    int announced = 0;
    PuppetMaster::gameCaller().Listen("updateTime", Handler<void()>([&] { ++announced; }));
    MotionExtensions::DOTimeScale(clock, 0.5f, 1.0f).SetEase(Ease::Linear);

    // One update moves both scales: from 1 to 0 gives 0.5, from 1 to 0.5 gives 0.75.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(slowed.timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(clock->localTimeScale(), 0.75f);
    EXPECT_EQ(announced, 1);  // written through the clock's setter
}

TEST_F(MotionExtensionsTest, MissingTargetGivesAnInactiveTween) {
    EXPECT_FALSE(MotionExtensions::DOClipRight(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(MotionExtensions::DOColor(static_cast<Sprite*>(nullptr), Color{}, 1.0f).IsActive());
}

TEST_F(MotionExtensionsTest, TweenDiesWithItsTarget) {
    GameObject* go = GameObject::Create("gone");
    auto* sprite = go->AddComponent<Sprite>();
    Tween t = MotionExtensions::DOColor(sprite, Color{0, 0, 0, 0}, 1.0f);
    // Destroyed at once, since no frame runs here to complete a deferred destroy.
    Object::DestroyImmediate(go);
    Seconds(0.5f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
