/*
 * Moves the camera over background layers built from panels 400 wide and checks how BGPane scrolls
 * and recycles them. Panels in use stand in `panels` from left to right and spare ones wait in
 * `bgPool`; the tests compare the two after each frame. A layer is complete before it is
 * activated, and a Frame has to pass before its lists are read or a camera move takes effect.
 */
#include <gtest/gtest.h>

#include "../run/RunFixture.h"
#include "effects/BGPane.h"
#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "run/GameMaster.h"

namespace {
constexpr float kWidth = 400;

class BGPaneTest : public RunFixture {
  protected:
    Cameraman* cam = nullptr;

    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_GT(BeginAndLoad(), 0);
        cam = Cameraman::inst.Get();
        ASSERT_NE(cam, nullptr);
        cam->transform().SetPosition({0, 0, -10});
    }

    // Panels butting one another from x = -1000, made left to right or, `rightFirst`, the other way.
    BGPane* MakeLayer(int count, Vector2 parallax, bool rightFirst = false) {
        GameObject* layer = GameObject::Create("layer");
        // Inactive while it is built, so the pane starts only at SetActive(true), with its panels
        // and parallaxPercent in place.
        layer->SetActive(false);
        for (int i = 0; i < count; ++i) {
            GameObject* panel = GameObject::Create("panel");
            panel->transform().SetParent(&layer->transform(), false);
            const int place = rightFirst ? count - 1 - i : i;
            // A step of 391 for a width of 400 makes neighbours overlap by 9: the centres lie at
            // -1000, -609, -218 and so on.
            panel->transform().SetLocalPosition({static_cast<float>(place) * (kWidth - 9) - 1000, 0, 0});
            auto* look = panel->AddComponent<SpriteRenderer>();
            look->sprite = "env1_bg";
            look->size = {kWidth, 100};
        }
        BGPane* pane = layer->AddComponent<BGPane>();
        pane->parallaxPercent = parallax;
        layer->SetActive(true);
        return pane;
    }

    void MoveCamera(float dx) {
        const Vector3 at = cam->transform().position();
        cam->transform().SetPosition({at.x + dx, at.y, at.z});
    }
};
}  // namespace

TEST_F(BGPaneTest, LongScrollKeepsTheScreenCoveredWithPanelsOverlappingByNine) {
    BGPane* pane = MakeLayer(10, {0, 0});
    Frame();
    int recycled = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const size_t spares = pane->bgPool.size();
        MoveCamera(60);
        Frame();
        // A smaller pool means a spare was put to use. The 36000 units travelled equal about 92
        // steps of 391, so more than 30 such frames is a loose lower bound that proves recycling
        // took place.
        if (pane->bgPool.size() < spares) ++recycled;
        const float camX = cam->transform().position().x;
        ASSERT_FALSE(pane->panels.empty());
        const Transform& first = pane->panels.front()->transform();
        const Transform& last = pane->panels.back()->transform();
        EXPECT_LE(first.position().x - kWidth / 2 - camX, -700) << "frame " << frame;
        // The panels' right edge must lie at least 1060 to the right of the camera, as 1500 - 440
        // = 1060.
        EXPECT_GE(last.position().x + kWidth / 2 + 440 - camX, 1000 + 500) << "frame " << frame;
        for (size_t i = 1; i < pane->panels.size(); ++i) {
            const float gap = (pane->panels[i]->transform().position().x - kWidth / 2) -
                              (pane->panels[i - 1]->transform().position().x + kWidth / 2);
            EXPECT_NEAR(gap, -9, 1e-2) << "frame " << frame << " panel " << i;
        }
        // A panel is either in use or spare, so the sum stays ten; another total would mean one
        // was lost or listed twice.
        EXPECT_EQ(pane->panels.size() + pane->bgPool.size(), 10u);
    }
    EXPECT_GT(recycled, 30);
}

// The children are in right-to-left order here, so the pane has to arrange them by position and
// not by order of creation.
TEST_F(BGPaneTest, PanelsMadeRightToLeftStartInARowFromLeftToRight) {
    BGPane* pane = MakeLayer(6, {0, 0}, true);
    Frame();
    ASSERT_GE(pane->panels.size(), 2u);
    EXPECT_EQ(pane->panels.size() + pane->bgPool.size(), 6u);
    for (size_t i = 1; i < pane->panels.size(); ++i)
        EXPECT_NEAR(pane->panels[i]->transform().position().x - pane->panels[i - 1]->transform().position().x,
                    kWidth - 9, 1e-2)
            << "panel " << i;
}

// With parallax 1 the layer travels the camera's 500 units along with it, so their distance stays
// the same. With 0 it keeps its place in the world.
TEST_F(BGPaneTest, FullParallaxKeepsTheLayerInPlaceOnScreen) {
    BGPane* still = MakeLayer(10, {1, 0});
    BGPane* moving = MakeLayer(10, {0, 0});
    Frame();
    const float stillStart = still->transform().position().x - cam->transform().position().x;
    const float movingStart = moving->transform().position().x;
    for (int i = 0; i < 20; ++i) {
        MoveCamera(25);
        Frame();
    }
    EXPECT_NEAR(still->transform().position().x - cam->transform().position().x, stillStart, 1e-2);
    EXPECT_NEAR(moving->transform().position().x, movingStart, 1e-2);
}

TEST_F(BGPaneTest, RecentringRepeatsTheLastMovementInsteadOfTheJump) {
    BGPane* pane = MakeLayer(10, {0.5f, 0});
    Frame();
    MoveCamera(30);
    Frame();
    const float before = pane->diff.x;
    // The level container is moved back under the layer.
    const Vector3 at = pane->transform().position();
    // Without the ResetContainer call that follows, the next frame would take these 80000 units
    // for real movement. The camera then makes the same step of 30 as before, so the expected diff
    // is the earlier one.
    pane->transform().SetPosition({at.x - 80000, at.y, at.z});
    GameMaster::caller().Call("ResetContainer");
    MoveCamera(30);
    Frame();
    EXPECT_FLOAT_EQ(pane->diff.x, before);
    EXPECT_FALSE(pane->transiting);
}

TEST_F(BGPaneTest, LastPanelIsNeverRemoved) {
    BGPane* pane = MakeLayer(3, {0, 0});
    Frame();
    // The three panels end at x = -18, so this jump leaves them all far behind the camera. Two go
    // to the pool, and the last stays although it is off screen.
    MoveCamera(50000);
    Frame(2);
    EXPECT_EQ(pane->panels.size(), 1u);
}
