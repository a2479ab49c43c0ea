#include "engine/Device.h"

#include <random>

#include "engine/Preferences.h"

namespace {
struct DeviceState {
    Vector2 screen{1920.0f, 1080.0f};
    int memory = 4096;
    int secureReads = 0;
};

// Where the made identifier is kept between runs.
constexpr std::string_view kIdentifierKey = "device_id";

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Sixteen hex digits, the shape of the platform's identifier, from the system's entropy
// rather than the game's seeded random source.
std::string MakeIdentifier() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(16, '0');
    for (char& c : id) c = kHex[digit(entropy)];
    return id;
}
}  // namespace

namespace Device {
Vector2 screenSize() {
    return State().screen;
}
void SetScreenSize(Vector2 pixels) {
    State().screen = pixels;
}

int systemMemorySize() {
    return State().memory;
}
void SetSystemMemorySize(int megabytes) {
    State().memory = megabytes;
}

std::string SecureSetting(std::string_view name) {
    DeviceState& state = State();
    ++state.secureReads;
    if (name != "android_id") return {};
    std::string id = Preferences::GetString(kIdentifierKey);
    if (id.empty()) {
        id = MakeIdentifier();
        Preferences::SetString(kIdentifierKey, id);
        Preferences::Flush();
    }
    return id;
}

int secureSettingReads() {
    return State().secureReads;
}

void Reset() {
    DeviceState& state = State();
    state.screen = {1920.0f, 1080.0f};
    state.memory = 4096;
    state.secureReads = 0;
}
}  // namespace Device
