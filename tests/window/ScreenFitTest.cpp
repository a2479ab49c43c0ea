#include "window/ScreenFit.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"

namespace {
// A point of the window, the game's screen point it lands on and the world point it shows
// through each of the two cameras: the UI camera at the origin at zoom 1, and a level camera
// at (500, 200) at zoom 2.
struct Row {
    const char* what;
    Vector2 window;       // window size
    Vector2 windowPoint;  // from the top-left, y down
    Vector2 screen;       // game screen, from the bottom-left, y up
    Vector2 uiWorld;
    Vector2 levelWorld;
};

constexpr Row kRows[] = {
    {"centre of a window of the game's aspect", {1280, 720}, {640, 360}, {960, 540}, {0, 0}, {500, 200}},
    {"bottom-left corner", {1280, 720}, {0, 720}, {0, 0}, {-960, -540}, {20, -70}},
    {"top-right corner", {1280, 720}, {1280, 0}, {1920, 1080}, {960, 540}, {980, 470}},
    {"window of the reference size", {1920, 1080}, {480, 270}, {480, 810}, {-480, 270}, {260, 335}},
    // A square window: the screen is as wide as the window, with bars above and below.
    {"top edge under the bar of a tall window",
     {1000, 1000},
     {500, 218.75f},
     {960, 1080},
     {0, 540},
     {500, 470}},
    {"bottom edge above the lower bar", {1000, 1000}, {0, 781.25f}, {0, 0}, {-960, -540}, {20, -70}},
    // A wide window: the screen is as tall as the window, with bars left and right.
    {"left edge beside the bar of a wide window",
     {2000, 500},
     {1000 - 444.4444f, 500},
     {0, 0},
     {-960, -540},
     {20, -70}},
    {"centre of a wide window", {2000, 500}, {1000, 250}, {960, 540}, {0, 0}, {500, 200}},
    // A point on a bar lies off the game's screen, beyond its edge.
    {"point on the bar above", {1000, 1000}, {500, 0}, {960, 1500}, {0, 960}, {500, 680}},
};

class ScreenFitTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui = GameObject::Create("UICamera")->AddComponent<PlanarCamera>();
        GameObject* levelObject = GameObject::Create("gameCamera");
        levelObject->transform().SetPosition({500, 200, -10});
        level = levelObject->AddComponent<PlanarCamera>();
        level->SetZoom(2.0f);
    }

    PlanarCamera* ui = nullptr;
    PlanarCamera* level = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what, const char* stage) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what << ": " << stage;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what << ": " << stage;
}

TEST_F(ScreenFitTest, WindowPointsReachTheScreenAndTheWorldOfBothCamerasAndBack) {
    for (const Row& row : kRows) {
        ScreenFit fit;
        fit.windowSize = row.window;
        const Vector2 screen = fit.WindowToScreen(row.windowPoint);
        ExpectNear(screen, row.screen, row.what, "window to screen");
        ExpectNear(ui->ScreenToWorldPoint(screen).xy(), row.uiWorld, row.what, "screen to UI world");
        ExpectNear(level->ScreenToWorldPoint(screen).xy(), row.levelWorld, row.what, "screen to level world");

        ExpectNear(ui->WorldToScreenPoint(row.uiWorld).xy(), row.screen, row.what, "UI world to screen");
        ExpectNear(level->WorldToScreenPoint(row.levelWorld).xy(), row.screen, row.what,
                   "level world to screen");
        ExpectNear(fit.ScreenToWindow(row.screen), row.windowPoint, row.what, "screen to window");
    }
}

TEST_F(ScreenFitTest, ResizingKeepsTheGamesAspectCentredBetweenBars) {
    struct Case {
        Vector2 window;
        ScreenFit::Area area;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{1000, 1000}, {0, 218.75f, 1000, 562.5f}},
        {{2000, 500}, {555.5556f, 0, 888.8889f, 500}},
        {{320, 180}, {0, 0, 320, 180}},
    };
    for (const Case& c : cases) {
        ScreenFit fit;
        fit.windowSize = c.window;
        const ScreenFit::Area a = fit.area();
        EXPECT_NEAR(a.x, c.area.x, 0.01f);
        EXPECT_NEAR(a.y, c.area.y, 0.01f);
        EXPECT_NEAR(a.width, c.area.width, 0.01f);
        EXPECT_NEAR(a.height, c.area.height, 0.01f);
        EXPECT_NEAR(a.width / a.height, 1920.0f / 1080.0f, 0.001f);
    }
}

TEST_F(ScreenFitTest, AWindowShrunkToNothingReadsEveryPointAsTheCorner) {
    ScreenFit fit;
    fit.windowSize = {0, 0};
    EXPECT_EQ(fit.WindowToScreen({10, 10}), (Vector2{0, 0}));
}
}  // namespace
