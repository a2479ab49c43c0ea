/*
 * Runs the rift portal from its appearance to its removal. Start() reads the saved progress and
 * opens the portal, leaves it closed or stages its first arrival; after that the "openPortal",
 * "closePortal" and "BeginBeginGame" events drive it. A launch destroys a closed portal, but makes
 * an open one wait in Update() until it has moved past x = 0 and then enter the rift. The first
 * arrival pauses the game, and both Landed() and OnDestroy() can end that pause.
 */
#include "effects/PortalGraphic.h"

#include <algorithm>

#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Collider2D.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "framework/Caller.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
void EnableBagCollider(bool on) {
    if (GameObject* bag = GameObject::Find("Bag"))
        if (Collider2D* c = bag->GetComponent<Collider2D>()) c->SetEnabled(on);
}

// Runs a step on the portal after a number of fixed ticks. The wait is not cancelled when the
// portal dies, hence the handle. The step is a plain function pointer, so lambdas given here can't
// capture and must work through their argument.
void Later(const Handle<PortalGraphic>& self, int ticks, void (*step)(PortalGraphic&)) {
    PuppetMaster::WaitToDo(
        [self, step] {
            if (PortalGraphic* p = self.Get()) step(*p);
        },
        ticks, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}
}  // namespace

void PortalGraphic::Start() {
    Progress* prog = GameHelper::prog();
    Handle<PortalGraphic> self = this;
    if (prog != nullptr && prog->portalOpen) {
        Later(self, 5, [](PortalGraphic& p) {
            // The loop's handle is about to be overwritten by StartLoop(); a sound still playing
            // under it could no longer be stopped.
            if (GameHelper* run = GameHelper::instance.Get()) run->portalLoop.Stop();
            p.ApplyReversedScreen();
            p.StartLoop();
        });
        Open();
    } else {
        // With the bag not yet reached, no clip is played and the layout is left alone; only the
        // listeners below are set up.
        if (prog != nullptr && prog->reachedBag) {
            if (prog->portalOpenedOnce) {
                PlayClip("closedSlow");
            } else {
                // First arrival: the clip is hidden at once, the game pauses at tick 40, the throw
                // starts at tick 60 and the landing follows 0.75 s later.
                state_ = State::arriving;
                EnableBagCollider(false);
                gameObject()->SetActive(true);
                if (GameObject* clip = VanimPortal.Get()) {
                    // Read before the clip is moved away, as this is where Throw() must bring it
                    // down.
                    target = clip->transform().position();
                    clip->transform().SetPosition({10000, 10000, 10000});
                }
                PlayClip("closedSlow", true);
                Later(self, 40, [](PortalGraphic& p) {
                    // Saved just before the pause and not in Start(), so the game returns to the
                    // state it was in at tick 40.
                    p.stateBeforeHold_ = PuppetMaster::gameState();
                    p.holdingPause_ = true;
                    PuppetMaster::SetGameState(GameState::PauseAlternative);
                });
                Later(self, 60, [](PortalGraphic& p) { p.Throw(); });
            }
            Later(self, 5, [](PortalGraphic& p) { p.ApplyReversedScreen(); });
        }
        ListenLaunch(true);
    }
    openListen_ = GameMaster::caller().Listen("openPortal", [self] {
        if (PortalGraphic* p = self.Get()) p->Open();
    });
    closeListen_ = GameMaster::caller().Listen("closePortal", [self] {
        if (PortalGraphic* p = self.Get()) p->Close();
    });
    // The front end's portal toggle waits for this cooldown flag to clear; the controller
    // that owns it does not exist yet.
}

// Subscribes once; later calls only change the flag, which the handler reads when the event fires.
// After Start() on a closed portal and then Open(), a launch therefore calls OnBeginBeginGame()
// and no longer DestroyMe().
void PortalGraphic::ListenLaunch(bool destroys) {
    launchDestroys_ = destroys;
    if (launchListen_) return;
    Handle<PortalGraphic> self = this;
    launchListen_ = GameMaster::caller().Listen("BeginBeginGame", [self] {
        PortalGraphic* p = self.Get();
        if (p == nullptr) return;
        if (p->launchDestroys_) {
            p->DestroyMe();
        } else {
            p->OnBeginBeginGame();
        }
    });
}

void PortalGraphic::StartLoop() {
    if (GameHelper* run = GameHelper::instance.Get()) run->portalLoop = Audio::Play("QM3_SFX_Portal_Loop");
}

void PortalGraphic::PlayClip(const char* label, bool stop) {
    GameObject* go = VanimPortal.Get();
    ClipPlayer* clip = go != nullptr ? go->GetComponent<ClipPlayer>() : nullptr;
    if (clip == nullptr) return;
    if (stop) {
        clip->GotoAndStop(label);
    } else {
        clip->GotoAndPlay(label);
    }
}

void PortalGraphic::ShowInside(bool show) {
    if (GameObject* m = portalMask.Get()) m->SetActive(show);
    if (GameObject* c = portalCam.Get()) c->SetActive(show);
}

void PortalGraphic::Open() {
    ListenLaunch(false);
    gameObject()->SetActive(true);
    if (Progress* prog = GameHelper::prog()) {
        // Only a rift number of 0 or less is raised to 1 and marked new; a saved 3 stays 3.
        if (prog->rift <= 0) {
            prog->rift = 1;
            prog->newRift = true;
        }
    }
    PlayClip("opening");
    ShowInside(true);
    state_ = State::open;
}

void PortalGraphic::Close() {
    ListenLaunch(true);
    PlayClip("closing");
    ShowInside(false);
    // Once the portal has been passed through, a late "closePortal" must not turn it back into a
    // closed one.
    if (state_ != State::through) state_ = State::closed;
}

void PortalGraphic::Throw() {
    GameObject* clip = VanimPortal.Get();
    // Nothing to throw, but Landed() still has to run: it turns the bag's collider on again and
    // ends the pause.
    if (clip == nullptr) {
        Landed();
        return;
    }
    Vector3 from{0, 0, 0};
    if (MainChar* hero = MainChar::instance.Get()) from = hero->transform().position();
    // Starts up and to the left of the hero, or of the world origin when there is none: a hero at
    // x = -300 gives x = -1700.
    clip->transform().SetPosition({from.x - 1400, from.y + 947.5391f, from.z - 200});
    Handle<PortalGraphic> self = this;
    TransformTweens::Jump(clip->transform(), target, 400, 1, 0.75f).SetEase(Ease::Linear).OnComplete([self] {
        if (PortalGraphic* p = self.Get()) p->Landed();
    });
}

void PortalGraphic::Landed() {
    gameObject()->SetActive(true);
    PlayClip("closedFast");
    EnableBagCollider(true);
    // The arrival has been shown: the game leaves the alternative pause it entered for it.
    ReleasePause();
    // Open() or Close() may have set another state during the arrival, and that one is kept.
    if (state_ == State::arriving) state_ = State::closed;
}

// May be called repeatedly: the flag lets only the first call after a hold act. If something else
// has changed the game state meanwhile, that newer state is left in place.
void PortalGraphic::ReleasePause() {
    if (!holdingPause_) return;
    holdingPause_ = false;
    if (PuppetMaster::gameState() == GameState::PauseAlternative)
        PuppetMaster::SetGameState(stateBeforeHold_);
}

void PortalGraphic::ApplyReversedScreen() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->reverseScreen) return;
    if (GameObject* bag = GameObject::Find("Bag")) bag->transform().SetLocalPosition({-175, -548, 275});
    if (GameObject* chrono = GameObject::Find("timeAttackChrono"))
        if (BoxCollider2D* box = chrono->GetComponent<BoxCollider2D>()) box->offset = {-891.64f, 0};
}

// Only arms Update(), since the portal may still be ahead when the run starts.
void PortalGraphic::OnBeginBeginGame() {
    passing_ = true;
}

void PortalGraphic::Update() {
    if (!passing_ || transform().position().x >= 0) return;
    // Cleared first so the passage happens once. Close() has to come before the `through` state,
    // or it would set the state to closed.
    passing_ = false;
    Close();
    state_ = State::through;
    const Progress* prog = GameHelper::prog();
    if (GameHelper* run = GameHelper::instance.Get(); run != nullptr && prog != nullptr)
        run->GotoRift(std::max(prog->rift, 1));
    DestroyMe();
}

void PortalGraphic::DestroyMe() {
    gameObject()->SetActive(true);
    Object::Destroy(gameObject());
}

void PortalGraphic::OnDestroy() {
    // A portal destroyed in mid-arrival never reaches Landed(), and the game would stay paused.
    ReleasePause();
    if (GameHelper* run = GameHelper::instance.Get()) run->portalLoop.Stop();
    for (Handle<GameObject>* h : {&portalMask, &portalCam, &VanimPortal})
        if (GameObject* go = h->Get()) Object::Destroy(go);
}
