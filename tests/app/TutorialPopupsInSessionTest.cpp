#include <gtest/gtest.h>

#include "FreshGame.h"
#include "Pilot.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
class TutorialPopupsInSessionTest : public FreshGameTest {};
}  // namespace

// The first run of the Reviz hero tells how it flies: its popup comes up during that run, and
// the pilot, like a player, closes it before the next run is under way.
TEST_F(TutorialPopupsInSessionTest, ThePopupOfTheRevizHerosFirstRunShowsAndIsClosedBeforeTheNext) {
    PilotOptions options;
    options.hero = "reviz";
    options.seed = 5;
    options.runs = 2;
    options.frameCapPerRun = 1500;
    int shownInRun = -1;
    int run = -1;
    bool shownAtSecondRun = true;
    PilotHooks hooks;
    hooks.runBegins = [&](int number) {
        run = number;
        if (number == 1) {
            const UIPage* page = UI::GetPage("pop_tutoReviz", false);
            shownAtSecondRun = page != nullptr && page->isShown();
        }
    };
    hooks.afterFrame = [&](const Pilot&) {
        const UIPage* page = UI::GetPage("pop_tutoReviz", false);
        if (shownInRun < 0 && page != nullptr && page->isShown()) shownInRun = run;
    };
    ASSERT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    EXPECT_EQ(shownInRun, 0);
    EXPECT_FALSE(shownAtSecondRun);
}
