/*
 * Checks the camera's zoom limits, the scale derived from the zoom, and the notice sent on each
 * camera's own bus when its matrix is rebuilt. Setters go through the clamp, while the public
 * zoomFactor field can be written around it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "framework/Caller.h"

namespace {
class CameraZoomTest : public EngineFixture {
  protected:
    PlanarCamera* cam = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        cam = GameObject::Create("gameCamera")->AddComponent<PlanarCamera>();
    }
};

// Field order matters, as the cases below are filled in by position.
struct ZoomCase {
    float minZoom;
    float written;
    float expected;
};

class ZoomClamp : public CameraZoomTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomClamp, ZoomFactorIsTheLargestOfTheFloorTheMinimumAndTheValue) {
    const ZoomCase& c = GetParam();
    // The minimum goes in first, so the write that follows is clamped against it.
    cam->minZoom(c.minZoom);
    cam->ZoomFactor(c.written);
    EXPECT_FLOAT_EQ(cam->zoomFactor, c.expected);
}

// The result is max(0.01, minZoom, written): a minimum of 0.5 lifts 0.2 to 0.5, while a minimum of
// 0.005 is itself below the floor, so writing 0 gives 0.01.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomClamp,
                         ::testing::Values(ZoomCase{0, 0, 0.01f}, ZoomCase{0, -3, 0.01f},
                                           ZoomCase{0, 0.005f, 0.01f}, ZoomCase{0, 1.4f, 1.4f},
                                           ZoomCase{0.5f, 0.2f, 0.5f}, ZoomCase{0.005f, 0, 0.01f},
                                           ZoomCase{1, 2, 2}));

TEST_F(CameraZoomTest, RaisingTheMinimumLiftsTheZoomAndLoweringItLeavesIt) {
    cam->ZoomFactor(0.66f);
    cam->minZoom(1.0f);
    EXPECT_FLOAT_EQ(cam->zoomFactor, 1.0f);
    // The 0.66 asked for earlier is not remembered; the zoom stays at 1 until it is written again.
    cam->minZoom(0.0f);
    EXPECT_FLOAT_EQ(cam->zoomFactor, 1.0f);
    cam->ZoomFactor(0.66f);
    EXPECT_FLOAT_EQ(cam->zoomFactor, 0.66f);
}

TEST_F(CameraZoomTest, ZoomScaleIsTheInverseWithAFloorOnTheFactor) {
    cam->ZoomFactor(4.0f);
    EXPECT_FLOAT_EQ(cam->zoomScale(), 0.25f);
    cam->zoomFactor = 0.0f;  // written raw, past the clamp
    // The divisor has its own floor of 0.001, lower than the setter's 0.01, so a zero factor gives
    // 1 / 0.001 = 1000 and no division by zero.
    EXPECT_FLOAT_EQ(cam->zoomScale(), 1000.0f);
}

TEST_F(CameraZoomTest, EveryRebuildRaisesUpdateMatrixOnTheCamerasOwnBus) {
    int notices = 0;
    cam->caller().Listen("updateMatrix", [&] { ++notices; });
    // The bus must be the same object on every call, or listeners would be lost.
    EXPECT_EQ(&cam->caller(), &cam->caller());
    cam->ZoomFactor(2.0f);
    cam->SetPixelSize({640, 480});
    // One notice from the zoom and one from the new pixel size.
    EXPECT_EQ(notices, 2);

    PlanarCamera* other = GameObject::Create("uiCamera")->AddComponent<PlanarCamera>();
    other->ZoomFactor(3.0f);  // another camera's rebuild is not this one's
    EXPECT_EQ(notices, 2);
}
}  // namespace
