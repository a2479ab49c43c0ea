/*
 * Checks a slider in two ways: by setting its value directly, and by dragging it with a simulated
 * touch. SetUp wires the line's two points, the peg, the fill, a touch box, a camera and a handler
 * that records the value it reads. A touch goes from a place on the line through ScreenOf to
 * Input, and takes effect when a frame runs, so the checks of a drag follow a Frame.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ClippedSprite.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "framework/Inputs.h"
#include "framework/PuppetMaster.h"
#include "ui/UISlider.h"

namespace {
class SliderTest : public UIFixture {
  protected:
    UISlider* slider = nullptr;
    GameObject* pegObject = nullptr;
    PlanarCamera* camera = nullptr;
    std::vector<float> seen;  // the value the handler read, call by call

    // A slider from (0, 10) to (200, 10) with its peg at z -3, touchable through the UI camera.
    void SetUp() override {
        UIFixture::SetUp();
        PuppetMaster::EnsureInstance();
        Inputs::ResetAll();
        GameObject::Create("input")->AddComponent<Inputs>();
        GameObject* cam = GameObject::Create("uiCamera");
        cam->transform().SetParent(&Root()->transform(), false);
        camera = cam->AddComponent<PlanarCamera>();
        Handlers()->AddAction(
            "SFXVolume", [this](UIItem* item) { seen.push_back(static_cast<UISlider*>(item)->percent()); });

        GameObject* go = GameObject::Create("SFXSlider");
        // Kept inactive until the points, peg, fill and handler name are set, so the slider does
        // not go active half wired.
        go->SetActive(false);
        go->layer = 5;
        auto point = [&](const char* name, float x) {
            GameObject* p = GameObject::Create(name);
            p->transform().SetParent(&go->transform(), false);
            p->transform().SetLocalPosition({x, 10, 0});
            return p;
        };
        GameObject* p0 = point("p0", 0);
        GameObject* p1 = point("p1", 200);
        pegObject = point("peg", 0);
        pegObject->transform().SetLocalPosition({0, 0, -3});
        auto* fill = point("fill", 0)->AddComponent<ClippedSprite>();
        auto* box = go->AddComponent<BoxCollider2D>();
        // With the offset below, the box spans x -30 to 230 and y -20 to 40, so a touch on either
        // end of the line lands inside it.
        box->size = {260, 60};
        box->offset = {100, 10};
        slider = go->AddComponent<UISlider>();
        slider->function = "SFXVolume";
        slider->point0 = p0;
        slider->point1 = p1;
        slider->peg = pegObject;
        slider->fill = fill;
        go->SetActive(true);
    }

    // Takes an x along the line, at y 10, and gives the screen point a touch needs; x may lie
    // beyond either end.
    Vector2 ScreenOf(float x) const { return camera->WorldToScreenPoint({x, 10, 0}).xy(); }
};
}  // namespace

TEST_F(SliderTest, PegStaysOnTheLineWhileTheFillTakesTheRawValue) {
    struct Case {
        float value;
        float pegX;
    };
    // A value set directly is kept as it is: 1.5 reads back as 1.5 and the fill gets 1.5, while
    // the peg stops at x 200. Inside the range, 0.25 of the 200 units puts the peg at 50.
    for (Case c : {Case{0.25f, 50}, Case{0.0f, 0}, Case{1.0f, 200}, Case{1.5f, 200}, Case{-0.5f, 0}}) {
        slider->percent(c.value);
        EXPECT_EQ(slider->percent(), c.value);
        EXPECT_EQ(slider->fill->clipTopRight(), (Vector2{c.value, 1}));
        EXPECT_EQ(pegObject->transform().position(), (Vector3{c.pegX, 10, -3}));
    }
}

TEST_F(SliderTest, DragFollowsTheFingerPinnedAtBothEndsAndStopsOnRelease) {
    Input::BeginTouch(0, ScreenOf(50));
    Frame();
    ASSERT_TRUE(slider->isSelected);
    // Both calls fall in the same frame: the first still reads the old value 0, the second reads
    // 50 / 200 = 0.25.
    ASSERT_EQ(seen.size(), 2u) << "once by the selection, once by the frame of the drag";
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_NEAR(seen[1], 0.25f, 1e-4f) << "the handler sees the value of this frame's finger";

    struct Case {
        float fingerX;
        float value;
        float pegX;
    };
    // Unlike a value set directly, a dragged one is itself pinned: x 500 gives 1 and x -300 gives
    // 0. The last case leaves the slider at 150 / 200 = 0.75 for the check after the release.
    for (Case c :
         {Case{500, 1, 200}, Case{200, 1, 200}, Case{-300, 0, 0}, Case{0, 0, 0}, Case{150, 0.75f, 150}}) {
        Input::MoveTouch(0, ScreenOf(c.fingerX));
        Frame();
        EXPECT_NEAR(seen.back(), c.value, 1e-4f) << "finger at " << c.fingerX;
        EXPECT_NEAR(pegObject->transform().position().x, c.pegX, 1e-2f);
        EXPECT_EQ(pegObject->transform().position().y, 10.0f);
        EXPECT_EQ(pegObject->transform().position().z, -3.0f);
    }

    Input::EndTouch(0);
    Frame();
    EXPECT_FALSE(slider->isSelected);
    const size_t calls = seen.size();
    // A slider that still followed the pointer would now read 20 / 200 = 0.1.
    Input::SetMousePosition(ScreenOf(20));
    Frame(3);
    EXPECT_EQ(seen.size(), calls) << "no handler calls once released";
    EXPECT_NEAR(slider->percent(), 0.75f, 1e-4f);
}
