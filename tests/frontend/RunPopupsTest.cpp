#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "engine/GameObject.h"
#include "engine/StandInLook.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
class RunPopupsTest : public FrontEndFixture, public ::testing::WithParamInterface<const char*> {};
}  // namespace

// Each first-time popup a special or a hero asks for by name is built from the front end's
// pages, shows as a card the window can draw, and its close button takes it away again.
TEST_P(RunPopupsTest, AFirstTimePopupShowsACardAndItsCloseButtonHidesIt) {
    const std::string name = GetParam();
    UIPage* page = UI::GetPage(name);
    ASSERT_NE(page, nullptr) << name << " is built from its pack";
    EXPECT_FALSE(page->isShown());
    const auto* look = page->gameObject()->GetComponent<StandInLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_GT(look->size.x, 0.0f);
    EXPECT_GT(look->color.a, 0.0f);

    page->Show();
    Frame(20);
    EXPECT_TRUE(Shown(name));
    Press("bt_close_" + name);
    Frame(20);
    EXPECT_FALSE(Shown(name));
}

INSTANTIATE_TEST_SUITE_P(EachPopup, RunPopupsTest,
                         ::testing::Values("pop_tutoBandit", "pop_tutoBarrel", "pop_tutoCactus",
                                           "pop_tutoCookinator", "pop_tutoFlappy", "pop_tutoGumbler",
                                           "pop_tutoPumpkin", "pop_tutoPumpkinHoliday", "pop_tutoPunchGlove",
                                           "pop_tutoReviz", "pop_tutoWorm"));

namespace {
class RunFlashesTest : public InRunFixture {};
}  // namespace

// A flash covers the screen for a moment and takes itself away: shown again while it is up
// (an explosion after a photo), it still goes.
TEST_F(RunFlashesTest, AFlashShowsForAMomentAndHidesItselfEvenWhenShownAgain) {
    for (const char* name : {"WhiteFlash2", "RedFlash"}) {
        SCOPED_TRACE(name);
        UIPage* flash = UI::GetPage(name);
        ASSERT_NE(flash, nullptr);
        flash->Show(false, true);
        Frame(2);
        EXPECT_TRUE(Shown(name));
        flash->Show(false, true);
        Frame(2);
        EXPECT_TRUE(Shown(name));
        Frame(40);
        EXPECT_FALSE(Shown(name));
    }
}

// The hero hurt in a run flashes the screen red.
TEST_F(RunFlashesTest, TheHeroHurtFlashesTheScreenRed) {
    MainChar* hero = MainChar::instance.Get();
    ASSERT_NE(hero, nullptr);
    hero->hurted(true);
    Frame(2);
    EXPECT_TRUE(Shown("RedFlash"));
    Frame(40);
    EXPECT_FALSE(Shown("RedFlash"));
}

// The end of a run takes the white fade away at once.
TEST_F(RunFlashesTest, TheEndOfARunTakesTheWhiteFadeAway) {
    UIPage* fade = UI::GetPage("WhiteFade");
    ASSERT_NE(fade, nullptr);
    fade->Show(true);
    Frame(2);
    ASSERT_TRUE(Shown("WhiteFade"));
    GameHelper::EndSession();
    EXPECT_FALSE(Shown("WhiteFade"));
}
