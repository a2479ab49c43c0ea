/*
 * Checks how the local save and its cloud copy are reconciled: which one wins, when an upload or a
 * load is refused, postponed or abandoned, and what is logged. A load reads the platform's copy
 * and hands its text to LoadCallback, or else runs the fail callback; the glue object then merges
 * that text into the live save or uploads the local one over it. Both sides are ranked by a
 * progress number derived from lifetime earnings, which the cloud stores as the played time. The
 * callbacks, the busy flag and the live save are shared static state, so the fixture sets up the
 * save and the callbacks before each test that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <unistd.h>

#include "ServicesFixture.h"
#include "data/Settings.h"
#include "engine/FolderGamesServices.h"
#include "services/GooglePlayCloudSave.h"

namespace {
// A platform whose reads answer only when the test says, as a network would.
class SlowReadGames : public LocalGamesServices {
  public:
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override {
        pendingGame = game;
        pendingRead = std::move(callback);
    }
    // Takes the callback out and clears the member before answering, so a read started from inside
    // the callback can store its own without being wiped afterwards.
    void AnswerRead() {
        ReadCallback callback = std::move(pendingRead);
        pendingRead = nullptr;
        LocalGamesServices::ReadSavedGame(pendingGame, std::move(callback));
    }

    SavedGame pendingGame;
    ReadCallback pendingRead;
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class GooglePlayCloudSaveTest : public ServicesFixture {
  protected:
    // Initialize comes before Load, and the callbacks are set last, so that loading the save is
    // not counted as a refresh. By default LoadCallback only collects the text; a test that wants
    // a merge has to pass the text to the glue itself.
    void SetUp() override {
        ServicesFixture::SetUp();
        SaveObject::Initialize("_save_");
        SaveObject::Load("player");
        SaveObject::refreshCallback = [this] { ++refreshes; };
        GooglePlayCloudSave::SetFailCallback([this] { ++fails; });
        GooglePlayCloudSave::LoadCallback = [this](const std::string& text) { loaded.push_back(text); };
    }

    static PlexStats& stats() { return *SaveObject::Get<PlexStats>(); }
    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    // The save text of a save whose lifetime earnings are `earn2`, the live save left as it was.
    static std::string SaveTextWithEarnings(int64_t earn2, int64_t golds = 0) {
        const std::string kept = SaveObject::GetSaveString();
        const int64_t keptEarn = stats().earn2;
        const int64_t keptGolds = progress().golds;
        stats().earn2 = earn2;
        progress().golds = golds;
        std::string text = SaveObject::GetSaveString();
        stats().earn2 = keptEarn;
        progress().golds = keptGolds;
        EXPECT_EQ(SaveObject::GetSaveString(), kept);
        return text;
    }

    // The played time is the progress the cloud claims and is set apart from the text, so a test
    // can let the two disagree.
    static void PutInCloud(LocalGamesServices& games, const std::string& text, int64_t playedTime) {
        games.savedGames["player"] = {Bytes(text), playedTime};
    }

    int refreshes = 0;
    int fails = 0;
    std::vector<std::string> loaded;
};
}  // namespace

TEST_F(GooglePlayCloudSaveTest, MergeKeepsTheSaveWithMoreProgressAndRefreshesOnlyForTheCloud) {
    // Progress is the whole square root of earn2 in thousands: 100 -> 10000, 400 -> 20000.
    struct Case {
        const char* name;
        int64_t localEarn;
        int64_t cloudEarn;
        bool cloudWins;
    };
    const Case cases[] = {
        {"local ahead", 400, 100, false},
        {"a tie keeps local", 400, 400, false},
        {"cloud ahead", 100, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        games().SetSignedIn(true);
        // Starts with an empty cloud, so a copy found there afterwards can only come from the
        // merge.
        games().savedGames.clear();
        refreshes = 0;
        stats().earn2 = c.localEarn;
        progress().golds = 777;  // the cloud save has none: a cloud win must not keep it
        const std::string cloudText = SaveTextWithEarnings(c.cloudEarn);
        const std::string localText = SaveObject::GetSaveString();

        PlexivaneGameObject glue;
        // The winner is decided by the progress in the text: 100 against 400 is 10000 against
        // 20000, so the cloud replaces the whole save. In the other cases, the tie included, the
        // local save is uploaded instead and nothing refreshes.
        glue.OnLoadedFromCloud(cloudText);

        if (c.cloudWins) {
            EXPECT_EQ(refreshes, 1);
            EXPECT_EQ(SaveObject::GetSaveString(), cloudText);
            EXPECT_EQ(progress().golds, 0);
            EXPECT_TRUE(games().savedGames.empty());
        } else {
            EXPECT_EQ(refreshes, 0);
            EXPECT_EQ(SaveObject::GetSaveString(), localText);
            ASSERT_EQ(games().savedGames.count("player"), 1u);
            EXPECT_EQ(Text(games().savedGames["player"].bytes), localText);
            // The upload carries the local progress as its played time, 20000 for earnings of 400,
            // which later loads and uploads compare with.
            EXPECT_EQ(games().savedGames["player"].playedTime, GooglePlayCloudSave::LocalProgress());
        }
    }
}

TEST_F(GooglePlayCloudSaveTest, UnreadableCloudTextLeavesTheLocalSaveAndReplacesTheCloudCopy) {
    stats().earn2 = 100;
    // Earnings of 900 beat the local 100, so a text that did get read would win and change the
    // save. That makes the unchanged local save a real proof of rejection.
    const std::string good = SaveTextWithEarnings(900);
    std::string unknownType = good;
    const std::string record = "\"Type\":\"PlexStats\"";
    unknownType.replace(unknownType.find(record), record.size(), "\"Type\":\"PlexStatz\"");
    std::string deep(5000, '[');
    // The five ways to be unreadable: no save format at all, a record of an unknown type, a text
    // cut in half, five thousand nested brackets, and a good save padded with spaces beyond the
    // longest accepted length.
    const std::string cases[] = {
        "not a save at all, but long enough to pass the length test of the cloud save: " +
            std::string(200, 'x'),
        unknownType,
        good.substr(0, good.size() / 2),
        deep,
        good + std::string(GooglePlayCloudSave::kLongestSave, ' '),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        games().SetSignedIn(true);
        // The cloud claims more progress; only a forced upload replaces it.
        PutInCloud(games(), text, 1'000'000'000);
        refreshes = 0;
        const std::string localText = SaveObject::GetSaveString();
        LogCapture log;
        PlexivaneGameObject glue;
        glue.OnLoadedFromCloud(text);
        EXPECT_EQ(refreshes, 0);
        EXPECT_EQ(SaveObject::GetSaveString(), localText);
        EXPECT_TRUE(log.Contains("The cloud save does not read"));
        EXPECT_EQ(Text(games().savedGames["player"].bytes), localText);
    }
}

TEST_F(GooglePlayCloudSaveTest, CloudTextsOfTwoHundredCharactersOrFewerCountAsNoSave) {
    struct Case {
        std::string text;
        bool loaded;
    };
    // The limit counts characters, not bytes. The last text holds 100 plain letters and 100
    // accented ones of two bytes each, which makes 300 bytes but only 200 characters, so it is
    // still too short.
    const Case cases[] = {
        {std::string(200, 'a'), false},
        {std::string(201, 'a'), true},
        // Two hundred characters in more bytes are still two hundred.
        {std::string(100, 'a') +
             [] {
                 std::string accents;
                 for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
                 return accents;
             }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        games().SetSignedIn(true);
        // A played time of 0 ties with the fresh local save, and a tie is still read, so the
        // length alone decides the outcome.
        PutInCloud(games(), c.text, 0);
        loaded.clear();
        fails = 0;
        GooglePlayCloudSave::Instance().LoadFromCloud("player");
        EXPECT_EQ(loaded.size(), c.loaded ? 1u : 0u);
        EXPECT_EQ(fails, c.loaded ? 0 : 1);
        EXPECT_FALSE(GooglePlayCloudSave::busy);
    }
}

TEST_F(GooglePlayCloudSaveTest, LoadWhenTheLocalSaveIsAheadReadsNothing) {
    games().SetSignedIn(true);
    stats().earn2 = 400;
    PutInCloud(games(), std::string(300, 'a'), 1000);
    // The local progress is 20000 and the cloud claims 1000, so the load ends in the fail callback
    // without handing over the text, although its 300 characters would pass the length test.
    GooglePlayCloudSave::Instance().LoadFromCloud("player");
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(fails, 1);
}

TEST_F(GooglePlayCloudSaveTest, SignedOutSavesLogAndLoadsFail) {
    LogCapture log;
    // Forcing an upload does not get round the sign-in. Only the load reports to the fail
    // callback, which is why the count below is 1 and not 2.
    GooglePlayCloudSave::Instance().SaveToCloud("player", true);
    GooglePlayCloudSave::Instance().LoadFromCloud("player");
    EXPECT_TRUE(log.Contains("Not authenticated!"));
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(games().savedGames.empty());
    EXPECT_FALSE(GooglePlayCloudSave::busy);
}

TEST_F(GooglePlayCloudSaveTest, UploadWhileTheCloudHasMoreProgressMergesTheCloudInstead) {
    games().SetSignedIn(true);
    const std::string cloudText = SaveTextWithEarnings(400);
    PutInCloud(games(), cloudText, 20000);
    PlexivaneGameObject glue;
    // Replaces the collecting callback with the real merge. The unforced upload finds 20000 in the
    // cloud, more than the fresh local save has, and turns into a load whose text comes through
    // here.
    GooglePlayCloudSave::LoadCallback = [&glue](const std::string& text) { glue.OnLoadedFromCloud(text); };
    GooglePlayCloudSave::Instance().SaveToCloud("player", false);
    EXPECT_EQ(SaveObject::GetSaveString(), cloudText);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Text(games().savedGames["player"].bytes), cloudText);
}

TEST_F(GooglePlayCloudSaveTest, UploadAskedForDuringAReadGoesOutWhenTheReadEnds) {
    auto slow = std::make_unique<SlowReadGames>();
    // Install takes over the ownership, so the reference is taken first to keep the platform
    // within the test's reach.
    SlowReadGames& games = *slow;
    GamesServices::Install(std::move(slow));
    games.SetSignedIn(true);
    PutInCloud(games, std::string(10, 'a'), 0);  // too short: the read ends without a merge

    GooglePlayCloudSave::Instance().LoadFromCloud("player");
    ASSERT_TRUE(games.pendingRead);
    progress().golds = 1;
    GooglePlayCloudSave::Instance().SaveToCloud("player", true);
    progress().golds = 2;
    GooglePlayCloudSave::Instance().SaveToCloud("player", false);
    // While the read is open neither request touches the cloud, not even the forced one.
    EXPECT_EQ(Text(games.savedGames["player"].bytes), std::string(10, 'a'));

    games.AnswerRead();
    // The latest save went out, forced as the first request asked.
    EXPECT_EQ(Text(games.savedGames["player"].bytes), SaveObject::GetSaveString());
    EXPECT_FALSE(GooglePlayCloudSave::busy);
}

TEST_F(GooglePlayCloudSaveTest, AnOperationThePlatformNeverAnswersIsGivenUp) {
    auto slow = std::make_unique<SlowReadGames>();
    SlowReadGames& games = *slow;
    GamesServices::Install(std::move(slow));
    games.SetSignedIn(true);
    PutInCloud(games, std::string(300, 'a'), 0);
    LogCapture log;
    GooglePlayCloudSave::Instance().LoadFromCloud("player");
    GooglePlayCloudSave::Instance().SaveToCloud("player", false);
    // One tick before the limit the operation still holds the busy flag; the two ticks after it
    // take it past the limit.
    Frame(GooglePlayCloudSave::kOperationTimeoutTicks - 1);
    EXPECT_TRUE(GooglePlayCloudSave::busy);
    Frame(2);
    EXPECT_TRUE(log.Contains("gave up"));
    EXPECT_EQ(fails, 1);
    // The waiting upload went out.
    EXPECT_EQ(Text(games.savedGames["player"].bytes), SaveObject::GetSaveString());
    // The lost answer, arriving late, changes nothing.
    games.AnswerRead();
    EXPECT_TRUE(loaded.empty());
}

TEST_F(GooglePlayCloudSaveTest, AnUploadLogsItsSizeNotTheSave) {
    games().SetSignedIn(true);
    Settings* settings = SaveObject::Get<Settings>();
    settings->notRegistered = true;  // something in the text to look for
    const std::string text = SaveObject::GetSaveString();
    LogCapture log;
    GooglePlayCloudSave::Instance().SaveToCloud("player", false);
    EXPECT_TRUE(log.Contains(std::to_string(text.size()) + " bytes"));
    // A field name from the save's text must not turn up in a log line; the size in bytes is all
    // the upload tells.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("notRegistered"), std::string::npos);
}

TEST_F(GooglePlayCloudSaveTest, PlatformErrorsAreLoggedWithTheirStatus) {
    games().SetSignedIn(true);
    PutInCloud(games(), std::string(300, 'a'), 0);
    // The platform forgets the player between the open and the read.
    class ForgetfulGames : public LocalGamesServices {
      public:
        void ReadSavedGame(const SavedGame& game, ReadCallback callback) override {
            // Signing out here lets the open succeed and makes only the read fail, so the status
            // has to come from the read's own answer.
            SetSignedIn(false);
            LocalGamesServices::ReadSavedGame(game, std::move(callback));
        }
    };
    auto forgetful = std::make_unique<ForgetfulGames>();
    forgetful->SetSignedIn(true);
    forgetful->savedGames["player"] = {Bytes(std::string(300, 'a')), 0};
    GamesServices::Install(std::move(forgetful));
    LogCapture log;
    GooglePlayCloudSave::Instance().LoadFromCloud("player");
    EXPECT_TRUE(log.Contains("Error reading game: AuthenticationRequired"));
    EXPECT_TRUE(loaded.empty());
    // A failed read has to release the flag as well, or later operations would wait behind it.
    EXPECT_FALSE(GooglePlayCloudSave::busy);
}

TEST(GooglePlayCloudSaveProgressTest, ProgressIsTheRootOfTheEarningsPlusTheWrappedEarnings) {
    struct Case {
        int64_t earn2;
        int earn3;
        int64_t progress;
    };
    // The root is cut to a whole number before it is multiplied by 1000: 999'999 has a root just
    // below 1000, which gives 999 and so 999'000. Each unit of earn3 adds 3'000'000'000'000, the
    // progress of 9'000'000'000'000'000'000 earnings, so {1, 1} gives that plus 1000. Negative
    // earnings count as 0, and a sum too large for 64 bits stops at the maximum.
    const Case cases[] = {
        {0, 0, 0},
        {1'000'000, 0, 1'000'000},
        {999'999, 0, 999'000},
        {9'000'000'000'000'000'000, 0, 3'000'000'000'000},
        {1, 1, 3'000'000'001'000},
        // Saves from outside: nothing below zero, and no overflow.
        {-5, 0, 0},
        {0, std::numeric_limits<int>::max(), std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earn2);
        PlexStats stats;
        stats.earn2 = c.earn2;
        stats.earn3 = c.earn3;
        EXPECT_EQ(GooglePlayCloudSave::ProgressOf(stats), c.progress);
    }
}

TEST_F(GooglePlayCloudSaveTest, ACloudCopyInItsFolderWinsInTheNextSessionWhenItIsAhead) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gummyslam-cloud-merge-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left, which would otherwise
    // count as a cloud copy.
    std::filesystem::remove_all(dir);
    GamesServices::Install(std::make_unique<FolderGamesServices>(dir.string()));
    PlexivaneGameObject* glue = StartGlue();
    ASSERT_NE(glue, nullptr);
    stats().earn2 = 1'000'000;
    GooglePlayCloudSave::Instance().SaveToCloud("player", false);

    // A new session on another device: a fresh local save, the same cloud folder.
    Engine::Reset();
    // Without this the local save of the first session would still be there, and the earnings
    // checked at the end would prove nothing about the cloud.
    Preferences::DeleteAll();
    RegisterSaveTemplate();
    GamesServices::Install(std::make_unique<FolderGamesServices>(dir.string()));
    // Starting the glue is all the second session does, so the merge has to come from the start
    // itself. The cloud's progress of 1'000'000 beats the fresh save.
    StartGlue();
    EXPECT_EQ(stats().earn2, 1'000'000);
    std::filesystem::remove_all(dir);
}
