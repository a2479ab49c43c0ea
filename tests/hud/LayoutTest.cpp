/*
 * Builds small object trees, runs frames and reads positions back to check the HUD layout
 * components. The alignment and centring tests start from Group, resize or shift its renderer and
 * expect the group's local position to make up for it. The scaling and safe-area tests set up a
 * camera or the Device's screen first, because the components measure those; that state is global,
 * so it has to be in place before the object under test goes active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/CameraAnchor.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "hud/AlignMe.h"
#include "hud/CenterMe.h"
#include "hud/LayoutHelpers.h"
#include "ui/UI.h"
#include "ui/UITestKit.h"

namespace {

// A renderer covering [0, width] x [0, height] from its object, like a left- and bottom-anchored
// text whose size the test changes.
class BoxRenderer : public Renderer {
  public:
    float width = 100;
    float height = 40;
    Bounds localBounds() const override {
        Bounds b;
        // Centre and extents are both half the size, which pins the lower left corner to the
        // origin: width 140 gives 70 plus or minus 70, so 0 to 140.
        b.center = {width / 2, height / 2, 0};
        b.extents = {width / 2, height / 2, 0};
        return b;
    }
};

class LayoutTest : public UIFixture {
  protected:
    // A group at (100, 50) whose renderer sits at its origin.
    GameObject* Group(BoxRenderer** box) {
        GameObject* holder = GameObject::Create("holder");
        GameObject* group = GameObject::Create("group");
        group->transform().SetParent(&holder->transform(), false);
        group->transform().SetLocalPosition({100, 50, 0});
        GameObject* text = GameObject::Create("text");
        text->transform().SetParent(&group->transform(), false);
        *box = text->AddComponent<BoxRenderer>();
        return group;
    }
};

// The box starts at 100 to 200 across and 50 to 90 up, and ends at 100 to 240 and 50 to 120.
// Align::Right must hold 200, so the group goes back 40; Align::CenterX holds 150 against a new
// centre of 170, so it goes back 20; Align::Left has nothing to undo.
TEST_F(LayoutTest, AlignMeKeepsTheChosenEdgesWhereTheyWereAsTheGroupGrows) {
    // The group grows 40 to the right and 30 upward.
    const struct {
        Align alignment;
        float dx;
        float dy;
    } cases[] = {
        {Align::CenterX, -20, 0},      {Align::MidY, 0, -15},        {Align::TopLeft, 0, -30},
        {Align::TopCenter, -20, -30},  {Align::TopRight, -40, -30},  {Align::MidLeft, 0, -15},
        {Align::MidCenter, -20, -15},  {Align::MidRight, -40, -15},  {Align::BottomLeft, 0, 0},
        {Align::BottomCenter, -20, 0}, {Align::BottomRight, -40, 0}, {Align::Left, 0, 0},
        {Align::Top, 0, -30},          {Align::Right, -40, 0},       {Align::Bottom, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        BoxRenderer* box = nullptr;
        GameObject* group = Group(&box);
        // The group is off while AlignMe is added, so the alignment is already chosen when the
        // component first goes active.
        group->SetActive(false);
        auto* align = group->AddComponent<AlignMe>();
        align->alignment(c.alignment);
        group->SetActive(true);
        Frame(2);
        EXPECT_FLOAT_EQ(group->transform().localPosition().x, 100);
        EXPECT_FLOAT_EQ(group->transform().localPosition().y, 50);
        box->width = 140;
        box->height = 70;
        Frame();
        EXPECT_NEAR(group->transform().localPosition().x, 100 + c.dx, 1e-3);
        EXPECT_NEAR(group->transform().localPosition().y, 50 + c.dy, 1e-3);
        Frame(3);  // settled: nothing more moves
        EXPECT_NEAR(group->transform().localPosition().x, 100 + c.dx, 1e-3);
        Object::DestroyImmediate(group->transform().parent()->gameObject());
    }
}

// The right edge goes from 200 to 240. A lerp of 0.5 takes back 20 of those 40 in the one frame
// that follows, and a lerp of 0 leaves the group at 100.
TEST_F(LayoutTest, AlignMeLerpMovesPartOfTheWayAndZeroNeverMoves) {
    for (const auto& [lerp, dx] : {std::pair{0.5f, -20.0f}, std::pair{0.0f, 0.0f}}) {
        BoxRenderer* box = nullptr;
        GameObject* group = Group(&box);
        auto* align = group->AddComponent<AlignMe>();
        align->alignment(Align::Right);
        align->lerpPercent = lerp;
        Frame(2);
        box->width = 140;
        Frame();
        EXPECT_NEAR(group->transform().localPosition().x, 100 + dx, 1e-3) << lerp;
        Object::DestroyImmediate(group->transform().parent()->gameObject());
    }
}

TEST_F(LayoutTest, CenterMeKeepsTheGroupCentredOnItsFirstPlace) {
    BoxRenderer* box = nullptr;
    GameObject* group = Group(&box);
    auto* center = group->AddComponent<CenterMe>();
    Frame();
    EXPECT_NEAR(group->transform().localPosition().x, 50, 1e-3);  // [0, 100] centred on 100
    box->width = 140;
    Frame();
    // At width 140 the left edge belongs at 100 - 70 = 30: the centre held is still the first x of
    // 100, not the 50 the group was moved to.
    EXPECT_NEAR(group->transform().localPosition().x, 30, 1e-3);
    EXPECT_NEAR(center->rightMost(), 100 + 70, 1e-3);
}

TEST_F(LayoutTest, CenterMeWithHalfLerpGoesHalfwayEachPass) {
    BoxRenderer* box = nullptr;
    GameObject* group = Group(&box);
    // The full correction would end at 50. The first pass covers half the distance from 100,
    // giving 75, and the second half of the remaining 25, giving 62.5.
    group->AddComponent<CenterMe>()->lerpPercent = 0.5f;
    Frame();
    EXPECT_NEAR(group->transform().localPosition().x, 75, 1e-3);
    Frame();
    EXPECT_NEAR(group->transform().localPosition().x, 62.5f, 1e-3);
}

TEST_F(LayoutTest, LeftenMeHoldsTheLeftEdgeButIgnoresFramesWhileTurning) {
    BoxRenderer* box = nullptr;
    GameObject* group = Group(&box);
    // The box now begins at 70, so bringing its left edge to the group's first x of 100 takes a
    // move of 30, to 130.
    box->transform().SetLocalPosition({-30, 0, 0});
    group->AddComponent<LeftenMe>();
    Frame();  // never on the first frame
    EXPECT_FLOAT_EQ(group->transform().localPosition().x, 100);
    Frame();
    EXPECT_NEAR(group->transform().localPosition().x, 130, 1e-3);
    // A box at -60 would call for another 30, to 160. The turn made before the same frame holds
    // that back, so x stays at 130.
    box->transform().SetLocalPosition({-60, 0, 0});
    group->transform().SetLocalEulerAngles({0, 0, 10});
    Frame();
    EXPECT_NEAR(group->transform().localPosition().x, 130, 1e-3);
}

// The second screen has a ratio of 2, which is 1.125 times 16:9, yet 1.1333 is expected: the scale
// is not the plain quotient of the two ratios.
TEST_F(LayoutTest, ScaleWithCameraGrowsOnScreensWiderThanSixteenByNine) {
    for (const auto& [pixels, scale] :
         {std::pair{Vector2{1920, 1080}, 1.0f}, std::pair{Vector2{2160, 1080}, 1.1333333f}}) {
        Engine::Reset();  // the ratio is measured once for the whole program
        PlanarCamera* camera = GameObject::Create("UICamera")->AddComponent<PlanarCamera>();
        camera->SetPixelSize(pixels);
        ScaleWithCamera::cam = camera;
        GameObject* object = GameObject::Create("wide");
        object->AddComponent<ScaleWithCamera>();
        Frame();
        EXPECT_NEAR(object->transform().localScale().x, scale, 1e-4) << pixels.x;
    }
}

// The parent's box covers 0 to 80 and the icon goes 50 beyond the chosen edge: 0 - 50 = -50 on the
// left, 80 + 50 = 130 on the right.
TEST_F(LayoutTest, AddToLeftStaysBesideItsParentsRenderer) {
    GameObject* parent = GameObject::Create("price");
    parent->AddComponent<BoxRenderer>()->width = 80;
    for (const auto& [right, x] : {std::pair{false, -50.0f}, std::pair{true, 130.0f}}) {
        GameObject* icon = GameObject::Create("icon");
        icon->transform().SetParent(&parent->transform(), false);
        icon->AddComponent<AddToLeft>()->toRightInstead = right;
        Frame();
        EXPECT_FLOAT_EQ(icon->transform().position().x, x);
    }
}

// ---- safe area ----

TEST_F(LayoutTest, AnItemFacingTheCutOutMovesClearOfItSmallInsetsAreIgnoredLargeOnesTamed) {
    // The left inset is the safe x and the right one is 2436 - x - width, so a width of 2336 from
    // 0 leaves 100 on the right. An inset of 15 counts as none, 50 is used whole and 100 becomes
    // 40, so a larger inset can give a smaller push.
    const struct {
        AnchorPoint point;
        ScreenRect safe;
        ScreenOrientation held;
        float push;
    } cases[] = {
        {AnchorPoint::UpperLeft, {100, 0, 2336, 1125}, ScreenOrientation::LandscapeLeft, 40},
        {AnchorPoint::MiddleLeft, {50, 0, 2386, 1125}, ScreenOrientation::LandscapeLeft, 50},
        {AnchorPoint::LowerLeft, {15, 0, 2421, 1125}, ScreenOrientation::LandscapeLeft, 0},
        // The left item moves only while the cut-out is on the left.
        {AnchorPoint::UpperLeft, {100, 0, 2336, 1125}, ScreenOrientation::LandscapeRight, 0},
        // Any other item moves away from a cut-out on the right, and not while it is left.
        {AnchorPoint::UpperRight, {0, 0, 2336, 1125}, ScreenOrientation::LandscapeRight, -40},
        {AnchorPoint::MiddleCenter, {0, 0, 2386, 1125}, ScreenOrientation::LandscapeRight, -50},
        {AnchorPoint::UpperRight, {0, 0, 2336, 1125}, ScreenOrientation::LandscapeLeft, 0},
    };
    Device::SetScreenSize({2436, 1125});
    for (const auto& c : cases) {
        Device::SetSafeArea(c.safe);
        Device::SetOrientation(c.held);
        GameObject* item = GameObject::Create("item");
        // The anchor needs its point and offset before the item goes active, because diff is
        // worked out during activation: the checks below run without a frame.
        item->SetActive(false);
        auto* anchor = item->AddComponent<CameraAnchor>();
        anchor->anchorPoint = c.point;
        anchor->offset = {12, 30};
        auto* offset = item->AddComponent<OffsetIfIphoneX>();
        item->SetActive(true);
        EXPECT_FLOAT_EQ(offset->diff, c.push) << static_cast<int>(c.point) << " " << c.safe.x;
        EXPECT_FLOAT_EQ(anchor->offset.x, 12 + c.push);
        EXPECT_FLOAT_EQ(anchor->offset.y, 30);
    }
}

TEST_F(LayoutTest, TurningTheDeviceMovesTheItemAgainFromWhereItWasPlaced) {
    Device::SetScreenSize({2436, 1125});
    // This leaves 2436 - 100 - 2236 = 100 on the right too, so only the orientation decides
    // whether the left item moves.
    Device::SetSafeArea({100, 0, 2236, 1125});
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    GameObject* item = GameObject::Create("item");
    item->SetActive(false);
    auto* anchor = item->AddComponent<CameraAnchor>();
    anchor->anchorPoint = AnchorPoint::MiddleLeft;
    item->AddComponent<OffsetIfIphoneX>();
    item->SetActive(true);
    EXPECT_FLOAT_EQ(anchor->offset.x, 40);
    Device::SetOrientation(ScreenOrientation::LandscapeRight);
    Frame();
    EXPECT_FLOAT_EQ(anchor->offset.x, 0);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    Frame();
    // Back to 40 and not 80: the push starts from the offset the item was placed with, so repeated
    // turns do not add up.
    EXPECT_FLOAT_EQ(anchor->offset.x, 40);
}

}  // namespace
