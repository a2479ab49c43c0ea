/*
 * Exercises the process-wide games services through their public calls, with an in-memory platform
 * that a test can script and inspect, and once with a platform that refuses everything. Calls go
 * through GamesServices::Get(), while local() reaches the same object as a LocalGamesServices to
 * set its state or read what it recorded. Results come back through callbacks that write into the
 * test's own variables, and the expectations follow directly after the call, so these tests rely
 * on the answer arriving before the call returns. Reset puts a fresh, signed-out local platform in
 * place between tests.
 */
#include "engine/GamesServices.h"

#include <gtest/gtest.h>

#include "HeapProbe.h"

namespace {

// The installed platform outlives a single test, so it is reset on both sides: before, so that a
// test starts signed out with nothing recorded, and after, so that a platform installed by a test
// does not leak into the next one.
class GamesServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { GamesServices::Reset(); }
    void TearDown() override { GamesServices::Reset(); }
    // The cast is unchecked. It holds only while the installed platform really is a
    // LocalGamesServices, as it is after Reset; a test that installs another kind must not call
    // this.
    LocalGamesServices& local() { return static_cast<LocalGamesServices&>(GamesServices::Get()); }
};

TEST_F(GamesServicesTest, SignInAnswersOnceWithTheScriptedOutcome) {
    for (bool succeeds : {true, false}) {
        // The first round leaves the player signed in. Without a reset the second round, whose
        // sign-in fails, would still find IsSignedIn() true.
        GamesServices::Reset();
        local().signInSucceeds = succeeds;
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never ran cannot pass
        // for a correct one.
        bool answer = !succeeds;
        GamesServices::Get().SignIn([&](bool ok) {
            ++answers;
            answer = ok;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, succeeds);
        EXPECT_EQ(GamesServices::Get().IsSignedIn(), succeeds);
    }
}

TEST_F(GamesServicesTest, ReportsWhileSignedOutAreRefusedAndNotRecorded) {
    // Both start as true, so only a callback that reports a refusal can turn them false.
    bool progressOk = true;
    bool scoreOk = true;
    GamesServices::Get().ReportProgress("ach", 50.0, [&](bool ok) { progressOk = ok; });
    GamesServices::Get().ReportScore(10, "board", [&](bool ok) { scoreOk = ok; });
    EXPECT_FALSE(progressOk);
    EXPECT_FALSE(scoreOk);
    EXPECT_TRUE(local().progressReports.empty());
    EXPECT_TRUE(local().scoreReports.empty());
}

TEST_F(GamesServicesTest, AchievementProgressIsRecordedAndNeverGoesDownOnThePlatform) {
    // Sign-in is set directly on the platform, without a SignIn call, because reports are refused
    // while signed out.
    local().SetSignedIn(true);
    GamesServices::Get().ReportProgress("ach", 60.0, nullptr);
    // The lower report is still recorded as sent, so progressReports[1] holds 30, but the
    // platform's own value for the achievement stays at the highest one, 60.
    GamesServices::Get().ReportProgress("ach", 30.0, nullptr);
    // A percentage above 100 is cut to 100 in the listing and counts as completed: 140 is listed
    // as 100.
    GamesServices::Get().ReportProgress("done", 140.0, nullptr);

    ASSERT_EQ(local().progressReports.size(), 3u);
    EXPECT_DOUBLE_EQ(local().progressReports[1].percent, 30.0);
    EXPECT_DOUBLE_EQ(local().ReportedPercent("ach"), 60.0);
    // A negative value means that nothing was reported for this id, which keeps it apart from a
    // real report of 0 percent.
    EXPECT_DOUBLE_EQ(local().ReportedPercent("never"), -1.0);

    std::vector<GamesServices::Achievement> listed;
    GamesServices::Get().LoadAchievements(
        [&](const std::vector<GamesServices::Achievement>& a) { listed = a; });
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, "ach");
    EXPECT_DOUBLE_EQ(listed[0].percent, 60.0);
    EXPECT_FALSE(listed[0].completed);
    EXPECT_DOUBLE_EQ(listed[1].percent, 100.0);
    EXPECT_TRUE(listed[1].completed);
}

TEST_F(GamesServicesTest, AnExpectedAchievementIsListedOnlyOnceReportedAndItsFirstReportTakesNothing) {
    local().SetSignedIn(true);
    // One of the three ids expected below is already on the platform at 20 percent; expecting it
    // must neither list it twice nor reset it.
    local().platformAchievements = {{"CgkIknownAlreadyOnThePlatform", 20.0, false}};
    local().ExpectAchievements({"CgkIknownAlreadyOnThePlatform", "CgkIexpectedAchievementId", "CgkIneverReported"});
    EXPECT_DOUBLE_EQ(local().ReportedPercent("CgkIexpectedAchievementId"), -1.0);
    std::vector<GamesServices::Achievement> listed;
    // Each call replaces the whole list, so the checks after it see the platform as it is at that
    // moment.
    auto load = [&] {
        GamesServices::Get().LoadAchievements(
            [&](const std::vector<GamesServices::Achievement>& a) { listed = a; });
    };
    load();
    ASSERT_EQ(listed.size(), 1u);  // expecting one lists nothing new

    // The string is built before the heap count is taken, because a text of this length can need
    // an allocation of its own, which would be charged to the report.
    const std::string expected = "CgkIexpectedAchievementId";
    const uint64_t before = HeapProbe::Count();
    GamesServices::Get().ReportProgress(expected, 40.0, nullptr);
    // Expecting the id beforehand has to prepare all the storage its first report needs, so that
    // this report makes no heap allocation. The null callback adds none either.
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    GamesServices::Get().ReportProgress("CgkIexpectedAchievementId", 10.0, nullptr);
    // Raises the known achievement from 20 to 100, which completes it in place: the list grows to
    // two entries because of the expected id alone.
    GamesServices::Get().ReportProgress("CgkIknownAlreadyOnThePlatform", 100.0, nullptr);

    EXPECT_DOUBLE_EQ(local().ReportedPercent("CgkIexpectedAchievementId"), 40.0);
    EXPECT_DOUBLE_EQ(local().ReportedPercent("CgkIneverReported"), -1.0);
    load();
    // The id that was expected but never reported stays out of the list. The known achievement
    // keeps its first place and the newly reported one follows it.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].completed);
    EXPECT_EQ(listed[1].id, "CgkIexpectedAchievementId");
    EXPECT_DOUBLE_EQ(listed[1].percent, 40.0);
}

TEST_F(GamesServicesTest, TwoLeaderboardsKeepTheirScoresApart) {
    local().SetSignedIn(true);
    GamesServices::Get().ReportScore(500, "first", nullptr);
    // The higher score for the other board comes between the two for the first, so a shared best
    // would show up as 900 where 700 is expected.
    GamesServices::Get().ReportScore(900, "second", nullptr);
    GamesServices::Get().ReportScore(700, "first", nullptr);
    EXPECT_EQ(local().BestScore("first"), 700);
    EXPECT_EQ(local().BestScore("second"), 900);
    // As with achievements, -1 stands for a board without any score.
    EXPECT_EQ(local().BestScore("third"), -1);
}

TEST_F(GamesServicesTest, SavedGameKeepsBytesAndPlayedTimeTogether) {
    local().SetSignedIn(true);
    GamesServices::SavedGame opened;
    GamesServices::Get().OpenSavedGame("player",
                                       [&](GamesServices::Status status, const GamesServices::SavedGame& g) {
                                           EXPECT_EQ(status, GamesServices::Status::Success);
                                           opened = g;
                                       });
    EXPECT_EQ(opened.playedTime, 0);

    // A game just opened is there and empty; one never opened is not there at all.
    GamesServices::Status readStatus = GamesServices::Status::InternalError;
    // Filled with one byte so that the empty result further down proves that the callback replaced
    // it.
    std::vector<uint8_t> read{1};
    GamesServices::Get().ReadSavedGame(opened, [&](GamesServices::Status s, const std::vector<uint8_t>& b) {
        readStatus = s;
        read = b;
    });
    EXPECT_EQ(readStatus, GamesServices::Status::Success);
    EXPECT_TRUE(read.empty());
    // The handle is well formed, but no game of that name was opened, so the read answers NotFound
    // instead of an empty success.
    GamesServices::Get().ReadSavedGame(
        {"other", 0}, [&](GamesServices::Status s, const std::vector<uint8_t>&) { readStatus = s; });
    EXPECT_EQ(readStatus, GamesServices::Status::NotFound);

    const std::vector<uint8_t> bytes{'{', '}'};
    // The commit takes the new played time as an argument; the local handle still says 0
    // afterwards, which is why the game is opened again before the time is checked.
    GamesServices::Get().CommitSavedGame(opened, 4242, bytes, nullptr);

    GamesServices::Get().OpenSavedGame(
        "player", [&](GamesServices::Status, const GamesServices::SavedGame& g) { opened = g; });
    EXPECT_EQ(opened.playedTime, 4242);
    GamesServices::Get().ReadSavedGame(opened, [&](GamesServices::Status s, const std::vector<uint8_t>& b) {
        EXPECT_EQ(s, GamesServices::Status::Success);
        read = b;
    });
    EXPECT_EQ(read, bytes);
}

TEST_F(GamesServicesTest, SavedGamesNeedASignedInPlayer) {
    GamesServices::Status status = GamesServices::Status::Success;
    GamesServices::Get().OpenSavedGame(
        "player", [&](GamesServices::Status s, const GamesServices::SavedGame&) { status = s; });
    EXPECT_EQ(status, GamesServices::Status::AuthenticationRequired);
    GamesServices::Get().CommitSavedGame(
        {"player", 0}, 1, {1}, [&](GamesServices::Status s, const GamesServices::SavedGame&) { status = s; });
    EXPECT_EQ(status, GamesServices::Status::AuthenticationRequired);
    // Covers both calls above: neither the refused open nor the refused commit may leave an entry
    // behind.
    EXPECT_TRUE(local().savedGames.empty());
}

TEST_F(GamesServicesTest, InstalledPlatformIsTheOneInUse) {
    auto scripted = std::make_unique<LocalGamesServices>();
    scripted->SetSignedIn(true);
    // Taken before the move, since the unique_ptr is null once Install has received it.
    LocalGamesServices* raw = scripted.get();
    GamesServices::Install(std::move(scripted));
    EXPECT_EQ(&GamesServices::Get(), raw);
    EXPECT_TRUE(GamesServices::Get().IsSignedIn());
    // Reset replaces the installed platform, so the sign-in scripted on it is gone as well. The
    // raw pointer is not used past this point.
    GamesServices::Reset();
    EXPECT_FALSE(GamesServices::Get().IsSignedIn());
}

TEST_F(GamesServicesTest, ReportListsAreCappedWithoutLosingTheBest) {
    local().SetSignedIn(true);
    const size_t limit = LocalGamesServices::kReportLimit;
    // The best values go in first, so they are the oldest entries and the first to be dropped.
    // With the limit-many low reports that follow, each list receives limit + 1 entries and loses
    // exactly one, the best.
    GamesServices::Get().ReportProgress("ach", 90.0, nullptr);
    GamesServices::Get().ReportScore(5000, "board", nullptr);
    for (size_t i = 0; i < limit; ++i) {
        GamesServices::Get().ReportProgress("ach", 10.0, nullptr);
        GamesServices::Get().ReportScore(1, "board", nullptr);
    }
    EXPECT_EQ(local().progressReports.size(), limit);
    EXPECT_EQ(local().scoreReports.size(), limit);
    // The 90 percent entry has left the list, yet the best values checked at the end are still 90
    // and 5000: they cannot be worked out from the capped lists.
    EXPECT_DOUBLE_EQ(local().progressReports.front().percent, 10.0);
    // Full, the lists still keep the latest reports, oldest first.
    GamesServices::Get().ReportProgress("another", 55.0, nullptr);
    EXPECT_EQ(local().progressReports.size(), limit);
    EXPECT_EQ(local().progressReports.back().achievementId, "another");
    EXPECT_DOUBLE_EQ(local().progressReports.back().percent, 55.0);
    // The newest report sits at limit - 1, so limit - 2 is the one just before it. Only the front
    // was dropped and the order of the rest is unchanged.
    EXPECT_EQ(local().progressReports[limit - 2].achievementId, "ach");
    EXPECT_DOUBLE_EQ(local().ReportedPercent("ach"), 90.0);
    EXPECT_EQ(local().BestScore("board"), 5000);
}

TEST_F(GamesServicesTest, NullPlatformAnswersEveryCallAsSignedOut) {
    GamesServices::Install(std::make_unique<NullGamesServices>());
    // Refers to the platform installed above and must not be used after another Install or Reset.
    GamesServices& null = GamesServices::Get();
    null.Activate();
    std::vector<std::string> answers;
    // Makes a callback that notes its answer under the given label. The label is captured by
    // value, because the parameter is gone by the time the callback runs; the answers are shared
    // by reference.
    const auto result = [&](const char* what) {
        return
            [&answers, what](bool ok) { answers.push_back(std::string(what) + (ok ? " ok" : " refused")); };
    };
    const auto status = [&](const char* what) {
        // The second parameter is generic so that one helper fits both the saved game of open and
        // commit and the bytes of read.
        return [&answers, what](GamesServices::Status s, const auto&) {
            answers.push_back(std::string(what) + (s == GamesServices::Status::AuthenticationRequired
                                                       ? " needs sign-in"
                                                       : " other"));
        };
    };
    null.SignIn(result("sign-in"));
    null.LoadAchievements([&](const std::vector<GamesServices::Achievement>& listed) {
        answers.push_back(listed.empty() ? "achievements none" : "achievements some");
    });
    null.ReportProgress("ach", 50.0, result("progress"));
    null.ReportScore(10, "board", result("score"));
    null.OpenSavedGame("player", status("open"));
    null.ReadSavedGame({"player", 0}, status("read"));
    null.CommitSavedGame({"player", 0}, 1, {1}, status("commit"));
    null.ShowAchievementsUI();
    const std::vector<std::string> expected{"sign-in refused",     "achievements none",  "progress refused",
                                            "score refused",       "open needs sign-in", "read needs sign-in",
                                            "commit needs sign-in"};
    // Comparing the whole list checks that each callback was answered exactly once and in call
    // order. Activate and ShowAchievementsUI take no callback and add no line.
    EXPECT_EQ(answers, expected);
    EXPECT_FALSE(null.IsSignedIn());
}

}  // namespace
