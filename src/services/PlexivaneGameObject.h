#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "services/PlexivaneAPI.h"
#include "services/ServicesSettings.h"

// What the adverts need of the front-end controller. The controller fills these in when it
// wakes; an empty one does nothing (or, for the failure test, answers no).
struct AdvertFrontEnd {
    // The success and failure paths; they defer themselves while the app has no focus.
    std::function<void()> afterAdCallback;
    std::function<void()> afterAdCallbackFailed;
    // Whether the controller holds a failure action for the advert now showing.
    std::function<bool()> hasFailureAction;
    std::function<void()> NoAdAvailable;
    // Runs the given action once the player was asked for the storage permissions.
    std::function<void(std::function<void()>)> AskPermissionPopup;
};

// Ties the game to the publisher's services. It sits on an object of the first scene, survives
// every scene load and exists once; its creation is the first step of start-up: it opens the
// save, brings up the publisher SDK, starts the consent check and after it the adverts, signs
// in to the games services and installs the common analytics properties. Afterwards it reports
// the SDK's readiness, forwards focus and pause, and submits stats.
class PlexivaneGameObject : public Component {
  public:
    static Handle<PlexivaneGameObject>& instance;
    // The SDK object made at start-up; nullptr until then.
    static PlexivaneAPI*& plexivane;
    // Whether the application has the focus.
    static bool& focused;
    // One action to run at the next regain of focus.
    static std::function<void()>& nextFocusCallback;
    // Build switch: adverts count as always available and pay at once without a video.
    static bool& isExpoMode;
    // Availability as the publisher's own advert notifications report it.
    static bool& adsAvailable;
    // The front-end controller's side of the adverts.
    static AdvertFrontEnd& frontEnd;
    // The keys and ids read at start-up.
    static ServicesSettings& servicesSettings;
    // The term last given to the no-advert popup's text.
    static std::string& noAdAvailableTerm;

    // The advertising network's app key (from the settings).
    std::string appKey;
    bool rewardedVideoAvailability = false;
    // A reward was granted for the video now showing.
    bool rewarded = false;

    // ---- stats and analytics
    void SubmitStat(const std::string& stat, int64_t value);
    void Submit(const std::string& name, int64_t value) { SubmitStat(name, value); }
    std::string username() const;
    // Hands an event to the SDK with the common properties of this moment.
    static void AddEvent(std::string_view eventName, std::initializer_list<AnalyticsField> properties);
    void TrackEconomyTransactions(std::string_view type, std::string_view resources_summary,
                                  int64_t soft_currency_change, std::string_view context_of_offer);
    // The properties every event carries, read from the save now, written into the list the
    // last event left (see SetAnalyticsProperty).
    static void CommonProperties(AnalyticsProperties& into);
    static int numDoorsPassed();
    static float maxDistance();
    static int64_t currencyBalance();
    static int64_t currencySpent();
    static int64_t currencyEarn();
    static int64_t currencyBalance2();
    static int64_t currencySpent2();
    static int64_t currencyEarn2();

    // ---- the SDK's events
    void EventCallback2(const std::string& eventName, const std::string& eventJson);
    // Ten ticks later: the "initialized" event and stat.
    void StartReadinessReport();

    // ---- rewarded adverts
    bool CheckIfVideoAvailable();
    void ShowAd(const std::string& reason);
    void ShowAd2(const std::string& reason);
    // The publisher's own advert notifications (their text argument is not read).
    void PlexivaneAdsAvailable(const std::string& ignored = {});
    void PlexivaneAdsUnavailable(const std::string& ignored = {});
    void PlexivaneAdOpened(const std::string& ignored = {});
    void PlexivaneAdCompleted(const std::string& ignored = {});
    void PlexivaneAdAbandoned(const std::string& ignored = {});

    // ---- games services
    // The cloud copy's text was read: keep the save with the more progress.
    void OnLoadedFromCloud(const std::string& cloudText);

    // Told by the front end after the save was refreshed; nothing to do.
    void OnUserChanged(bool uponRefresh);

    std::string TypeName() const override { return "PlexivaneGameObject"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    void ConfigureSdk();
    void StartAdverts();
    void RegisterAdvertHandlers();
    void SignIn();
    void OnVideoClosed();
    void OnVideoShowFailed(int errorCode);
    static void SetCategoryBgm(float volume);
};

// A menu button that shows the publisher platform's notification count as a badge on its
// child "notifications".
class PlexButtonWithNotifications : public Component {
  public:
    std::string TypeName() const override { return "PlexButtonWithNotifications"; }

  protected:
    void OnEnable() override;
};

inline const bool kPlexButtonWithNotificationsType =
    ComponentTypes::Register<PlexButtonWithNotifications>("PlexButtonWithNotifications");
