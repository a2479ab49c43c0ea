#include "engine/LineRenderer.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace {
using LineRendererTest = EngineFixture;

TEST_F(LineRendererTest, ALineShowsItsPointsAsOfTheLastDrawCutAtItsDrawEnd) {
    struct Case {
        int drawEnd;
        size_t shown;
    };
    const Case cases[] = {{LineRenderer::kDrawAll, 4}, {60, 4}, {4, 4}, {3, 3}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        LineRenderer* line = GameObject::Create("Dots")->AddComponent<LineRenderer>();
        line->points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        EXPECT_TRUE(line->drawnPoints().empty()) << "nothing is shown before the first draw";
        line->drawEnd = c.drawEnd;
        line->Draw();
        ASSERT_EQ(line->drawnPoints().size(), c.shown) << c.drawEnd;
        for (size_t i = 0; i < c.shown; ++i) EXPECT_EQ(line->drawnPoints()[i], line->points[i]);
        // Edits wait for the next draw.
        line->points.push_back({4, 0});
        line->points.erase(line->points.begin());
        EXPECT_EQ(line->drawnPoints().size(), c.shown) << c.drawEnd;
        if (c.shown > 0) {
            EXPECT_EQ(line->drawnPoints()[0], (Vector2{0, 0}));
        }
    }
}

TEST_F(LineRendererTest, ALineEmptiedAndDrawnShowsNothing) {
    LineRenderer* line = GameObject::Create("Dots")->AddComponent<LineRenderer>();
    line->points = {{5, 5}};
    line->Draw();
    line->points.clear();
    line->Draw();
    EXPECT_TRUE(line->drawnPoints().empty());
    EXPECT_EQ(line->bounds().extents, (Vector3{}));
}

TEST_F(LineRendererTest, TheBoxHoldsTheShownPointsAndTheirWidthInTheirOwnSpace) {
    struct Case {
        bool useWorldSpace;
        Vector3 center;
        Vector3 extents;
    };
    // The object sits at (100, 0) at twice the size; the points are (0, 0) and (10, 5), width 2.
    const Case cases[] = {
        // Local points and width grow with the object: the box is (-1, -1)..(11, 6) doubled.
        {false, {110, 5, 0}, {12, 7, 0}},
        // World points stay where they are, their width in world units.
        {true, {5, 2.5f, 0}, {6, 3.5f, 0}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("line");
        go->transform().SetPosition({100, 0, 0});
        go->transform().SetLocalScale({2, 2, 1});
        auto* line = go->AddComponent<LineRenderer>();
        line->useWorldSpace = c.useWorldSpace;
        line->width = 2;
        line->points = {{0, 0}, {10, 5}, {20, 5}};
        line->drawEnd = 2;  // the last point is not shown, so it is not in the box
        line->Draw();
        const Bounds box = line->bounds();
        EXPECT_NEAR(box.center.x, c.center.x, 1e-3f) << c.useWorldSpace;
        EXPECT_NEAR(box.center.y, c.center.y, 1e-3f) << c.useWorldSpace;
        EXPECT_NEAR(box.extents.x, c.extents.x, 1e-3f) << c.useWorldSpace;
        EXPECT_NEAR(box.extents.y, c.extents.y, 1e-3f) << c.useWorldSpace;
    }
}

TEST_F(LineRendererTest, LinesAreMadeOnOneSharedCanvasThatIsRemadeOnceItIsGone) {
    LineCanvas& canvas = LineCanvas::Shared();
    EXPECT_EQ(&LineCanvas::Shared(), &canvas);
    canvas.transform().SetPosition({50, 20, 0});
    LineRenderer& line = LineCanvas::MakeLine("Dots", {{1, 2}}, "fullGraph", 71, LineKind::Points);
    EXPECT_EQ(line.gameObject()->name(), "Dots");
    EXPECT_EQ(line.transform().parent(), &canvas.transform());
    EXPECT_EQ(line.transform().position(), (Vector3{50, 20, 0}));  // at the canvas's origin
    EXPECT_EQ(line.points, (std::vector<Vector2>{{1, 2}}));
    EXPECT_EQ(line.texture, "fullGraph");
    EXPECT_EQ(line.width, 71);
    EXPECT_EQ(line.kind, LineKind::Points);

    // Lines go with their canvas; whoever kept one holds a handle that reads as gone.
    const Handle<LineRenderer> kept(&line);
    const Handle<LineCanvas> old(&canvas);
    Object::Destroy(canvas.gameObject());
    Frame();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(old);
    LineCanvas& fresh = LineCanvas::Shared();
    EXPECT_TRUE(fresh.gameObject()->activeInHierarchy());
    EXPECT_EQ(fresh.transform().childCount(), 0);
}
}  // namespace
