#pragma once

#include <string>
#include <vector>

// Local notifications with the app icon. The local back end keeps what was scheduled and
// cancelled so tests (and a desktop session) can see it.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    double delaySeconds = 0.0;
};

namespace Notifications {
int Schedule(std::string title, std::string text, double delaySeconds);
void CancelAll();
const std::vector<ScheduledNotification>& pending();
int cancelAllCount();
void Clear();
}  // namespace Notifications
