/*
 * Checks that the device identifier is sixteen hex digits long and that asking for it a second
 * time reads no further secure setting. The fixture points the preferences store at a scratch
 * directory before each test and restores it after.
 */
#include "framework/DeviceID.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/Device.h"
#include "engine/Preferences.h"

namespace {
// The identifier is kept in the preferences store; keep this process's store in a scratch
// directory, not the player's.
class DeviceIDTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = Preferences::Directory();
        // The process id in the name keeps test processes that run side by side out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() / ("gummyslam-deviceid-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Preferences::SetDirectory(dir.string());
    }
    void TearDown() override {
        Preferences::SetDirectory(previous);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string previous;
};

TEST_F(DeviceIDTest, PlatformIsAskedOncePerProcess) {
    const std::string& first = DeviceID::id();
    // Counted after the first call, so an identifier already fetched by an earlier test does not
    // matter.
    int reads = Device::secureSettingReads();
    const std::string& second = DeviceID::id();
    EXPECT_EQ(Device::secureSettingReads(), reads);
    EXPECT_EQ(first, second);
}

TEST_F(DeviceIDTest, IdentifierIsSixteenHexDigits) {
    const std::string& id = DeviceID::id();
    ASSERT_EQ(id.size(), 16u);
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
}
}  // namespace
