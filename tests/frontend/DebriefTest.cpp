/*
 * Plays the screens that follow a run on a live front end. A test fills the run's specialEvents,
 * ShowDebrief or DecideNextDebriefScreen makes a pass that picks the next screen, and hiding a
 * popup brings the next pass until a debrief page stands. Showing that page banks the run's cash
 * and starts timed steps, which the tests move on with Frame. Much of this state is static or in
 * singletons, so the fixture resets it around the tests, and a test that plays several runs gives
 * each its own PlayerStatsZF.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrontEndFixture.h"
#include "data/ConfigureStats.h"
#include "data/MissionPicker2.h"
#include "data/PlayerStatsZF.h"
#include "data/PlexStats.h"
#include "engine/AndroidBridge.h"
#include "engine/Audio.h"
#include "engine/GamesServices.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PublisherSdk.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "frontend/Debrief.h"
#include "hero/MainChar.h"
#include "hud/CandyBar.h"
#include "hud/UIDebriefCard.h"
#include "run/GameMaster.h"
#include "services/PlexivaneAPI.h"
#include "services/PlexivaneGameObject.h"
#include "shop/Loto.h"
#include "shop/ShopItemPart.h"
#include "ui/UIControl.h"

namespace {

// The chain's cards and pages, in the order the player meets them.
const std::vector<std::string> kChainPages = {
    "pop_forDebrief",
    "pop_restoredRecipeBook",
    "pop_glitchShopUnlocked",
    "pop_timeTravelUnlocked",
    "sc_recipesPiecePopUp",
    "pop_rateMe",
    "pop_rateMe2",
    "sc_missionsInDebrief",
    "sc_debrief",
    "sc_debrief2",
    "sc_debriefTimeAttack",
};

// The run-bus events of the cards, in the chain's order.
constexpr const char* kCardEvents[] = {
    "natureUnlockPinata",      "natureOpponentDefeated",  "natureFirstRealOpponentDefeated",
    "natureOpponent2Defeated", "natureOpponent3Defeated", "natureOpponent4Defeated",
    "natureFirstPogoHit",      "natureFirstBarrelHit",    "natureFirstCorruptedCopHit",
    "natureFirstFlappyHit",    "natureFirstCactusHit",    "natureCakeCarver",
    "natureThirdDoorPassed",   "natureUnlockCopControl",  "natureUnlockLuckyGummy",
    "natureUnlockStrength",    "natureUnlockLuck",        "natureUnlockTimeAttack",
};

// Sets up a begun run that is not a first launch, and offers the helpers that walk the chain of
// popups. The static flags it touches outlive a test, so TearDown puts them back before the base
// fixture comes down.
class DebriefTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Debrief::inst().Reset();
        progress().firstLaunch = false;
        BeginPlaying();
        // No mission page unless a test asks for one.
        MissionPicker2::showMissions = false;
    }
    void TearDown() override {
        Debrief::inst().Reset();
        // Flags the pinata draw and the reward cards hold while they are on screen.
        UIControl::canControl = true;
        Loto::pinataShown = false;
        Loto::isSuper = false;
        MissionPicker2::showMissions = true;
        FrontEndFixture::TearDown();
    }

    static Debrief& debrief() { return Debrief::inst(); }
    // Follows the shared pointer anew at each call. Tests replace GameMaster::playerStats in the
    // middle, so a reference kept from an earlier call may refer to a run that is gone.
    static PlayerStatsZF& run() { return *GameMaster::playerStats; }
    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }

    // The one chain page on screen, or "" when none is.
    static std::string ShownChainPage() {
        // The first match in list order wins. A page left open from an earlier walk can therefore
        // hide a later one, which is why tests that walk twice hide the old pages first.
        for (const std::string& page : kChainPages)
            if (Shown(page)) return page;
        return "";
    }

    // Starts the debrief as the hero does at the end of a run, without a mission page.
    void StartDebrief() {
        // ShowDebrief turns the mission page back on: the WalkChain tests meet it although SetUp
        // switched it off. The flag therefore has to be cleared after this call to keep the page
        // out of the later passes.
        debrief().ShowDebrief();
        MissionPicker2::showMissions = false;
    }

    // Closes popup after popup as the player would and lists what each pass showed: the card's
    // run-bus event for a card, the page's name otherwise; ends on the debrief page.
    std::vector<std::string> WalkChain(std::vector<SpecialEvent> events) {
        std::vector<std::string> seen;
        std::string lastCard;
        std::vector<Listener> listeners;
        // All cards share the page pop_forDebrief, so the page name cannot tell them apart. Each
        // card's event on the run bus records which one came last.
        for (const char* nature : kCardEvents) {
            const std::string name = nature;
            listeners.push_back(GameMaster::caller().Listen(name, [&lastCard, name] { lastCard = name; }));
        }
        run().specialEvents = std::move(events);
        debrief().ShowDebrief();
        // Twenty passes are more than any expected list needs. A chain that keeps returning to the
        // same popup then fails the comparison instead of hanging the test.
        for (int guard = 0; guard < 20; ++guard) {
            // Long enough for a closed popup's next pass and a delayed page's wait.
            Frame(100);
            const std::string page = ShownChainPage();
            if (page.empty()) break;
            seen.push_back(page == "pop_forDebrief" ? lastCard : page);
            // Matches names that begin with "sc_debrief", so all three debrief pages end the walk,
            // while "sc_missionsInDebrief" does not and is closed like a popup.
            if (page.rfind("sc_debrief", 0) == 0) break;
            // Closing a popup of the chain runs the next pass.
            UI::GetPage(page, false)->Hide(false);
        }
        return seen;
    }
};

// One run of the chain: the events in the order the run collected them, and the screens expected
// from first to last, named as WalkChain reports them.
struct ChainCase {
    const char* name;
    std::vector<SpecialEvent> events;
    std::vector<std::string> screens;
};

TEST_F(DebriefTest, EachEventKindShowsItsScreenInTheFixedOrder) {
    using E = SpecialEvent;
    // Several rows list their events in another order than their screens, to show that the chain
    // decides the order: {FirstCactusHit, OpponentDefeated} must still show the opponent's card
    // first. The first rating page likewise falls between the cards for luck and time attack.
    const std::vector<ChainCase> cases = {
        {"none", {}, {"sc_missionsInDebrief", "sc_debrief"}},
        {"worm then opponent",
         {E::FirstCactusHit, E::OpponentDefeated},
         {"natureOpponentDefeated", "natureFirstCactusHit", "sc_missionsInDebrief", "sc_debrief"}},
        {"unlisted kinds stay silent",
         {E::FirstLuckyGummyHit, E::FirstKirbyHit, E::UnlockLuchadorSwap},
         {"sc_missionsInDebrief", "sc_debrief"}},
        {"an advert nobody takes", {E::Ad}, {"sc_missionsInDebrief", "sc_debrief"}},
        {"rewards are dropped",
         {E::RewardChest, E::NewChest, E::ThirdDoorPassed},
         {"natureThirdDoorPassed", "sc_missionsInDebrief", "sc_debrief"}},
        {"pages after cards",
         {E::RatingFlowBeginning2, E::RatingFlowBeginning, E::UnlockTimeAttack, E::UnlockLuck},
         {"natureUnlockLuck", "pop_rateMe", "natureUnlockTimeAttack", "pop_rateMe2", "sc_missionsInDebrief",
          "sc_debrief"}},
        {"delayed pages",
         {E::TimeTravelUnlocked, E::RecipesUnlocked},
         {"pop_restoredRecipeBook", "pop_timeTravelUnlocked", "sc_missionsInDebrief", "sc_debrief"}},
        {"new rift",
         {E::NewRift, E::CakeCarver},
         {"natureCakeCarver", "sc_recipesPiecePopUp", "sc_missionsInDebrief", "sc_debrief"}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(200);  // the last case's page steps run out
        // Zeroed here so that the check after the walk proves that this case's own debrief page
        // began its steps; a value left by the case before would pass it as well.
        Debrief::debriefStep = 0;
        debrief().Reset();
        // Every case is its own run, with a mission in its slots.
        GameMaster::playerStats = std::make_shared<PlayerStatsZF>();
        for (const std::string& page : kChainPages) {
            // A page still open from the last case would be found by ShownChainPage and reported
            // as this case's screen. Pages that GetPage does not find are passed over.
            if (UIPage* p = UI::GetPage(page, false)) p->Hide(true);
        }
        EXPECT_EQ(WalkChain(c.events), c.screens);
        EXPECT_EQ(Debrief::debriefStep > 0, true);
    }
}

TEST_F(DebriefTest, AnOpponentAlreadyUnlockedGivesNoCardAndNoTutorial) {
    // With opponents already available, the OpponentDefeated event is used up without a card and
    // the chain goes straight on to the pogo card.
    progress().opponentsAvailable = true;
    EXPECT_EQ(WalkChain({SpecialEvent::OpponentDefeated, SpecialEvent::FirstPogoHit}),
              (std::vector<std::string>{"natureFirstPogoHit", "sc_missionsInDebrief", "sc_debrief"}));
    EXPECT_FALSE(fpi().firstOpponentTuto);
}

TEST_F(DebriefTest, NewGamePlusAndTimeAttackEndOnTheirOwnPages) {
    progress().ngp = 2;
    EXPECT_EQ(WalkChain({}), (std::vector<std::string>{"sc_missionsInDebrief", "sc_debrief2"}));

    Frame(200);  // the first page's steps run out
    // "sc_debrief2" stands before "sc_debriefTimeAttack" in kChainPages, so the second walk would
    // report the old page if it stayed open.
    UI::GetPage("sc_debrief2", false)->Hide(true);
    GameMaster::playerStats = std::make_shared<PlayerStatsZF>();
    Debrief::debriefStep = 0;
    // The new game plus value is still 2 here, so this walk also shows that an open time attack
    // takes precedence over it.
    progress().timeAttackOpen = true;
    EXPECT_EQ(WalkChain({}), (std::vector<std::string>{"sc_missionsInDebrief", "sc_debriefTimeAttack"}));
}

TEST_F(DebriefTest, ASaleTheStoreCannotSellEndsWithoutHoldingTheChain) {
    // An offer answers the shops' question but the store has no such card: every re-draw picks
    // it again.
    Listener ghost = PuppetMaster::caller().ListenEcho<std::string>("EchoMoneyBuyAvailable",
                                                                    [] { return std::string("ghost"); });
    LogCapture log;
    progress().wasInSale = false;
    progress().currentSale = "ghost";
    EXPECT_EQ(WalkChain({}), (std::vector<std::string>{"sc_missionsInDebrief", "sc_debrief"}));
    // The sale that cannot be sold must be emptied from the saved progress as well as logged,
    // since the offer above would answer "ghost" again on each new draw.
    EXPECT_TRUE(progress().currentSale.empty());
    EXPECT_TRUE(log.Contains("Flash sale ghost cannot be sold"));
    // The listener sits on the global bus and would go on answering the shops' question after this
    // test.
    ghost.Clear();
}

TEST_F(DebriefTest, ThePinataUnlockCardLeadsToThePinataDrawWhoseEndResumesTheChain) {
    run().specialEvents = {SpecialEvent::UnlockPinata};
    debrief().ShowDebrief();
    MissionPicker2::showMissions = false;
    ASSERT_TRUE(Shown("pop_forDebrief"));
    EXPECT_TRUE(progress().adGummy);
    UI::GetPage("pop_forDebrief", false)->Hide(false);
    Frame(30);
    EXPECT_TRUE(Loto::pinataShown);  // the draw is open
    // The event leaves the list when its card has been handled, so the pass that follows the draw
    // does not show the card again.
    EXPECT_TRUE(run().specialEvents.empty());
    ASSERT_TRUE(fpi().loto->finishPinataCallback);
    // The test plays the end of the draw by hand: it calls the stored callback and lowers the
    // flag. The chain then resumes after a short wait, as the page is still absent 9 frames later
    // and present after 12.
    fpi().loto->finishPinataCallback();
    Loto::pinataShown = false;
    Frame(9);
    EXPECT_FALSE(Shown("sc_debrief"));
    Frame(3);
    EXPECT_TRUE(Shown("sc_debrief"));
}

TEST_F(DebriefTest, AFinishedRiftBanksOnceAndLeavesForTheShopWithoutADebriefPage) {
    MissionPicker2::showMissions = false;
    progress().justFinishedRift = true;
    // The cash to bank is 50 x 1.0 x 4 = 200. The second pass below must leave the gold at 200,
    // although justFinishedRift was not cleared by the test in between.
    MainChar::instance->pickpocket = 1.0f;
    run().setKillMoney(50);
    GameMaster::multiplier = 4.0f;
    progress().golds = 0;
    debrief().DecideNextDebriefScreen();
    EXPECT_EQ(progress().golds, 200);
    debrief().DecideNextDebriefScreen();
    EXPECT_EQ(progress().golds, 200);
    Frame(5);
    EXPECT_FALSE(Shown("sc_debrief"));
}

TEST_F(DebriefTest, AStoryEndingRunBanksItsCashOnceBeforeTheEndComicStartsANewGame) {
    MainChar::instance->pickpocket = 1.0f;
    run().setKillMoney(50);
    GameMaster::multiplier = 4.0f;
    progress().golds = 1000;
    // Earnings are compared with their value before the run, so the check does not depend on what
    // the save object already holds.
    const int64_t earnBefore = plex().earn;
    run().specialEvents = {SpecialEvent::FinishedGame};
    StartDebrief();
    // The allies come, the chili check finds no chili, the camera rises and the comic follows.
    Frame(101 + 260 + 5);
    EXPECT_EQ(progress().golds, 1000 + 200);
    EXPECT_EQ(plex().earn, earnBefore + 200);
    EXPECT_EQ(Debrief::totalCompiledCashThisRun, 200);

    // A stray pass, a second banking call and the comic's last button bank nothing more.
    debrief().DecideNextDebriefScreen();
    Debrief::CompileCash();
    fpi().FinishedGameRestart(nullptr);
    Frame(60 + kTransitionFrames);
    EXPECT_EQ(progress().golds, 1000 + 200);
    EXPECT_EQ(plex().earn, earnBefore + 200);
}

// The story's end shows no debrief page: the end comic is all the player has to press, and its
// two pages must lead on to a new game.
TEST_F(DebriefTest, AStoryEndingRunShowsTheEndComicWhoseLastPageStartsANewGame) {
    // Kept to recognise the change of hero: the new game counts as begun when MainChar::instance
    // is no longer this one.
    const Handle<MainChar> endingHero = MainChar::instance;
    run().specialEvents = {SpecialEvent::FinishedGame};
    StartDebrief();
    Frame(101 + 260 + 5);
    ASSERT_TRUE(Shown("comicStrip_end1"));

    Press("bt_comicNextEnd");
    Frame(20);
    ASSERT_TRUE(Shown("comicStrip_end2"));
    UIButton* last = UI::GetButton("bt_comicEnd", false);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->available());

    Press("bt_comicEnd");
    // Waits for at most four transitions and stops as soon as the instance differs, which includes
    // the moment when it is null. That is why five more frames follow and the pointer is checked
    // before use.
    for (int frame = 0; frame < 4 * kTransitionFrames && MainChar::instance == endingHero; ++frame) Frame();
    Frame(5);
    ASSERT_NE(MainChar::instance.Get(), nullptr);
    EXPECT_NE(MainChar::instance, endingHero) << "a new run begins after the comic";
    EXPECT_TRUE(MainChar::instance->isLaunching);
    EXPECT_FALSE(Shown("comicStrip_end1"));
    EXPECT_FALSE(Shown("comicStrip_end2"));
}

TEST_F(DebriefTest, ADelayedPageIsSentOnceWhenASecondPassComesWithinItsWait) {
    run().specialEvents = {SpecialEvent::RecipesUnlocked};
    debrief().ShowDebrief();
    Frame(20);
    // This second pass comes 20 frames after the first, while the recipe page is still waiting to
    // be shown.
    debrief().DecideNextDebriefScreen();
    Frame(50);
    ASSERT_TRUE(Shown("pop_restoredRecipeBook"));
    UI::GetPage("pop_restoredRecipeBook", false)->Hide(true);
    // The first page arrived within 70 frames of its pass. A second one, ordered 20 frames later,
    // would arrive within 90, so watching up to frame 140 is enough to catch it.
    Frame(70);
    EXPECT_FALSE(Shown("pop_restoredRecipeBook"));
}

TEST_F(DebriefTest, AFailingPassLogsAndStillShowsTheDebriefPage) {
    LogCapture log;
    // The card's popup is nowhere to be found.
    UI::instance()->topmostLinks.Remove("pop_forDebrief");
    run().specialEvents = {SpecialEvent::FirstPogoHit};
    debrief().ShowDebrief();
    Frame(5);
    EXPECT_TRUE(log.Contains("ERROR IN DEBRIEF: "));
    // The fallback goes straight to the debrief page, without the mission page that a normal pass
    // would show first.
    EXPECT_TRUE(Shown("sc_debrief"));
}

TEST_F(DebriefTest, AHeroUnlockOfAnOwnedHeroPointsTheChoiceAtThatHero) {
    progress().characters = {"quesoroMoxen", "reviz"};
    ConfigureStats* config = SaveObject::Get<ConfigureStats>();
    run().specialEvents = {SpecialEvent::Reviz};
    debrief().ShowDebrief();
    EXPECT_EQ(progress().characters.size(), 2u);
    // The choice is an index into the characters list: "reviz" is already at 1, so nothing is
    // added. The hero unlocked next is not owned yet, is appended and is chosen at index 2.
    EXPECT_EQ(config->currentChar, 1);

    Debrief::debriefStep = 0;
    run().specialEvents = {SpecialEvent::Dovadivuv};
    debrief().DecideNextDebriefScreen();
    EXPECT_EQ(progress().characters.back(), "dovadivuv");
    EXPECT_EQ(config->currentChar, 2);
}

// ---- banking ---------------------------------------------------------------------------------

TEST_F(DebriefTest, ShownMultipliersRoundToOneDecimalWithHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    // 1.25 gives 12.5 tenths and goes to the even 12, while 1.35 gives 13.5 and goes to 14. 0.35f
    // is stored slightly below 0.35 and must still give 0.4, so the product with ten has to land
    // on 3.5 before it is rounded, as it does in float arithmetic. NaN gives 0.
    for (const Case c : {Case{1.25f, 1.2f}, Case{1.35f, 1.4f}, Case{1.05f, 1.0f}, Case{1.5f, 1.5f},
                         Case{0.25f, 0.2f}, Case{0.35f, 0.4f}, Case{12.0f, 12.0f}, Case{-1.25f, -1.2f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        EXPECT_FLOAT_EQ(Debrief::R(c.in), c.out) << c.in;
    }
}

TEST_F(DebriefTest, ThePageBanksTheRunOnceWithTheExactProduct) {
    // The factors multiply up step by step: 1.5, then 1.5 x 2 = 3 for the doubled money, then 3 x
    // 4 = 12. The amount banked is 12345 x 12 = 148140.
    MainChar::instance->pickpocket = 1.5f;
    run().doubleMoney = true;
    run().setKillMoney(12345);
    GameMaster::multiplier = 4.0f;
    progress().golds = 1000;
    const int64_t earnBefore = plex().earn;

    fpi().OnShowDebrief(nullptr);
    EXPECT_EQ(progress().golds, 1000 + 148140);
    EXPECT_EQ(Debrief::totalCompiledCashThisRun, 148140);
    EXPECT_EQ(plex().earn, earnBefore + 148140);
    EXPECT_FLOAT_EQ(debrief().multiplierStep1, 1.5f);
    EXPECT_FLOAT_EQ(debrief().multiplierStep2, 3.0f);
    EXPECT_FLOAT_EQ(debrief().multiplierStep3, 12.0f);
    EXPECT_FLOAT_EQ(debrief().multiplierStep4, 1.5f);

    // A second show of the page, or a stray pass before its steps begin, banks nothing more.
    fpi().OnShowDebrief(nullptr);
    debrief().DecideNextDebriefScreen();
    Frame(5);
    EXPECT_EQ(progress().golds, 1000 + 148140);
}

// The page's own figures: the run's cash, the saved total before banking, the multipliers as
// their cards turn, and the counter that rolls up to the banked amount.
TEST_F(DebriefTest, ThePageShowsTheRunsCashTheTotalAndTheMultipliersItBanked) {
    MainChar::instance->pickpocket = 1.5f;
    run().doubleMoney = true;
    run().setKillMoney(12345);
    GameMaster::multiplier = 4.0f;
    progress().golds = 1000;
    // A missing item or text mesh gives a string that names it, so the comparison fails with a
    // readable message instead of a null access.
    const auto text = [](const char* name) {
        UIItem* item = UI::Get(name, false);
        TextMesh* mesh = item != nullptr ? item->gameObject()->GetComponent<TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text() : std::string("(no text ") + name + ")";
    };
    UIPage* page = UI::GetPage("sc_debrief");
    ASSERT_NE(page, nullptr);
    page->Show();
    Frame();
    EXPECT_EQ(text("fieldCashThisRun"), "12,345");
    // The field still shows the total from before banking, although the gold has already grown to
    // 149140 when the page has been up for one frame.
    EXPECT_EQ(text("fieldTotalCash"), "1,000");
    EXPECT_EQ(text("pickpocketMultiplier"), "1.5");
    EXPECT_EQ(progress().golds, 1000 + 148140);
    for (const char* card : {"pickpocketCard", "timedDoubleCard", "newGameCard", "permaDoubleCard"})
        EXPECT_NE(UI::Get<UIDebriefCard>(card, false), nullptr) << card;
    // Long enough for the cards to turn and the counter to stop: the total multiplier ends at 1.5
    // x 2 x 4 = 12.
    Frame(400);
    EXPECT_EQ(text("fieldTotalMultiplier"), "12");
    EXPECT_EQ(text("fieldTotalCashThisRun"), "148,140");
}

// The multiplier card's button leads to the multiplier screen while there is something to
// recharge or launches are still charged, and is gone while the run's own multiplier shows.
TEST_F(DebriefTest, TheMultiplierCardsButtonOpensTheMultiplierScreenWhileThereIsSomethingToRecharge) {
    struct Case {
        float multiplier;
        int launches;
        bool offered;
    };
    UIPage* page = UI::GetPage("sc_debrief");
    ASSERT_NE(page, nullptr);
    page->Show();
    Frame();
    // Of the three rows only 3.0 with no launches hides the button. The last row offers it again,
    // so the UpdateMoneyachiCard call after the loop has to hide a button that was showing.
    for (const Case& c : {Case{1.5f, 0, true}, Case{3.0f, 0, false}, Case{3.0f, 4, true}}) {
        SCOPED_TRACE(testing::Message() << "NLM " << c.multiplier << ", NL " << c.launches);
        plex().NLM = c.multiplier;
        plex().NL = c.launches;
        fpi().OnCloseAdMult(nullptr);
        UIButton* button = UI::GetButton("bt_goToMoneyachi", false);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.offered);
    }
    debrief().UpdateMoneyachiCard();
    EXPECT_FALSE(UI::GetButton("bt_goToMoneyachi", false)->gameObject()->activeSelf());

    // Back to the first row's values, because the button has just been hidden and must be offered
    // again before it can be pressed.
    plex().NLM = 1.5f;
    plex().NL = 0;
    fpi().OnCloseAdMult(nullptr);
    Press("bt_goToMoneyachi");
    Frame(30);
    EXPECT_TRUE(Shown("sc_adMultScreen"));
}

TEST_F(DebriefTest, TheStepChainTurnsTheCardsAndSavesAtItsEnd) {
    MainChar::instance->pickpocket = 1.0f;
    run().setKillMoney(100);
    GameMaster::multiplier = 4.0f;
    fpi().OnShowDebrief(nullptr);
    EXPECT_TRUE(debrief().InDebrief);
    // Counted from the show of the page, the checks fall at frames 19, 21, 52 and 114: no step
    // yet, the record step done, fast-forward allowed, and the gold finished. A change to a card's
    // delay moves these numbers.
    Frame(19);
    EXPECT_EQ(Debrief::debriefStep, 0);
    Frame(2);
    EXPECT_EQ(Debrief::debriefStep, 2);  // the record step ran, the pickpocket card waits
    EXPECT_FALSE(debrief().canFastForward);
    Frame(31);
    EXPECT_TRUE(debrief().canFastForward);
    EXPECT_FALSE(debrief().finishedGolds);
    Frame(62);
    EXPECT_TRUE(debrief().finishedGolds);
    EXPECT_EQ(Debrief::debriefStep, 5);
    EXPECT_FALSE(debrief().InDebrief);
}

TEST_F(DebriefTest, FastForwardRunsTheWaitingCardsAtOnce) {
    MainChar::instance->pickpocket = 1.0f;
    run().setKillMoney(100);
    GameMaster::multiplier = 4.0f;
    fpi().OnShowDebrief(nullptr);
    Frame(21);
    // At frame 21 the page does not yet allow fast-forward by itself, so the flag is raised by
    // hand while cards are still waiting.
    debrief().canFastForward = true;  // as the page's fast-forward button allows it
    fpi().FastForwardDebrief(nullptr);
    EXPECT_TRUE(debrief().finishedGolds);
    EXPECT_FALSE(debrief().InDebrief);
    // The full 100 x 4 = 400 stands without another frame, so fast-forward must run the remaining
    // cards and the counter inside the call.
    EXPECT_EQ(debrief().shownAmount, 400);
}

TEST_F(DebriefTest, GoldSaturatesAtTheShopsLimitAndEarningsCarryIntoTheirWrap) {
    MainChar::instance->pickpocket = 1.0f;
    // Four times this amount does not fit in 64 bits, so both the gold and the earnings have to
    // cope with the overflow. The gold has room for just 10 more and must stop exactly at its
    // limit.
    run().setKillMoney(std::numeric_limits<int64_t>::max());
    GameMaster::multiplier = 4.0f;
    progress().golds = ShopMoneyField::kMaxGold - 10;
    plex().earn2 = 0;
    plex().earn3 = 0;
    fpi().OnShowDebrief(nullptr);
    EXPECT_EQ(progress().golds, ShopMoneyField::kMaxGold);
    // A negative value would mean that the sum wrapped around; the overflow has to appear as one
    // more in earn3 instead.
    EXPECT_GE(plex().earn2, 0);
    EXPECT_EQ(plex().earn3, 1);

    // The pageless banking carries too.
    GameMaster::playerStats = std::make_shared<PlayerStatsZF>();
    run().setKillMoney(std::numeric_limits<int64_t>::max());
    // earn2 starts from zero again but earn3 keeps its 1, so the carry of the second banking
    // brings it to 2.
    plex().earn2 = 0;
    Debrief::CompileCash();
    EXPECT_EQ(plex().earn3, 2);
    EXPECT_GE(plex().earn2, 0);
}

TEST_F(DebriefTest, TheTimeAttackRecordReachesItsStatAndLeaderboard) {
    auto* services = dynamic_cast<LocalGamesServices*>(&GamesServices::Get());
    ASSERT_NE(services, nullptr);
    services->SetSignedIn(true);
    RecordingPublisherSdkBackend* sdk = PublisherSdk::Recording();
    ASSERT_NE(sdk, nullptr);
    sdk->stats.clear();
    PlexivaneGameObject::plexivane = PlexivaneAPI::Initialize(1, "test");
    progress().timeAttackOpen = true;
    // The record is sent in hundredths with the fraction dropped: 123456 becomes 1234.
    progress().bestDistanceTA = 123456.0f;
    // The score is looked up under the id on the right, so the game's own board name has to be
    // translated through this map before it is submitted.
    fpi().androidLeaderboardDictionairy = {{"leaderboard_01", "board-distance"},
                                           {"leaderboard_02", "board-timeAttack"}};

    fpi().OnShowDebrief(nullptr);
    EXPECT_EQ(Debrief::debriefStep, 1);  // the record step is not in the time-attack scenario
    const bool submitted = std::any_of(sdk->stats.begin(), sdk->stats.end(), [](const auto& stat) {
        return stat.name == "stopwatchdistance" && stat.value == 1234;
    });
    EXPECT_TRUE(submitted);
    // The time attack's board, under the games platform's id for it.
    EXPECT_EQ(services->BestScore("board-timeAttack"), 1234);

    // No card turns and fast-forward is refused.
    Frame(120);
    // Raised by hand so that the refusal below comes from the time attack itself and not from a
    // flag that was still down.
    debrief().canFastForward = true;
    fpi().FastForwardDebrief(nullptr);
    EXPECT_FALSE(debrief().fastForward);
    EXPECT_FALSE(debrief().finishedGolds);
    services->SetSignedIn(false);
    PlexivaneGameObject::plexivane = nullptr;
}

// The debrief's candy bar is the time attack's: it shows that mode's level and is hidden after
// any other run.
TEST_F(DebriefTest, TheCandyBarShowsOnlyAfterATimeAttackWithItsLevel) {
    UIPage* page = UI::GetPage("sc_debrief");
    ASSERT_NE(page, nullptr);
    page->Show(true);
    Frame();
    auto* bar = UI::Get<CandyBar>("CandyBarInDebrief", false);
    ASSERT_NE(bar, nullptr) << "the debrief page carries the time attack's candy bar";
    EXPECT_FALSE(bar->gameObject()->activeSelf());

    page->Hide(true);
    // The page has already been shown for the first run, so the debrief state and the run are both
    // renewed before it is shown for the time attack.
    debrief().Reset();
    GameMaster::playerStats = std::make_shared<PlayerStatsZF>();  // a run of its own
    progress().timeAttackOpen = true;
    progress().timeAttackTotalLevel = 3;
    page->Show(true);
    Frame();
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    ASSERT_NE(bar->dustLeft.Get(), nullptr);
    EXPECT_EQ(bar->dustLeft->text(), Localization::Translate("timeattacklvl") + "3");
}

TEST_F(DebriefTest, TheDebriefReportsTheAdRemovalFlagAsItStands) {
    RecordingAndroidBridgeBackend* bridge = AndroidBridge::Recording();
    ASSERT_NE(bridge, nullptr);
    PlexivaneGameObject::plexivane = PlexivaneAPI::Initialize(1, "test");
    for (bool adRemoval : {true, false}) {
        SCOPED_TRACE(adRemoval);
        GameMaster::playerStats = std::make_shared<PlayerStatsZF>();  // a run of its own
        plex().na = adRemoval;
        // Drops the calls made so far, so the single event expected below belongs to this show of
        // the page.
        bridge->calls.clear();
        fpi().OnShowDebrief(nullptr);
        std::vector<std::string> sent;
        for (const BridgeCall& call : bridge->calls) {
            if (call.method == "PlexivaneAPIAnalyticsAddEvent" &&
                std::get<std::string>(call.arguments.at(0)) == "delta.cross_promo1")
                sent.push_back(std::get<std::string>(call.arguments.at(1)));
        }
        ASSERT_EQ(sent.size(), 1u);
        // Comparing parsed JSON keeps spacing out of the test. The flag travels as the text "True"
        // or "False", not as a JSON boolean.
        EXPECT_EQ(nlohmann::json::parse(sent[0]),
                  nlohmann::json({{"adremoval", adRemoval ? "True" : "False"}}));
        Frame(200);  // the page's steps run out
    }
    plex().na = true;
    PlexivaneGameObject::plexivane = nullptr;
}

// ---- counters --------------------------------------------------------------------------------

TEST_F(DebriefTest, TheCashCounterPopsEverHigherAndEndsOnTheBankedTotal) {
    // The sound history also holds what was played earlier, so the pops are counted from this
    // index on.
    const size_t before = Audio::history().size();
    debrief().tonality = 0.6f;
    debrief().ScrollToAmount(5000);
    Frame(120);
    int pops = 0;
    for (size_t i = before; i < Audio::history().size(); ++i)
        if (Audio::history()[i].name == "QM3_SFX_Coins_Total_Pop_Up_Sound") ++pops;
    EXPECT_GT(pops, 3);
    // Each pop raises the tonality by 0.02, so four pops would end at 0.68. Deriving the value
    // from the counted pops leaves the test free of their exact number.
    EXPECT_NEAR(debrief().tonality, 0.6f + 0.02f * static_cast<float>(pops), 1e-4f);
    EXPECT_EQ(debrief().shownAmount, 5000);
}

TEST_F(DebriefTest, ACounterStartedUnderFastForwardEndsAtOnceWithOnePop) {
    const size_t before = Audio::history().size();
    // Set before the counter starts, and no frame runs afterwards, so the amount and its single
    // pop must both come from the call itself.
    debrief().fastForward = true;
    debrief().ScrollToAmount(777);
    EXPECT_EQ(debrief().shownAmount, 777);
    int pops = 0;
    for (size_t i = before; i < Audio::history().size(); ++i)
        if (Audio::history()[i].name == "QM3_SFX_Coins_Total_Pop_Up_Sound") ++pops;
    EXPECT_EQ(pops, 1);
}

}  // namespace
