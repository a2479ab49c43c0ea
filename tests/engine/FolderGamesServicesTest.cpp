#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "EngineFixture.h"
#include "KillHarness.h"
#include "engine/FolderGamesServices.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
class FolderGamesServicesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("gummyslam-cloud-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }

    static GamesServices::SavedGame Open(FolderGamesServices& games, const std::string& name,
                                         GamesServices::Status* status = nullptr) {
        GamesServices::SavedGame opened;
        games.OpenSavedGame(name, [&](GamesServices::Status s, const GamesServices::SavedGame& game) {
            opened = game;
            if (status != nullptr) *status = s;
        });
        return opened;
    }

    std::filesystem::path dir;
};
}  // namespace

TEST_F(FolderGamesServicesTest, ACommittedGameIsThereForTheNextSession) {
    {
        FolderGamesServices games(dir.string());
        games.SignIn(nullptr);
        const GamesServices::SavedGame game = Open(games, "player");
        games.CommitSavedGame(game, 123456789, {'s', 'a', 'v', 'e', '\n', 'x'}, nullptr);
    }
    FolderGamesServices later(dir.string());
    later.SignIn(nullptr);
    const GamesServices::SavedGame game = Open(later, "player");
    EXPECT_EQ(game.playedTime, 123456789);
    std::vector<uint8_t> bytes;
    later.ReadSavedGame(game, [&](GamesServices::Status status, const std::vector<uint8_t>& read) {
        EXPECT_EQ(status, GamesServices::Status::Success);
        bytes = read;
    });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'s', 'a', 'v', 'e', '\n', 'x'}));
}

TEST_F(FolderGamesServicesTest, NamesThatAreNoPlainFileNameAndBrokenFilesAreRefused) {
    FolderGamesServices games(dir.string());
    games.SignIn(nullptr);
    for (const char* name : {"../escape", "a/b", ""}) {
        SCOPED_TRACE(name);
        GamesServices::Status status = GamesServices::Status::Success;
        Open(games, name, &status);
        EXPECT_EQ(status, GamesServices::Status::InternalError);
    }
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "player.savedgame") << "not a number\nbytes";
    GamesServices::Status status = GamesServices::Status::Success;
    Open(games, "player", &status);
    EXPECT_EQ(status, GamesServices::Status::InternalError);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.savedgame"));
}

// Commits go to disk on the writer thread: the game reads back at once from memory, even while
// the file still holds an older text, and what is on disk once the writer is done is the
// newest commit, whole.
TEST_F(FolderGamesServicesTest, TheNewestCommitReadsAtOnceAndIsWhatTheWriterLeavesOnDisk) {
    FolderGamesServices games(dir.string());
    games.SignIn(nullptr);
    GamesServices::SavedGame game = Open(games, "player");
    for (int i = 1; i <= 20; ++i) {
        const std::string text(static_cast<size_t>(i) * 1000, static_cast<char>('a' + i % 26));
        games.CommitSavedGame(game, i, std::vector<uint8_t>(text.begin(), text.end()), nullptr);
    }
    // A file left behind by someone else must not shadow what this session committed.
    ASSERT_TRUE(FolderGamesServices::WaitForWrites());
    std::ofstream(dir / "player.savedgame", std::ios::trunc) << "1\nstale";
    game = Open(games, "player");
    EXPECT_EQ(game.playedTime, 20);
    std::vector<uint8_t> bytes;
    games.ReadSavedGame(game, [&](GamesServices::Status, const std::vector<uint8_t>& read) { bytes = read; });
    EXPECT_EQ(bytes.size(), 20000u);

    games.CommitSavedGame(game, 21, {'n', 'e', 'w'}, nullptr);
    ASSERT_TRUE(FolderGamesServices::WaitForWrites());
    std::ifstream file(dir / "player.savedgame", std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, "21\nnew");
    EXPECT_FALSE(std::filesystem::exists(dir / "player.savedgame.tmp"));
}

// The writer's failures reach the log on the game's thread: the commit itself succeeds in
// memory at once, and the write that failed is told by the next wait for the saved games, or
// else by the next commit. A wait for the save (quitting does that) waits for the saved games'
// writes too but leaves their failures to them.
TEST_F(FolderGamesServicesTest, AWriteThatFailsIsLoggedAtTheNextCommitOrWait) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path notAFolder = dir / "taken";
    std::ofstream(notAFolder) << "a file where the folder should be";
    for (const bool toldByWait : {true, false}) {
        SCOPED_TRACE(toldByWait ? "told by the wait" : "told by the next commit");
        FolderGamesServices games((notAFolder / "cloud").string());
        games.SignIn(nullptr);
        const GamesServices::SavedGame game = Open(games, "player");
        LogCapture log;
        GamesServices::Status status = GamesServices::Status::InternalError;
        games.CommitSavedGame(game, 1, {'x'},
                              [&](GamesServices::Status s, const GamesServices::SavedGame&) { status = s; });
        EXPECT_EQ(status, GamesServices::Status::Success);
        EXPECT_EQ(Open(games, "player").playedTime, 1);  // from memory
        if (toldByWait) {
            EXPECT_FALSE(FolderGamesServices::WaitForWrites());
        } else {
            EXPECT_TRUE(Preferences::WaitForWrites());
            EXPECT_FALSE(log.Contains("Saved game: cannot create"));
            games.CommitSavedGame(game, 2, {'y'}, nullptr);
        }
        EXPECT_EQ(log.Count("Saved game: cannot create"), 1);
        FolderGamesServices::WaitForWrites();  // the second commit's failure, when there is one
    }
}

// A child process commits one version of the saved game after another and is killed at a
// random moment, 200 times over; each time the next start finds the version before the kill
// or a later one, whole: its played time and its bytes agree, and nothing is cut short.
TEST_F(FolderGamesServicesTest, KilledWhileCommittingLeavesTheOldOrTheNewGameNeverATornOne) {
    constexpr size_t kBytes = 12000;  // long enough for kills inside writes
    const auto bytesOf = [](int64_t version) {
        std::string text = "version " + std::to_string(version) + ";";
        text.resize(kBytes, static_cast<char>('a' + version % 26));
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    FolderGamesServices writing(dir.string());  // each child commits through its copy of it
    writing.SignIn(nullptr);
    const auto commit = [&](int64_t version) {
        writing.CommitSavedGame(Open(writing, "player"), version, bytesOf(version), nullptr);
    };
    commit(0);
    const auto oneCommit = kill_harness::FastestWrite([&] {
        commit(0);
        ASSERT_TRUE(FolderGamesServices::WaitForWrites());
    });
    const auto nextStart = [&] {
        FolderGamesServices games(dir.string());
        games.SignIn(nullptr);
        GamesServices::Status status = GamesServices::Status::InternalError;
        const GamesServices::SavedGame game = Open(games, "player", &status);
        EXPECT_EQ(status, GamesServices::Status::Success);
        std::vector<uint8_t> bytes;
        games.ReadSavedGame(game,
                            [&](GamesServices::Status, const std::vector<uint8_t>& read) { bytes = read; });
        EXPECT_TRUE(bytes == bytesOf(game.playedTime))
            << "played time " << game.playedTime << ", " << bytes.size() << " bytes beginning \""
            << std::string(bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 24)))
            << "\"";
        return game.playedTime;
    };
    kill_harness::KillWhileWriting(oneCommit, 200, commit, nextStart);
}
