#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The rewarded-video advertising network. After `Init` its notifications arrive through the
// listener, on the main thread. `Adverts` hands each call to one back end: the executable picks
// it at boot; a process that picks none (a test) gets the recording one.
struct AdvertListener {
    std::function<void(const std::string& impressionJson)> impressionData;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> available;
    std::function<void()> unavailable;
    std::function<void(int errorCode)> showFailed;
    std::function<void()> rewarded;
};

class AdvertsBackend {
  public:
    virtual ~AdvertsBackend() = default;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetListener(AdvertListener listener) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void SetPauseState(bool paused) = 0;
    virtual void TrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    // Forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// A desktop has no advertising network: no video is ever available, and showing one fails at
// once with the network's "no fill" code.
class NullAdvertsBackend : public AdvertsBackend {
  public:
    static constexpr int kNoFillCode = 509;

    void SetConsent(bool) override {}
    void Init(const std::string&, const std::vector<std::string>&) override {}
    void SetListener(AdvertListener listener) override { listener_ = std::move(listener); }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string&) override;
    void SetPauseState(bool) override {}
    void TrackNetworkState(bool) override {}
    void ValidateIntegration() override {}
    void Clear() override { listener_ = {}; }

  private:
    AdvertListener listener_;
};

// A network in the state a test scripts. A video shown plays out at once as `outcome` says:
// watched (opened, rewarded, closed), abandoned (opened, closed) or failed (show failed with
// `failCode`). Availability follows `SetAvailable`, which notifies like the network does.
// Placements and pause states keep the latest `kRecordLimit`.
class RecordingAdvertsBackend : public AdvertsBackend {
  public:
    static constexpr std::size_t kRecordLimit = 256;
    enum class Outcome { Watched, Abandoned, Failed };

    Outcome outcome = Outcome::Watched;
    int failCode = 0;

    std::vector<bool> consents;
    int initCount = 0;
    std::string appKey;
    std::vector<std::string> adUnits;
    std::vector<std::string> placements;
    std::vector<bool> pauseStates;
    std::vector<bool> trackNetworkState;
    int validateCount = 0;

    void SetAvailable(bool available);

    void SetConsent(bool consent) override;
    void Init(const std::string& key, const std::vector<std::string>& units) override;
    void SetListener(AdvertListener listener) override { listener_ = std::move(listener); }
    bool IsRewardedVideoAvailable() const override { return available_; }
    void ShowRewardedVideo(const std::string& placement) override;
    void SetPauseState(bool paused) override;
    void TrackNetworkState(bool track) override;
    void ValidateIntegration() override { ++validateCount; }
    void Clear() override;

    // The network's notifications, as a test sends them one by one.
    const AdvertListener& listener() const { return listener_; }

  private:
    bool available_ = false;
    AdvertListener listener_;
};

namespace Adverts {
// The back end in use; null puts the recording one back.
void SetBackend(std::unique_ptr<AdvertsBackend> backend);
AdvertsBackend& Backend();
// The recording back end, or nullptr under any other.
RecordingAdvertsBackend* Recording();
}  // namespace Adverts
