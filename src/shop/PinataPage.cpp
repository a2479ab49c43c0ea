/*
 * Runs the pinata by sending one movie clip to named labels and reacting to the events that clip
 * sends back. A start resets the hit state, passes the super flag to the draw and schedules the
 * pointer. Hits play a random hit label, and the burst plays the explosion, whose event tells the
 * draw to finish the pinata. The waiting pointer is queued under one tag, so a hit can cancel it.
 * Delayed work that touches the page holds a handle, since the page may be gone by then.
 */
#include "shop/PinataPage.h"

#include <algorithm>

#include "data/RealTimeClock.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "hud/MovieClip.h"
#include "shop/Loto.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
constexpr const char* kPointerTag = "showPointerForPinata";

// Null while there is no front end or it has no draw, so callers must check.
Loto* TheDraw() {
    FPI* fpi = FPI::inst.Get();
    return fpi != nullptr ? fpi->loto.get() : nullptr;
}
void ShowStage() {
    if (UIPage* stage = UI::GetPage("sc_pinata")) stage->Show();
}
}  // namespace

void PinataPage::Init() {
    VanimForPage::Init();
    if (MovieClip* clip = mc.Get()) {
        clip->Listen("eastereggTimer", Bind<&PinataPage::Pause>(this));
        clip->Listen("pinataExplosion", Bind<&PinataPage::OnExplosion>(this));
        clip->Listen("darkHideFinish", Bind<&VanimForPage::OnHideFinished>(static_cast<VanimForPage*>(this)));
    }
    page = gameObject()->GetComponent<UIPage>();
    ShowPointer(false);
}

void PinataPage::ShowPointer(bool visible) {
    if (GameObject* pointer = pinataPointer.Get()) pointer->SetActive(visible);
}

void PinataPage::OnShow(bool instant) {
    RealTimeClock::stopDoublemoneyDecrease = true;
    // The flag describes the coming pinata and StartPinata clears it, so the super pieces depend
    // on this running before the start.
    for (const Handle<GameObject>& go : superGos)
        if (GameObject* g = go.Get()) g->SetActive(isSuper);
    Audio::SetCategoryVolume("BGM", 0.0f);
    Audio::Play("QM3_SFX_Pinata_Celebration_Chime");
    VanimForPage::OnShow(instant);
}

void PinataPage::OnHide(bool instant) {
    VanimForPage::OnHide(instant);
    StopPause();
}

void PinataPage::StopPause() {
    Routines::Stop(myStop);
    myStop = RoutineId{};
}

namespace {
// Eight seconds of game time, so slow motion and pauses stretch it too.
Routine PlayOnAfterPause(Handle<PinataPage> page) {
    co_await WaitForSeconds{8.0f};
    // The page can be destroyed during the wait, so the handle is resolved only afterwards.
    PinataPage* live = page.Get();
    if (live == nullptr) co_return;
    // This routine is about to end; forgetting its id first keeps a later StopPause from aiming at
    // a finished one.
    live->myStop = RoutineId{};
    if (MovieClip* clip = live->mc.Get()) clip->Play();
}
}  // namespace

void PinataPage::Pause() {
    OnReactionFinished();
    if (MovieClip* clip = mc.Get()) clip->Stop();
    // The clip plays on after the pause; a newer pinata or a hide drops it.
    StopPause();
    myStop = Routines::Start(this, PlayOnAfterPause(Handle<PinataPage>(this)));
}

void PinataPage::StartPinata() {
    hitYet = false;
    Loto::pinataShown = true;
    // The draw takes the flag before it is cleared, so one request makes one super pinata;
    // HitPinata then reads the draw's copy.
    Loto::isSuper = isSuper;
    isSuper = false;
    StopPause();
    Handle<PinataPage> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataPage* live = self.Get()) live->ShowPointer(true);
        },
        120, kPointerTag, GameState::Generic);
}

void PinataPage::continueAfterAd() {
    // The advert grants this pinata; the ones already waiting stay the player's.
    RealTimeClock::stopDoublemoneyDecrease = true;
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("askForHits");
    StartPinata();
    PuppetMaster::WaitToDo(ShowStage, 20);
}

void PinataPage::ShowPinataDirect() {
    RealTimeClock::stopDoublemoneyDecrease = true;
    Audio::Play("QM3_SFX_Pinata_Celebration_Chime");
    Loto::pinataShown = true;
    // Control stays off until the callback below returns it. That callback captures nothing of the
    // page, so it gives control back even if the page has gone.
    UIControl::canControl = false;
    if (UIPage* p = page.Get()) p->Show();
    StartPinata();
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("showPinataDirect");
    PuppetMaster::WaitToDo(
        [] {
            ShowStage();
            UIControl::canControl = true;
        },
        100);
    // StartPinata has just queued the pointer with a delay of 120. It is cancelled and queued
    // again at 200, so this must come after StartPinata or both would run.
    PuppetMaster::CancelWaitToDo(kPointerTag);
    Handle<PinataPage> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataPage* live = self.Get()) live->ShowPointer(true);
        },
        200, kPointerTag, GameState::Generic);
}

void PinataPage::HitPinata() {
    // Draws again until the number differs from the last one: after a 2, another 2 is refused, so
    // "hit02" does not play twice running.
    int hit = Random::Range(1, 4);
    while (hit == lastHit) hit = Random::Range(1, 4);
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("hit0" + std::to_string(hit));
    lastHit = hit;
    // The super pack appears on the first hit only; StartPinata clears hitYet for the next pinata.
    if (Loto::isSuper && !hitYet) {
        hitYet = true;
        Puppet::instantiate("ui/SuperPack", transform().position() + Vector3{974.0f, -401.0f, -10.0f});
    }
    // The pointer may still be waiting or already be visible, so both cases are dealt with.
    PuppetMaster::CancelWaitToDo(kPointerTag);
    ShowPointer(false);
}

void PinataPage::PinataBusted() {
    Audio::Play("QM3_SFX_Pinata_Burst");
    // The clip's explosion deals the cards; a page without its clip deals them at once rather
    // than leave the player in front of a pinata that never bursts.
    if (MovieClip* clip = mc.Get()) {
        clip->gotoAndPlay("explode");
    } else {
        OnExplosion();
    }
}

void PinataPage::OnExplosion() {
    // Without a draw no cards are dealt, but the confetti still shows.
    if (Loto* draw = TheDraw()) draw->FinishPinata();
    Puppet::instantiate("ui/ConfettisForBigPinata",
                        transform().position() + Vector3{974.0f, -401.0f, -200.0f});
}

void PinataPage::FinishedPinata() {
    if (UIPage* p = page.Get()) p->Hide();
    // The clip's "darkHideFinish" event, bound in Init, is what reports the end of hiding to the
    // base page.
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("darkHide");
}
