#pragma once

#include <optional>
#include <string>

// The device's identifier, which the publisher glue reports as the player's unique id. The
// platform is asked once per process; every later read returns the kept value. The value is an
// identifier of the player's device: it is never written to the log.
class DeviceID {
  public:
    static const std::string& id();

  private:
    friend struct FrameworkState;
    static std::optional<std::string>& cached_;
};
