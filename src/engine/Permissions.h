#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Android runtime permissions. `Permissions` hands each call to one back end: the executable
// picks it at boot; a process that picks none (a test) gets the recording one.
enum class PermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };

class PermissionsBackend {
  public:
    virtual ~PermissionsBackend() = default;
    virtual PermissionState State(const std::string& permission) const = 0;
    // Asks the player; `done` runs once the answer is in.
    virtual void Request(const std::vector<std::string>& permissions, std::function<void()> done) = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop grants everything and never asks.
class NullPermissionsBackend : public PermissionsBackend {
  public:
    PermissionState State(const std::string&) const override { return PermissionState::Granted; }
    void Request(const std::vector<std::string>&, std::function<void()> done) override {
        if (done) done();
    }
};

// Permissions are granted unless a test sets another state; a request grants what it asks for
// (the player says yes) and is kept.
class RecordingPermissionsBackend : public PermissionsBackend {
  public:
    std::map<std::string, PermissionState> states;
    std::vector<std::vector<std::string>> requests;

    PermissionState State(const std::string& permission) const override;
    void Request(const std::vector<std::string>& permissions, std::function<void()> done) override;
    void Clear() override;
};

namespace Permissions {
PermissionState State(const std::string& permission);
void Request(const std::vector<std::string>& permissions, std::function<void()> done);

// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<PermissionsBackend> backend);
PermissionsBackend& Backend();
// The recording back end, or nullptr under any other.
RecordingPermissionsBackend* Recording();
}  // namespace Permissions
