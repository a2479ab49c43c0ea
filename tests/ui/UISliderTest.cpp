#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ClippedSprite.h"
#include "ui/UISlider.h"

namespace {
class SliderTest : public UIFixture {
  protected:
    UISlider* slider = nullptr;
    GameObject* pegObject = nullptr;

    void SetUp() override {
        UIFixture::SetUp();
        Root();
        GameObject* go = GameObject::Create("SFXSlider");
        go->SetActive(false);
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
        slider = go->AddComponent<UISlider>();
        slider->point0 = p0;
        slider->point1 = p1;
        slider->peg = pegObject;
        slider->fill = fill;
        go->SetActive(true);
    }
};
}  // namespace

TEST_F(SliderTest, PegStaysOnTheLineWhileTheFillTakesTheRawValue) {
    struct Case {
        float value;
        float pegX;
    };
    for (Case c : {Case{0.25f, 50}, Case{1.5f, 200}, Case{-0.5f, 0}}) {
        slider->percent(c.value);
        EXPECT_EQ(slider->fill->clipTopRight(), (Vector2{c.value, 1}));
        EXPECT_EQ(pegObject->transform().position(), (Vector3{c.pegX, 10, -3}));
    }
}
