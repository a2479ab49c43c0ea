/*
 * Follows the knock-out overlay from its hidden start under the camera to its removal, either
 * after its flash or at once on request. A run has to be started first, as that is what brings the
 * overlay into being.
 */
#include <gtest/gtest.h>

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/koScreen.h"
#include "hero/EndOfRunFixture.h"

namespace {
class koScreenTest : public EndOfRunFixture {};

TEST_F(koScreenTest, TheOverlayWaitsHiddenInFrontOfTheCameraFlashesAndThenGoes) {
    ASSERT_NE(Flying(), nullptr);
    Frame(3);
    koScreen* overlay = koScreen::inst.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    ASSERT_NE(Cameraman::inst.Get(), nullptr);
    EXPECT_EQ(overlay->transform().parent(), &Cameraman::inst->transform());
    EXPECT_FLOAT_EQ(overlay->transform().localPosition().z, 1011);

    overlay->Show();
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    // After 8 frames it must still exist; after 38 the handle must read null.
    Frame(8);
    EXPECT_NE(koScreen::inst.Get(), nullptr);  // still showing until its hide has swept
    Frame(30);
    EXPECT_EQ(koScreen::inst.Get(), nullptr);
}

TEST_F(koScreenTest, AnOpponentThatSurvivesTakesTheOverlayAwayAtOnce) {
    ASSERT_NE(Flying(), nullptr);
    koScreen* overlay = koScreen::inst.Get();
    ASSERT_NE(overlay, nullptr);
    // No frame follows, so the handle has to be empty as soon as the call returns.
    overlay->DestroyMe();
    EXPECT_EQ(koScreen::inst.Get(), nullptr);
}
}  // namespace
