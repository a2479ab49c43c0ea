/*
 * Checks how the camera turns screen size, native resolution and zoom into a view, and how points
 * convert between screen, viewport and world. The view keeps the native height, takes its width
 * from the shape of the screen, and is divided by the zoom.
 */
#include "engine/PlanarCamera.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

namespace {
class PlanarCameraTest : public EngineFixture {
  protected:
    PlanarCamera* Make(Vector2 pixels, Vector3 at) {
        GameObject* go = GameObject::Create("gameCamera");
        go->transform().SetPosition(at);
        PlanarCamera* cam = go->AddComponent<PlanarCamera>();
        cam->SetNativeResolution({1920, 1080});
        cam->SetPixelSize(pixels);
        return cam;
    }
};

TEST_F(PlanarCameraTest, ViewSpansTheNativeHeightAtZoomOneAndShrinksAsItZooms) {
    PlanarCamera* cam = Make({1920, 1080}, {100, 50, -10});
    EXPECT_EQ(cam->viewSize(), (Vector2{1920, 1080}));
    cam->SetZoom(2.0f);
    EXPECT_EQ(cam->viewSize(), (Vector2{960, 540}));
    // The frustum is centred on the camera, so 960 x 540 gives -480 at the left and 270 at the
    // top.
    EXPECT_FLOAT_EQ(cam->frustum().left, -480.0f);
    EXPECT_FLOAT_EQ(cam->frustum().top, 270.0f);
}

TEST_F(PlanarCameraTest, ScreenViewportAndWorldPointsConvertBothWays) {
    PlanarCamera* cam = Make({800, 600}, {100, 50, -10});  // a 4:3 screen sees 1440 x 1080
    EXPECT_EQ(cam->ScreenToWorldPoint({400, 300, 10}), (Vector3{100, 50, 0}));
    // Half the view is 720 x 540, so pixel (0, 0) lies at 100 - 720 = -620 and 50 - 540 = -490.
    // The z passed in is the distance from the camera: -10 + 10 = 0.
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 10}), (Vector3{-620, -490, 0}));
    EXPECT_EQ(cam->WorldToViewportPoint({820, 590, 0}), (Vector3{1, 1, 10}));
    Vector3 world{37, -12, 3};
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST_F(PlanarCameraTest, TakesTheDeviceScreenWhenItWakes) {
    Device::SetScreenSize({1280, 720});
    // Built without Make, which would set a pixel size over the one taken from the device.
    PlanarCamera* cam = GameObject::Create("cam")->AddComponent<PlanarCamera>();
    EXPECT_EQ(cam->pixelSize(), (Vector2{1280, 720}));
    Device::Reset();
}

TEST_F(PlanarCameraTest, EverySizeChangeRebuildsTheProjection) {
    PlanarCamera* cam = Make({800, 600}, {});
    int before = cam->matrixRebuilds();
    cam->SetZoom(1.5f);
    cam->SetPixelSize({1024, 768});
    cam->SetNativeResolution({1280, 720});
    EXPECT_EQ(cam->matrixRebuilds(), before + 3);
}
}  // namespace
