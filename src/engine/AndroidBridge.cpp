/*
 * Forwards each call to a single owned back end, created as the recording one on first use, and
 * implements that recorder.
 */
#include "engine/AndroidBridge.h"

namespace {
std::unique_ptr<AndroidBridgeBackend>& Installed() {
    static std::unique_ptr<AndroidBridgeBackend> backend = std::make_unique<RecordingAndroidBridgeBackend>();
    return backend;
}
}  // namespace

BridgeValue RecordingAndroidBridgeBackend::Call(const BridgeCall& call) {
    if (calls.size() >= kCallLimit) calls.erase(calls.begin());
    calls.push_back(call);
    // The call is logged whether or not a result is set; a method with none answers the empty
    // variant, std::monostate.
    auto result = results.find(call.method);
    return result == results.end() ? BridgeValue{} : result->second;
}

// Scripted results go as well as the log.
void RecordingAndroidBridgeBackend::Clear() {
    results.clear();
    calls.clear();
}

namespace AndroidBridge {
BridgeValue Call(BridgeCall call) {
    return Installed()->Call(call);
}

void SetBackend(std::unique_ptr<AndroidBridgeBackend> backend) {
    // Replacing the back end destroys the old one, so references from Backend() and pointers from
    // Recording() must not be kept across this.
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingAndroidBridgeBackend>();
}

AndroidBridgeBackend& Backend() {
    return *Installed();
}

RecordingAndroidBridgeBackend* Recording() {
    return dynamic_cast<RecordingAndroidBridgeBackend*>(Installed().get());
}
}  // namespace AndroidBridge
