#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Local notifications with the app icon. `Notifications` numbers them and hands them to one
// back end: the executable picks it at boot; a process that picks none (a test) gets the
// recording one.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    double delaySeconds = 0.0;
};

class NotificationsBackend {
  public:
    virtual ~NotificationsBackend() = default;
    // The texts are the caller's for the call only: a back end keeps its own copy if it must.
    virtual void Schedule(int id, std::string_view title, std::string_view text, double delaySeconds) = 0;
    virtual void CancelAll() = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop shows no notifications.
class NullNotificationsBackend : public NotificationsBackend {
  public:
    void Schedule(int, std::string_view, std::string_view, double) override {}
    void CancelAll() override {}
};

// Keeps what is pending and how often everything was cancelled. Like a phone, it holds at
// most `kPendingLimit` pending notifications; scheduling past that drops the oldest.
class RecordingNotificationsBackend : public NotificationsBackend {
  public:
    static constexpr std::size_t kPendingLimit = 64;

    void Schedule(int id, std::string_view title, std::string_view text, double delaySeconds) override;
    void CancelAll() override;
    void Clear() override;

    const std::vector<ScheduledNotification>& pending() const { return pending_; }
    int cancelAllCount() const { return cancels_; }

  private:
    std::vector<ScheduledNotification> pending_;
    int cancels_ = 0;
};

namespace Notifications {
int Schedule(std::string_view title, std::string_view text, double delaySeconds);
void CancelAll();

// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<NotificationsBackend> backend);
NotificationsBackend& Backend();

// What the recording back end holds; empty and 0 under any other back end.
const std::vector<ScheduledNotification>& pending();
int cancelAllCount();
void Clear();
}  // namespace Notifications
