/*
 * Numbers notifications and passes them to the current back end, a recording one until another is
 * set. The queries look for that recording type and answer with empty results when a different one
 * is in use.
 */
#include "engine/Notifications.h"

namespace {
struct NotificationState {
    std::unique_ptr<NotificationsBackend> backend = std::make_unique<RecordingNotificationsBackend>();
    int nextId = 1;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

const RecordingNotificationsBackend* Recording() {
    return dynamic_cast<const RecordingNotificationsBackend*>(State().backend.get());
}
}  // namespace

void RecordingNotificationsBackend::Schedule(int id, std::string_view title, std::string_view text,
                                             double delaySeconds) {
    // With 64 pending, the 65th pushes out the entry at the front, which is the oldest because new
    // ones join at the back.
    if (pending_.size() >= kPendingLimit) pending_.erase(pending_.begin());
    pending_.push_back({id, std::string(title), std::string(text), delaySeconds});
}

void RecordingNotificationsBackend::CancelAll() {
    pending_.clear();
    ++cancels_;
}

void RecordingNotificationsBackend::Clear() {
    pending_.clear();
    cancels_ = 0;
}

namespace Notifications {
int Schedule(std::string_view title, std::string_view text, double delaySeconds) {
    NotificationState& s = State();
    // Ids start at 1 and keep rising through Clear and a change of back end, so earlier ones are
    // not handed out again.
    int id = s.nextId++;
    s.backend->Schedule(id, title, text, delaySeconds);
    return id;
}

void CancelAll() {
    State().backend->CancelAll();
}

void SetBackend(std::unique_ptr<NotificationsBackend> backend) {
    // The old back end dies here, so references from Backend or pending must not be kept across
    // this call.
    State().backend = backend ? std::move(backend) : std::make_unique<RecordingNotificationsBackend>();
}

NotificationsBackend& Backend() {
    return *State().backend;
}

const std::vector<ScheduledNotification>& pending() {
    // Static, so the returned reference outlives the call.
    static const std::vector<ScheduledNotification> none;
    const RecordingNotificationsBackend* recording = Recording();
    return recording != nullptr ? recording->pending() : none;
}

int cancelAllCount() {
    const RecordingNotificationsBackend* recording = Recording();
    return recording != nullptr ? recording->cancelAllCount() : 0;
}

void Clear() {
    State().backend->Clear();
}
}  // namespace Notifications
