#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
// Every test process keeps its preferences in a fresh directory of its own: a test that saves
// without choosing a directory never touches the player's real save, and parallel test
// processes never share a file.
class TestDataDir : public ::testing::Environment {
  public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("gummyslam-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("GUMMYSLAM_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    std::filesystem::path dir_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TestDataDir);
}  // namespace
