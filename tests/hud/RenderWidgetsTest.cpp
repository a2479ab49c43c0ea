/*
 * Checks three render components through what they leave on their game objects: the texture a
 * camera draws into, the shader of a renderer, and the image effects added to a camera. The camera
 * components are added to an inactive object, given their fields and then activated, because their
 * work happens on enabling. Render textures are counted program-wide, so each test hands them back
 * when it ends.
 */
#include "hud/RenderWidgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "hud/HudFixture.h"

namespace {

class RenderWidgetsTest : public HudFixture {
  protected:
    // Textures go first, while the fixture's world still stands; one left over would spoil the
    // count of zero expected below.
    void TearDown() override {
        RenderTextures::ReleaseAll();
        HudFixture::TearDown();
    }
};

TEST_F(RenderWidgetsTest, ACharacterDisplayDrawsIntoATextureSizedAfterItsPictureWhileEnabled) {
    const struct {
        bool isMain;
        int width, height;
        // The main display takes the picture's full scale, 512 by 256. The other matches a fifth
        // of it, 102.4 by 51.2, with the fractions dropped.
        const char* property;
    } cases[] = {{true, 512, 256, "_MainTex"}, {false, 102, 51, "_CakeTex"}};
    for (const auto& c : cases) {
        GameObject* picture = GameObject::Create("picture");
        picture->transform().SetLocalScale({512, 256, 1});
        picture->AddComponent<Sprite>();
        GameObject* camera = GameObject::Create("charCamera");
        camera->SetActive(false);
        auto* display = camera->AddComponent<CharDisplay>();
        display->isMain = c.isMain;
        display->tr = picture;
        camera->SetActive(true);

        RenderTexture* texture = display->myTexture.Get();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->colorBits, 32);
        EXPECT_EQ(texture->depthBits, 0);
        EXPECT_EQ(camera->GetComponent<CameraTarget>()->targetTexture.Get(), texture);
        EXPECT_EQ(picture->GetComponent<MaterialTextures>()->GetTexture(c.property).Get(), texture);

        // Hidden, the camera draws to the screen again and the texture is given back.
        camera->SetActive(false);
        EXPECT_FALSE(camera->GetComponent<CameraTarget>()->targetTexture);
        EXPECT_EQ(RenderTextures::count(), 0u);
        EXPECT_FALSE(picture->GetComponent<MaterialTextures>()->GetTexture(c.property));
    }
}

TEST_F(RenderWidgetsTest, TheShaderManagerSwapsTheRenderersShader) {
    GameObject* go = GameObject::Create("flash");
    auto* sprite = go->AddComponent<Sprite>();
    auto* manager = go->AddComponent<BlackToWhiteShaderManager>();
    manager->blackShader = "Sprites/Black";
    manager->whiteShader = "Sprites/White";
    manager->rend = sprite;
    manager->WhiteShader();
    EXPECT_EQ(go->GetComponent<MaterialParams>()->shader, "Sprites/White");
    manager->BlackShader();
    EXPECT_EQ(go->GetComponent<MaterialParams>()->shader, "Sprites/Black");
    // The second swap must reuse the component the first one added, not stack another on the
    // object.
    EXPECT_EQ(go->GetComponents<MaterialParams>().size(), 1u);
}

TEST_F(RenderWidgetsTest, EachActiveGlitchAddsItsImageEffectLastKeyFirst) {
    progress().activeMods = {"mod_sepia", "mod_wobble", "mod_orphan"};
    LogCapture log;
    GameObject* camera = GameObject::Create("gameCamera");
    camera->SetActive(false);
    auto* effects = camera->AddComponent<PotentialPostEffects>();
    // Keys and materials pair up by index. mod_invert has a material but is not active, and
    // mod_orphan is active but its index 3 lies past the three materials, so it is only logged.
    // That leaves indexes 0 and 2, added from the end: wobble, then sepia.
    effects->modKeys = {"mod_sepia", "mod_invert", "mod_wobble", "mod_orphan"};
    effects->allMaterials = {"sepia", "invert", "wobble"};
    camera->SetActive(true);
    std::vector<std::string> added;
    for (const CameraPostEffectShader* effect : camera->GetComponents<CameraPostEffectShader>())
        added.push_back(effect->material);
    EXPECT_EQ(added, (std::vector<std::string>{"wobble", "sepia"}));
    EXPECT_TRUE(log.Contains("no material for the glitch mod_orphan"));
}

}  // namespace
