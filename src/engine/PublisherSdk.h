#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The publisher's SDK library on the device: readiness, pause and resume, its window and
// badge count, named stats, and the event notifications it sends back. `PublisherSdk` hands
// each call to one back end: the executable picks it at boot; a process that picks none (a
// test) gets the recording one. Analytics travel through the Android bridge instead.
class PublisherSdkBackend {
  public:
    // Event name and its JSON text; called on the main thread.
    using EventListener = std::function<void(const std::string& name, const std::string& json)>;

    virtual ~PublisherSdkBackend() = default;
    virtual void Initialize(int64_t gameId, const std::string& apiKey) = 0;
    virtual bool IsReady() const = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void SetNativeRendering(bool native) = 0;
    // An empty panel opens the window's front page.
    virtual void OpenWindow(const std::string& panel) = 0;
    virtual std::string Username() const = 0;
    virtual int NotificationCount() const = 0;
    virtual void SubmitStat(const std::string& name, int64_t value) = 0;
    // Replaces the listener; the object name is where the library would deliver them.
    virtual void SetEventListener(const std::string& objectName, EventListener listener) = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop has no publisher library: it never becomes ready, has no user and no badge, and
// sends no events.
class NullPublisherSdkBackend : public PublisherSdkBackend {
  public:
    void Initialize(int64_t, const std::string&) override {}
    bool IsReady() const override { return false; }
    void OnPause() override {}
    void OnResume() override {}
    void SetNativeRendering(bool) override {}
    void OpenWindow(const std::string&) override {}
    std::string Username() const override { return {}; }
    int NotificationCount() const override { return 0; }
    void SubmitStat(const std::string&, int64_t) override {}
    void SetEventListener(const std::string&, EventListener) override {}
};

// Behaves as the library in the state a test scripts (ready or not, a user name, a badge
// count), keeps what it was asked, and lets a test send the library's events. Stats and
// opened panels keep the latest `kRecordLimit`.
class RecordingPublisherSdkBackend : public PublisherSdkBackend {
  public:
    static constexpr std::size_t kRecordLimit = 256;

    struct Stat {
        std::string name;
        int64_t value = 0;
    };

    // Scripted state.
    bool ready = false;
    std::string username;
    int notificationCount = 0;

    // What the game did.
    int initializeCount = 0;
    int64_t gameId = 0;
    std::string apiKey;
    int pauses = 0;
    int resumes = 0;
    std::vector<bool> nativeRendering;
    std::vector<std::string> openedPanels;
    std::vector<Stat> stats;
    std::string listenerObject;

    void Initialize(int64_t id, const std::string& key) override;
    bool IsReady() const override { return ready; }
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }
    void SetNativeRendering(bool native) override;
    void OpenWindow(const std::string& panel) override;
    std::string Username() const override { return username; }
    int NotificationCount() const override { return notificationCount; }
    void SubmitStat(const std::string& name, int64_t value) override;
    void SetEventListener(const std::string& objectName, EventListener listener) override;
    void Clear() override;

    // The library sends an event; false when nobody listens.
    bool SendEvent(const std::string& name, const std::string& json = "{}") const;

  private:
    EventListener listener_;
};

namespace PublisherSdk {
// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<PublisherSdkBackend> backend);
PublisherSdkBackend& Backend();
// The recording back end, or nullptr under any other.
RecordingPublisherSdkBackend* Recording();
}  // namespace PublisherSdk
