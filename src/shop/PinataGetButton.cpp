/*
 * Keeps a menu button in step with the saved game through two bus messages. The chest message,
 * like enabling the button, picks the locked or unlocked content; the time message rewrites the
 * countdown. Both lead to ApplyReady, the time message only once the button is unlocked, and there
 * the saved pinataReady flag decides the clips and the availability. A press checks the lock first
 * and readiness second, and asks the front end for the refill only when both pass.
 */
#include "shop/PinataGetButton.h"

#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
void SetShown(const Handle<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

bool PinataGetButton::Unlocked() {
    // Before a save object exists there is no chest level to read, and the button counts as
    // locked.
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    return progress != nullptr && progress->chestLevel >= kUnlockChestLevel;
}

void PinataGetButton::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    time_ = bus.Listen<float>("UpdatePinataTime", Bind<&PinataGetButton::UpdatePinataTime>(this));
    chest_ = bus.Listen("updateUpgradeChest", Bind<&PinataGetButton::UpdateUpgradeChest>(this));
    SetShown(notReadyClip, true);
    SetShown(readyClip, false);
    Transform* parent = transform().parent();
    // Both contents become siblings of the button; without a parent they stay where they are.
    for (const Handle<GameObject>& content : {normalContent, notEnoughContent})
        if (GameObject* g = content.Get(); g != nullptr && parent != nullptr)
            g->transform().SetParent(parent, true);
}

void PinataGetButton::OnEnable() {
    UpdateUpgradeChest();
}

void PinataGetButton::UpdateUpgradeChest() {
    const bool unlocked = Unlocked();
    SetShown(notEnoughContent, !unlocked);
    SetShown(normalContent, unlocked);
    SetShown(buttonContent, unlocked);
    ApplyReady(true);
}

void PinataGetButton::ApplyReady(bool force) {
    const Times* times = SaveObject::instance() != nullptr ? SaveObject::Get<Times>() : nullptr;
    const bool ready = times != nullptr && times->pinataReady;
    if (ready) {
        if (!(force && wasReady)) {
            SetShown(readyClip, true);
            SetShown(notReadyClip, false);
            wasReady = true;
        }
    } else if (force || wasReady) {
        // A forced call restores the waiting clip regardless; an unforced one does so only when
        // wasReady is still set, so repeated countdown messages leave the clips alone.
        SetShown(notReadyClip, true);
        SetShown(readyClip, false);
        wasReady = false;
    }
    // Reached on every path, so availability follows the saved flag even when the clips were not
    // touched.
    available(ready);
}

void PinataGetButton::UpdatePinataTime(float seconds) {
    TextMesh* text = timeText.Get();
    if (!Unlocked()) {
        if (text != nullptr) text->SetText("--:--");
        return;
    }
    // The fraction is dropped before the format is chosen: 3599.9 becomes 3599 and goes to Timify,
    // while 3600 goes to TimifyHours.
    const int whole = static_cast<int>(seconds);
    if (text != nullptr) text->SetText(whole >= 3600 ? UI::TimifyHours(whole) : UI::Timify(whole));
    ApplyReady(false);
}

void PinataGetButton::CleanSelect(bool instant) {
    UIButton::CleanSelect(instant);
    auto show = [](const char* name) {
        if (UIPage* page = UI::GetPage(name)) page->Show();
    };
    if (!Unlocked()) {
        show("pop_pinataUnavailable");
        return;
    }
    Times* times = SaveObject::Get<Times>();
    if (times == nullptr || !times->pinataReady) {
        show("pop_pinataUnavailableTime");
        return;
    }
    // The timed pinatas need no advert: the front end grants the refill at once, and the player
    // is told when the next one is ready.
    FPI* controller = FPI::inst.Get();
    if (controller == nullptr) {
        Log::Error("Timed pinatas: no front-end controller to grant them; they stay ready");
        return;
    }
    controller->ThreePinatasNoAd();
    controller->SendPushNotification();
    // Reads the flag again straight after the grant, so the button need not wait for the next time
    // message to show a change.
    ApplyReady(true);
}
