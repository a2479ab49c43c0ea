/*
 * Checks how sprites choose pictures from named collections, how they measure the area they cover,
 * and how the platform name turns double resolution on. The tests share the collection "hats",
 * registered afresh before each one, and the expected ids and sizes come from its order and
 * contents: cap is id 0 at 2 x 1, crown is id 1 at 4 x 2.
 */
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/SlicedSprite.h"

namespace {
class SpriteTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hats = SpriteCollection::Register("hats", {{"cap", {2, 1}}, {"crown", {4, 2}}});
    }
    // The platform outlives a test, so it goes back to the empty name; a "2x" left behind would
    // fail a later check that starts from normal resolution.
    void TearDown() override {
        SpriteKit::SetPlatform("");
        EngineFixture::TearDown();
    }
    std::shared_ptr<const SpriteCollection> hats;
};

TEST_F(SpriteTest, SettingAMissingNameKeepsThePictureShown) {
    Sprite* s = GameObject::Create("hat")->AddComponent<Sprite>();
    EXPECT_FALSE(s->SetSprite("cap"));  // no collection yet
    ASSERT_TRUE(s->SetSprite(hats, "crown"));
    EXPECT_EQ(s->spriteName(), "crown");
    EXPECT_FALSE(s->SetSprite("tophat"));
    EXPECT_EQ(s->spriteName(), "crown");
    auto other = SpriteCollection::Register("faces", {{"smile", {1, 1}}});
    EXPECT_FALSE(s->SetSprite(other, "cap"));
    EXPECT_EQ(s->collection(), hats.get());  // a miss changes neither collection nor picture
    EXPECT_TRUE(s->SetSprite("cap"));
    EXPECT_EQ(s->spriteId(), 0);
}

TEST_F(SpriteTest, CollectionsAnswerByNameAndAreFoundByName) {
    EXPECT_TRUE(hats->HasSprite("cap"));
    EXPECT_FALSE(hats->HasSprite("Cap"));
    EXPECT_EQ(hats->GetSpriteIdByName("crown"), 1);
    EXPECT_EQ(SpriteCollection::Find("hats"), hats);
    EXPECT_EQ(SpriteCollection::Find("nothing"), nullptr);
}

TEST_F(SpriteTest, BoundsFollowPictureOwnScaleAndTransform) {
    GameObject* go = GameObject::Create("hat");
    go->transform().SetPosition({10, 20, 0});
    go->transform().SetLocalScale({2, 2, 1});
    Sprite* s = go->AddComponent<Sprite>();
    s->SetSprite(hats, "crown");
    s->SetScale({0.5f, -1, 1});  // a mirrored sprite still covers its area
    // Half of crown is 2 x 1. Across, 2 * 2 * 0.5 gives 2; upward, 1 * 2 * -1 gives -2, which
    // counts by its size as 2.
    Bounds b = s->bounds();
    EXPECT_EQ(b.center, (Vector3{10, 20, 0}));
    EXPECT_EQ(b.extents, (Vector3{2, 2, 0}));
}

TEST_F(SpriteTest, ColourAndAlphaAreOneValue) {
    Sprite* s = GameObject::Create("hat")->AddComponent<Sprite>();
    s->SetColor({1, 0.5f, 0.25f, 1});
    s->SetAlpha(0.3f);
    EXPECT_EQ(s->color(), (Color{1, 0.5f, 0.25f, 0.3f}));
}

TEST_F(SpriteTest, ClipCornersAreKeptAsWrittenButBoundsStayOnThePicture) {
    ClippedSprite* fill = GameObject::Create("fill")->AddComponent<ClippedSprite>();
    fill->SetSprite(hats, "crown");  // 4 x 2, centred
    // The picture runs from -2 to 2, so a quarter of its width ends at -2 + 0.25 * 4 = -1.
    fill->SetClipTopRight({0.25f, 1});
    Bounds b = fill->bounds();
    EXPECT_FLOAT_EQ(b.min().x, -2.0f);
    EXPECT_FLOAT_EQ(b.max().x, -1.0f);
    EXPECT_FLOAT_EQ(b.size().y, 2.0f);

    // Unlimited, this corner would lie at -2 + 1.7 * 4 = 4.8; the bounds end at the picture's
    // edge, 2.
    fill->SetClipTopRight({1.7f, 1});
    EXPECT_EQ(fill->clipTopRight(), (Vector2{1.7f, 1}));
    EXPECT_FLOAT_EQ(fill->bounds().max().x, 2.0f);
}

TEST_F(SpriteTest, SlicedSpriteMeasuresByItsDimensions) {
    SlicedSprite* panel = GameObject::Create("panel")->AddComponent<SlicedSprite>();
    panel->SetSprite(hats, "cap");
    panel->SetDimensions({30, 8});
    EXPECT_EQ(panel->bounds().size(), (Vector3{30, 8, 0}));
}

TEST_F(SpriteTest, PlatformSwitchNamesTheDoubleResolutionSet) {
    EXPECT_FALSE(SpriteKit::IsDoubleResolution());
    SpriteKit::SetPlatform("2x");
    EXPECT_TRUE(SpriteKit::IsDoubleResolution());
}
}  // namespace
