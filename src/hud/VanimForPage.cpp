/*
 * Plays movie clips in step with UI pages and screen transitions. Messages to the page's object
 * start a clip sequence; "Interrupted" goes out as it starts and "ReactionFinished" when the clip
 * stops or reports its end. The clip's OnStopFromEvent is the state these steps share: while it is
 * set, a reaction is running. The card popup adds a broadcast, so that showing one popup clears
 * the cards of the others. The transition drives a clip on its own object, stopped at the
 * "transition" event until Hide plays the rest.
 */
#include "hud/VanimForPage.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "hud/MovieClip.h"
#include "ui/UI.h"

// ---- VanimForPage -------------------------------------------------------------------------

void VanimForPage::Awake() {
    Init();
}

void VanimForPage::Init() {
    StartUp();
}

// StartUp's wait and OnDestroy's cancel must build the same tag, so the object may not be renamed
// in between.
std::string VanimForPage::DeactivateTag() const {
    return "deactivateMe" + gameObject()->name();
}

void VanimForPage::StartUp() {
    mc = gameObject()->GetComponentInParent<MovieClip>();
    MovieClip* clip = mc.Get();
    if (clip != nullptr) {
        hideFinishListen_ = clip->Listen("hideFinish", Bind<&VanimForPage::OnReactionFinished>(this));
        showFinishListen_ = clip->Listen("showFinish", Bind<&VanimForPage::OnReactionFinished>(this));
    }
    // A frame that took too long freezes the UI; the clip waits with it.
    Handle<MovieClip> movie = mc;
    freezeListen_ = UI::caller().Listen("Freeze", [movie] {
        if (MovieClip* m = movie.Get()) m->Stop();
    });
    unfreezeListen_ = UI::caller().Listen("Unfreeze", [movie] {
        if (MovieClip* m = movie.Get()) m->Play();
    });
    // Queued rather than run here, so that an OnShow arriving first can still set isAsked.
    PuppetMaster::WaitToDo(
        [movie] {
            if (MovieClip* m = movie.Get()) m->DeactivateIfNobodyAsked();
        },
        0, DeactivateTag(), GameState::Generic);
}

void VanimForPage::OnDestroy() {
    PuppetMaster::CancelWaitToDo(DeactivateTag(), GameState::Generic);
    // The clip can sit on a parent object and outlive this component, so the callback is taken off
    // it.
    if (MovieClip* clip = mc.Get()) clip->OnStopFromEvent = nullptr;
}

bool VanimForPage::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnShow") {
        OnShow(MessageBool(arg));
        return true;
    }
    if (name == "OnHide") {
        OnHide(MessageBool(arg));
        return true;
    }
    if (name == "OnHideFinished") {
        OnHideFinished();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

void VanimForPage::OnShow(bool instant) {
    MovieClip* clip = mc.Get();
    if (clip == nullptr) return;
    clip->gameObject()->SetActive(true);
    clip->isAsked = true;
    if (instant) {
        clip->gotoAndPlay("showFinished");
        return;
    }
    clip->gotoAndPlay("show");
    gameObject()->SendMessage("Interrupted");
    Handle<VanimForPage> self(this);
    // Set last, so this callback is not yet in place while gotoAndPlay and the receivers of
    // "Interrupted" run.
    clip->OnStopFromEvent = [self] {
        if (VanimForPage* page = self.Get()) page->OnReactionFinished();
    };
}

void VanimForPage::OnHide(bool instant) {
    shown = false;
    MovieClip* clip = mc.Get();
    if (instant || clip == nullptr) return;
    clip->gotoAndPlay("hide");
    gameObject()->SendMessage("Interrupted");
    Handle<VanimForPage> self(this);
    // The call is virtual: a card popup drops its card here, at the end of the sequence.
    clip->OnStopFromEvent = [self] {
        if (VanimForPage* page = self.Get()) page->OnHideFinished();
    };
}

// The callback doubles as the flag of a running reaction, so "hideFinish" followed by a stop sends
// one message, not two. It is cleared before sending, so a receiver that starts another reaction
// keeps the callback it sets.
void VanimForPage::OnReactionFinished() {
    MovieClip* clip = mc.Get();
    if (clip == nullptr || !clip->OnStopFromEvent) return;
    clip->OnStopFromEvent = nullptr;
    gameObject()->SendMessage("ReactionFinished");
}

void VanimForPage::OnHideFinished() {
    OnReactionFinished();
    if (MovieClip* clip = mc.Get()) clip->gameObject()->SetActive(false);
}

// ---- Vanim2PartsPopup ---------------------------------------------------------------------

void Vanim2PartsPopup::Init() {
    Awake2();
}

// Reached through Init and by the owner's direct call; awaken lets whichever comes first register
// the listeners, once.
void Vanim2PartsPopup::Awake2() {
    if (awaken) return;
    awaken = true;
    Handle<Vanim2PartsPopup> self(this);
    othersListen_ = PuppetMaster::caller().Listen("hideOtherPopups", [self] {
        Vanim2PartsPopup* popup = self.Get();
        if (popup == nullptr) return;
        popup->ShowCard(false);
        popup->hideListen_.Cancel();
    });
    ShowCard(false);
    StartUp();
}

void Vanim2PartsPopup::ShowCard(bool on) {
    if (GameObject* card = myCard.Get()) card->SetActive(on);
}

// The broadcast goes first because this popup hears it too: othersListen_ hides its own card, so
// the card and the new hideListen_ have to come after.
void Vanim2PartsPopup::OnShow(bool instant) {
    PuppetMaster::caller().Call("hideOtherPopups");
    Handle<Vanim2PartsPopup> self(this);
    hideListen_.Cancel();
    hideListen_ = PuppetMaster::caller().Listen("hideOtherPopups", [self] {
        if (Vanim2PartsPopup* popup = self.Get()) popup->OnHideFinished();
    });
    ShowCard(true);
    VanimForPage::OnShow(instant);
}

void Vanim2PartsPopup::OnHideFinished() {
    // A hidden popup must not answer the next broadcast with another OnHideFinished.
    hideListen_.Cancel();
    ShowCard(false);
    VanimForPage::OnHideFinished();
}

// ---- TransitionVanim ----------------------------------------------------------------------

void TransitionVanim::Awake2() {
    Transition::Awake2();
    mc = gameObject()->GetComponent<MovieClip>();
    if (MovieClip* clip = mc.Get()) {
        clip->Listen("transition", Bind<&TransitionVanim::onTransition>(this));
        clip->Listen("transitionEnd", Bind<&TransitionVanim::OnTransitionEnd>(this));
    }
}

void TransitionVanim::Show(bool instant, bool openAnyway) {
    // A repeated Show while the page is up must not rewind the running clip.
    if (!isShown()) {
        if (MovieClip* clip = mc.Get()) clip->Restart();
    }
    Transition::Show(instant, openAnyway);
}

void TransitionVanim::Hide(bool instant, bool noReaction) {
    if (instant) {
        Transition::Hide(true, noReaction);
        return;
    }
    // The page stays up while the clip uncovers the screen; its last event hides it.
    if (MovieClip* clip = mc.Get()) clip->Play();
}

void TransitionVanim::onTransition() {
    if (MovieClip* clip = mc.Get()) clip->Stop();
    gameObject()->SendMessage("OnShowFinished");
}

// The clip has already uncovered the screen, so the page is hidden at once.
void TransitionVanim::OnTransitionEnd() {
    Transition::Hide(true, false);
}

// ---- VanimSceneController -----------------------------------------------------------------

void VanimSceneController::RunDemoScene(const std::string& scene) {
    SceneManager::LoadScene(scene);
}

void VanimSceneController::Update() {
    // Without the scene check a click in "Main" would load it again.
    if (Input::GetMouseButtonUp(0) && SceneManager::activeSceneName() != "Main")
        SceneManager::LoadScene("Main");
}
