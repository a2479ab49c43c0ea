/*
 * Moves content inside a 400-high window and checks the glide, the pull at the edge and ScrollTo.
 * Frames advance the glide, delta is the push it works on, and contentBounds has to follow the
 * content's local position. A glide that has ended ignores later pushes, so the glide test calls
 * UnSelectOnMouseUp before it pushes.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "framework/PuppetMaster.h"
#include "shop/ScrollFullPage.h"

namespace {

// A window 400 high centred on the scroller, and content of one panel of the given height whose
// centre sits at `panelY` in the content's space.
class ScrollFullPageTest : public EngineFixture {
  protected:
    GameObject* content = nullptr;
    ScrollFullPage* page = nullptr;

    // The scroller stays inactive until the panel has its size and place and scrollContent is set,
    // so the page wakes with its content complete.
    void Build(float panelHeight, float panelY) {
        PuppetMaster::EnsureInstance();
        GameObject* go = GameObject::Create("scroller");
        go->SetActive(false);
        go->AddComponent<BoxCollider2D>()->size = {100, 400};
        content = GameObject::Create("content");
        content->transform().SetParent(&go->transform(), false);
        GameObject* panel = GameObject::Create("panel");
        panel->transform().SetParent(&content->transform(), false);
        panel->transform().SetLocalPosition({0, panelY, 0});
        auto* sprite = panel->AddComponent<SlicedSprite>();
        sprite->SetSprite(SpriteCollection::Register("scrollTest", {{"panel", {1, 1}}}), "panel");
        sprite->SetDimensions({100, panelHeight});
        page = go->AddComponent<ScrollFullPage>();
        page->scrollContent = content;
        go->SetActive(true);
    }
    float lowEdge() const { return page->contentBounds.center.y - page->contentBounds.extents.y; }
};

TEST_F(ScrollFullPageTest, ContentShorterThanTheWindowIsPulledBackToItsLowEdge) {
    Build(100, 0);
    ASSERT_FLOAT_EQ(lowEdge(), -50.0f);
    float last = lowEdge();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_LE(lowEdge(), last) << "the pull only goes one way";
        last = lowEdge();
    }
    // The window reaches from -200 to 200, so the pull ends near -200; the tolerance allows the
    // glide to stop a little short.
    EXPECT_NEAR(lowEdge(), -200.0f, 7.0f);
    // The edge began at -50 with the content at 0, so an edge at -200 means a content position of
    // -150.
    EXPECT_NEAR(content->transform().localPosition().y, lowEdge() + 50.0f, 0.01f);
    // Settled: the glide has stopped and a late push no longer moves anything.
    const float settled = content->transform().localPosition().y;
    page->delta = {0, 50};
    Frame();
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, settled);
}

TEST_F(ScrollFullPageTest, ReleaseWithNoMovementEndsTheGlideOnItsFirstStep) {
    Build(400, 0);
    // The panel fills the window exactly and delta is still zero, so this frame ends the glide and
    // the push after it has no effect.
    Frame();
    page->delta = {0, 50};
    Frame(3);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 0.0f);
}

TEST_F(ScrollFullPageTest, GlideSlowsDownAndIsPulledBackPastTheEdge) {
    Build(800, -300);
    Frame();
    page->UnSelectOnMouseUp();
    page->delta = {7, 40};
    Frame();
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0.0f) << "vertical only";
    const float first = content->transform().localPosition().y;
    EXPECT_GT(first, 0.0f);
    Frame();
    const float second = content->transform().localPosition().y - first;
    EXPECT_LT(second, first);
    EXPECT_GT(second, 0.0f);
}

TEST_F(ScrollFullPageTest, ScrollToHoldsThePercentInsideZeroToOne) {
    Build(800, -300);
    page->ScrollTo(0.0f, false);
    // The low edge starts at -300 - 400 = -700; moving up 500 puts it on the window's low edge,
    // -200.
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 500.0f);
    page->ScrollTo(1.0f, false);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -100.0f);
    // Going back to 0 first makes the next call a real move: 1.5 must land where 1 did.
    page->ScrollTo(0.0f, false);
    page->ScrollTo(1.5f, false);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(page->contentBounds.center.y, -400.0f);
}

}  // namespace
