/*
 * Activates one StarMaster and checks both things it does to the shared line canvas: it moves the
 * canvas under its own object in world space, and it fills it with point lines of which only the
 * last holds stars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "effects/StarMaster.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Random.h"
#include "engine/Transform.h"

using StarMasterTest = EngineFixture;

TEST_F(StarMasterTest, TakesTheCanvasIntoTheWorldAndScattersTenStarsAmongSixtyEmptyLines) {
    Random::InitState(3);
    GameObject* go = GameObject::Create("stars");
    go->SetActive(false);
    // A position away from the origin shows that the canvas really lands on the stars' object; at
    // zero an unmoved canvas could pass too.
    go->transform().SetPosition({500, 200, 0});
    auto* stars = go->AddComponent<StarMaster>();
    stars->fullGraph = "starDot";
    go->SetActive(true);

    LineCanvas* canvas = stars->can.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, &LineCanvas::Shared());
    EXPECT_EQ(canvas->renderMode, LineCanvas::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->sortingOrder, 0);
    EXPECT_EQ(canvas->gameObject()->layer, 0);
    EXPECT_EQ(canvas->transform().parent(), &go->transform());
    const Vector3 at = canvas->transform().position();
    EXPECT_FLOAT_EQ(at.x, 500);
    EXPECT_FLOAT_EQ(at.y, 200);

    std::vector<LineRenderer*> lines;
    for (LineRenderer* line : canvas->gameObject()->GetComponentsInChildren<LineRenderer>(true))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 61u);
    for (LineRenderer* line : lines) {
        EXPECT_EQ(line->gameObject()->name(), "Dots");
        EXPECT_EQ(line->texture, "starDot");
        EXPECT_FLOAT_EQ(line->width, 71);
        EXPECT_EQ(line->kind, LineKind::Points);
    }
    for (size_t i = 0; i < 60; ++i) EXPECT_TRUE(lines[i]->drawnPoints().empty());

    // The scattered line comes after the sixty empty ones, hence 61 in all. Its drawEnd is 60
    // although it draws only 10 points.
    const LineRenderer& scattered = *lines.back();
    EXPECT_EQ(scattered.drawEnd, 60);
    ASSERT_EQ(scattered.drawnPoints().size(), 10u);
    // Coordinates are whole numbers from -100 to 99, the span of an integer range whose upper end,
    // 100, is left out.
    for (Vector2 p : scattered.drawnPoints()) {
        EXPECT_GE(p.x, -100);
        EXPECT_LE(p.x, 99);
        EXPECT_GE(p.y, -100);
        EXPECT_LE(p.y, 99);
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
    }
}
