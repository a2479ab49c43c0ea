/*
 * Checks that created render textures are counted until released, that a zero or negative size
 * gives an empty handle, and that a material keeps its floats by property name.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"

TEST(RenderTextureTest, TexturesLiveUntilReleasedAndAnEmptySizeMakesNone) {
    // The count is shared by the whole program, so textures left by another test would spoil the
    // exact counts below.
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

using MaterialTexturesTest = EngineFixture;

TEST_F(MaterialTexturesTest, MaterialFloatsAreKeptByPropertyAndAnUnsetOneReadsZero) {
    auto* material = GameObject::Create("ground")->AddComponent<MaterialTextures>();
    EXPECT_FLOAT_EQ(material->GetFloat("_moveOffset"), 0);
    material->SetFloat("_moveOffset", 120);
    material->SetFloat("_glow", 0.5f);
    // Overwrites 120 after another property was set, so the reads show both replacement and
    // separation.
    material->SetFloat("_moveOffset", -40);
    EXPECT_FLOAT_EQ(material->GetFloat("_moveOffset"), -40);
    EXPECT_FLOAT_EQ(material->GetFloat("_glow"), 0.5f);
}
