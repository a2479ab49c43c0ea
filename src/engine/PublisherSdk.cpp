/*
 * Keeps the one back end that publisher calls go through and implements the recording one. The
 * holder is built on first use with a recorder already in it, so Backend() has something to return
 * before SetBackend runs. Game calls land in the recorder's public fields; SendEvent goes the
 * other way, into the listener the game registered.
 */
#include "engine/PublisherSdk.h"

namespace {
template <class T>
void Keep(std::vector<T>& records, T record) {
    // At 256 records the oldest is dropped before the new one goes in, so the list never passes
    // the limit.
    if (records.size() >= RecordingPublisherSdkBackend::kRecordLimit) records.erase(records.begin());
    records.push_back(std::move(record));
}

std::unique_ptr<PublisherSdkBackend>& Installed() {
    static std::unique_ptr<PublisherSdkBackend> backend = std::make_unique<RecordingPublisherSdkBackend>();
    return backend;
}
}  // namespace

void RecordingPublisherSdkBackend::Initialize(int64_t id, const std::string& key) {
    ++initializeCount;
    gameId = id;
    apiKey = key;
}

void RecordingPublisherSdkBackend::SetNativeRendering(bool native) {
    Keep(nativeRendering, native);
}

void RecordingPublisherSdkBackend::OpenWindow(const std::string& panel) {
    Keep(openedPanels, panel);
}

void RecordingPublisherSdkBackend::SubmitStat(const std::string& name, int64_t value) {
    Keep(stats, Stat{name, value});
}

void RecordingPublisherSdkBackend::SetEventListener(const std::string& objectName, EventListener listener) {
    listenerObject = objectName;
    listener_ = std::move(listener);
}

// Resets the scripted state and the listener too: SendEvent returns false until a listener is set
// again.
void RecordingPublisherSdkBackend::Clear() {
    *this = RecordingPublisherSdkBackend();
}

bool RecordingPublisherSdkBackend::SendEvent(const std::string& name, const std::string& json) const {
    if (!listener_) return false;
    // A copy: the listener may replace itself.
    EventListener listener = listener_;
    listener(name, json);
    return true;
}

namespace PublisherSdk {
void SetBackend(std::unique_ptr<PublisherSdkBackend> backend) {
    // Destroys the previous back end, so a reference from Backend() or a pointer from Recording()
    // must not be kept across this call.
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingPublisherSdkBackend>();
}

PublisherSdkBackend& Backend() {
    return *Installed();
}

RecordingPublisherSdkBackend* Recording() {
    return dynamic_cast<RecordingPublisherSdkBackend*>(Installed().get());
}
}  // namespace PublisherSdk
