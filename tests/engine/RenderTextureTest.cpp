#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/RenderTexture.h"

TEST(RenderTextureTest, TexturesLiveUntilReleasedAndAnEmptySizeMakesNone) {
    RenderTextures::ReleaseAll();
    Handle<RenderTexture> a = RenderTextures::Create(384, 216);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(a->colorBits, 32);
    EXPECT_EQ(a->depthBits, 0);
    EXPECT_EQ(RenderTextures::Create(0, 216).Get(), nullptr);
    EXPECT_EQ(RenderTextures::Create(10, -1).Get(), nullptr);
    EXPECT_EQ(RenderTextures::count(), 1u);
    RenderTextures::Release(a);
    EXPECT_EQ(a.Get(), nullptr);  // a released texture reads as gone
    EXPECT_EQ(RenderTextures::count(), 0u);
}
