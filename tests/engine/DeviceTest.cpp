/*
 * Checks which answer Device gives when a backend, a value set by hand or the preference store
 * could supply one. A set value wins over the backend, and Reset drops set values and the read
 * count but keeps the backend. The fixture points Preferences at a directory of its own, because
 * the generated identifier is written there.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
// A device that answers from fields and counts what reaches it.
class FixedDevice : public DeviceBackend {
  public:
    Vector2 ScreenSize() const override { return {800, 600}; }
    int SystemMemorySize() const override { return 256; }
    std::string SecureSetting(std::string_view name) override {
        ++*asked;
        return "platform:" + std::string(name);
    }
    // Points at a counter in the test, because the device object itself is handed over to Device.
    // It must be set before SecureSetting is called, which writes through it.
    int* asked = nullptr;
};

class DeviceTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved so that TearDown can put it back. The new directory is set before DeleteAll, which
        // would otherwise empty the store that was in use.
        previous = Preferences::Directory();
        dir = std::filesystem::temp_directory_path() / ("gummyslam-device-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Preferences::SetDirectory(dir.string());
        Preferences::DeleteAll();
    }
    void TearDown() override {
        // The directory is switched back before the files go, so Preferences is not left pointing
        // at a removed path.
        Preferences::SetDirectory(previous);
        std::filesystem::remove_all(dir);
        Device::Reset();
        Device::SetBackend(nullptr);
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
    // Searches the captured lines, since the identifier must stay out of the log.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(first), std::string::npos);
}

TEST_F(DeviceTest, IdentifierAlreadyInTheStoreIsTheOneGiven) {
    // The store key differs from the setting name: what sits under device_id answers a question
    // for android_id.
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
TEST_F(DeviceTest, BackendAnswersUnlessASetterGaveAValue) {
    int asked = 0;
    auto device = std::make_unique<FixedDevice>();
    device->asked = &asked;
    Device::SetBackend(std::move(device));
    EXPECT_EQ(Device::screenSize(), (Vector2{800, 600}));
    EXPECT_EQ(Device::systemMemorySize(), 256);
    EXPECT_EQ(Device::SecureSetting("android_id"), "platform:android_id");
    EXPECT_EQ(asked, 1);
    // An absolute count works because the Reset in TearDown leaves the counter at zero for the
    // next test.
    EXPECT_EQ(Device::secureSettingReads(), 1);

    // The backend stays installed while the setters speak over it, so its values return after
    // Reset without another SetBackend.
    Device::SetScreenSize({1550, 720});
    Device::SetSystemMemorySize(1001);
    EXPECT_EQ(Device::screenSize(), (Vector2{1550, 720}));
    EXPECT_EQ(Device::systemMemorySize(), 1001);
    Device::Reset();
    EXPECT_EQ(Device::screenSize(), (Vector2{800, 600}));
    EXPECT_EQ(Device::systemMemorySize(), 256);
    EXPECT_EQ(Device::secureSettingReads(), 0);
}
}  // namespace

namespace {
// A phone in landscape with its notch on the left edge.
class NotchedPhone : public FixedDevice {
  public:
    ScreenRect SafeArea() const override { return {44, 0, 712, 600}; }
    ScreenOrientation Orientation() const override { return ScreenOrientation::LandscapeLeft; }
    bool IsMobile() const override { return true; }
};

TEST_F(DeviceTest, TheDesktopHasNoCutOutIsLandscapeAndIsNotMobile) {
    // No backend is set in this test, so Device answers with its own defaults.
    EXPECT_EQ(Device::safeArea(), (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Device::isMobile());
    // A screen size given by hand is a whole safe area of that size.
    Device::SetScreenSize({2436, 1125});
    EXPECT_EQ(Device::safeArea(), (ScreenRect{0, 0, 2436, 1125}));
}

TEST_F(DeviceTest, SafeAreaOrientationAndPlatformComeFromTheBackEndUntilSetAndAfterAReset) {
    int asked = 0;
    auto phone = std::make_unique<NotchedPhone>();
    phone->asked = &asked;
    Device::SetBackend(std::move(phone));
    EXPECT_EQ(Device::safeArea(), (ScreenRect{44, 0, 712, 600}));
    EXPECT_TRUE(Device::isMobile());

    // Keeps the phone's right edge, 44 + 712 = 756, but starts at 0, so the set area can be told
    // from the backend's.
    Device::SetSafeArea({0, 0, 756, 600});
    Device::SetOrientation(ScreenOrientation::LandscapeRight);
    Device::SetMobile(false);
    EXPECT_FLOAT_EQ(Device::safeArea().xMax(), 756);
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_FALSE(Device::isMobile());

    // The phone is still installed after this, so its answers come back rather than the desktop's.
    Device::Reset();
    EXPECT_EQ(Device::safeArea(), (ScreenRect{44, 0, 712, 600}));
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Device::isMobile());
}
}  // namespace
