/*
 * Builds small camera objects with a child sprite, runs a frame and checks what a BlobDisplay has
 * set up. One test follows a single render texture through the camera's target, the child's
 * material and its size; the other watches the zoom a display leaves on a separate main camera.
 * The name given to the object selects the behaviour expected.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "effects/BlobDisplay.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/RenderTexture.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace {
class BlobDisplayTest : public EngineFixture {
  protected:
    void TearDown() override {
        RenderTextures::ReleaseAll();
        EngineFixture::TearDown();
    }

    // The object stays inactive until the camera, the child sprite and the BlobDisplay are all in
    // place, so the display starts on a complete hierarchy. The sprite begins disabled, which lets
    // a test see that the display enabled it.
    static GameObject* MakeDisplay(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<PlanarCamera>();
        GameObject* quad = GameObject::Create("display");
        quad->transform().SetParent(&go->transform(), false);
        quad->AddComponent<SpriteRenderer>()->SetEnabled(false);
        go->AddComponent<BlobDisplay>();
        go->SetActive(true);
        return go;
    }
};
}  // namespace

TEST_F(BlobDisplayTest, DisplayShowsItsCamerasTextureAtAFifthOfTheViewsSize) {
    struct Case {
        const char* name;
        bool activeAfter;
    };
    // The third name expects its object to be switched off after one frame, although its texture
    // and sprite are checked like the others.
    const Case cases[] = {{"blobCam", true}, {"shadowCam", true}, {"cakeCam", false}};
    for (const Case& c : cases) {
        GameObject* go = MakeDisplay(c.name);
        Frame();
        auto* blob = go->GetComponent<BlobDisplay>();
        RenderTexture* texture = blob->texture.Get();
        ASSERT_NE(texture, nullptr) << c.name;
        const Vector2 view = go->GetComponent<PlanarCamera>()->viewSize();
        // The cast drops the fraction: a view 1923 wide gives 384.6 and so a texture 384 wide.
        EXPECT_EQ(texture->width, static_cast<int>(0.2f * view.x)) << c.name;
        EXPECT_EQ(texture->height, static_cast<int>(0.2f * view.y)) << c.name;
        EXPECT_EQ(texture->depthBits, 0);
        EXPECT_EQ(go->GetComponent<CameraTarget>()->targetTexture.Get(), texture);
        GameObject* quad = go->transform().GetChild(0)->gameObject();
        EXPECT_EQ(quad->GetComponent<MaterialTextures>()->GetTexture("_MainTex").Get(), texture);
        EXPECT_TRUE(quad->GetComponent<SpriteRenderer>()->enabled());
        EXPECT_EQ(go->activeSelf(), c.activeAfter) << c.name;
    }
}

TEST_F(BlobDisplayTest, ZoomOfTheMainViewIsBackToOneAfterAFieldBlob) {
    GameObject* main = GameObject::Create("gameCamera");
    PlanarCamera* view = main->AddComponent<PlanarCamera>();
    MakeDisplay("blobCam");
    Frame();
    EXPECT_FLOAT_EQ(view->zoomFactor, 1);
    MakeDisplay("undergroundCam");
    Frame();
    EXPECT_FLOAT_EQ(view->zoomFactor, 0.85f);
}
