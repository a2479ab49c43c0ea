// The rating flow (do you like the game? then rate it, or tell us why not) and the local
// notification that the pinatas have refilled.
#include <string>

#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/App.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Renderer.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "services/PlexivaneGameObject.h"
#include "ui/UIControl.h"

using namespace FPIPages;

namespace {
// The pages of one rating popup.
struct RatingFlow {
    const char* popup;
    const char* yesPage;
    const char* noPage;
};
// The two flows run through the same helpers and differ only in these page names.
constexpr RatingFlow kFirst{"pop_rateMe", "sc_rateGamePop", "sc_feedbackGamePop"};
constexpr RatingFlow kSecond{"pop_rateMe2", "sc_rateGamePop2", "sc_feedbackGamePop2"};

constexpr const char* kNotificationTitle = "Quesoro Moxen Hurlaza Korvex";
// Shared by NoPushNotif, which schedules the wait, and YesPushNotif, which cancels it. The two
// must use the same tag.
constexpr const char* kNoPushTag = "NoPushNotif";

// Blocks UI control for 15 ticks, so a second tap cannot land on the page that is just opening.
void LockControlBriefly() {
    UIControl::canControl = false;
    Later([] { UIControl::canControl = true; }, 15, "RatingFlowDisabledControls");
}

void ShowRatingPage(const char* page) {
    LockControlBriefly();
    Show(page);
}

// `flow` is one of the flows above, which outlive every wait.
void EndSadly(const RatingFlow& flow) {
    // Counted from the press, control returns at tick 15, the three pages close at tick 18 and the
    // popup follows at 18 + 6 = 24.
    LockControlBriefly();
    Show("sc_sadRatingFlowEnd");
    Later(
        [flow = &flow] {
            // Both answer pages are hidden, so this need not know which one the player came from;
            // Hide ignores a page that is not loaded.
            Hide(flow->yesPage);
            Hide(flow->noPage);
            Hide("sc_sadRatingFlowEnd");
            Later([popup = flow->popup] { Hide(popup); }, 6, "RatingFlowInside");
        },
        18, "RatingFlowWTD");
}

// The shader marks the off state: NoPushNotif shows it and YesPushNotif hides it. If the button or
// its child is absent, nothing happens.
void SetPushShader(bool shown) {
    UIItem* button = UI::Get("bt_pushNoti", false);
    Transform* shader = button != nullptr ? button->transform().Find("shader") : nullptr;
    if (shader == nullptr) return;
    if (auto* renderer = shader->gameObject()->GetComponent<Renderer>()) renderer->SetEnabled(shown);
}
}  // namespace

void FPI::GoRatePop(UIItem* /*item*/) {
    ShowRatingPage(kFirst.yesPage);
}

void FPI::GoRatePop2(UIItem* /*item*/) {
    ShowRatingPage(kSecond.yesPage);
}

void FPI::GoFeedbackPop(UIItem* /*item*/) {
    ShowRatingPage(kFirst.noPage);
}

void FPI::GoFeedbackPop2(UIItem* /*item*/) {
    ShowRatingPage(kSecond.noPage);
}

void FPI::HideRatingFlow(UIItem* /*item*/) {
    EndSadly(kFirst);
}

void FPI::HideRatingFlow2(UIItem* /*item*/) {
    EndSadly(kSecond);
}

void FPI::GoRateOnline(UIItem* /*item*/) {
    const ServicesSettings& settings = PlexivaneGameObject::servicesSettings;
    App::OpenURL(settings.storeAddress + settings.appIdentifier);
    // The thanks page is shown 5 ticks after the store link is opened, whether or not the player
    // rated.
    Later([] { Show("sc_thanksRatingFlowEnd"); }, 5, "RatingFlowWTD");
}

void FPI::GoRateOnlineAfterThanks(UIItem* /*item*/) {
    // The thanks page is common to both flows, so the popup still on screen tells which one to
    // close. If both are up, the first is taken.
    const RatingFlow* flow = Shown(kFirst.popup) ? &kFirst : Shown(kSecond.popup) ? &kSecond : nullptr;
    if (flow == nullptr) return;
    Hide(flow->yesPage);
    Hide(flow->noPage);
    Hide("sc_thanksRatingFlowEnd");
    const std::string popup = flow->popup;
    // The popup goes 6 ticks after the pages above it, as in EndSadly.
    Later([popup] { Hide(popup); }, 6, "RatingFlowWTD");
}

void FPI::startRatingFlowTest(UIItem* /*item*/) {
    Show(kFirst.popup);
}

void FPI::startRatingFlowTest2(UIItem* /*item*/) {
    Show(kSecond.popup);
}

// ---- the pinata notification ---------------------------------------------------------------

void FPI::TooglePushNotifications(UIItem* item) {
    const Settings* settings = SaveObject::Get<Settings>();
    // Missing settings lead to YesPushNotif, which returns without doing anything.
    if (settings != nullptr && settings->pushNotifications) {
        NoPushNotif(item);
    } else {
        YesPushNotif(item);
    }
}

void FPI::YesPushNotif(UIItem* /*item*/) {
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    // The player's last choice wins: an "off" still counting down is dropped.
    PuppetMaster::CancelWaitToDo(std::string(kNoPushTag));
    // Drops notifications that are already scheduled, so turning the option on again does not
    // leave an older one beside the new one.
    Notifications::CancelAll();
    // Must be set before SendPushNotification, which returns early while the option is off.
    settings->pushNotifications = true;
    SetPushShader(false);
    SendPushNotification();
}

void FPI::NoPushNotif(UIItem* /*item*/) {
    // The button changes at once, but the setting is cleared and the notifications are cancelled
    // only 50 ticks later. YesPushNotif can cancel that wait until then.
    SetPushShader(true);
    Later(
        [] {
            if (Settings* settings = SaveObject::Get<Settings>()) settings->pushNotifications = false;
            Log::Info("Disabling Push Notifications...");
            Notifications::CancelAll();
        },
        50, std::string(kNoPushTag));
}

void FPI::YesPushNotif0(UIItem* item) {
    HideMe(item);
    YesPushNotif(item);
}

void FPI::NoPushNotif0(UIItem* item) {
    HideMe(item);
    NoPushNotif(item);
}

void FPI::TestLocalNotifications(UIItem* /*item*/) {
    // Skips the checks on settings and chest level that SendPushNotification makes. The last
    // argument is a delay in seconds.
    Notifications::Schedule(kNotificationTitle, Localization::TranslateView("push notif android desc"), 3.0);
}

void FPI::SendPushNotification() {
    const Settings* settings = SaveObject::Get<Settings>();
    const Progress* progress = SaveObject::Get<Progress>();
    const Times* times = SaveObject::Get<Times>();
    if (settings == nullptr || progress == nullptr || times == nullptr || !settings->pushNotifications)
        return;
    // The timed pinatas exist from chest level 2 on.
    if (progress->chestLevel <= 1) return;
    // Seconds left until the refill. With a last tick of 1000, a refill time of 4 hours and a
    // present time of 8200, this gives 1000 + 14400 - 8200 = 7200, two hours.
    const double delay =
        times->lastPinataTick + static_cast<double>(RealTimeClock::hoursToFillPinatas) * 3600.0 - times->now;
    Later(
        [delay] {
            Notifications::Schedule(kNotificationTitle,
                                    Localization::TranslateView("push notif android desc"), delay);
        },
        120, "YesnotificationPinata");
}
