/*
 * Checks the order in which AssetFolder::Find looks for an entry: the folder named by
 * GUMMYSLAM_ASSETS, then assets under the working folder, then the folder recorded by the build.
 * The variable and the working folder belong to the whole process, so the fixture saves and
 * restores both around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/AssetFolder.h"

namespace {
// Runs the test from a fresh folder of its own with GUMMYSLAM_ASSETS as given (unset when
// absent), and puts both back after.
class AssetFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied because setenv and unsetenv may invalidate the pointer that getenv
        // returned.
        if (const char* value = std::getenv("GUMMYSLAM_ASSETS")) saved_ = value;
        home_ = std::filesystem::current_path();
        // The test's name is part of the path, so the cases do not share a folder.
        elsewhere_ =
            std::filesystem::temp_directory_path() /
            ("gummyslam-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(elsewhere_);
        std::filesystem::current_path(elsewhere_);
    }
    void TearDown() override {
        // Leaves the temporary folder before deleting it, so the process is not left in a working
        // folder that no longer exists.
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(elsewhere_);
        if (saved_) {
            setenv("GUMMYSLAM_ASSETS", saved_->c_str(), 1);
        } else {
            // An empty optional means the variable was not set at all, which differs from set but
            // empty.
            unsetenv("GUMMYSLAM_ASSETS");
        }
    }
    std::optional<std::string> saved_;
    std::filesystem::path home_;
    std::filesystem::path elsewhere_;
};

TEST_F(AssetFolderTest, EveryEntryIsFoundFromAnotherWorkingFolder) {
    unsetenv("GUMMYSLAM_ASSETS");
    for (const char* entry : {"templates", "services.json", "localization/terms.json"}) {
        SCOPED_TRACE(entry);
        const std::filesystem::path found = AssetFolder::Find(entry);
        EXPECT_TRUE(found.is_absolute()) << found;
        EXPECT_TRUE(std::filesystem::exists(found)) << found;
    }
}

TEST_F(AssetFolderTest, BuildRecordsTheSourceTreesAssets) {
    ASSERT_FALSE(AssetFolder::SourceFolder().empty());
    EXPECT_TRUE(
        std::filesystem::is_directory(std::filesystem::path(AssetFolder::SourceFolder()) / "templates"));
}

TEST_F(AssetFolderTest, WorkingFolderComesBeforeTheBuildsAndTheVariableBeforeAll) {
    unsetenv("GUMMYSLAM_ASSETS");
    std::filesystem::create_directories(elsewhere_ / "assets" / "templates");
    // This answer is relative to the working folder, while entries found through the build's
    // folder are absolute.
    EXPECT_EQ(AssetFolder::Find("templates"), "assets/templates");
    setenv("GUMMYSLAM_ASSETS", "/opt/game/assets", 1);
    // The test creates nothing under this path: the variable decides the answer even for entries
    // that exist elsewhere.
    EXPECT_EQ(AssetFolder::Find("templates"), "/opt/game/assets/templates");
    EXPECT_EQ(AssetFolder::Find("services.json"), "/opt/game/assets/services.json");
}

TEST_F(AssetFolderTest, EntryFoundNowhereIsNamedUnderTheWorkingFolder) {
    unsetenv("GUMMYSLAM_ASSETS");
    // A failed search still returns a usable path rather than an empty one, so callers have a name
    // to report.
    EXPECT_EQ(AssetFolder::Find("no such entry"), "assets/no such entry");
}
}  // namespace
