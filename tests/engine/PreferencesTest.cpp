#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Preferences::SetDirectory(dir.string());
    }
    void TearDown() override {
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
    EXPECT_FALSE(Preferences::HasKey("player"));
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), damaged);

    // A new save does not touch the copy, and a second damaged file gets a name of its own.
    Preferences::SetString("player", "fresh");
    ASSERT_TRUE(Preferences::Flush());
    WriteFile(file(), "{\"player\":");
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("player"));
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), damaged);
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt.2"), "{\"player\":");
}

INSTANTIATE_TEST_SUITE_P(Damage, PreferencesCorruptTest,
                         ::testing::Values("{\"player\":\"trunc", "not json at all", "[1,2,3]",
                                           "{\"player\":12}", "\xff\xfe{}"));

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
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), c.file);

    // The next flush writes what was kept; the damaged original stays beside it.
    ASSERT_TRUE(Preferences::Flush());
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "the save");
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), c.file);
}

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

    fs::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be opened
    Preferences::SetString("player", "new save");
    LogCapture log;
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_EQ(Preferences::GetString("player"), "new save");  // still in memory for the next try

    fs::remove(dir / "prefs.json.tmp");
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
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Preferences::SetString("player", std::string(10000, 'x'));
    const bool flushed = Preferences::Flush();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    Reopen();
    EXPECT_EQ(Preferences::GetString("player"), "old save");
}

TEST_F(PreferencesTest, DefaultDirectoryFollowsTheEnvironment) {
    const char* savedData = std::getenv("GUMMYSLAM_DATA_DIR");
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepData = savedData != nullptr ? savedData : "";
    const std::string keepXdg = savedXdg != nullptr ? savedXdg : "";

    setenv("GUMMYSLAM_DATA_DIR", "/tmp/chosen", 1);
    Preferences::SetDirectory({});
    EXPECT_EQ(Preferences::Directory(), "/tmp/chosen");

    unsetenv("GUMMYSLAM_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    Preferences::SetDirectory({});
    EXPECT_EQ(Preferences::Directory(), "/tmp/xdg/gummyslam");

    if (savedData != nullptr) setenv("GUMMYSLAM_DATA_DIR", keepData.c_str(), 1);
    if (savedXdg != nullptr) {
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
