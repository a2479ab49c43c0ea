/*
 * Checks how lifetime earnings turn into a progress figure, what a reset clears and keeps, and how
 * the developer money helpers pay. Progress is computed from two fields, earn2 and the wrap count
 * earn3, and the same figure travels with each save to the cloud. The money tests first restart
 * the engine as a developer build, because the fixture's normal start is a release build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FrontEndFixture.h"
#include "data/PlexStats.h"
#include "engine/GamesServices.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "hud/ShopButtonProxy.h"
#include "run/GameMaster.h"

namespace {
class FPIResetTest : public FrontEndFixture {
  protected:
    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }

    // The controller of a developer build, where the money helpers are bound.
    void BootDeveloperBuild() {
        // The StartUpFixture versions are called by name because isDebug has to be set after the
        // engine starts and before MandatoryInitialize builds on it.
        StartUpFixture::TearDown();
        StartUpFixture::SetUp();  // a fresh engine starts as a release build
        Master::isDebug = true;
        Master::MandatoryInitialize();
        Frame(kTransitionFrames);
    }
};
}  // namespace

TEST_F(FPIResetTest, ProgressIsTheRootOfEarningsPlusTheWraps) {
    struct Row {
        int64_t earn2;
        int earn3;
        int64_t progress;
    };
    // Progress is the whole part of the square root of earn2, times 1000, plus 3,000,000,000,000
    // for each wrap. For 999,999 the root is 999.9995, cut to 999, giving 999,000.
    const Row rows[] = {
        {0, 0, 0},  {1'000'000, 0, 1'000'000}, {999'999, 0, 999'000}, {1, 1, 3'000'000'001'000},
        {-5, 0, 0},  // a damaged total measures as nothing rather than as a root of a negative
    };
    for (const Row& row : rows) {
        plex().earn2 = row.earn2;
        plex().earn3 = row.earn3;
        EXPECT_EQ(FPI::RealProgress(), row.progress) << row.earn2 << " " << row.earn3;
    }
}

TEST_F(FPIResetTest, EarningsWrapOnlyPastNineQuintillionAndKeepTheProgress) {
    // The bound itself does not wrap. One more does: 9,000,000,000,000,000,001 becomes 1 with
    // earn3 at 1. The root of the bound times 1000 is exactly what one wrap is worth, so progress
    // goes from 3,000,000,000,000 to 3,000,000,001,000 and never drops.
    plex().earn2 = 9'000'000'000'000'000'000;
    plex().earn3 = 0;
    FPI::CheckEarn();
    EXPECT_EQ(plex().earn2, 9'000'000'000'000'000'000);
    EXPECT_EQ(plex().earn3, 0);
    const int64_t before = FPI::RealProgress();
    plex().earn2 += 1;
    FPI::CheckEarn();
    EXPECT_EQ(plex().earn2, 1);
    EXPECT_EQ(plex().earn3, 1);
    EXPECT_EQ(FPI::RealProgress(), 3'000'000'001'000);
    EXPECT_EQ(before, 3'000'000'000'000);
}

TEST_F(FPIResetTest, ResetInARunEndsItGoesToTheTitleAndKeepsLifetimeEarnings) {
    progress().firstLaunch = false;
    progress().golds = 5000;
    plex().earn2 = 123456;
    GameMaster::BeginSession();
    Frame(10);
    ASSERT_TRUE(GameMaster::ingame);
    fpi().ResetGameMaybePopup(nullptr);
    Frame(20);
    ASSERT_TRUE(Shown("sc_reallyReset"));
    Press("bt_yesReset");
    // The run ends and the gold is cleared within the press itself; only the move to the title
    // needs the transition frames.
    EXPECT_FALSE(GameMaster::ingame);
    EXPECT_EQ(progress().golds, 0);
    EXPECT_EQ(plex().earn2, 123456);
    Frame(kTransitionFrames);
    EXPECT_TRUE(Shown("sc_titleScreen"));
    EXPECT_FALSE(Shown("sc_reallyReset"));
    // What the new save keeps is what was stored.
    SaveObject::Load("");
    EXPECT_EQ(SaveObject::Get<PlexStats>()->earn2, 123456);
    EXPECT_TRUE(SaveObject::Get<Progress>()->firstLaunch);
}

TEST_F(FPIResetTest, AddCashInADeveloperBuildRaisesByATenthAndAThousand) {
    BootDeveloperBuild();
    struct Row {
        int64_t before;
        int64_t after;
    };
    // Each call adds a tenth of the gold and then 1000: 1000 + 100 + 1000 = 2100. At the top of
    // the range the sum is held there instead of overflowing.
    const Row rows[] = {
        {0, 1000}, {1000, 2100}, {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()}};
    // Looked up by name after the restart, since the lookup needs the controller of the developer
    // build.
    const UIMethod addCash = UIMethod::Resolve(&fpi(), "AddCash");
    ASSERT_TRUE(addCash.found());
    for (const Row& row : rows) {
        progress().golds = row.before;
        addCash.Invoke(nullptr);
        EXPECT_EQ(SaveObject::Get<Progress>()->golds, row.after) << row.before;
    }
}

TEST_F(FPIResetTest, HiddenBonusPaysEveryFrameTheFingerStaysDownAndSaturates) {
    BootDeveloperBuild();
    // A step count equal to the length of cheatchecksum marks the sequence as entered, without
    // pressing its buttons one by one.
    ShopButtonProxy::cheatStep = static_cast<int>(ShopButtonProxy::cheatchecksum.size());
    LogCapture log;
    progress().golds = 0;
    progress().recipePieces = 0;
    Input::PressKey(KeyCode::Mouse0);
    Frame();
    fpi().OnPressPlex(nullptr);
    EXPECT_TRUE(log.Contains("oo"));
    Frame();
    EXPECT_EQ(progress().golds, 1100);
    EXPECT_EQ(progress().recipePieces, 2);
    Frame();
    // Each paid frame gives gold times 1.1 plus 1100: 0 becomes 1100, and 1100 becomes 1210 + 1100
    // = 2310.
    EXPECT_EQ(progress().golds, 2310);
    // A long press would run past the 64-bit range; the bonus stops at its top.
    progress().golds = std::numeric_limits<int64_t>::max() - 10;
    Frame();
    EXPECT_EQ(progress().golds, std::numeric_limits<int64_t>::max());
    Input::ReleaseKey(KeyCode::Mouse0);
    Frame(2);
    const int64_t held = progress().golds;
    // Gold is moved off the top first, because a bonus still running could not be seen on a value
    // that is already at its limit.
    progress().golds = 0;
    Frame(2);
    EXPECT_EQ(progress().golds, 0) << "the bonus ends with the touch";
    EXPECT_EQ(held, std::numeric_limits<int64_t>::max());
    ShopButtonProxy::ResetCheat();
}

TEST_F(FPIResetTest, EverySaveCarriesTheProgressAndGoesToTheCloud) {
    auto& games = static_cast<LocalGamesServices&>(GamesServices::Get());
    games.SetSignedIn(true);
    plex().earn2 = 4'000'000;
    plex().earn3 = 0;
    FPI::SaveWithProgress();
    EXPECT_EQ(SaveObject::progressCloud, 2'000'000);
    // Asserted before the lookup below, because indexing the map would insert an empty entry for a
    // missing name.
    ASSERT_EQ(games.savedGames.count(SaveObject::saveName), 1u);
    const auto& copy = games.savedGames[SaveObject::saveName];
    EXPECT_EQ(copy.playedTime, 2'000'000);
    EXPECT_EQ(std::string(copy.bytes.begin(), copy.bytes.end()), SaveObject::GetSaveString());
}
