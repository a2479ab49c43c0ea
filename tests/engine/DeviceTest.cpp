#include "engine/Device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
class DeviceTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previous = Preferences::Directory();
        dir = std::filesystem::temp_directory_path() / ("gummyslam-device-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Preferences::SetDirectory(dir.string());
        Preferences::DeleteAll();
    }
    void TearDown() override {
        Preferences::SetDirectory(previous);
        std::filesystem::remove_all(dir);
        Device::Reset();
        EngineFixture::TearDown();
    }
    std::filesystem::path dir;
    std::string previous;
};

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKeptInTheStore) {
    LogCapture log;
    std::string first = Device::SecureSetting("android_id");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Device::SecureSetting("android_id"), first);
    EXPECT_TRUE(std::filesystem::exists(Preferences::FilePath()));  // flushed, so the next run has it
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(first), std::string::npos);
}

TEST_F(DeviceTest, IdentifierAlreadyInTheStoreIsTheOneGiven) {
    Preferences::SetString("device_id", "0123456789abcdef");
    EXPECT_EQ(Device::SecureSetting("android_id"), "0123456789abcdef");
}

TEST_F(DeviceTest, OtherSettingsReadEmptyAndEveryAskIsCounted) {
    int before = Device::secureSettingReads();
    EXPECT_EQ(Device::SecureSetting("bluetooth_name"), "");
    EXPECT_EQ(Device::secureSettingReads(), before + 1);
}

TEST_F(DeviceTest, ScreenAndMemoryAreSettableStandIns) {
    Device::SetScreenSize({1550, 720});
    Device::SetSystemMemorySize(1001);
    EXPECT_EQ(Device::screenSize(), (Vector2{1550, 720}));
    EXPECT_EQ(Device::systemMemorySize(), 1001);
}
}  // namespace
