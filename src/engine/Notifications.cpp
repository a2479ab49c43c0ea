#include "engine/Notifications.h"

#include "engine/Engine.h"

namespace {
struct NotificationState {
    std::vector<ScheduledNotification> pending;
    int nextId = 1;
    int cancels = 0;
    bool resetRegistered = false;
};

NotificationState& State() {
    static NotificationState state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        Engine::AddResetHandler([] { Notifications::Clear(); });
    }
    return state;
}
}  // namespace

namespace Notifications {
int Schedule(std::string title, std::string text, double delaySeconds) {
    NotificationState& s = State();
    int id = s.nextId++;
    s.pending.push_back({id, std::move(title), std::move(text), delaySeconds});
    return id;
}

void CancelAll() {
    State().pending.clear();
    ++State().cancels;
}

const std::vector<ScheduledNotification>& pending() {
    return State().pending;
}
int cancelAllCount() {
    return State().cancels;
}

void Clear() {
    State().pending.clear();
    State().cancels = 0;
}
}  // namespace Notifications
