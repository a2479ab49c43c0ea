/*
 * Answers questions about the device from a value set by hand if there is one, and otherwise from
 * the installed back end. Both live in one state object built on first use. The desktop back end
 * also makes a random identifier and keeps it in the preferences, so that later requests read the
 * same one.
 */
#include "engine/Device.h"

#include <optional>
#include <random>

#include "engine/Preferences.h"

namespace {
// An empty optional means nothing was set by hand, so no number has to stand for "unset": a memory
// size of 0 given by hand still overrides the back end.
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<NullDeviceBackend>();
    std::optional<Vector2> screen;
    std::optional<int> memory;
    std::optional<ScreenRect> safeArea;
    std::optional<ScreenOrientation> orientation;
    std::optional<bool> mobile;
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
    // The distribution includes both ends, so a draw of 0 gives '0', 10 gives 'a' and 15 gives
    // 'f'; the array's closing null at index 16 is out of reach.
    for (char& c : id) c = kHex[digit(entropy)];
    return id;
}
}  // namespace

std::string NullDeviceBackend::SecureSetting(std::string_view name) {
    if (name != "android_id") return {};
    std::string id = Preferences::GetString(kIdentifierKey);
    if (id.empty()) {
        id = MakeIdentifier();
        // Without this write each request would make a different identifier; with it, later
        // requests find the stored one and skip the making.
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

ScreenRect safeArea() {
    // A set area wins, then a set screen size, then the back end: after SetScreenSize({800, 600})
    // alone the result is {0, 0, 800, 600}, whatever the back end would say.
    const DeviceState& state = State();
    if (state.safeArea) return *state.safeArea;
    // A screen size given by hand has no cut-out unless one is given too.
    if (state.screen) return {0, 0, state.screen->x, state.screen->y};
    return state.backend->SafeArea();
}
void SetSafeArea(ScreenRect area) {
    State().safeArea = area;
}

ScreenOrientation orientation() {
    const DeviceState& state = State();
    return state.orientation ? *state.orientation : state.backend->Orientation();
}
void SetOrientation(ScreenOrientation value) {
    State().orientation = value;
}

bool isMobile() {
    const DeviceState& state = State();
    return state.mobile ? *state.mobile : state.backend->IsMobile();
}
void SetMobile(bool mobile) {
    State().mobile = mobile;
}

void Reset() {
    // The installed back end stays in place; only SetBackend replaces it.
    DeviceState& state = State();
    state.screen.reset();
    state.memory.reset();
    state.safeArea.reset();
    state.orientation.reset();
    state.mobile.reset();
    state.secureReads = 0;
}
}  // namespace Device
