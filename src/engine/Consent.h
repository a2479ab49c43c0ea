#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The consent-management form service. Each callback arrives once, on the main thread, with
// the service's error text or none. `Consent` hands each call to one back end: the executable
// picks it at boot; a process that picks none (a test) gets the recording one.
class ConsentBackend {
  public:
    using Callback = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ConsentBackend() = default;
    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, Callback done) = 0;
    // Shows the form only when the service requires one; `dismissed` also arrives when none was.
    virtual void LoadAndShowFormIfRequired(Callback dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void Reset() = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop has no consent service: nothing to update, no form, and no consent to show ads.
class NullConsentBackend : public ConsentBackend {
  public:
    void RequestConsentInfoUpdate(bool, Callback done) override {
        if (done) done(std::nullopt);
    }
    void LoadAndShowFormIfRequired(Callback dismissed) override {
        if (dismissed) dismissed(std::nullopt);
    }
    bool CanRequestAds() const override { return false; }
    void Reset() override {}
};

// A service in the state a test scripts. The form is required until the player has answered
// it (and again after a reset); answering stores `playerConsents`. Errors, when scripted, end
// the step they belong to.
class RecordingConsentBackend : public ConsentBackend {
  public:
    // Scripted state.
    bool formRequired = true;
    bool playerConsents = true;
    std::optional<std::string> updateError;
    std::optional<std::string> formError;

    // What the game did.
    int updates = 0;
    bool lastUnderAgeOfConsent = false;
    int formsShown = 0;
    int resets = 0;

    void RequestConsentInfoUpdate(bool underAgeOfConsent, Callback done) override;
    void LoadAndShowFormIfRequired(Callback dismissed) override;
    bool CanRequestAds() const override { return consented_; }
    void Reset() override;
    void Clear() override;

  private:
    bool answered_ = false;
    bool consented_ = false;
};

namespace Consent {
// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<ConsentBackend> backend);
ConsentBackend& Backend();
// The recording back end, or nullptr under any other.
RecordingConsentBackend* Recording();
}  // namespace Consent
