/*
 * Fills the empty cache on first use and hands out a reference to it.
 */
#include "framework/DeviceID.h"

#include "engine/Device.h"

const std::string& DeviceID::id() {
    if (!cached_) cached_ = Device::SecureSetting("android_id");
    return *cached_;
}
