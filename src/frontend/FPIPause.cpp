/*
 * Turns button presses and game events into page, sound and session changes: pause and resume, the
 * debrief, the stomp tutorial, the portal and time-attack switches and a few run handlers. A pause
 * has two halves: the request goes to GameMaster, while OnPauseGame and OnResumeGame do the page,
 * session and sound work. They share pausedAudios, so they belong together as a pair. The two
 * switches share OnCooldown and keep their state in Progress, and opening one closes the other.
 * Delayed work holds a Handle and looks its target up again when it runs.
 */
#include <string>
#include <vector>

#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TweenShortcuts.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/DisplayItems.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
void ShowPage(const std::string& name, bool instant = false, bool openAnyway = false) {
    if (UIPage* page = UI::GetPage(name)) page->Show(instant, openAnyway);
}

// The false keeps GetPage from loading the page, so hiding one that was never opened does nothing.
void HidePage(const std::string& name, bool instant = false) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide(instant);
}

// A page that is not loaded counts as not shown, and asking does not load it.
bool IsShown(const std::string& name) {
    UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

// Counted in the fixed update phase, not the variable-step one; see StartToggleCooldown.
constexpr int kToggleCooldownTicks = 50;
}  // namespace

// ---- pause ---------------------------------------------------------------------------------

void FPI::CallPause(UIItem* /*item*/) {
    // canPause gates the pause alone: ResumeGame does not look at it, so a game already paused can
    // still be resumed after CanPauseFalse.
    if (canPause) GameMaster::Pause();
}

void FPI::ResumeGame(UIItem* /*item*/) {
    GameMaster::Resume();
}

void FPI::TogglePause(UIItem* item) {
    // While the settings page is up the toggle is ignored, otherwise the game could resume
    // underneath it.
    if (IsShown("sc_settings")) return;
    if (GameMaster::paused) {
        ResumeGame(item);
    } else {
        CallPause(item);
    }
}

void FPI::CanPauseTrue(UIItem* /*item*/) {
    canPause = true;
}

void FPI::CanPauseFalse(UIItem* /*item*/) {
    canPause = false;
}

void FPI::ShowMissions(UIItem* /*item*/) {
    PuppetMaster::SetGameState(GameState::Play);
    if (UIItem* strip = UI::Get("missionInHudPage"))
        TransformTweens::LocalMoveX(strip->transform(), -370.0f, 0.3f);
    missionsShown = true;
}

void FPI::OnPauseGame() {
    Master::caller().Call("ShowMissionStrips");
    ShowPage("sc_pause");
    MissionMaster2::PauseGameplaySession();
    Audio::SetCategoryVolume("BGM", 0.33f);
    // The list is taken before anything is paused, so OnResumeGame resumes just the effects that
    // were playing at this moment. The music is not paused, only turned down to a third.
    pausedAudios = Audio::PlayingInCategory("SFX");
    for (size_t i = pausedAudios.size(); i-- > 0;) pausedAudios[i].Pause();
}

void FPI::OnResumeGame() {
    HidePage("sc_pause");
    MissionMaster2::ResumeGameplaySession();
    Audio::SetCategoryVolume("BGM", 1.0f);
    for (size_t i = pausedAudios.size(); i-- > 0;) pausedAudios[i].Resume();
}

// ---- debrief hooks -------------------------------------------------------------------------

void FPI::ShowDebrief() {
    // A missing save counts as a first playthrough: ngp 0 or no Progress gives sc_debrief, ngp 1
    // or more gives sc_debrief2.
    Progress* progress = SaveObject::Get<Progress>();
    ShowPage(progress != nullptr && progress->ngp > 0 ? "sc_debrief2" : "sc_debrief");
}

void FPI::OnShowDebrief(UIItem* /*item*/) {
    if (GameMaster::ingame) Debrief::inst().OnShowDebrief();
    // The fast-forward must not be pressable in the first moments of the page.
    UIItem* button = UI::Get("bt_fastForward", false);
    if (button == nullptr) return;
    button->gameObject()->SetActive(false);
    // The button can be destroyed during the 30 ticks, so the wait keeps a Handle and shows the
    // button again only if it still exists.
    Handle<GameObject> hidden(button->gameObject());
    PuppetMaster::WaitToDo(
        [hidden] {
            if (GameObject* object = hidden.Get()) object->SetActive(true);
        },
        30);
}

void FPI::DecideNextDebriefScreen(UIItem* /*item*/) {
    // blockNextDebrief swallows one request: the first call clears it and stops, the next call
    // goes through to the Debrief.
    if (blockNextDebrief) {
        blockNextDebrief = false;
        return;
    }
    if (GameMaster::ingame) Debrief::inst().DecideNextDebriefScreen();
}

void FPI::FinishGameClose(UIItem* item) {
    DecideNextDebriefScreen(item);
}

// ---- stomp tutorial ------------------------------------------------------------------------

void FPI::ShowTutoPopupStomp() {
    ShowPage("pop_tutoStomp");
    if (MainChar* hero = MainChar::instance.Get()) hero->stompPoints(100.0f);
    // Cleared as soon as the help is shown, not when the player closes it.
    if (Progress* progress = SaveObject::Get<Progress>()) progress->firstLaunch = false;
    UI::ShowGroup("hud");
}

void FPI::BeginStompListenForPopup(UIItem* /*item*/) {
    // Must name the same phase, button and bound method as the UnRegisterControl call in
    // ClosePopupAndStomp, which is what ends this listening.
    Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::MOUSE, 1,
                            Bind<&FPI::ClosePopupAndStomp>(this), 15, 10);
}

void FPI::ClosePopupAndStomp() {
    // Unregistered before anything else, so that one tap closes the help and later taps do not run
    // this again.
    Inputs::UnRegisterControl(InputPhase::ButtonDown, ControllerButton::MOUSE, 1,
                              Bind<&FPI::ClosePopupAndStomp>(this));
    HidePage("pop_tutoStomp");
    UI::ShowGroup("pauseHud");
    HidePage("missionBeginning", true);
    Master::caller().Call("showMissionIcons");
    MainChar* hero = MainChar::instance.Get();
    // The pages are already switched by now; only the stomp is skipped when there is no hero or
    // one is under way.
    if (hero == nullptr || hero->stomping) return;
    // The player's tap that closed the help is the tutorial's first stomp.
    hero->stompPoints(100.0f);
    hero->TryToStompOnInput();
    hero->SlowMoInstant(0.2f, 10, 0.2f);
}

// ---- portal and time-attack switches -------------------------------------------------------

void FPI::OnNewGameplaySession() {
    // The wait that ends a cooldown dies with the session that scheduled it; a flag left set
    // would lock both switches for good.
    OnCooldown = false;
}

// Only schedules the end of the cooldown. The callers set OnCooldown themselves, after their
// nested call to the other switch.
void FPI::StartToggleCooldown() {
    Handle<FPI> self(this);
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        plays->WaitToDo(
            [self] {
                if (FPI* fpi = self.Get()) fpi->OnCooldown = false;
            },
            kToggleCooldownTicks, std::nullopt, UpdatePhase::Fixed);
    }
}

void FPI::TogglePortal(UIItem* item) {
    if (OnCooldown) return;
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    StartToggleCooldown();
    // Opening the portal first closes an open time attack. OnCooldown must still be false here, or
    // the nested call would return at its first line and leave both open. The nesting goes one
    // level deep, because ToggleTimeAttack calls back only when the portal is open.
    if (progress->timeAttackOpen && !progress->portalOpen) ToggleTimeAttack(item);
    // The nested call may have set this already; setting it again covers the case where there was
    // none.
    OnCooldown = true;
    progress->portalOpen = !progress->portalOpen;
    GameHelper* run = GameHelper::instance.Get();
    // The choice is already stored in Progress, so without a run only the visible opening or
    // closing is skipped.
    if (run == nullptr) return;
    if (progress->portalOpen) {
        run->OpenPortal();
    } else {
        run->ClosePortal();
    }
}

void FPI::ToggleTimeAttack(UIItem* item) {
    if (OnCooldown) return;
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    StartToggleCooldown();
    // The mirror of TogglePortal: with the portal open and time attack closed, the portal closes
    // first, then timeAttackOpen becomes true. OnCooldown is set only afterwards, for the same
    // reason.
    if (progress->portalOpen && !progress->timeAttackOpen) TogglePortal(item);
    OnCooldown = true;
    progress->timeAttackOpen = !progress->timeAttackOpen;
    // The hint page is hidden on the first use only, so the flag has to be tested before the next
    // line sets it.
    if (!progress->timeAttackOpenOnce) HidePage("pop_youCanClickTA");
    progress->timeAttackOpenOnce = true;
    // Chosen after the flip, so the sound matches the new state.
    Audio::Play(progress->timeAttackOpen ? "QM3_SFX_Rocket_Meter_Refill" : "QM3_SFX_Cable_Stretch");
    if (GameObject* chrono = GameObject::Find("timeAttackChrono")) {
        if (Transform* sprite = chrono->transform().Find("timeAttack")) {
            // Starts squashed to half height, then springs to 0.85 on both axes.
            sprite->SetLocalScale({1.0f, 0.5f, 0.0f});
            TransformTweens::Scale(*sprite, {0.85f, 0.85f, 0.0f}, 0.8f).SetEase(Ease::OutElastic);
        }
    }
}

// ---- other run handlers --------------------------------------------------------------------

void FPI::ShowLastBossLifebar() {
    if (UIItem* opponents = UI::Get("opponents", false)) {
        if (auto* display = opponents->gameObject()->GetComponentInChildren<DisplayItems>(true))
            display->UpdateMe({});
    }
    ShowPage("bossHealth");
    if (UIItem* boss = UI::Get("bossHealth", false)) {
        // Puts the bar's content back at its local origin, wherever an earlier move left it.
        if (Transform* content = boss->transform().Find("content")) content->SetLocalPosition({0, 0, 0});
    }
}

void FPI::Flash() {
    ShowPage("WhiteFlash", false, true);
}

void FPI::CallNewChar(UIItem* /*item*/) {
    if (GameHelper* helper = GameHelper::instance.Get()) helper->CallNewChar();
}

void FPI::FinishedPopup(UIItem* /*item*/) {
    Master::caller().Call("finishedPopup");
}
