/*
 * Follows the shop and hub pages as the controller refreshes them: texts, unlock popups, pointing
 * fingers, locked sections and the feedback after a rift. Tests write the save's progress, call a
 * controller method or press a button, run frames, and read which elements are active. Some tests
 * build bare elements with the names the controller looks up, while others use the game's own
 * pages to check that those names exist there. Popups are queued, so how many frames pass before a
 * check matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopScreenFixture.h"
#include "data/CharacterStats.h"
#include "data/PlexStats.h"
#include "data/Times.h"
#include "engine/Audio.h"
#include "framework/PuppetMaster.h"

namespace {
class FPIShopScreenTest : public ShopScreenFixture {
  protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        // A first launch would be a different situation from the returning player these tests
        // describe.
        progress().firstLaunch = false;
    }

    int Count(const std::string& event) {
        // The listener holds this address, so the number lives on the heap: it stays put when the
        // vector grows. The vector owns it, and since the vector belongs to the fixture the number
        // is still alive during TearDown.
        int* counter = new int(0);
        counters.emplace_back(counter);
        Master::caller().Listen(event, Handler<void()>([counter] { ++*counter; }));
        return static_cast<int>(counters.size()) - 1;
    }
    int Seen(int counter) const { return *counters[static_cast<size_t>(counter)]; }

    std::vector<std::unique_ptr<int>> counters;
};
}  // namespace

TEST_F(FPIShopScreenTest, ShowingTheShopRunsItsStepsInOrderAndDefersThePopupsAndTheThanks) {
    // Each value gives one step of OnShowShop something visible to do: a doubler to start, keys
    // and pieces to print, a popup to queue and a rift flag to clear.
    progress().willDoubleMoney = 1;
    progress().numKeys = 20;
    progress().chestLevel = 2;
    progress().reachedBag = true;
    progress().recipePieces = 7;
    progress().rift = 2;
    progress().justFinishedRift = true;
    SaveObject::Get<PlexStats>()->pb = 2;
    fpi().willShowPinataThanks = true;
    // Lowered first, so that the return to full volume can be seen.
    Audio::SetCategoryVolume("BGM", 0.2f);
    TextMesh* keys = Text("KeyText1");
    TextMesh* recipes = Text("numRecipesInMain");
    Text("doubleMoneyText");
    GameObject* adButton = Element("bt_adMult");
    const int shopUpdated = Count("shopUpdated");

    fpi().OnShowShop(nullptr);
    EXPECT_TRUE(FPI::shopShown);
    EXPECT_FALSE(adButton->activeSelf());  // the multiplier card shows its full version
    EXPECT_EQ(Seen(shopUpdated), 1);
    EXPECT_EQ(keys->text(), "6 / 20");
    EXPECT_EQ(progress().willDoubleMoney, 0);  // the doubler in stock now runs
    // cashDoublerTime is in minutes and the time left is in seconds.
    EXPECT_FLOAT_EQ(SaveObject::Get<Times>()->doubleMoneyTimeLeft, CharacterStats::cashDoublerTime() * 60.0f);
    EXPECT_EQ(recipes->text(), "7");
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 1.0f);
    EXPECT_FALSE(progress().justFinishedRift);
    EXPECT_FALSE(Shown("pop_restoredRecipeBook"));  // the popup check waits a tick

    Frame(2);
    EXPECT_TRUE(Shown("pop_restoredRecipeBook"));
    EXPECT_FALSE(Shown("pop_pinatasForStart"));
    Frame(50);
    // The thanks come well after the recipe book popup, so the two do not open on the same frame.
    EXPECT_TRUE(Shown("pop_pinatasForStart"));
    EXPECT_FALSE(fpi().willShowPinataThanks);

    // While the page shows, the multiplier card follows the clock.
    adButton->SetActive(true);
    Master::caller().Call("UpdateTimeAd");
    EXPECT_FALSE(adButton->activeSelf());
    fpi().OnHideShop(nullptr);
    EXPECT_FALSE(FPI::shopShown);
    adButton->SetActive(true);
    Master::caller().Call("UpdateTimeAd");
    EXPECT_TRUE(adButton->activeSelf());
}

TEST_F(FPIShopScreenTest, UnlockPopupsComeOneAtATimeEachClosingRunningTheNextCheck) {
    // Rift 3 is far enough for both the recipe book and the glitch shop, so two popups are due and
    // only the first may open.
    progress().rift = 3;
    fpi().CheckForPopupsAndFingers();
    Frame(2);
    EXPECT_TRUE(Shown("pop_restoredRecipeBook"));
    EXPECT_FALSE(Shown("pop_glitchShopUnlocked"));
    // The flag is set as the popup opens, which lets the check that runs on closing move on to the
    // next unlock.
    EXPECT_TRUE(progress().recipesUnlocked);

    Press("bt_closeRestoredRecipeBook");
    Frame(20);
    EXPECT_FALSE(Shown("pop_restoredRecipeBook"));
    EXPECT_TRUE(Shown("pop_glitchShopUnlocked"));
    EXPECT_TRUE(progress().glitchUnlocked);

    Press("bt_closeGlitchShopUnlocked");
    Frame(20);
    // Time travel needs a rift above 5: this check shows nothing and queues nothing.
    EXPECT_FALSE(Shown("pop_timeTravelUnlocked"));
    EXPECT_FALSE(progress().timeTravelUnlocked);
    EXPECT_FALSE(static_cast<bool>(fpi().theNextAction));
}

TEST_F(FPIShopScreenTest, AFreshRequestReplacesAPendingCheckSoOnePopupShows) {
    progress().rift = 3;
    fpi().CheckForPopupsAndFingers();
    // If both checks ran, the first would mark the recipes as unlocked and the second would go
    // straight on to the glitch shop, putting two popups on screen.
    fpi().CheckForPopupsAndFingers();
    Frame(3);
    EXPECT_TRUE(Shown("pop_restoredRecipeBook"));
    EXPECT_FALSE(Shown("pop_glitchShopUnlocked"));
}

TEST_F(FPIShopScreenTest, FingersPointAtUnseenSectionsOnlyInAFirstGame) {
    struct Case {
        int ngp;
        int rift;
        bool recipes, glitch, timeTravel;
    };
    const Case cases[] = {
        {0, 1, false, false, false},
        {0, 2, true, false, false},
        {0, 6, true, true, true},
        {1, 6, false, false, false},  // a time travel shows no unlock popup and no finger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ngp " << c.ngp << " rift " << c.rift);
        progress().ngp = c.ngp;
        progress().rift = c.rift;
        // With the unlocks already marked no popup is due, so the check reaches the fingers.
        progress().recipesUnlocked = progress().glitchUnlocked = progress().timeTravelUnlocked = true;
        for (const char* finger : {"pointerRecipeSection", "pointerGlitchShop", "pointerNewGamePlus"})
            Element(finger);
        fpi().CheckForPopupsAndFingers();
        Frame(6);
        EXPECT_EQ(Active("pointerRecipeSection"), c.recipes);
        EXPECT_EQ(Active("pointerGlitchShop"), c.glitch);
        EXPECT_EQ(Active("pointerNewGamePlus"), c.timeTravel);
    }
    progress().recipesUnlocked = false;
    // Rift 6 with recipes not yet unlocked would call for the recipe book popup; being past a time
    // travel is what holds it back.
    progress().ngp = 1;
    fpi().CheckForPopupsAndFingers();
    Frame(4);
    EXPECT_FALSE(Shown("pop_restoredRecipeBook"));
}

TEST_F(FPIShopScreenTest, TheDoubleMoneyTimeAddsTheDoublersInStock) {
    TextMesh* text = Text("doubleMoneyText");
    SaveObject::Get<Times>()->doubleMoneyTimeLeft = 90.0f;
    // The upgrade level is fixed before cashDoublerTime is read, so the expected text uses the
    // same duration as the display.
    progress().cashDoubleUpgrade = 0;
    progress().willDoubleMoney = 2;
    const float doubler = CharacterStats::cashDoublerTime();
    FPI::UpdateConsumableDisplay();
    // The running time and the stock are added up in seconds: 90 plus two doublers of the given
    // minutes times 60.
    EXPECT_EQ(text->text(), UI::Timify(90 + static_cast<int>(doubler * 2 * 60)));
    // A time that has run below zero, with nothing in stock, shows as dashes and not as a negative
    // time.
    SaveObject::Get<Times>()->doubleMoneyTimeLeft = -5.0f;
    progress().willDoubleMoney = 0;
    FPI::UpdateConsumableDisplay();
    EXPECT_EQ(text->text(), "--:--");
}

TEST_F(FPIShopScreenTest, PopTartsAlternateWithTheMoneyUntilNoneAreLeft) {
    GameObject* moneyHolder = GameObject::Create("moneyHolder");
    GameObject* tartHolder = GameObject::Create("tartHolder");
    // The alternation switches the parents of the two elements, so each gets a holder of its own
    // to be checked.
    Element("money")->transform().SetParent(&moneyHolder->transform(), false);
    Text("poptarts")->transform().SetParent(&tartHolder->transform(), false);
    progress().popTarts = 3;
    fpi().UpdatePopTarts();
    Frame(5);
    EXPECT_TRUE(moneyHolder->activeSelf());
    EXPECT_FALSE(tartHolder->activeSelf());
    // Money shows first; 66 frames after the start its turn is over and the pop-tarts take its
    // place.
    Frame(61);
    EXPECT_FALSE(moneyHolder->activeSelf());
    EXPECT_TRUE(tartHolder->activeSelf());

    progress().popTarts = 0;
    fpi().UpdatePopTarts();
    Frame(5);
    EXPECT_TRUE(moneyHolder->activeSelf());
    // Long enough for the display to have changed over if the alternation were still running.
    Frame(130);
    EXPECT_TRUE(moneyHolder->activeSelf());  // the alternation stopped: the money stays
    EXPECT_FALSE(tartHolder->activeSelf());
}

// The game's own hub page shows the chest's poster, and the recipes' poster once the bag by the
// ring has been reached (a blank one before); its pop-tart mark shows while pop-tarts are held.
TEST_F(FPIShopScreenTest, TheHubsPostersAndPopTartMarkFollowTheSave) {
    UIPage* hub = UI::GetPage("sc_hub");
    ASSERT_NE(hub, nullptr);
    hub->Show(true);
    Frame(2);
    // The chest poster is expected in both passes; only the recipe pair follows reachedBag.
    for (const bool reached : {false, true}) {
        SCOPED_TRACE(reached);
        progress().reachedBag = reached;
        fpi().OnShowHub(nullptr);
        for (const char* poster : {"showChestPoster", "noChestPoster", "showRecipePoster", "noRecipePoster"})
            ASSERT_NE(UI::Get(poster, false), nullptr) << poster << " is not on the hub";
        EXPECT_TRUE(Active("showChestPoster"));
        EXPECT_FALSE(Active("noChestPoster"));
        EXPECT_EQ(Active("showRecipePoster"), reached);
        EXPECT_EQ(Active("noRecipePoster"), !reached);
    }
    // Checked for existence first, because the last expectation, that the mark is not active, says
    // little about an element that is not on the page.
    ASSERT_NE(UI::Get("poptartNotif", false), nullptr);
    progress().popTarts = 2;
    fpi().UpdatePopTarts();
    Frame(5);
    EXPECT_TRUE(Active("poptartNotif"));
    progress().popTarts = 0;
    fpi().UpdatePopTarts();
    Frame(5);
    EXPECT_FALSE(Active("poptartNotif"));
}

// The shop page leads to the glitch shop once it is open, with a badge while a glitch can be
// bought; before that its locked twin says why.
TEST_F(FPIShopScreenTest, TheShopLeadsToTheGlitchShopOnceItIsOpen) {
    UIPage* shop = UI::GetPage("sc_shop");
    ASSERT_NE(shop, nullptr);
    shop->Show(true);
    Frame(2);
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open);
        // glitchSeen alone decides between the two buttons here, without any help from the rift.
        progress().glitchSeen = open;
        fpi().UpdateRecipeButton();
        ASSERT_NE(UI::Get("gotoGlitchShop", false), nullptr) << "the shop has no way to the glitch shop";
        EXPECT_EQ(Active("gotoGlitchShop"), open);
        EXPECT_EQ(Active("gotoGlitchShopLocked"), !open);
    }
    progress().recipePieces = 100;
    // Resetting this flag along with ample pieces makes the badge due again; UpdateRecipeNumber is
    // what then shows it.
    progress().checkedGlitchForStuff = false;
    ASSERT_NE(UI::GetPage("sc_modShop"), nullptr);
    Frame(2);
    fpi().UpdateRecipeNumber();
    EXPECT_TRUE(Active("buyableGlitch")) << "a glitch can be bought";
    Press("gotoGlitchShop");
    Frame(30);
    EXPECT_TRUE(Shown("sc_modShop"));
}

// The shop page's multiplier card shows its full version while the shop is open.
TEST_F(FPIShopScreenTest, TheShopsMultiplierCardShowsItsFullVersion) {
    UIPage* shop = UI::GetPage("sc_shop");
    ASSERT_NE(shop, nullptr);
    shop->Show(true);
    Frame(2);
    for (const char* page :
         {"MoneyachiBought", "MoneyachiBoughtBG", "AdMultRefresh", "hasLaunchesAdMult2", "adMultMultiplier2"})
        ASSERT_NE(UI::GetPage(page, false), nullptr) << page << " is not on the shop page";
    ASSERT_NE(UI::Get("bt_adMult", false), nullptr);
    // The time update alone has to settle the card: the bought pages appear while the refresh,
    // launch and multiplier pages stay hidden.
    fpi().OntimeUpdate();
    Frame(20);
    EXPECT_TRUE(Shown("MoneyachiBought"));
    EXPECT_TRUE(Shown("MoneyachiBoughtBG"));
    EXPECT_FALSE(Shown("AdMultRefresh"));
    EXPECT_FALSE(Shown("hasLaunchesAdMult2"));
    EXPECT_FALSE(Shown("adMultMultiplier2"));
    EXPECT_FALSE(Active("bt_adMult"));
}

TEST_F(FPIShopScreenTest, TheBuffedOutGlitchSkipsTheRiftFeedbackButClearsTheFlag) {
    progress().justFinishedRift = true;
    progress().activeMods = {"buffedOut+++"};
    fpi().OnShowShop(nullptr);
    // The next test finds the popup open after 32 frames, so 35 are enough to show that it is not
    // coming.
    Frame(35);
    EXPECT_FALSE(progress().justFinishedRift);
    // Left false, so the explanation is still owed to the first rift finished without this glitch.
    EXPECT_FALSE(progress().shownRiftReset);
    EXPECT_FALSE(Shown("pop_ResetOver"));
}

TEST_F(FPIShopScreenTest, TheFirstFinishedRiftExplainsTheResetWhichRunsWhenThePopupCloses) {
    const int resets = Count("ResetOnNewRift");
    progress().justFinishedRift = true;
    fpi().OnShowShop(nullptr);
    Frame(32);
    ASSERT_TRUE(Shown("pop_ResetOver"));
    // The reset waits for the player to close the explanation; it must not run behind the open
    // popup.
    EXPECT_EQ(Seen(resets), 0);
    Press("bt_closeResetOver");
    Frame(40);
    EXPECT_EQ(Seen(resets), 1);

    // Later rifts reset without the popup.
    progress().justFinishedRift = true;
    fpi().OnShowShop(nullptr);
    Frame(32);
    EXPECT_EQ(Seen(resets), 2);
}

TEST_F(FPIShopScreenTest, PinataThanksAddsTheStartingConsumablesToWhatIsHeld) {
    // The starting amount of 2 is added to each consumable held: 1 becomes 3, 4 becomes 6, 0
    // becomes 2 and 3 becomes 5. Nothing the player already had is overwritten.
    SaveObject::Get<PlexStats>()->pb = 2;
    progress().chiliBomb = 1;
    progress().fuelFajita = 4;
    progress().paparazziPepper = 0;
    progress().willDoubleMoney = 3;
    TextMesh* buddy = Text("buddy3");
    fpi().ShowPinataThanks();
    EXPECT_TRUE(Shown("pop_pinatasForStart"));
    EXPECT_EQ(buddy->text(), "2");
    EXPECT_EQ(progress().chiliBomb, 3);
    EXPECT_EQ(progress().fuelFajita, 6);
    EXPECT_EQ(progress().paparazziPepper, 2);
    EXPECT_EQ(progress().willDoubleMoney, 5);
}

TEST_F(FPIShopScreenTest, WithoutStartingConsumablesThePinataThanksShowsNothing) {
    progress().chiliBomb = 1;
    fpi().willShowPinataThanks = true;
    fpi().ShowPinataThanks();
    // The request is used up even though there was nothing to show, so it does not come back on
    // the next visit.
    EXPECT_FALSE(fpi().willShowPinataThanks);
    EXPECT_FALSE(Shown("pop_pinatasForStart"));
    EXPECT_EQ(progress().chiliBomb, 1);
}

TEST_F(FPIShopScreenTest, SectionsOpenWithTheStoryOrOnceSeen) {
    struct Case {
        bool reachedBag;
        int rift;
        int ngp;
        bool glitchSeen;
        bool recipes, glitch, timeTravel;
    };
    // Rift 9 without the bag opens nothing, so the rift counts only once the bag is reached. With
    // the bag, rift 2 opens recipes alone and rift 6 opens all three. One time travel opens all
    // three even at rift 0, and glitchSeen opens just the glitch shop.
    const Case cases[] = {
        {false, 9, 0, false, false, false, false}, {true, 2, 0, false, true, false, false},
        {true, 6, 0, false, true, true, true},     {false, 0, 1, false, true, true, true},
        {false, 0, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rift " << c.rift << " ngp " << c.ngp);
        progress().reachedBag = c.reachedBag;
        progress().rift = c.rift;
        progress().ngp = c.ngp;
        progress().glitchSeen = c.glitchSeen;
        for (const char* name : {"recipeSectionLocked", "recipeSection", "gotoGlitchShopLocked",
                                 "gotoGlitchShop", "gotoNewGamePlusLocked", "gotoNewGamePlus"})
            Element(name);
        fpi().UpdateRecipeButton();
        EXPECT_EQ(Active("recipeSection"), c.recipes);
        // Exactly one of each pair may show: a section with both its button and its locked twin
        // visible, or with neither, fails here.
        EXPECT_NE(Active("recipeSectionLocked"), c.recipes);
        EXPECT_EQ(Active("gotoGlitchShop"), c.glitch);
        EXPECT_NE(Active("gotoGlitchShopLocked"), c.glitch);
        EXPECT_EQ(Active("gotoNewGamePlus"), c.timeTravel);
        EXPECT_NE(Active("gotoNewGamePlusLocked"), c.timeTravel);
    }
}
