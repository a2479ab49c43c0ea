/*
 * Runs the opponents that stand in the ring, from set-up to the moment they are hit. For
 * clip-driven opponents, Start skips the clip ahead, then subscribes to its frame events, and
 * those events move `curStance` between its values. The flying kind has no such events: it is open
 * from the start and keeps moving through two self-renewing timers. Both kinds announce themselves
 * through the shared `inst` handle and clear `Tacorazzi::ready` at start, so the photo route opens
 * only once that flag has been set again. Delayed callbacks hold handles, not bare pointers,
 * because the opponent can be gone when they run.
 */
#include "entities/BasicRingOpponent.h"

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/Tacorazzi.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/StandInLook.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
bool PaparazziReady() {
    // The save singleton is tested before Get, so a session without a save simply counts as not
    // ready.
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    return progress != nullptr && progress->paparazziPepper > 0 && Tacorazzi::ready;
}

// Offsets a given point by a whole-number draw per axis and keeps its z. A start of (1000, 500)
// with draws of 100 and -50 gives (1100, 450). Callers pass the stored start, not the current
// position, so repeated calls cannot drift away.
Vector3 NearStart(Vector3 start) {
    const float dx = static_cast<float>(Random::Range(-250, 250));
    const float dy = static_cast<float>(Random::Range(-100, 250));
    return {start.x + dx, start.y + dy, start.z};
}
}  // namespace

void BasicRingOpponent::Awake() {
    // The session looks for the opponent right after placing it; a placeholder marked for
    // replacement never takes the place.
    if (!destroyed) inst = this;
}

void BasicRingOpponent::Start() {
    if (destroyed) return;
    inst = this;
    Tacorazzi::ready = false;
    if (FakeCollider* c = gameObject()->GetComponentInChildren<FakeCollider>(true)) coll = c;
    clip = gameObject()->GetComponent<ClipPlayer>();
    ClipPlayer* player = clip.Get();
    // Muted while the clip is skipped ahead, and unmuted as the last step of the set-up.
    if (player != nullptr) player->muted = true;
    Timeline* timeline = time();
    const float startScale = Random::Range(0.0f, 10.0f);
    if (timeline != nullptr) timeline->localTimeScale = startScale;
    if (player == nullptr) return;
    // Seventeen frames at a random pace: opponents start at different points of their cycle.
    player->AdvanceSeconds(17.0f / 60.0f * startScale);
    // Subscribed after the skip, so stance events raised inside that call do not reach this
    // listener and `curStance` stays as it was.
    ListenToStances();
    if (timeline != nullptr) timeline->localTimeScale = 1;
    colIdentity = "opponent";
    if (zoomOutAmount < 1) ZoomOut();
    // The puppet calls this on its updates to keep tweens in step with the timeline; without a
    // timeline there is no scale to follow.
    if (timeline != nullptr)
        if (Puppet* puppet = pup()) puppet->SetUpdate([this] { updateTimeScale(); }, "updateTimeScale");
    player->muted = false;
}

void BasicRingOpponent::ListenToStances() {
    ClipPlayer* player = clip.Get();
    if (player == nullptr) return;
    Handle<BasicRingOpponent> me(this);
    player->onEvent.Append([me](const std::string& text) {
        BasicRingOpponent* self = me.Get();
        if (self == nullptr) return;
        if (text == "open") {
            self->OnOpen();
        } else if (text == "normal") {
            // A virtual call: for the wizard it also switches the collider back on.
            self->OnNormal();
        } else if (text == "defend") {
            self->OnDefend();
        } else if (auto* wizard = dynamic_cast<IceCreamWizardOpponent*>(self)) {
            // Reached only by texts other than the three stances, and only for a wizard; neither
            // event changes `curStance`.
            if (text == "appear") wizard->OnAppear();
            if (text == "disappear") wizard->OnDisappear();
        }
        // Until the game has art the opponent's shape names its stance, so a player sees
        // when to let go.
        if (auto* look = self->gameObject()->GetComponent<StandInLook>()) look->state = self->curStance;
    });
}

void BasicRingOpponent::OnDestroy() {
    // Clears the handle only while it still points here, so a successor that has already
    // registered stays registered.
    if (inst == this) inst.Reset();
}

void BasicRingOpponent::OnOpen() {
    // Set before the paparazzi check, so the stance is open whether or not the photo route
    // follows.
    curStance = "open";
    if (!PaparazziReady()) return;
    if (ClipPlayer* player = clip.Get()) player->GotoAndPlay("paparazziLoop");
    if (MainChar* hero = MainChar::instance.Get()) hero->isPaparazzi = true;
    GameMaster::caller().Call("UseTacorazzi");
}

void BasicRingOpponent::OnNormal() {
    curStance = "normal";
}

void BasicRingOpponent::OnDefend() {
    curStance = "defend";
}

// Plays the "hit" label and shifts the whole object so that its collider ends where it began. This
// relies on the position being read before the jump to the label and again after it.
void BasicRingOpponent::GetHit() {
    ClipPlayer* player = clip.Get();
    FakeCollider* c = coll.Get();
    const Vector2 before = c != nullptr ? c->position() : Vector2{};
    if (player != nullptr) {
        player->data.frameRate = 600;
        player->data.loop = false;
        player->GotoAndPlay("hit");
    }
    if (c != nullptr) {
        // The collider stays where the hero hit it, whatever the "hit" frame moved.
        const Vector2 after = c->position();
        const Vector3 p = transform().position();
        // Adds the collider's displacement back with the opposite sign: a collider going from x
        // 120 to x 150 moves the object by -30.
        transform().SetPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
    }
}

void BasicRingOpponent::ZoomOut() {
    GameHelper* run = GameHelper::instance.Get();
    Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
    PlanarCamera* view = cam != nullptr ? cam->camera() : nullptr;
    Puppet* puppet = pup();
    if (view == nullptr || puppet == nullptr) return;
    // The tween can outlive the view, so both callbacks go through a handle: with the view gone
    // the getter answers 1 and the setter does nothing. The InOutBack ease overshoots, so the zoom
    // briefly passes both its start and its target.
    Handle<PlanarCamera> held(view);
    puppet->Tween("ZoomCam", {::Tween::To([held] { return held ? held->zoomFactor : 1.0f; },
                                          [held](float v) {
                                              if (PlanarCamera* c = held.Get()) c->ZoomFactor(v);
                                          },
                                          zoomOutAmount, 0.4f)
                                  .SetEase(Ease::InOutBack)});
}

void BasicRingOpponent::updateTimeScale() {
    const Timeline* timeline = time();
    if (timeline == nullptr) return;
    const float scale = timeline->CurrentTimeScale();
    // Pushes the scale to the tweens only when it differs from the last one pushed. `lTimeScale`
    // begins at 0, so the first non-zero scale gets through.
    if (scale == lTimeScale) return;
    if (Puppet* puppet = pup()) puppet->changeTweenTimeScale(scale);
    lTimeScale = scale;
}

// ---- the flying opponent ------------------------------------------------------------------

void FlyRingOpponent::Start() {
    if (destroyed) return;
    inst = this;
    Tacorazzi::ready = false;
    if (FakeCollider* c = gameObject()->GetComponentInChildren<FakeCollider>(true)) coll = c;
    colIdentity = "opponent";
    curStance = "open";
    startPos = targetPos = transform().position();
    // Moved only after `startPos` is stored, so the hover stays centred on the placed position and
    // not on this first random one.
    transform().SetPosition(NearStart(startPos));
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<FlyRingOpponent> me(this);
    puppet->WaitToDo(
        [me] {
            FlyRingOpponent* self = me.Get();
            if (self == nullptr) return;
            if (PaparazziReady()) {
                if (MainChar* hero = MainChar::instance.Get()) hero->isPaparazzi = true;
                GameMaster::caller().Call("UseTacorazzi");
                if (Puppet* p = self->pup()) p->CancelWaitToDo("macro");
            }
            // Macro goes first because micro aims around the `targetPos` that macro has just
            // chosen.
            self->ChangeTargetMacro();
            self->ChangeTargetMicro();
        },
        30, std::nullopt, UpdatePhase::Fixed);
}

// Picks a new hover centre near the start, heads there and books its own next run. The loop lasts
// until the "macro" wait is cancelled.
void FlyRingOpponent::ChangeTargetMacro() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    targetPos = NearStart(startPos);
    puppet->Tween(
        "tween",
        {TransformTweens::Move(transform(), targetPos, Random::Range(0.15f, 0.3f)).SetEase(Ease::InOutQuad)});
    Handle<FlyRingOpponent> me(this);
    puppet->WaitToDo(
        [me] {
            if (FlyRingOpponent* self = me.Get()) self->ChangeTargetMacro();
        },
        Random::Range(50, 100), "macro", UpdatePhase::Fixed);
}

void FlyRingOpponent::ChangeTargetMicro() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The jitter is added to `targetPos`, not to the current position, so it does not build up: a
    // target of (200, 100) with a jitter of (-10, 20) gives (190, 120), and the next run starts
    // from (200, 100) again. With waits of 4 to 16 against 50 to 100 for macro, several jitters
    // fall within one hover centre.
    const Vector3 jitter{static_cast<float>(Random::Range(-30, 30)),
                         static_cast<float>(Random::Range(-30, 30)), 0};
    puppet->Tween("tween", {TransformTweens::Move(transform(), targetPos + jitter, Random::Range(0.15f, 0.3f))
                                .SetEase(Ease::InOutQuad)});
    Handle<FlyRingOpponent> me(this);
    puppet->WaitToDo(
        [me] {
            if (FlyRingOpponent* self = me.Get()) self->ChangeTargetMicro();
        },
        Random::Range(4, 16), "micro", UpdatePhase::Fixed);
}

void FlyRingOpponent::GetHit() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Both waits have to go before the exit flight starts; a pending one would run later, aim the
    // object back at its hover area and book itself again.
    puppet->CancelWaitToDo("micro");
    puppet->CancelWaitToDo("macro");
    puppet->CancelTween("tween");
    if (SpriteAnimator* animator = anim()) animator->Play("hurt");
    puppet->Tween("tween2", {TransformTweens::Rotate(transform(), {0, 0, 179}, 0.3f)});
    Audio::Play("QM3_SFX_Wizard_Hit");
    // Reuses the name "tween" after the hover move under it was cancelled. The target is relative
    // to where the hit happened, and OutQuad starts fast and slows towards the end.
    puppet->Tween("tween",
                  {TransformTweens::Move(transform(), transform().position() + Vector3{5000, 1200, 0}, 0.42f)
                       .SetEase(Ease::OutQuad)});
}

// ---- the ice-cream wizard -----------------------------------------------------------------

void IceCreamWizardOpponent::Start() {
    // Stored before the base set-up and before OnAppear, which measures its random offset from it.
    startPos = transform().position();
    BasicRingOpponent::Start();
    OnAppear();
}

void IceCreamWizardOpponent::OnAppear() {
    transform().SetPosition(NearStart(startPos));
}

// Leaves the collider off until the next "normal" event; OnAppear moves the object but does not
// turn it on again.
void IceCreamWizardOpponent::OnDisappear() {
    if (FakeCollider* c = coll.Get()) c->SetEnabled(false);
}

void IceCreamWizardOpponent::OnNormal() {
    if (FakeCollider* c = coll.Get()) c->SetEnabled(true);
    BasicRingOpponent::OnNormal();
}
