/*
 * Holds the one advertising back end of the process and implements the two that need no network.
 * Both answer a show request through the listener before the call returns, so a caller must have
 * its own state ready before it asks for a video.
 */
#include "engine/Adverts.h"

namespace {
std::unique_ptr<AdvertsBackend>& Installed() {
    static std::unique_ptr<AdvertsBackend> backend = std::make_unique<RecordingAdvertsBackend>();
    return backend;
}

// At the limit the oldest record goes first, so the list stays in call order with the newest last.
template <class T>
void Keep(std::vector<T>& records, T record) {
    if (records.size() >= RecordingAdvertsBackend::kRecordLimit) records.erase(records.begin());
    records.push_back(std::move(record));
}

// Notifications are called through copies: a handler may replace the listener.
void Notify(const std::function<void()>& handler) {
    if (!handler) return;
    std::function<void()> copy = handler;
    copy();
}
}  // namespace

void NullAdvertsBackend::ShowRewardedVideo(const std::string&) {
    if (!listener_.showFailed) return;
    std::function<void(int)> failed = listener_.showFailed;
    failed(kNoFillCode);
}

// The state changes before the notice, so a handler that asks for availability already reads the
// new value.
void RecordingAdvertsBackend::SetAvailable(bool available) {
    available_ = available;
    Notify(available ? listener_.available : listener_.unavailable);
}

void RecordingAdvertsBackend::SetConsent(bool consent) {
    Keep(consents, consent);
}

void RecordingAdvertsBackend::Init(const std::string& key, const std::vector<std::string>& units) {
    ++initCount;
    appKey = key;
    adUnits = units;
}

// The outcome is read once, so a handler that changes it affects the next show. The listener is
// read anew at each step, so one replaced during opened receives the rest.
void RecordingAdvertsBackend::ShowRewardedVideo(const std::string& placement) {
    Keep(placements, placement);
    switch (outcome) {
        case Outcome::Watched:
            Notify(listener_.opened);
            Notify(listener_.rewarded);
            Notify(listener_.closed);
            break;
        case Outcome::Abandoned:
            Notify(listener_.opened);
            Notify(listener_.closed);
            break;
        case Outcome::Failed:
            if (listener_.showFailed) {
                std::function<void(int)> failed = listener_.showFailed;
                failed(failCode);
            }
            break;
    }
}

void RecordingAdvertsBackend::SetPauseState(bool paused) {
    Keep(pauseStates, paused);
}

void RecordingAdvertsBackend::TrackNetworkState(bool track) {
    Keep(trackNetworkState, track);
}

// Assigning a fresh object also drops the listener and the scripted outcome and availability, so a
// test must set them again.
void RecordingAdvertsBackend::Clear() {
    *this = RecordingAdvertsBackend();
}

namespace Adverts {
void SetBackend(std::unique_ptr<AdvertsBackend> backend) {
    // The previous back end is destroyed here, which ends the life of references taken from
    // Backend().
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingAdvertsBackend>();
}

AdvertsBackend& Backend() {
    return *Installed();
}

RecordingAdvertsBackend* Recording() {
    return dynamic_cast<RecordingAdvertsBackend*>(Installed().get());
}
}  // namespace Adverts
