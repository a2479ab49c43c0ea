/*
 * Follows the game from the splash to the title screen and checks the decisions made on the way:
 * sprite set and memory flag, holiday window, start language, tutorial missions, back key and save
 * upgrade. Master::MandatoryInitialize builds the UI root and the front-end controller FPI::inst,
 * so tests call it before they use either, or let the splash do it. Work that the front end does
 * in its first frames is awaited with Frame. Device values, the date and the occasion must be set
 * before the step that reads them.
 */
#include <string>

#include "StartUpFixture.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/RealTimeClock.h"
#include "data/Settings.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "frontend/Stub.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
class StartUpTest : public StartUpFixture {
  protected:
    void TearDown() override {
        StartUpFixture::TearDown();
        // These globals are changed by tests in this file and would otherwise reach the next one;
        // isDebug left on, for instance, would turn saving off there.
        Device::Reset();
        SpriteKit::SetPlatform("");
        Master::isDebug = false;
    }

    static GameObject* MakeSplash() { return Stub::MakeStandInSplash(1.0f); }

    // Counts the menu roots; a second one would mean that initialization had run twice.
    static int RootCount() { return static_cast<int>(World::Get().FindObjectsOfType<UI>().size()); }
};
}  // namespace

TEST_F(StartUpTest, MandatoryInitializeRunsOnceWhoeverCallsFirst) {
    Master::MandatoryInitialize();
    ASSERT_TRUE(Master::mandatoryInitialized);
    EXPECT_EQ(RootCount(), 1);
    EXPECT_NE(FPI::inst.Get(), nullptr);
    Master::MandatoryInitialize();
    EXPECT_EQ(RootCount(), 1);
    EXPECT_EQ(Time::targetFrameRate, 60);
}

TEST_F(StartUpTest, SplashFadesPlaysItsBumperThenStartsTheGameAndShowsBlack) {
    // The handle tests false once its object is destroyed, which is how the end of the splash is
    // seen below.
    Handle<GameObject> splash(MakeSplash());
    Frame(60);  // the logo is up for about two seconds
    EXPECT_FALSE(Master::mandatoryInitialized);
    Frame(180);
    EXPECT_FALSE(splash);
    EXPECT_TRUE(Master::mandatoryInitialized);
    bool bumperSound = false;
    for (const SoundRequest& r : Audio::history()) bumperSound |= r.name == "zf_bumper_sfx_only";
    EXPECT_TRUE(bumperSound);
    // "black" covered the screen until the front end's first frame went to the title.
    EXPECT_NE(UI::GetPage("black", false), nullptr);
    UIPage* title = UI::GetPage("sc_titleScreen", false);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->gameObject()->activeSelf());
}

// Double resolution needs a width of at least 1550 and more than 1000 MB: one pixel or one
// megabyte less gives the normal set. Low memory starts below 500 MB, so 500 itself does not
// count.
TEST_F(StartUpTest, SplashChoosesTheSpriteSetAndMemoryFlagAtTheirThresholds) {
    struct Row {
        float width;
        int memory;
        bool doubleResolution;
        bool lowMemory;
    };
    const Row rows[] = {
        {1550, 1001, true, false}, {1550, 1000, false, false}, {1549, 4000, false, false},
        {800, 500, false, false},  {800, 499, false, true},
    };
    for (const Row& row : rows) {
        Engine::Reset();
        SpriteKit::SetPlatform("");
        Device::SetScreenSize({row.width, 1000});
        Device::SetSystemMemorySize(row.memory);
        MakeSplash();
        Frame();
        EXPECT_EQ(SpriteKit::IsDoubleResolution(), row.doubleResolution)
            << row.width << " px, " << row.memory << " MB";
        EXPECT_EQ(Stub::lowMemory, row.lowMemory) << row.memory << " MB";
    }
}

TEST_F(StartUpTest, WhatTheSplashFoundOutAboutTheDeviceEndsWithTheRun) {
    Device::SetScreenSize({2000, 1000});
    Device::SetSystemMemorySize(400);
    MakeSplash();
    Frame();
    // Shows that the flag was really raised, so that finding it down after the reset means
    // something.
    ASSERT_TRUE(Stub::lowMemory);
    Engine::Reset();
    EXPECT_FALSE(Stub::lowMemory);
    EXPECT_FALSE(SpriteKit::IsDoubleResolution());
}

// The window closes at midnight on 6 January 2020. That instant has zero time left and no longer
// counts as a sale, and a later date gives a negative remainder. Once the window has closed, the
// occasion is emptied too.
TEST_F(StartUpTest, HolidayWindowFollowsTheLocalDate) {
    struct Row {
        DateTime now;
        bool sale;
        int sign;  // of the time left
    };
    const Row rows[] = {
        {{2019, 12, 31, 12, 0, 0}, true, 1},
        {{2020, 1, 6, 0, 0, 0}, false, 0},
        {{2026, 12, 26, 10, 0, 0}, false, -1},
    };
    for (const Row& row : rows) {
        // MandatoryInitialize does its work once per run, so a row needs a reset engine and a new
        // set-up before its date is looked at.
        Engine::Reset();
        SetUp();
        Master::occasion = "holiday";
        // The row is captured by value because the source stays installed until TearDown, when the
        // array no longer exists.
        LocalClock::SetSource([row] { return row.now; });
        Master::MandatoryInitialize();
        EXPECT_EQ(Master::isSale, row.sale);
        EXPECT_EQ(Master::occasion.empty(), !row.sale);
        // Turns the time left into its sign: 1, 0 or -1.
        EXPECT_EQ((Master::timeTillEventFinished > 0) - (Master::timeTillEventFinished < 0), row.sign);
    }
}

TEST_F(StartUpTest, DebugBuildKeepsSavingOff) {
    LogCapture capture;
    // Has to be set before initialization, which logs the warning and switches saving off.
    Master::isDebug = true;
    Master::MandatoryInitialize();
    EXPECT_TRUE(capture.Contains("REMOVE ISDEBUG FOR RELEASE"));
    EXPECT_FALSE(SaveObject::canSave);
}

TEST_F(StartUpTest, FirstFrameOfTheFrontEndStartsTheClockAndGoesToTheTitle) {
    Master::MandatoryInitialize();
    Frame(3);
    EXPECT_TRUE(RealTimeClock::initialized);
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Interface);
    Frame(30);  // the title screen comes up behind the transition page
    EXPECT_TRUE(FPI::inst->ready);
    UIPage* title = UI::GetPage("sc_titleScreen", false);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->gameObject()->activeSelf());
}

TEST_F(StartUpTest, NewPlayerGetsTheTutorialLineupAndIsKnownAfterwards) {
    Master::MandatoryInitialize();
    Frame(30);
    MissionSave* missions = SaveObject::Get<MissionSave>();
    EXPECT_TRUE(SaveObject::Get<Progress>()->hadTuto);
    EXPECT_EQ(missions->numMissionsAllowed, 6);
    EXPECT_TRUE(MissionMaster2::MissionUnlocked({"tutoMission"}));
    EXPECT_TRUE(MissionMaster2::MissionUnlocked({"newGamePlus"}));
    EXPECT_EQ(SaveObject::Get<PlexStats>()->version, 12);

    // hadTuto is now true in the save, so this second refresh meets a known player and must leave
    // the six missions as they are.
    FPI::inst->OnSaveRefresh();
    Frame(30);
    EXPECT_EQ(missions->numMissionsAllowed, 6);  // a known player keeps the line-up
}

TEST_F(StartUpTest, StartLanguageTakesTheDeviceLanguageByExactName) {
    struct Row {
        const char* system;
        int index;
    };
    // A name that is not matched exactly falls back to index 0, which is expected for Italian as
    // much as for the invented Klingon.
    for (Row row : {Row{"Japanese", 7}, Row{"Italian", 0}, Row{"French", 1}, Row{"Klingon", 0}}) {
        Localization::SetSystemLanguage(row.system);
        Settings* settings = SaveObject::Get<Settings>();
        // StartLanguage stores its choice, so without going back to -1, the value for no choice,
        // the next row would find a language already chosen.
        settings->language = -1;
        Master::MandatoryInitialize();
        FPI::inst->StartLanguage(false);
        EXPECT_EQ(settings->language, row.index) << row.system;
        EXPECT_EQ(Localization::CurrentLanguage(), FPI::languages[static_cast<size_t>(row.index)]);
    }
    Localization::SetSystemLanguage("English");
}

TEST_F(StartUpTest, BackKeyShowsTheMinimizePopupUnlessAPageAnswers) {
    Master::MandatoryInitialize();
    Frame(2);
    UIPage* popup = UI::GetPage("pop_minimizeMe");
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->gameObject()->activeSelf());
    // Returning true tells ConfirmPage that a page has dealt with the key, so the popup stays
    // hidden. Once the listener is cleared nobody answers and the same call shows it.
    Listener answer = Master::caller().ListenEcho("return", [] { return true; });
    FPI::inst->ConfirmPage();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    answer->Clear();
    FPI::inst->ConfirmPage();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    FPI::inst->Minimize(popup);
    EXPECT_EQ(App::moveTaskToBackCount(), 1);
}

// A popup that closes with a button closes with the back key too, and the key then asks nobody
// else: the minimize popup the key brought up goes away with the next press, and the game is not
// sent to the back.
TEST_F(StartUpTest, BackKeyClosesAShownPopupInsteadOfMinimizing) {
    Master::MandatoryInitialize();
    Frame(2);
    UIPage* minimize = UI::GetPage("pop_minimizeMe");
    ASSERT_NE(minimize, nullptr);
    FPI::inst->ConfirmPage();
    ASSERT_TRUE(minimize->isShown());
    FPI::inst->ConfirmPage();
    EXPECT_FALSE(minimize->isShown());
    // Gives a late transition time to finish, so a popup that came back after the press would be
    // noticed.
    Frame(30);
    EXPECT_FALSE(minimize->isShown());
    EXPECT_EQ(App::moveTaskToBackCount(), 0);
}

TEST_F(StartUpTest, SaveMigrationStampsNewGamesAndUpgradesOldOnes) {
    Master::MandatoryInitialize();
    PlexStats* plex = SaveObject::Get<PlexStats>();
    Progress* progress = SaveObject::Get<Progress>();
    // Filled by hand to tell the two paths apart: version 0 counts as a new game, which is stamped
    // 12 and keeps its weights, while the upgrade from version 4 empties them.
    progress->bonusPercentAppear1 = {1, 2};
    progress->bonusPercentAppear2 = {5, 5};
    plex->version = 0;
    FPI::inst->CheckIfLatestVersion();
    EXPECT_EQ(plex->version, 12);
    EXPECT_EQ(progress->bonusPercentAppear1.size(), 2u);  // a new game keeps its weights

    plex->version = 4;
    progress->rift = 2;
    progress->golds = 500;
    // Answers the checkBoughtAdvancement query with the pair 3 and 10. It has to be registered
    // before the version check runs, and is cleared at the end so that it answers nothing later.
    Listener shop =
        Master::caller().ListenEcho<Vector2>("checkBoughtAdvancement", [] { return Vector2(3, 10); });
    FPI::inst->CheckIfLatestVersion();
    EXPECT_EQ(plex->earn2, 30500);
    EXPECT_EQ(progress->candyGiveaway, 2);
    EXPECT_EQ(SaveObject::Get<MissionSave>()->numMissionsAllowed, 6);
    EXPECT_TRUE(FPI::inst->updated);
    EXPECT_TRUE(FPI::inst->updated2);
    EXPECT_EQ(plex->NL, 25);
    EXPECT_EQ(plex->NLM, 3.0f);
    EXPECT_TRUE(progress->bonusPercentAppear1.empty());
    shop->Clear();
}
