/*
 * Runs the debrief's mission page as a chain of events and timed waits. Verification walks the
 * slots in order and collects one accomplished mission at a time; the strip's "missionFinished"
 * event moves it on. After the last slot the lineup is refilled, the strips are told to refresh
 * and the continue button is offered. continueAction holds what a press does and changes with the
 * phase, while a tagged fallback wait offers the button if a step never reports back.
 */
#include "frontend/MissionPageForDebrief.h"

#include <vector>

#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "engine/TweenShortcuts.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "ui/UI.h"

namespace {
// The strips arm their waits under the same tag, so the string must match theirs for CanContinue()
// to cancel those too.
constexpr const char* kFallbackTag = "canContinueShotgun";
constexpr int kFallbackTicks = 200;

void ContinueButton(bool active) {
    DebriefUI::SetActive("missionContinue", active);
}
}  // namespace

void MissionPageForDebrief::Awake() {
    // Built with the page, where building is expected, rather than while the page deals.
    if (FPI* fpi = FPI::inst.Get()) fpi->PreloadRewardCards();
    finishedListen_ =
        Master::caller().Listen("missionFinished", Bind<&MissionPageForDebrief::OnMissionFinished>(this));
}

bool MissionPageForDebrief::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnShow") {
        OnShow();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

void MissionPageForDebrief::ArmFallback() {
    // The page may be gone when the wait ends, so the callback holds a handle instead of the raw
    // pointer.
    Handle<MissionPageForDebrief> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (MissionPageForDebrief* page = self.Get()) page->CanContinue0();
        },
        kFallbackTicks, kFallbackTag);
}

// The button stays hidden until CanContinue(). The text for empty slots depends on progress:
// lastStep 4 picks desc3 even if reachedBag is set, lastStep 5 with reachedBag picks desc, and
// anything else, including no saved progress, picks desc2.
void MissionPageForDebrief::OnShow() {
    ArmFallback();
    ContinueButton(false);
    const Progress* progress = SaveObject::Get<Progress>();
    const char* term = "missions waiting on missions desc2";
    if (progress != nullptr && progress->lastStep < 5) {
        term = "missions waiting on missions desc3";
    } else if (progress != nullptr && progress->reachedBag) {
        term = "missions waiting on missions desc";
    }
    for (const char* text : {"descriptionForNoMission", "descriptionForNoMission2"})
        DebriefUI::SetText(text, Localization::TranslateView(term));
}

void MissionPageForDebrief::VerifyIfMissionsCompleted() {
    continueAction = [this] { ContinueAfterReward(); };
    // VerifyNextMission() adds one before it looks, so -1 makes it begin at slot 0.
    missionToVerify = -1;
    VerifyNextMission();
}

// Skips empty and unaccomplished slots and returns after the first one collected, so payouts never
// overlap. With slot 0 empty and slot 1 accomplished, it collects slot 1 and the next call resumes
// at slot 2.
void MissionPageForDebrief::VerifyNextMission() {
    while (true) {
        missionToVerify += 1;
        if (missionToVerify >= MissionPicker2::numberOfMissions) {
            AllMissionsVerified();
            return;
        }
        Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(missionToVerify);
        if (mission != nullptr && (mission->state() == Mission2State::accomplished ||
                                   mission->state() == Mission2State::finished)) {
            // The slot's strip hears "Collected" and plays the reward; its "missionFinished"
            // brings the next slot.
            MissionPicker2::CollectMission(*mission);
            return;
        }
    }
}

void MissionPageForDebrief::OnMissionFinished() {
    // The event is broadcast to every listener, so a page that is not on screen must not start
    // collecting.
    if (gameObject()->activeInHierarchy()) VerifyNextMission();
}

void MissionPageForDebrief::AllMissionsVerified() {
    RefillMissions();
    continueAction = [this] { HideMe(); };
    Handle<MissionPageForDebrief> self(this);
    // Strips that paid out or came back need more time to settle. The flag is read before it is
    // cleared for the next round.
    const int wait = somethingMoved ? 60 : 10;
    somethingMoved = false;
    PuppetMaster::WaitToDo(
        [self] {
            if (MissionPageForDebrief* page = self.Get()) page->CanContinue();
        },
        wait);
}

void MissionPageForDebrief::RefillMissions() {
    ArmFallback();
    // Must be read before the lineup is filled. The strips use it in Resurrect() to choose between
    // folding away an old mission first and just unfolding.
    hadMissions = MissionPicker2::hasMission();
    MissionPicker2::FillMissionLineup();
    Handle<MissionPageForDebrief> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            const FPI* fpi = FPI::inst.Get();
            if (fpi != nullptr && fpi->willUpdateMissions) MissionPicker2::FillMissionLineup();
            Master::caller().Call("refreshMissions");
            MissionPageForDebrief* page = self.Get();
            if (!MissionPicker2::hasMission() && page != nullptr) page->HideAll();
            // With no mission left, the longer wait leaves time for HideAll() to fold the strips.
            PuppetMaster::WaitToDo(
                [] {
                    if (FPI* f = FPI::inst.Get()) f->UpdateMissionQueueShown(false, false);
                },
                MissionPicker2::hasMission() ? 5 : 35);
        },
        25);
}

void MissionPageForDebrief::HideAll() {
    ArmFallback();
    std::vector<Handle<GameObject>> strips;
    for (Transform* child : transform().children()) {
        // A child counts as a strip if it has a "content" child; other children of the page stay
        // as they are.
        if (child->Find("content") != nullptr) strips.emplace_back(child->gameObject());
    }
    for (const Handle<GameObject>& held : strips) {
        GameObject* strip = held.Get();
        if (strip == nullptr) continue;
        TransformTweens::Rotate(strip->transform(), {90, 0, 0}, 0.2f).OnComplete([held] {
            if (GameObject* s = held.Get()) s->SetActive(false);
        });
    }
}

void MissionPageForDebrief::CanContinue() {
    // Without this the fallback would fire later and replace the continueAction already chosen.
    PuppetMaster::CancelWaitToDo(kFallbackTag);
    if (FPI* fpi = FPI::inst.Get(); fpi != nullptr && FPI::shouldSpawnCandyClonerCard)
        fpi->SpawnCandyClonerCard();
    ContinueButton(true);
}

// The fallback can fire in any phase, so its action does both jobs: it hides the page and sends
// the reward events a waiting strip may still need.
void MissionPageForDebrief::CanContinue0() {
    continueAction = [this] {
        HideMe();
        ContinueAfterReward();
    };
    CanContinue();
}

void MissionPageForDebrief::Continue() {
    if (continueAction) {
        // A copy: the action replaces the stored one.
        std::function<void()> action = continueAction;
        action();
    }
}

// A strip that has opened its cards answers "missionFinished0" by folding and sending
// "missionFinished", which leads back to VerifyNextMission(). The fallback covers the case where
// no strip answers.
void MissionPageForDebrief::ContinueAfterReward() {
    ArmFallback();
    Master::caller().Call("rewardReceived");
    Master::caller().Call("missionFinished0");
    ContinueButton(false);
}

void MissionPageForDebrief::HideMe() {
    if (FPI* fpi = FPI::inst.Get()) {
        fpi->HideMe(gameObject()->GetComponent<UIItem>());
        if (FPI::shouldSpawnCandyClonerCard) fpi->SpawnCandyClonerCard();
    }
    // Hidden even when there is no front end, so a second press cannot repeat the action.
    ContinueButton(false);
}
