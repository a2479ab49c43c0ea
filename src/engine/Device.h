#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

// ---- safe area ----
// A rectangle of the screen in pixels from its bottom-left corner.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float xMax() const { return x + width; }
    bool operator==(const ScreenRect&) const = default;
};

// Which way up the device is held. Landscape left has the device's top to the left, so a
// cut-out at the top of a phone sits on the screen's left edge.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the game asks of the device it runs on, answered by one back end: the executable picks
// it at boot; a process that picks none (a test) gets the desktop stand-in.
class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;
    // Screen size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    // System memory in megabytes.
    virtual int SystemMemorySize() const = 0;
    // The platform's secure setting of a name; empty when the platform has none of that name.
    virtual std::string SecureSetting(std::string_view name) = 0;
    // ---- safe area ----
    // The part of the screen clear of notches and rounded corners; the whole screen when the
    // device has none.
    virtual ScreenRect SafeArea() const {
        const Vector2 size = ScreenSize();
        return {0, 0, size.x, size.y};
    }
    virtual ScreenOrientation Orientation() const { return ScreenOrientation::LandscapeLeft; }
    // Whether the game runs on a phone or tablet build.
    virtual bool IsMobile() const { return false; }
};

// A desktop stand-in: a 1920 x 1080 screen with no cut-out, landscape, not mobile, and 4096 MB. "android_id"
// is a random identifier, made the first time it is asked for and kept in the preferences store, so it stays
// the same across runs; it is never read from hardware. Other names read as empty.
class NullDeviceBackend : public DeviceBackend {
  public:
    Vector2 ScreenSize() const override { return {1920.0f, 1080.0f}; }
    int SystemMemorySize() const override { return 4096; }
    std::string SecureSetting(std::string_view name) override;
};

namespace Device {
// Screen size in pixels; what SetScreenSize gave, else the back end's.
Vector2 screenSize();
void SetScreenSize(Vector2 pixels);

// System memory in megabytes; what SetSystemMemorySize gave, else the back end's.
int systemMemorySize();
void SetSystemMemorySize(int megabytes);

// The platform's secure setting of a name ("android_id" is the device's identifier).
std::string SecureSetting(std::string_view name);
// How many times a secure setting was asked for (the platform call is not free).
int secureSettingReads();

// The back end in use; null puts the desktop stand-in back.
void SetBackend(std::unique_ptr<DeviceBackend> backend);
DeviceBackend& Backend();

// ---- safe area ----
// The safe area in pixels; what SetSafeArea gave, else the back end's.
ScreenRect safeArea();
void SetSafeArea(ScreenRect area);
// The orientation; what SetOrientation gave, else the back end's.
ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);
// Whether this is a mobile build; what SetMobile gave, else the back end's.
bool isMobile();
void SetMobile(bool mobile);

// Drops what the setters gave and the read count (a kept identifier stays in the store).
void Reset();
}  // namespace Device
