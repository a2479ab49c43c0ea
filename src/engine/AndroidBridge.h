#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// Calls into an Android library by method name. Numbers and booleans travel boxed in the
// argument list; a call that returns nothing answers an empty value. `AndroidBridge` hands each
// call to one back end: the executable picks it at boot; a process that picks none (a test)
// gets the recording one.
using BridgeValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

struct BridgeCall {
    std::string method;
    std::vector<BridgeValue> arguments;
    // The call is made on the current activity rather than on the library's class.
    bool withActivity = false;
};

class AndroidBridgeBackend {
  public:
    virtual ~AndroidBridgeBackend() = default;
    virtual BridgeValue Call(const BridgeCall& call) = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop has no Android library: every call answers nothing.
class NullAndroidBridgeBackend : public AndroidBridgeBackend {
  public:
    BridgeValue Call(const BridgeCall&) override { return {}; }
};

// Keeps the latest `kCallLimit` calls and answers each method with the result a test set for
// it, else nothing.
class RecordingAndroidBridgeBackend : public AndroidBridgeBackend {
  public:
    static constexpr std::size_t kCallLimit = 256;

    std::map<std::string, BridgeValue> results;
    std::vector<BridgeCall> calls;

    BridgeValue Call(const BridgeCall& call) override;
    void Clear() override;
};

namespace AndroidBridge {
BridgeValue Call(BridgeCall call);

// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<AndroidBridgeBackend> backend);
AndroidBridgeBackend& Backend();
// The recording back end, or nullptr under any other.
RecordingAndroidBridgeBackend* Recording();
}  // namespace AndroidBridge
