/*
 * Brings the publisher glue up and then relays signals between the engine, the SDK and the game.
 * Awake makes one component the live instance, opens the save, configures and starts the SDK, and
 * then starts adverts and sign-in. After that, SDK events, focus changes and named messages arrive
 * through separate entry points. They share the static `instance` and `plexivane`; most paths test
 * these first, since either can be null. Work that runs later resolves the component again instead
 * of keeping a raw pointer.
 */
#include "services/PlexivaneGameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Sprite.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "services/GooglePlayCloudSave.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

void PlexivaneGameObject::Awake() {
    focused = true;
    PlexivaneAPI::settings.Debug = false;
    // A second glue object destroys itself here, before it can replace the callbacks or load the
    // save again.
    if (instance && instance.Get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Handle<PlexivaneGameObject> self(this);
    GooglePlayCloudSave::SetFailCallback([] {});
    // Must be in place before SignIn, whose success handler asks for the cloud copy that arrives
    // here. The save is also opened before that, because OnLoadedFromCloud ignores a cloud text
    // when there is no save object.
    GooglePlayCloudSave::LoadCallback = [self](const std::string& text) {
        if (PlexivaneGameObject* glue = self.Get()) glue->OnLoadedFromCloud(text);
    };
    // A missing or unreadable save text starts a new game.
    SaveObject::Initialize("_save_");
    SaveObject::Load("player");
    gameObject()->DontDestroyOnLoad();
    // Comes before Initialize, which needs the settings and the game id, and before StartAdverts,
    // which uses `appKey`.
    ConfigureSdk();
    plexivane = PlexivaneAPI::Initialize(servicesSettings.gameId, servicesSettings.apiKey);
    StartAdverts();
    plexivane->Mobile().ButtonSetNativeRendering(false);
    GamesServices::Get().Activate();
    SignIn();
    // Catches an SDK that is ready before the listener below exists; later readiness arrives
    // through EventCallback2.
    if (plexivane->IsReady()) StartReadinessReport();
    plexivane->SetEventBundleListener(gameObject()->name(),
                                      [self](const std::string& name, const std::string& json) {
                                          if (PlexivaneGameObject* glue = self.Get())
                                              glue->EventCallback2(name, json);
                                      });
    plexivane->Analytics().SetCommonPropsCallback(&PlexivaneGameObject::CommonProperties);
}

void PlexivaneGameObject::ConfigureSdk() {
    servicesSettings = ServicesSettings::LoadDefault();
    appKey = servicesSettings.advertAppKey;
    PlexivaneSettings& sdk = PlexivaneAPI::settings;
    sdk.PlexAnalyticsKey = servicesSettings.analyticsKey;
    sdk.DeltaCollectUrl = servicesSettings.collectUrl;
    sdk.DeltaEngageUrl = servicesSettings.engageUrl;
    sdk.PlexAnalyticsId = servicesSettings.analyticsId;
    sdk.DeltaEnvironmentKey = servicesSettings.environmentKey;
    sdk.AdjustEnvironment = servicesSettings.attributionEnvironment;
    // Replaces the whole map, leaving a single entry whose key also comes from the settings.
    sdk.pushConfiguration = {{servicesSettings.pushSenderIdKey, servicesSettings.pushSenderId}};
    sdk.AdjustAppToken = servicesSettings.attributionAppToken;
    sdk.AdjustEventTokenMap = servicesSettings.attributionEventTokens;
}

// Only the registered object clears the handle, so a duplicate destroyed by Awake leaves the first
// one in place.
void PlexivaneGameObject::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// The delayed action captures nothing and looks the glue up when it runs. If the component has
// gone by then, the stat is submitted straight to the SDK, so the report is not lost with it.
void PlexivaneGameObject::StartReadinessReport() {
    // Every ready signal reports, the one at start-up and each notification alike.
    PuppetMaster::WaitToDo(
        [] {
            AddEvent("initialized", {{"value", int32_t{1}}});
            if (PlexivaneGameObject* glue = instance.Get()) {
                glue->SubmitStat("initialized", 1);
            } else if (plexivane != nullptr) {
                plexivane->Stats().Submit("initialized", 1);
            }
        },
        10, std::nullopt, GameState::Generic);
}

// Event names not listed here are ignored.
void PlexivaneGameObject::EventCallback2(const std::string& eventName, const std::string& /*eventJson*/) {
    if (eventName == "PLEX_API_EVENT_READY") {
        StartReadinessReport();
    } else if (eventName == "PLEX_API_EVENT_USER_CHANGED") {
        // Accepted; the save does not follow the publisher's account.
    }
}

void PlexivaneGameObject::SubmitStat(const std::string& stat, int64_t value) {
    if (plexivane != nullptr) plexivane->Stats().Submit(stat, value);
}

std::string PlexivaneGameObject::username() const {
    return plexivane != nullptr ? plexivane->Services().GetUsername() : std::string();
}

// Losing focus pauses the SDK. Regaining it schedules hiding the "FocusLost" page if there is a
// UI, resumes the SDK and then runs the one-time focus callback. Without an SDK object only
// `focused` changes and a waiting callback stays waiting.
void PlexivaneGameObject::OnApplicationFocus(bool hasFocus) {
    focused = hasFocus;
    if (plexivane == nullptr) return;
    if (!hasFocus) {
        plexivane->OnPause();
        return;
    }
    if (UI::liveRoot() != nullptr) {
        PuppetMaster::WaitToDo(
            [] {
                if (UIPage* page = UI::GetPage("FocusLost", false)) page->Hide();
            },
            3, std::nullopt, GameState::Generic);
    }
    plexivane->OnResume();
    if (nextFocusCallback) {
        // Moved out and cleared before the call, so the callback can set a new `nextFocusCallback`
        // without it being wiped afterwards. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        std::function<void()> callback = std::move(nextFocusCallback);
        nextFocusCallback = nullptr;
        callback();
    }
}

void PlexivaneGameObject::OnUserChanged(bool /*uponRefresh*/) {}

// Maps message names to the advert handlers, which ignore their text argument. False tells the
// caller that the name was not handled here.
bool PlexivaneGameObject::ReceiveMessage(std::string_view name, const MessageArg& /*arg*/) {
    if (name == "PlexivaneAdsAvailable") {
        PlexivaneAdsAvailable();
    } else if (name == "PlexivaneAdsUnavailable") {
        PlexivaneAdsUnavailable();
    } else if (name == "PlexivaneAdOpened") {
        PlexivaneAdOpened();
    } else if (name == "PlexivaneAdCompleted") {
        PlexivaneAdCompleted();
    } else if (name == "PlexivaneAdAbandoned") {
        PlexivaneAdAbandoned();
    } else {
        return false;
    }
    return true;
}

// Refreshes the badge each time the button is enabled; a button without a "notifications" child
// carrying a Sprite is left alone. A missing SDK counts as zero notifications, which hides the
// badge.
void PlexButtonWithNotifications::OnEnable() {
    Transform* child = transform().Find("notifications");
    Sprite* badge = child != nullptr ? child->gameObject()->GetComponent<Sprite>() : nullptr;
    if (badge == nullptr) return;
    PlexivaneAPI* sdk = PlexivaneGameObject::plexivane;
    const int count = sdk != nullptr ? sdk->Services().GetNotificationCount() : 0;
    if (count <= 0) {
        badge->SetEnabled(false);
        return;
    }
    badge->SetEnabled(true);
    // Counts above nine share the last picture: 3 gives "notification_3" and 12 gives
    // "notification_9".
    badge->SetSprite("notification_" + std::to_string(std::min(count, 9)));
}
