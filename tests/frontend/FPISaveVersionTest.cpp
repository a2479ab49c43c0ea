/*
 * Ages a save to a chosen version, runs CheckIfLatestVersion and checks which upgrade steps
 * touched it. OldSave sets the fields those steps write to values they would change, so a skipped
 * step shows as clearly as an applied one. The later tests look at work done even on a save of the
 * current version, such as repairing the pinata timer, and at the conversion between prize weight
 * pairs and the two stored lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FrontEndFixture.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Times.h"

namespace {
class FPISaveVersionTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // Answers the advancement query with a fixed 3 and 10, so that the result does not hang on
        // what the shop would reply.
        shop = Master::caller().ListenEcho<Vector2>("checkBoughtAdvancement", [] { return Vector2(3, 10); });
    }
    void TearDown() override {
        // The listener is removed while the caller it is registered with is still up, before the
        // base fixture takes the engine down.
        shop->Clear();
        FrontEndFixture::TearDown();
    }

    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }
    static Times& times() { return *SaveObject::Get<Times>(); }
    static MissionSave& missions() { return *SaveObject::Get<MissionSave>(); }

    // A save written by an old version: a player two rifts in with 500 gold, pinata weights, and
    // a pinata timer 100 s ahead of a clock stamp that is 1000 s old.
    void OldSave(int version) {
        plex().version = version;
        plex().earn2 = 0;
        plex().NL = 0;
        plex().NLM = 0.0f;
        plex().firstCharge = false;
        progress().rift = 2;
        progress().golds = 500;
        progress().revizPlayed = false;
        progress().recipesSeen = false;
        progress().candyGiveaway = 0;
        progress().reachedTimeAttack = false;
        progress().showNyan = false;
        progress().bonusPercentAppear1 = {1, 2};
        progress().bonusPercentAppear2 = {5, 5};
        progress().unlockedRecipes.clear();
        missions().numMissionsAllowed = 0;
        times().now = clockNow - 1000.0;
        times().lastPinataTick = times().now + 100.0;
        // The tests that loop call OldSave once per row on the same controller, so flags raised by
        // one row must be lowered before the next.
        fpi().updated = fpi().updated2 = fpi().updated3 = false;
    }

    Listener shop;
};
}  // namespace

TEST_F(FPISaveVersionTest, EachStepAppliesUpToItsVersionBound) {
    struct Row {
        int version;
        bool weights;      // a: the prize weights are dropped
        bool pinataClock;  // b: the pinata timer is re-based on the wall clock
        bool earnings;     // c: lifetime earnings, recipes and missions from the old progress
        bool timeAttack;   // d: time attack reached
        bool nyan;         // e
        bool launches;     // f: the advert multiplier's launches
    };
    // The rows sit on both sides of each bound: the clock step runs up to version 3, earnings up
    // to 5, time attack up to 8, nyan up to 10, weights and launches up to 11. Version 0 takes
    // none of the steps, yet it is stamped 12 like the others.
    const Row rows[] = {
        {1, true, true, true, true, true, true},       {3, true, true, true, true, true, true},
        {4, true, false, true, true, true, true},      {5, true, false, true, true, true, true},
        {6, true, false, false, true, true, true},     {8, true, false, false, true, true, true},
        {9, true, false, false, false, true, true},    {10, true, false, false, false, true, true},
        {11, true, false, false, false, false, true},  {12, false, false, false, false, false, false},
        {0, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        OldSave(row.version);
        // Read before the call, because the clock step overwrites times().now.
        const double staleNow = times().now;
        fpi().CheckIfLatestVersion();
        EXPECT_EQ(plex().version, 12);
        EXPECT_EQ(progress().bonusPercentAppear1.empty(), row.weights);
        if (row.pinataClock) {
            EXPECT_DOUBLE_EQ(times().now, clockNow);
            // Re-basing keeps the 100 second lead: the stamp moves from clockNow - 1000 to
            // clockNow, and the timer from clockNow - 900 to clockNow + 100.
            EXPECT_DOUBLE_EQ(times().lastPinataTick, clockNow + 100.0);
        } else {
            EXPECT_DOUBLE_EQ(times().lastPinataTick, staleNow + 100.0);
        }
        // The 500 gold held is part of the 30500; the remaining 30000 is credited for the old
        // progress.
        EXPECT_EQ(plex().earn2, row.earnings ? 30500 : 0);
        EXPECT_EQ(progress().candyGiveaway, row.earnings ? 2 : 0);
        EXPECT_EQ(progress().recipesSeen, row.earnings);
        EXPECT_EQ(missions().numMissionsAllowed, row.earnings ? 6 : 0);
        EXPECT_EQ(fpi().updated, row.earnings);
        EXPECT_EQ(progress().reachedTimeAttack, row.timeAttack);
        EXPECT_EQ(fpi().updated2, row.timeAttack);
        EXPECT_EQ(progress().showNyan, row.nyan);
        EXPECT_EQ(plex().NL, row.launches ? 25 : 0);
        EXPECT_FLOAT_EQ(plex().NLM, row.launches ? 3.0f : 0.0f);
        EXPECT_EQ(plex().firstCharge, row.launches);
    }
}

TEST_F(FPISaveVersionTest, LaunchesOfTheMultiplierAreFewerAfterPlayingReviz) {
    OldSave(11);
    progress().revizPlayed = true;
    fpi().CheckIfLatestVersion();
    // The same version 11 save without revizPlayed gets 25 launches.
    EXPECT_EQ(plex().NL, 15);
}

TEST_F(FPISaveVersionTest, EarningsPastTheRangeHoldAtTheTopInsteadOfGoingNegative) {
    // Version 4 is within the bound of the earnings step. With the gold already at the 64-bit
    // maximum, whatever that step adds would overflow if the sum were not clamped.
    OldSave(4);
    progress().golds = std::numeric_limits<int64_t>::max();
    fpi().CheckIfLatestVersion();
    EXPECT_EQ(plex().earn2, std::numeric_limits<int64_t>::max());
}

TEST_F(FPISaveVersionTest, APinataTimerAnHourAheadIsRepairedOnEveryRefresh) {
    struct Row {
        double ahead;
        bool repaired;
    };
    for (Row row : {Row{7200.0, true}, Row{3000.0, false}}) {
        // Version 12 takes no upgrade step, so a change to the timer can only come from the repair
        // that runs regardless of version.
        OldSave(12);
        times().pinataReady = false;
        times().lastPinataTick = times().now + row.ahead;
        fpi().CheckIfLatestVersion();
        EXPECT_EQ(times().pinataReady, row.repaired) << row.ahead;
        // A lead of 7200 seconds is over the hour: the timer is pulled back to now and the pinata
        // becomes ready. A lead of 3000 seconds stays as it was.
        EXPECT_DOUBLE_EQ(times().lastPinataTick, times().now + (row.repaired ? 0.0 : row.ahead));
    }
}

TEST_F(FPISaveVersionTest, TwoUnlockedRecipesBringTheRecipeSpecialNewsUntilItIsUnlocked) {
    for (int kirby : {0, 1}) {
        OldSave(12);
        progress().unlockedRecipes = {"a", "b"};
        progress().kirbyLevel = kirby;
        fpi().CheckIfLatestVersion();
        // Two recipes raise updated3 only while kirbyLevel is 0; at level 1 the news would be
        // about something the player already has.
        EXPECT_EQ(fpi().updated3, kirby == 0);
    }
}

TEST_F(FPISaveVersionTest, PrizeWeightsReadAsPairsAndWriteBackAsTwoLists) {
    progress().bonusPercentAppear1 = {1, 2, 3};
    progress().bonusPercentAppear2 = {10, 20};  // a damaged save: one weight short
    // The first list sets the number of pairs, and a weight missing from the second reads as 0, so
    // the third pair is (3, 0) and no read goes past the end.
    const std::vector<Vector2> pairs = FPI::bonusPercentAppear();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1], Vector2(2, 20));
    EXPECT_EQ(pairs[2], Vector2(3, 0));
    FPI::SetBonusPercentAppear({{7, 70}, {8, 80}});
    EXPECT_EQ(progress().bonusPercentAppear1, (std::vector<float>{7, 8}));
    EXPECT_EQ(progress().bonusPercentAppear2, (std::vector<float>{70, 80}));
}
