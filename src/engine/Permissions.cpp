/*
 * The free functions forward to a single installed back end, made on first use as the recording
 * one and replaced whole by SetBackend. The recording one answers from a map of states that its
 * own requests update.
 */
#include "engine/Permissions.h"

namespace {
std::unique_ptr<PermissionsBackend>& Installed() {
    static std::unique_ptr<PermissionsBackend> backend = std::make_unique<RecordingPermissionsBackend>();
    return backend;
}
}  // namespace

PermissionState RecordingPermissionsBackend::State(const std::string& permission) const {
    auto found = states.find(permission);
    return found == states.end() ? PermissionState::Granted : found->second;
}

void RecordingPermissionsBackend::Request(const std::vector<std::string>& permissions,
                                          std::function<void()> done) {
    // A player who is asked again and again would fill this; one request per advert is plenty.
    if (requests.size() >= 64) requests.erase(requests.begin());
    requests.push_back(permissions);
    // The states change before the callback runs, so a callback that asks for one of these
    // permissions already sees it granted.
    for (const std::string& permission : permissions) states[permission] = PermissionState::Granted;
    if (done) done();
}

void RecordingPermissionsBackend::Clear() {
    states.clear();
    requests.clear();
}

namespace Permissions {
PermissionState State(const std::string& permission) {
    return Installed()->State(permission);
}

void Request(const std::vector<std::string>& permissions, std::function<void()> done) {
    Installed()->Request(permissions, std::move(done));
}

void SetBackend(std::unique_ptr<PermissionsBackend> backend) {
    // Installed is never left empty, so the other functions need no null test. The previous back
    // end dies here, and references taken from Backend or Recording die with it.
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingPermissionsBackend>();
}

PermissionsBackend& Backend() {
    return *Installed();
}

RecordingPermissionsBackend* Recording() {
    return dynamic_cast<RecordingPermissionsBackend*>(Installed().get());
}
}  // namespace Permissions
