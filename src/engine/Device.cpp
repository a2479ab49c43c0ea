#include "engine/Device.h"

#include <optional>
#include <random>

#include "engine/Preferences.h"

namespace {
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<NullDeviceBackend>();
    std::optional<Vector2> screen;
    std::optional<int> memory;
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

std::string NullDeviceBackend::SecureSetting(std::string_view name) {
    if (name != "android_id") return {};
    std::string id = Preferences::GetString(kIdentifierKey);
    if (id.empty()) {
        id = MakeIdentifier();
        Preferences::SetString(kIdentifierKey, id);
        Preferences::Flush();
    }
    return id;
}

namespace Device {
Vector2 screenSize() {
    const DeviceState& state = State();
    return state.screen ? *state.screen : state.backend->ScreenSize();
}
void SetScreenSize(Vector2 pixels) {
    State().screen = pixels;
}

int systemMemorySize() {
    const DeviceState& state = State();
    return state.memory ? *state.memory : state.backend->SystemMemorySize();
}
void SetSystemMemorySize(int megabytes) {
    State().memory = megabytes;
}

std::string SecureSetting(std::string_view name) {
    DeviceState& state = State();
    ++state.secureReads;
    return state.backend->SecureSetting(name);
}

int secureSettingReads() {
    return State().secureReads;
}

void SetBackend(std::unique_ptr<DeviceBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<NullDeviceBackend>();
}

DeviceBackend& Backend() {
    return *State().backend;
}

void Reset() {
    DeviceState& state = State();
    state.screen.reset();
    state.memory.reset();
    state.secureReads = 0;
}
}  // namespace Device
