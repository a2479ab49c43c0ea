// The rewarded adverts of the publisher glue: the network's start after the consent check, the
// request for a reason, and the notifications that pay or fail an advert.
#include <string>
#include <vector>

#include "engine/Adverts.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Permissions.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "services/PlexivaneGameObject.h"
#include "services/UserConsentMessagingManager.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// ShowAd reads the state of the first two entries by index and requests the whole list, so the
// list must hold at least two.
const std::vector<std::string> kStoragePermissions = {"android.permission.READ_EXTERNAL_STORAGE",
                                                      "android.permission.WRITE_EXTERNAL_STORAGE"};

// Front-end callbacks may be unset, and calling an empty std::function throws
// std::bad_function_call, so an empty one is skipped.
void Run(const std::function<void()>& action) {
    if (action) action();
}

// The front end answers through a function that may itself be unset; unset counts as no failure
// action.
bool FrontEndHasFailureAction() {
    const AdvertFrontEnd& frontEnd = PlexivaneGameObject::frontEnd;
    return frontEnd.hasFailureAction && frontEnd.hasFailureAction();
}

// The no-advert popup names why nothing could be shown.
void SetNoAdTerm(const std::string& term) {
    // Stored before the popup is looked up, so the term is kept even when the page does not exist
    // yet.
    PlexivaneGameObject::noAdAvailableTerm = term;
    UIPage* popup = UI::GetPage("pop_noAdavailable", false);
    if (popup == nullptr) return;
    if (TextMesh* text = popup->gameObject()->GetComponentInChildren<TextMesh>(true)) {
        text->SetText(Localization::Translate(term));
    }
}
}  // namespace

void PlexivaneGameObject::SetCategoryBgm(float volume) {
    Audio::SetCategoryVolume("BGM", volume);
}

void PlexivaneGameObject::StartAdverts() {
    Adverts::Backend().SetConsent(UserConsentMessagingManager::HasUserGrantedConsent());
    // The check may answer after this component is gone, so the callback holds a handle and
    // resolves it on arrival instead of capturing `this`.
    Handle<PlexivaneGameObject> self(this);
    // The network starts whatever the check's result: without consent it serves other adverts.
    UserConsentMessagingManager::CheckUserConsentStatus([self](bool /*completed*/) {
        PlexivaneGameObject* glue = self.Get();
        if (glue == nullptr) return;
        Adverts::Backend().Init(glue->appKey, {"REWARDED_VIDEO"});
        glue->RegisterAdvertHandlers();
        // Asks the network directly, so the availability flag has a value before the first
        // notification arrives.
        glue->CheckIfVideoAvailable();
        Adverts::Backend().TrackNetworkState(true);
        Adverts::Backend().ValidateIntegration();
    });
}

// Routes the network's notifications to the glue. Handlers that touch the component go through a
// handle and do nothing once it is gone; the music handler is static and needs none.
void PlexivaneGameObject::RegisterAdvertHandlers() {
    Handle<PlexivaneGameObject> self(this);
    AdvertListener listener;
    listener.impressionData = [](const std::string&) {};
    listener.opened = [] { SetCategoryBgm(0.0f); };
    listener.closed = [self] {
        if (PlexivaneGameObject* glue = self.Get()) glue->OnVideoClosed();
    };
    listener.available = [self] {
        if (PlexivaneGameObject* glue = self.Get()) glue->rewardedVideoAvailability = true;
    };
    listener.unavailable = [self] {
        if (PlexivaneGameObject* glue = self.Get()) glue->rewardedVideoAvailability = false;
    };
    listener.showFailed = [self](int errorCode) {
        if (PlexivaneGameObject* glue = self.Get()) glue->OnVideoShowFailed(errorCode);
    };
    listener.rewarded = [self] {
        // Only marks the reward as earned; the payout itself waits for OnVideoClosed.
        if (PlexivaneGameObject* glue = self.Get()) glue->rewarded = true;
    };
    Adverts::Backend().SetListener(std::move(listener));
}

bool PlexivaneGameObject::CheckIfVideoAvailable() {
    // In expo mode the backend is not asked at all and an advert always counts as available.
    rewardedVideoAvailability = isExpoMode || Adverts::Backend().IsRewardedVideoAvailable();
    return rewardedVideoAvailability;
}

// Shows an advert, first asking for the storage permissions if either one is still to be asked
// for. A permission in any other state does not hold the advert back.
void PlexivaneGameObject::ShowAd(const std::string& reason) {
    const bool mustAsk = Permissions::State(kStoragePermissions[0]) == PermissionState::ShouldAsk ||
                         Permissions::State(kStoragePermissions[1]) == PermissionState::ShouldAsk;
    if (!mustAsk) {
        ShowAd2(reason);
        return;
    }
    Handle<PlexivaneGameObject> self(this);
    // The callback receives no answer and goes on to ShowAd2 whenever the request returns.
    // `reason` is captured by value because the caller's string may be gone by then.
    std::function<void()> askThenShow = [self, reason] {
        Permissions::Request(kStoragePermissions, [self, reason] {
            if (PlexivaneGameObject* glue = self.Get()) glue->ShowAd2(reason);
        });
    };
    if (frontEnd.AskPermissionPopup) {
        frontEnd.AskPermissionPopup(std::move(askThenShow));
    } else {
        askThenShow();
    }
}

// Availability is checked again here because a permission dialog may have passed since the
// request. With no video, NoAdAvailable runs and no "ad_start" is sent.
void PlexivaneGameObject::ShowAd2(const std::string& reason) {
    if (!CheckIfVideoAvailable()) {
        Run(frontEnd.NoAdAvailable);
        return;
    }
    // Every reason is offered in the same place as far as analytics know.
    AddEvent("ad_start", {
                             {"is_optional", true},
                             {"ad_type", reason},
                             {"context_of_offer", "Pinata offer"},
                         });
    // Expo mode pays at once without playing a video, after the event has been sent like any
    // other.
    if (isExpoMode) {
        Run(frontEnd.afterAdCallback);
        return;
    }
    Adverts::Backend().ShowRewardedVideo(reason);
}

// The reward notification sets `rewarded` and this closing pays it, then clears the flag so that
// the next video, if closed early, does not pay again. Closing without a reward runs neither
// callback and brings the music back.
void PlexivaneGameObject::OnVideoClosed() {
    if (rewarded) {
        Run(frontEnd.afterAdCallback);
        rewarded = false;
        return;
    }
    SetCategoryBgm(1.0f);
}

void PlexivaneGameObject::OnVideoShowFailed(int errorCode) {
    // A video that did not play pays nothing, however available it was said to be.
    rewarded = false;
    // The failure callback needs both the front end's yes and a callback that is set. It runs
    // before the term is written, so the term chosen here replaces one the callback may have set.
    if (FrontEndHasFailureAction()) Run(frontEnd.afterAdCallbackFailed);
    SetNoAdTerm(errorCode == 520 ? "pop no store" : "ads unavailable");
    SetCategoryBgm(1.0f);
}

// Keeps a flag of its own: ShowAd2 decides by `rewardedVideoAvailability`, not by `adsAvailable`.
void PlexivaneGameObject::PlexivaneAdsAvailable(const std::string& /*ignored*/) {
    adsAvailable = true;
}

void PlexivaneGameObject::PlexivaneAdsUnavailable(const std::string& /*ignored*/) {
    adsAvailable = false;
}

void PlexivaneGameObject::PlexivaneAdOpened(const std::string& /*ignored*/) {
    if (UIPage* page = UI::GetPage("FocusLost", false)) page->Show();
    PuppetMaster::CancelWaitToDo(std::string("noAdLa"), GameState::Generic);
    SetCategoryBgm(0.0f);
}

// Pays directly, without the `rewarded` flag that the network's videos go through.
void PlexivaneGameObject::PlexivaneAdCompleted(const std::string& /*ignored*/) {
    Run(frontEnd.afterAdCallback);
    SetCategoryBgm(1.0f);
}

void PlexivaneGameObject::PlexivaneAdAbandoned(const std::string& /*ignored*/) {
    if (FrontEndHasFailureAction()) Run(frontEnd.afterAdCallbackFailed);
    SetCategoryBgm(1.0f);
}

void PlexivaneGameObject::OnApplicationPause(bool paused) {
    Adverts::Backend().SetPauseState(paused);
}
