#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

// What the game asks of the device it runs on. On a desktop the answers are plausible
// stand-ins that tests (or a window back end) can set.
namespace Device {
// Screen size in pixels.
Vector2 screenSize();
void SetScreenSize(Vector2 pixels);

// System memory in megabytes.
int systemMemorySize();
void SetSystemMemorySize(int megabytes);

// The platform's secure setting of a name. "android_id" is the device's identifier: here a
// random one, made the first time it is asked for and kept in the preferences store, so it
// stays the same across runs; it is never read from hardware. Other names read as empty.
std::string SecureSetting(std::string_view name);
// How many times a secure setting was asked for (the platform call is not free).
int secureSettingReads();

// Back to the defaults (the kept identifier stays in the store).
void Reset();
}  // namespace Device
