/*
 * Exercises the preferences store against real files in a temporary folder made for each test.
 * Values live in memory until Flush or FlushLater writes them to prefs.json, and naming the folder
 * again makes the store read the file afresh, which stands in for a restart. Tests damage the
 * file, lower the process's limits so that a write fails, or fork further processes onto the same
 * folder. The store, the limits and the environment belong to the whole process, so what a test
 * changes has to be put back.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes exact for the comparisons. A file that cannot be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The stream closes when the function returns, so the text is in the file before the store
    // goes to read it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the name it made over the X's in place, so the folder's path is taken
        // from the pattern after the call, not before.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Preferences::SetDirectory(dir.string());
    }
    void TearDown() override {
        // The store is pointed elsewhere before its folder is deleted. The error code keeps a
        // failed removal from throwing out of the teardown.
        Preferences::SetDirectory({});
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Forgets what is in memory and reads the file again, as a new process would.
    void Reopen() const { Preferences::SetDirectory(dir.string()); }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path dir;
};

TEST_F(PreferencesTest, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    Preferences::SetString("player", "{\"___i\":\"x\"}\nline two");
    Preferences::SetString("other", "1");
    ASSERT_TRUE(Preferences::Flush());
    Preferences::SetString("late", "never flushed");
    // A deletion is a change like any other: it stays in memory until a flush, so "other" is back
    // after the reopen.
    Preferences::DeleteKey("other");

    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "{\"___i\":\"x\"}\nline two");
    EXPECT_TRUE(Preferences::HasKey("other"));
    EXPECT_FALSE(Preferences::HasKey("late"));
    EXPECT_EQ(Preferences::GetString("late", "fallback"), "fallback");

    Preferences::DeleteKey("other");
    ASSERT_TRUE(Preferences::Flush());
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("other"));
    EXPECT_TRUE(Preferences::HasKey("player"));
}

TEST_F(PreferencesTest, FlushCreatesAMissingDataDirectory) {
    // Two levels are missing, so creating just the last one would not be enough.
    const fs::path nested = dir / "a" / "b";
    Preferences::SetDirectory(nested.string());
    Preferences::SetString("k", "v");
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
}

class PreferencesCorruptTest : public PreferencesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PreferencesCorruptTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damaged = GetParam();
    WriteFile(file(), damaged);
    LogCapture log;
    // SetUp has already named the folder, yet the damage written since is found: the file is read
    // when a value is first asked for, not when the folder is set.
    EXPECT_FALSE(Preferences::HasKey("player"));
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), damaged);

    // A new save does not touch the copy, and a second damaged file gets a name of its own.
    Preferences::SetString("player", "fresh");
    ASSERT_TRUE(Preferences::Flush());
    // The name prefs.json.corrupt is taken by now, so this copy must go to prefs.json.corrupt.2
    // and leave the first as it was.
    WriteFile(file(), "{\"player\":");
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("player"));
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), damaged);
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt.2"), "{\"player\":");
}

// The cases are a string cut short, text that is no JSON, valid JSON that is not an object, an
// object whose sole value is a number, and stray bytes before an object.
INSTANTIATE_TEST_SUITE_P(Damage, PreferencesCorruptTest,
                         ::testing::Values("{\"player\":\"trunc", "not json at all", "[1,2,3]",
                                           "{\"player\":12}", "\xff\xfe{}"));

// One file with "player" and "volume" intact and one damaged entry. A case fills either missingKey
// or the pair keptKey and keptValue; a null pointer skips that check.
struct DamagedEntryCase {
    const char* file;
    const char* missingKey;  // the damaged entry, when it cannot be kept at all
    const char* keptKey;     // the damaged entry with U+FFFD for its bad bytes, when it can
    const char* keptValue;
};

class PreferencesDamagedEntryTest : public PreferencesTest,
                                    public ::testing::WithParamInterface<DamagedEntryCase> {};

TEST_P(PreferencesDamagedEntryTest, OneDamagedEntryCostsOnlyItselfAndTheFileIsKeptAsItWas) {
    const DamagedEntryCase& c = GetParam();
    WriteFile(file(), c.file);
    LogCapture log;
    EXPECT_EQ(Preferences::GetString("player"), "the save");
    EXPECT_EQ(Preferences::GetString("volume"), "0.5");
    if (c.missingKey != nullptr) {
        EXPECT_FALSE(Preferences::HasKey(c.missingKey));
    }
    if (c.keptKey != nullptr) {
        EXPECT_EQ(Preferences::GetString(c.keptKey), c.keptValue);
    }
    EXPECT_TRUE(log.Contains("unreadable entries"));
    // The copy is made even though most of the file could be used: the next flush rewrites
    // prefs.json without the damaged original, which then exists here alone.
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), c.file);

    // The next flush writes what was kept; the damaged original stays beside it.
    ASSERT_TRUE(Preferences::Flush());
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "the save");
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), c.file);
}

// The damage is a bad byte in a value, a bad byte in a key, a number where a string belongs, and a
// nested object. The first two entries stay, with ef bf bd (U+FFFD in UTF-8) for the bad byte, so
// "fr\xff" reads as "fr\xef\xbf\xbd"; the last two are dropped.
INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesDamagedEntryTest,
    ::testing::Values(DamagedEntryCase{"{\"language\":\"fr\xff\",\"player\":\"the save\",\"volume\":\"0.5\"}",
                                       nullptr, "language", "fr\xef\xbf\xbd"},
                      DamagedEntryCase{"{\"lang\xc3\":\"fr\",\"player\":\"the save\",\"volume\":\"0.5\"}",
                                       nullptr, "lang\xef\xbf\xbd", "fr"},
                      DamagedEntryCase{"{\"player\":\"the save\",\"count\":12,\"volume\":\"0.5\"}", "count",
                                       nullptr, nullptr},
                      DamagedEntryCase{
                          "{\"player\":\"the save\",\"more\":{\"x\":\"\xfe\"},\"volume\":\"0.5\"}", "more",
                          nullptr, nullptr}));

TEST_F(PreferencesTest, FailedTemporaryWriteLeavesTheOldFile) {
    Preferences::SetString("player", "old save");
    ASSERT_TRUE(Preferences::Flush());
    const std::string before = ReadFile(file());

    // The temporary file cannot be opened: the process has no file descriptor left.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // open returns the lowest free descriptor, so all those below it are in use. Had it returned
    // 5, a limit of 5 would allow 0 to 4 alone, and the next open would fail.
    none.rlim_cur = static_cast<rlim_t>(lowest);
    Preferences::SetString("player", "new save");
    LogCapture log;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool flushed = Preferences::Flush();
    // The limit goes back up before the checks, since ReadFile needs a descriptor of its own.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_EQ(Preferences::GetString("player"), "new save");  // still in memory for the next try

    // Nothing is set between the two flushes, so the failed one must leave the change marked as
    // unsaved; otherwise this flush could skip the write and the reopen would find "old save".
    ASSERT_TRUE(Preferences::Flush());
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "new save");
}

TEST_F(PreferencesTest, WriteFailingHalfwayLeavesTheOldFileAndNoTemporary) {
    Preferences::SetString("player", "old save");
    ASSERT_TRUE(Preferences::Flush());
    const std::string before = ReadFile(file());

    // A disk that fills up mid-write: the file size limit cuts the temporary file short.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the store can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The first 64 bytes still fit, so the temporary file is begun and then cut short. Lowering
    // just the soft limit lets the process raise it again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Preferences::SetString("player", std::string(10000, 'x'));
    const bool flushed = Preferences::Flush();
    // The limit holds for any file this process writes, test output included, so it is lifted
    // before a check can print.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(ReadFile(file()), before);
    // Temporary files have differing names, so the check goes by their common start.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp")) << entry.path();
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "old save");
}

TEST_F(PreferencesTest, TemporaryFilesHaveNamesOfTheirOwnAndTheHolderClearsStaleOnes) {
    // What crashed runs left: the one fixed name every run used to share (here a folder, which
    // no write can open), and a temporary file of a dead process.
    fs::create_directory(dir / "prefs.json.tmp");
    WriteFile(dir / "prefs.json.tmp.99999.1", "half a save");
    Preferences::SetString("player", "the save");
    // This save must succeed although a folder sits on one temporary name.
    ASSERT_TRUE(Preferences::Flush());
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "the save");
    // The leftover folder has to go as well as the leftover file, so the clearing cannot count on
    // plain files.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp.99999.1"));
}

// The file keeps the bytes the library wrote before the store wrote it itself: escapes,
// characters left as they are, bad bytes replaced, keys in order.
TEST_F(PreferencesTest, FileTextIsTheJsonLibrarysText) {
    // The explicit length of 7 carries one text past its zero byte; without it the string would
    // end after three bytes. The texts from "fr\xff" on are not valid UTF-8.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "quote \" and backslash \\ and slash /",
        "\n\t\b\f\r",
        std::string("\x01\x1f\x7f\0end", 7),
        "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
        "fr\xff",
        "cut \xc3",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        "beyond \xf4\x90\x80\x80",
        "bad lead then good \xe0\x80\xc3\xa9",
    };
    // A flush with no values set still creates the file, holding an empty object.
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(ReadFile(file()), "{}");
    nlohmann::json expected = nlohmann::json::object();
    for (size_t i = 0; i < texts.size(); ++i) {
        // The text goes into the key too, so keys and values are both checked for escaping, and
        // the number keeps the keys apart. The library sorts keys as text, so "key 10" comes
        // before "key 2" and the store has to do the same.
        const std::string key = "key " + std::to_string(i) + texts[i];
        Preferences::SetString(key, texts[i]);
        expected[key] = texts[i];
    }
    ASSERT_TRUE(Preferences::Flush());
    // The arguments ask for one line without indentation, characters beyond ASCII left unescaped,
    // and bad bytes replaced where the default would throw.
    EXPECT_EQ(ReadFile(file()), expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The writer thread finishes before the engine's reset returns (quitting, a test's end), and
// whatever is read meanwhile is the newest value.
TEST_F(PreferencesTest, PendingWritesAreReadFromMemoryAndDoneByTheEnginesReset) {
    Preferences::SetString("player", "old save");
    ASSERT_TRUE(Preferences::Flush());
    for (int i = 0; i < 20; ++i) {
        Preferences::SetString("player", "save " + std::to_string(i));
        ASSERT_TRUE(Preferences::FlushLater());
        // The write may still be under way here, so the value has to come from memory and not from
        // the file.
        EXPECT_EQ(Preferences::GetString("player"), "save " + std::to_string(i));
    }
    Engine::Reset();
    EXPECT_EQ(ReadFile(file()), "{\"player\":\"save 19\"}");
}

// Two games on one data folder, as two processes. The first holds the folder and saves
// version after version; the second, started meanwhile, says why it does not save and never
// writes; readers during the first's writing always find a whole file; and when the first dies
// its last save is there and the folder is free again.
TEST_F(PreferencesTest, SecondGameOnOneFolderSaysSoAndNeverWrites) {
    // The first pipe carries the first game's reports to the test, 'y' or 'n' for a flush; the
    // second carries the test's signal to start writing.
    int locked[2];
    int go[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        // The fork copies the parent's store, so the child names the folder again to begin as a
        // new process would.
        Preferences::SetDirectory(dir.string());
        Preferences::SetString("player", "first 0");
        const bool held = Preferences::Flush();
        char byte = held ? 'y' : 'n';
        (void)!write(locked[1], &byte, 1);
        (void)!read(go[0], &byte, 1);
        for (int version = 1; version <= 300; ++version) {
            // Were the file rewritten in place, the 2000 dots would give a reader the chance to
            // catch it half written.
            Preferences::SetString("player", "first " + std::to_string(version) + std::string(2000, '.'));
            Preferences::FlushLater();
        }
        Preferences::SetString("player", "first last");
        // This flush must not be overtaken by a version still waiting from FlushLater, or the file
        // would end on an older save than "first last".
        byte = Preferences::Flush() ? 'y' : 'n';
        (void)!write(locked[1], &byte, 1);
        pause();  // holds the folder until killed
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    const pid_t second = fork();
    ASSERT_NE(second, -1);
    if (second == 0) {
        LogCapture log;
        Preferences::SetDirectory(dir.string());
        const bool readsTheFirst = Preferences::GetString("player") == "first 0";
        const bool saysSo = log.Contains("is in use by another instance");
        Preferences::SetString("player", "second");
        // The message comes once when the folder is opened and once more for the refused flush,
        // two in all.
        const bool refused = !Preferences::Flush() && log.Count("is in use by another instance") == 2;
        // A check that fails in a forked process does not reach the parent's results, so the three
        // answers are folded into the exit code. _exit also skips the exit handlers copied from
        // the parent.
        _exit(readsTheFirst && saysSo && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second game wrote or did not say why";

    // The first game has waited for this byte since its first save, so the second was sure to find
    // "first 0".
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int reads = 0;
    bool done = false;
    while (!done) {
        // The file is read before the poll, so it is checked at least once even if the writer has
        // already finished. The poll has a timeout of 0 and does not hold up the reading.
        const std::string text = ReadFile(file());
        ++reads;
        // With exceptions off, a torn file gives a discarded value, which is no object and so
        // fails the next check.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(parsed.is_object() && parsed["player"].is_string()) << "read " << reads << ": " << text;
        ASSERT_EQ(parsed["player"].get<std::string>().rfind("first", 0), 0u);
        pollfd ready{locked[0], POLLIN, 0};
        done = poll(&ready, 1, 0) == 1;
    }
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    ::kill(first, SIGKILL);
    // SIGKILL leaves the first game no chance to tidy up, so the folder must come free through its
    // death alone. Waiting for that death keeps the reopen below from coming too early.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    for (int fd : {locked[0], locked[1], go[0], go[1]}) ::close(fd);

    LogCapture log;
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "first last");
    Preferences::SetString("player", "after");
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_FALSE(log.Contains("in use by another instance"));
}

TEST_F(PreferencesTest, DefaultDirectoryFollowsTheEnvironment) {
    const char* savedData = std::getenv("GUMMYSLAM_DATA_DIR");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // setenv and unsetenv may invalidate what getenv returned, so the values are copied first; the
    // old pointers are afterwards just compared with null.
    const std::string keepData = savedData != nullptr ? savedData : "";
    const std::string keepXdg = savedXdg != nullptr ? savedXdg : "";

    setenv("GUMMYSLAM_DATA_DIR", "/tmp/chosen", 1);
    Preferences::SetDirectory({});
    EXPECT_EQ(Preferences::Directory(), "/tmp/chosen");

    unsetenv("GUMMYSLAM_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The call is repeated after each change to the environment so that the default is worked out
    // anew. XDG_DATA_HOME gets a subfolder, while the folder named above is used as it stands.
    Preferences::SetDirectory({});
    EXPECT_EQ(Preferences::Directory(), "/tmp/xdg/gummyslam");

    // This variable was unset above, so it needs setting again just if it existed; XDG_DATA_HOME
    // was set by the test and has to be removed if it did not.
    if (savedData != nullptr) setenv("GUMMYSLAM_DATA_DIR", keepData.c_str(), 1);
    if (savedXdg != nullptr) {
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
