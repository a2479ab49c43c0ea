/*
 * These tests drive the front end's controller through its buttons and handlers, then step enough
 * frames for a transition to finish before looking at pages, flags and saved values. TransitTo
 * holds a step until the transition page has finished showing; the end of the transition then
 * saves or reloads as saveMe and resetMe say. Much of the state is static or lives in the save
 * objects, so tests that loop over cases set it again for each pass. Live values are told from
 * stored ones by giving them different numbers and loading the save again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "HeapProbe.h"
#include "data/PlexStats.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "shop/Loto.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
class FPITransitionsTest : public FrontEndFixture {
  protected:
    static Settings& settings() { return *SaveObject::Get<Settings>(); }
    static Times& times() { return *SaveObject::Get<Times>(); }

    // Steps until a session runs; false when none began within the limit.
    static bool FramesUntilInGame(int limit = kTransitionFrames) {
        // The flag is tested before each frame, so a session already running returns true without
        // a step.
        for (int frame = 0; frame < limit && !GameMaster::ingame; ++frame) Frame();
        return GameMaster::ingame;
    }

    // From the title screen to the hub, as a returning player gets there.
    void GoToHub() {
        // With this flag still set, the start button leads to the comic strip and not to the hub.
        progress().firstLaunch = false;
        Press("bt_start");
        Frame(kTransitionFrames);
        ASSERT_TRUE(Shown("sc_shop"));
    }
};
}  // namespace

TEST_F(FPITransitionsTest, TitleIntoARunAndBackToTheShopThroughTheHandlers) {
    ASSERT_TRUE(fpi().ready);
    ASSERT_TRUE(Shown("sc_titleScreen"));
    GoToHub();
    Frame();
    // The false argument keeps the lookup from building the page again, which would hide that it
    // had gone.
    EXPECT_EQ(UI::GetPage("sc_titleScreen", false), nullptr) << "the title page goes when it is left";

    Press("bt_play");
    ASSERT_TRUE(FramesUntilInGame());
    Frame(5);
    fpi().CallPause(nullptr);
    ASSERT_TRUE(GameMaster::paused);
    EXPECT_TRUE(Shown("sc_pause"));

    Press("bt_shopFromPause");
    Frame(kTransitionFrames);
    EXPECT_FALSE(GameMaster::ingame);
    EXPECT_TRUE(Shown("sc_shop"));
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_FALSE(fpi().resetMe);
}

// The title's call to play is written in the player's language each time the page shows: the
// page is rebuilt when the player comes back to it, so a text set once would be lost.
TEST_F(FPITransitionsTest, TheTitleWritesItsCallToPlayEachTimeItShows) {
    // The item is looked up on every call because the page is rebuilt between the two checks. A
    // missing item or mesh gives a placeholder text, so the comparison fails readably instead of
    // crashing.
    const auto callToPlay = [] {
        UIItem* item = UI::Get("text_to_play", false);
        const TextMesh* text = item != nullptr ? item->gameObject()->GetComponent<TextMesh>() : nullptr;
        return text != nullptr ? text->text() : std::string("(no text)");
    };
    const std::string expected = Localization::Translate("button start touch");
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(Shown("sc_titleScreen"));
    EXPECT_EQ(callToPlay(), expected);
    GoToHub();
    Frame();
    fpi().GotoTitleScreen(nullptr, false);
    Frame(kTransitionFrames);
    ASSERT_TRUE(Shown("sc_titleScreen"));
    EXPECT_EQ(callToPlay(), expected) << "the rebuilt title page writes it again";
}

// The debrief's cash over the HUD belongs to one run's end: a new session and the end of play
// both take it away at once.
TEST_F(FPITransitionsTest, TheDebriefsCashOverTheHudGoesWhenASessionBeginsAndWhenPlayEnds) {
    UIPage* cash = UI::GetPage("hud_debriefCash");
    ASSERT_NE(cash, nullptr);
    cash->Show(true);
    ASSERT_TRUE(Shown("hud_debriefCash"));
    GoToHub();
    Press("bt_play");
    ASSERT_TRUE(FramesUntilInGame());
    EXPECT_FALSE(Shown("hud_debriefCash")) << "a new session";
    Frame(5);
    // Looked up again without building: the session's start must have hidden the page, not removed
    // it.
    cash = UI::GetPage("hud_debriefCash", false);
    ASSERT_NE(cash, nullptr);
    cash->Show(true);
    ASSERT_TRUE(Shown("hud_debriefCash"));
    GameMaster::EndSession();
    Frame(2);
    EXPECT_FALSE(Shown("hud_debriefCash")) << "the end of play";
}

TEST_F(FPITransitionsTest, FirstLaunchOpensTheComicStripInsteadOfTheHub) {
    ASSERT_TRUE(progress().firstLaunch);
    Press("bt_start");
    Frame(kTransitionFrames);
    EXPECT_TRUE(Shown("comicStrip_begin1"));
    EXPECT_FALSE(Shown("sc_shop"));
    Press("bt_comicNext1");
    Frame(20);
    EXPECT_TRUE(Shown("comicStrip_begin2"));
}

TEST_F(FPITransitionsTest, TwoRequestsWhileTheTransitionShowsRunOnlyTheLastStep) {
    int first = 0;
    int second = 0;
    fpi().TransitTo([&first] { ++first; });
    // Two frames bring the transition up without reaching its step, so the second request replaces
    // a step that is still waiting.
    Frame(2);
    EXPECT_FALSE(UIControl::canControl);
    fpi().TransitTo([&second] { ++second; });
    Frame(kTransitionFrames);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(UIControl::canControl);
}

// Asking for a transition and running its step copy nothing to the heap: the page keeps only
// the way back to the controller, and the step waits with the controller.
TEST_F(FPITransitionsTest, ATransitionHoldsAndRunsItsStepWithoutAllocating) {
    int ran = 0;
    auto* transition = UI::Get<Transition>("Transition");
    ASSERT_NE(transition, nullptr);
    // Counting starts after the page lookup, so only the request and the running of the step are
    // measured.
    const uint64_t before = HeapProbe::ThreadCount();
    fpi().TransitTo([&ran] { ++ran; });
    // Sending the message by hand runs the step at once. Stepping frames instead would add their
    // own allocations to the count.
    transition->gameObject()->SendMessage("OnShowFinished");
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_EQ(ran, 1);
    Frame(kTransitionFrames);
}

TEST_F(FPITransitionsTest, EndOfATransitionSavesOrReloadsAsItsFlagsSay) {
    // The first three fields are the flags going in; the last two are the outcome expected.
    struct Row {
        bool saveMe;
        bool resetMe;
        bool tutorial;
        bool saved;
        bool reloaded;
    };
    // With all three flags set, the tutorial rules out the save, so the reload is no longer
    // outranked and takes place.
    const Row rows[] = {
        {false, false, false, false, false}, {true, false, false, true, false},
        {true, true, false, true, false},   // a save wins over a reload
        {true, false, true, false, false},  // nothing is saved during the opponent tutorial
        {false, true, false, false, true},   {true, true, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.saveMe << row.resetMe << row.tutorial);
        progress().golds = 100;
        SaveObject::Save();
        // The store holds 100 and memory 777, so the number found afterwards tells which of them
        // won.
        progress().golds = 777;
        FPI::saveMe = row.saveMe;
        fpi().resetMe = row.resetMe;
        fpi().firstOpponentTuto = row.tutorial;
        // An empty step is enough here, as the save or reload belongs to the transition's end.
        fpi().TransitTo({});
        Frame(kTransitionFrames);
        EXPECT_EQ(progress().golds, row.reloaded ? 100 : 777);
        EXPECT_FALSE(FPI::saveMe);
        EXPECT_FALSE(fpi().resetMe);
        fpi().firstOpponentTuto = false;
        // Reading the store back shows whether 777 was written; the check before it saw only the
        // live value.
        SaveObject::Load("");
        EXPECT_EQ(progress().golds, row.saved ? 777 : 100);
    }
}

TEST_F(FPITransitionsTest, ReloadThrowsTheRunAwayButKeepsWhatWasSpentTimersAndSettings) {
    progress().chiliBomb = 3;
    progress().golds = 100;
    progress().willDoubleMoney = 0;
    times().inSale = false;
    times().adTime = 10.0f;
    times().flashSold = {"stored"};
    settings().BGMVol = 0.5f;
    settings().SFXVol = 0.5f;
    settings().language = 1;
    settings().quality = 5;
    SaveObject::Save();

    for (bool realReset : {false, true}) {
        SCOPED_TRACE(realReset ? "real reset" : "quit");
        // Each pass starts from the stored values again, since the pass before left the run's
        // values in memory.
        SaveObject::Load("");
        // The run: a chili bomb spent, gold earned, timers run, settings changed.
        progress().chiliBomb = 2;
        progress().golds = 999;
        progress().willDoubleMoney = 1;
        times().inSale = true;
        times().adTime = 4.0f;
        times().flashSold = {"during the run"};
        settings().BGMVol = 0.2f;
        settings().SFXVol = 0.3f;
        settings().language = 3;
        settings().quality = 2;
        fpi().resetMe = true;
        fpi().realReset = realReset;
        fpi().TransitTo({});
        Frame(kTransitionFrames);

        EXPECT_EQ(progress().golds, 100);
        // A quit keeps the bomb spent, 2 of the 3 stored; a real reset gives it back.
        EXPECT_EQ(progress().chiliBomb, realReset ? 3 : 2);
        EXPECT_EQ(progress().willDoubleMoney, 1);
        EXPECT_TRUE(times().inSale);
        EXPECT_FLOAT_EQ(times().adTime, 4.0f);
        // Unlike the sale flag and the ad time, the flash sale list returns to what was stored.
        EXPECT_EQ(times().flashSold, std::vector<std::string>{"stored"});
        EXPECT_FLOAT_EQ(settings().BGMVol, 0.2f);
        EXPECT_FLOAT_EQ(settings().SFXVol, 0.3f);
        EXPECT_EQ(settings().quality, 2);
        EXPECT_EQ(settings().language, 3);
        EXPECT_EQ(Localization::CurrentLanguage(), FPI::languages[3]);
        EXPECT_FALSE(fpi().realReset);
    }
}

TEST_F(FPITransitionsTest, TitleScreenCapsTheWaitingPinatasAndOpensOne) {
    struct Row {
        int nP, nSP, cappedP, cappedSP;
        bool opens;
    };
    // The third row's single piñata is under its cap and stays 1, while 5 and 20 are cut to 3 and
    // 15. Either kind alone is enough to open a draw.
    for (Row row :
         {Row{0, 0, 0, 0, false}, Row{5, 20, 3, 15, true}, Row{1, 0, 1, 0, true}, Row{0, 2, 0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << row.nP << " " << row.nSP);
        PlexStats& plex = *SaveObject::Get<PlexStats>();
        plex.nP = row.nP;
        plex.nSP = row.nSP;
        // The flag is static, so a draw opened by the row before would otherwise still count.
        Loto::pinataShown = false;
        fpi().GotoTitleScreen(nullptr, false);
        Frame(kTransitionFrames);
        EXPECT_EQ(plex.nP, row.cappedP);
        EXPECT_EQ(plex.nSP, row.cappedSP);
        EXPECT_TRUE(Shown("sc_titleScreen"));
        Frame(12);  // the title settles for 10 ticks first
        EXPECT_EQ(Loto::pinataShown, row.opens);
        // When a draw opens, control may still be withheld at this point, so it is checked only
        // for the row without one.
        if (!row.opens) {
            EXPECT_TRUE(UIControl::canControl);
        }
        // The draw hands control back once it is up.
        Frame(120);
        EXPECT_TRUE(UIControl::canControl);
        // The popup is hidden so that the next row's title starts without it.
        if (UIPage* page = UI::GetPage("pop_getPinata", false)) page->Hide(true);
    }
    Loto::pinataShown = false;
}

TEST_F(FPITransitionsTest, StrawberryGlitchEndsTheFirstTimeTheTitleIsLeft) {
    progress().activeMods = {"strawberryGummies", "rainbowGummies"};
    Frame(10);
    EXPECT_EQ(progress().activeMods.size(), 2u);
    GoToHub();
    EXPECT_EQ(progress().activeMods, std::vector<std::string>{"rainbowGummies"});
}

TEST_F(FPITransitionsTest, NewsOfTheMigrationShowsOnTheNextTitleOnce) {
    // The hub comes first because the news is shown on entering the title, and the test begins
    // there already.
    GoToHub();
    fpi().updated = true;
    fpi().updated3 = true;
    fpi().GotoTitleScreen(nullptr, false);
    Frame(kTransitionFrames);
    EXPECT_EQ(progress().kirbyLevel, 1);
    EXPECT_TRUE(Shown("pop_cookinatorUnlocked"));
    EXPECT_TRUE(Shown("sc_contentUpdate1"));
    // Cleared flags are what keep the news from showing a second time.
    EXPECT_FALSE(fpi().updated);
    EXPECT_FALSE(fpi().updated3);
}

TEST_F(FPITransitionsTest, RestartAfterTheEndingDrawsTwoDifferentRiftColours) {
    // The colours are drawn at random. Two independent even draws from 5 to 13 would match about
    // once in nine, so 200 rounds would almost surely expose a missing check. The third colour has
    // a wider range and may equal either of the others.
    for (int draw = 0; draw < 200; ++draw) {
        fpi().FinishedGameRestart(nullptr);
        const Progress& p = progress();
        ASSERT_NE(p.riftGummyColor2, p.riftGummyColor1);
        ASSERT_GE(p.riftGummyColor1, 5);
        ASSERT_LE(p.riftGummyColor1, 13);
        ASSERT_GE(p.riftGummyColor2, 5);
        ASSERT_LE(p.riftGummyColor2, 13);
        ASSERT_GE(p.riftGummyColor3, 5);
        ASSERT_LE(p.riftGummyColor3, 19);
    }
}

TEST_F(FPITransitionsTest, RestartFromPauseBeginsAFreshSessionOnTheStoredSave) {
    GoToHub();
    progress().golds = 40;
    SaveObject::Save();
    const int64_t stored = progress().golds;
    Press("bt_play");
    ASSERT_TRUE(FramesUntilInGame());
    // Memory now holds 540 against the stored 40, so the last check can tell a reload from a kept
    // run.
    progress().golds = stored + 500;
    // Keeps the first run's identity, to show that the restart made a new helper and did not carry
    // on with the old one.
    Handle<GameHelper> firstRun = GameHelper::instance;
    fpi().RestartGameFromPause(nullptr);
    Frame(kTransitionFrames);
    EXPECT_TRUE(GameMaster::ingame);
    EXPECT_NE(GameHelper::instance, firstRun);
    EXPECT_EQ(progress().golds, stored);
}
