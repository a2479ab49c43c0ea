/*
 * Builds templates of the catalogue and looks at their buttons: the first test wants a Collider2D
 * for each UIButton it finds, the second probes the title's start button with points around its
 * edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CataloguePaths.h"
#include "data/StartUpFixture.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "ui/UIButton.h"

namespace {
class ButtonHitShapeTest : public StartUpFixture {};

// A button finds its hit shape among its own parts; without one no touch or click can press
// it, and the menus would only answer the controller.
TEST_F(ButtonHitShapeTest, EveryButtonOfTheCatalogueCanBeTouched) {
    for (const std::string& path : CataloguePaths()) {
        SCOPED_TRACE(path);
        const Template* t = Templates::Load(path);
        ASSERT_NE(t, nullptr);
        GameObject* instance = t->build();
        ASSERT_NE(instance, nullptr);
        for (UIButton* button : instance->GetComponentsInChildren<UIButton>(true)) {
            // A missing shape is reported without ending the walk, so one run names the faulty
            // buttons of all templates, while a template that fails to load or build stops it.
            EXPECT_NE(button->gameObject()->GetComponentInChildren<Collider2D>(true), nullptr)
                << button->gameObject()->name() << " has no hit shape";
        }
        Object::DestroyImmediate(instance);
    }
}

TEST_F(ButtonHitShapeTest, TheTitlesStartButtonIsHitWhereItsLookIsDrawn) {
    const Template* t = Templates::Load("ui/TitleScreenPage");
    ASSERT_NE(t, nullptr);
    GameObject* instance = t->build();
    Transform* start = instance->transform().Find("sc_titleScreen/bt_start");
    ASSERT_NE(start, nullptr);
    auto* box = start->gameObject()->GetComponent<Collider2D>();
    ASSERT_NE(box, nullptr);
    const Vector3 at = start->position();
    // The right edge must lie between 119 and 121 units from the button's position, and the shape
    // must reach at least 44 units up.
    EXPECT_TRUE(box->OverlapPoint({at.x + 119, at.y + 44}));
    EXPECT_FALSE(box->OverlapPoint({at.x + 121, at.y}));
    Object::DestroyImmediate(instance);
}
}  // namespace
