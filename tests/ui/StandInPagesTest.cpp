#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/PlanarCamera.h"
#include "ui/StandInPages.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
class StandInTest : public UIFixture {};
}  // namespace

TEST_F(StandInTest, RootFromTheTemplateLoadsTheStandInPagesOnDemand) {
    Templates::Clear();
    UIStandIns::Register();
    UI* root = UI::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(UI::camera(), nullptr);
    UIPage* screen = UI::GetPage("sc_standIn");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isShown());
    EXPECT_NE(UI::GetPage("pop_standIn", false), nullptr) << "the whole pack came with it";

    auto* transition = dynamic_cast<Transition*>(UI::GetPage("StandInTransition"));
    ASSERT_NE(transition, nullptr);
    bool covered = false;
    transition->TransitTo([&] {
        covered = true;
        screen->Show(true);
    });
    // The callback runs some frames into the transition, so the loop waits for it, for 30 frames
    // at most.
    for (int i = 0; i < 30 && !covered; ++i) Frame();
    EXPECT_TRUE(covered);
    EXPECT_TRUE(screen->isShown());
    Frame(20);
    EXPECT_FALSE(transition->isShown());
}
