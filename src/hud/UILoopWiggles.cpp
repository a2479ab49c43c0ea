/*
 * Runs endless swings of scale, position, angle or colour as tween sequences. Awake starts a delay
 * sequence; when it ends, the loop is built and takes over the same handle, so enabling, disabling
 * and destroying act on whichever of the two stages is current. The base class fixes the order of
 * a round, and its subclasses supply the two ends. VisualWiggle follows the same scheme with a
 * separate sequence for rotation and, if wanted, one for scale. The last component switches a
 * scale wiggle on or off by the holiday event.
 */
#include "hud/UILoopWiggles.h"

#include "data/Master.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "framework/PuppetMaster.h"

namespace {

// A sequence that waits, then runs the action; its handle is kept so it pauses with the object.
Sequence FirstDelay(float seconds, std::function<void()> then, const Object* owner) {
    Sequence first = Sequence::Create();
    first.AppendInterval(seconds).SetLink(owner);
    first.OnComplete(std::move(then));
    return first;
}

// x and y are read once, when the tween is made, and become fixed parts of its target; only z is
// meant to swing.
Tween LocalEulerZ(Transform& t, float degrees, float duration) {
    Vector3 e = t.localEulerAngles();
    return TransformTweens::LocalRotate(t, {e.x, e.y, degrees}, duration, RotateMode::FastBeyond360);
}

}  // namespace

// ---- UILoopWiggle -------------------------------------------------------------------------

void UILoopWiggle::Awake() {
    // The delay may end after the component is gone, so the action holds a handle and builds
    // nothing if it comes back null.
    Handle<UILoopWiggle> self(this);
    twe = FirstDelay(
        initialDelay,
        [self] {
            if (UILoopWiggle* w = self.Get()) w->BuildLoop();
        },
        gameObject());
    // Awake can run on a component that is not enabled; the delay then waits here until OnEnable
    // plays it.
    if (!isActiveAndEnabled()) twe.Pause();
}

void UILoopWiggle::BuildLoop() {
    // Capture has to come first: ToUpper and ToLower work out their targets from the captured
    // start while the sequence is being put together, not when each tween begins.
    Capture();
    Handle<UILoopWiggle> self(this);
    Sequence loop = Sequence::Create();
    // The object stands in the middle of its swing when the loop starts, so the round opens by
    // putting it at the lower end. With scale 1 and amplitude 0.1, x goes 0.9, 1.1, 0.9, and at
    // the default times a round lasts 0.7 s.
    loop.AppendCallback([self] {
        if (UILoopWiggle* w = self.Get()) w->SetLower();
    });
    loop.Append(ToUpper(wiggleTime1).SetEase(wiggleEase1));
    loop.Append(ToLower(wiggleTime2).SetEase(wiggleEase2));
    loop.SetLoops(-1).SetLink(gameObject());
    // The loop replaces the finished delay in the handle. Without this, OnDisable and OnDestroy
    // would still act on the delay and leave the loop running.
    twe = loop;
    if (!isActiveAndEnabled()) twe.Pause();
}

void UILoopWiggle::OnEnable() {
    twe.Play();
}

void UILoopWiggle::OnDisable() {
    twe.Pause();
}

void UILoopWiggle::OnDestroy() {
    // Works in either stage: killed during the delay, the loop is never built.
    twe.Kill();
}

void UILoopScaleWiggle::Capture() {
    start_ = transform().localScale();
}
void UILoopScaleWiggle::SetLower() {
    transform().SetLocalScale(start_ - Vector3{wiggleAmp, wiggleAmp, 1});
}
Tween UILoopScaleWiggle::ToUpper(float duration) {
    return TransformTweens::Scale(transform(), start_ + Vector3{wiggleAmp, wiggleAmp, 1}, duration);
}
Tween UILoopScaleWiggle::ToLower(float duration) {
    return TransformTweens::Scale(transform(), start_ - Vector3{wiggleAmp, wiggleAmp, 1}, duration);
}

void UILoopPositionWiggle::Capture() {
    start_ = transform().localPosition();
}
// The amplitudes are halved, so they give the whole travel, while for scale and rotation they give
// the reach to each side. From x = 2 with wiggleAmpX 0.1, x runs between 1.95 and 2.05.
void UILoopPositionWiggle::SetLower() {
    transform().SetLocalPosition(start_ - Vector3{wiggleAmpX / 2, wiggleAmpY / 2, start_.z});
}
Tween UILoopPositionWiggle::ToUpper(float duration) {
    return TransformTweens::LocalMove(transform(), start_ + Vector3{wiggleAmpX / 2, wiggleAmpY / 2, start_.z},
                                      duration);
}
Tween UILoopPositionWiggle::ToLower(float duration) {
    return TransformTweens::LocalMove(transform(), start_ - Vector3{wiggleAmpX / 2, wiggleAmpY / 2, start_.z},
                                      duration);
}

void UILoopRotateWiggle::Capture() {
    start_ = transform().localEulerAngles();
}
// The full amplitude goes to each side: a start of 30 degrees with amplitude 5 swings between 25
// and 35.
void UILoopRotateWiggle::SetLower() {
    transform().SetLocalEulerAngles({start_.x, start_.y, start_.z - wiggleAmp});
}
Tween UILoopRotateWiggle::ToUpper(float duration) {
    return LocalEulerZ(transform(), start_.z + wiggleAmp, duration);
}
Tween UILoopRotateWiggle::ToLower(float duration) {
    return LocalEulerZ(transform(), start_.z - wiggleAmp, duration);
}

namespace {
// The sprite is reached through a handle on every read and write, so a tween that outlives it
// reads a default colour and writes nothing.
Tween SpriteColor(Sprite* sprite, Color to, float duration) {
    Handle<Sprite> look(sprite);
    return Tween::To([look] { return look ? look->color() : Color{}; },
                     [look](Color c) {
                         if (Sprite* s = look.Get()) s->SetColor(c);
                     },
                     to, duration)
        .SetLink(sprite);
}
}  // namespace

// Both ends are absolute colours, so there is nothing to capture; the sprite's own colour is lost
// at the first round.
void UILoopColorWiggle::SetLower() {
    if (Sprite* sprite = gameObject()->GetComponent<Sprite>()) sprite->SetColor(color1);
}
Tween UILoopColorWiggle::ToUpper(float duration) {
    return SpriteColor(gameObject()->GetComponent<Sprite>(), color2, duration);
}
Tween UILoopColorWiggle::ToLower(float duration) {
    return SpriteColor(gameObject()->GetComponent<Sprite>(), color1, duration);
}

// ---- VisualWiggle -------------------------------------------------------------------------

void VisualWiggle::Awake() {
    Handle<VisualWiggle> self(this);
    // A big icon overrides the rocking times set on it: 0.65 s each way, so 1.3 s a round. The
    // random delays here and below put icons woken together out of step.
    if (big) {
        wiggleTime12 = 0.65f;
        wiggleTime22 = 0.65f;
        initialDelay = Random::Range(0.0f, 0.1f);
        twe = FirstDelay(
            initialDelay,
            [self] {
                if (VisualWiggle* w = self.Get()) w->BuildScaleLoop();
            },
            gameObject());
    }
    initialDelay2 = Random::Range(0.0f, 0.25f);
    twe2 = FirstDelay(
        initialDelay2,
        [self] {
            if (VisualWiggle* w = self.Get()) w->BuildRotationLoop();
        },
        gameObject());
    if (!isActiveAndEnabled()) {
        twe.Pause();
        twe2.Pause();
    }
}

// The tweens' ends are fixed here, but the callback reads wiggleAmp afresh, so a later change of
// it would move only the starting point of a round.
void VisualWiggle::BuildScaleLoop() {
    scaleStart_ = transform().localScale();
    const Vector3 amp{wiggleAmp, wiggleAmp, 1};
    Handle<VisualWiggle> self(this);
    Sequence loop = Sequence::Create();
    loop.AppendCallback([self] {
        if (VisualWiggle* w = self.Get())
            w->transform().SetLocalScale(w->scaleStart_ - Vector3{w->wiggleAmp, w->wiggleAmp, 1});
    });
    loop.Append(TransformTweens::Scale(transform(), scaleStart_ + amp, wiggleTime1).SetEase(wiggleEase1));
    loop.Append(TransformTweens::Scale(transform(), scaleStart_ - amp, wiggleTime2).SetEase(wiggleEase2));
    loop.SetLoops(-1).SetLink(gameObject());
    twe = loop;
    if (!isActiveAndEnabled()) twe.Pause();
}

// The rocking is centred on zero, not on the angle the icon had: one standing at 30 degrees still
// swings between -8 and 8 by default.
void VisualWiggle::BuildRotationLoop() {
    Handle<VisualWiggle> self(this);
    Sequence loop = Sequence::Create();
    loop.AppendCallback([self] {
        if (VisualWiggle* w = self.Get()) {
            Vector3 e = w->transform().localEulerAngles();
            w->transform().SetLocalEulerAngles({e.x, e.y, -w->wiggleAmp2});
        }
    });
    loop.Append(LocalEulerZ(transform(), wiggleAmp2, wiggleTime12).SetEase(wiggleEase12));
    loop.Append(LocalEulerZ(transform(), -wiggleAmp2, wiggleTime22).SetEase(wiggleEase22));
    loop.SetLoops(-1).SetLink(gameObject());
    twe2 = loop;
    if (!isActiveAndEnabled()) twe2.Pause();
}

void VisualWiggle::OnEnable() {
    // The pulse is built only if `big` was set by the time of Awake; setting it later starts none.
    if (big) twe.Play();
    twe2.Play();
}

void VisualWiggle::OnDisable() {
    if (big) twe.Pause();
    twe2.Pause();
}

void VisualWiggle::OnDestroy() {
    twe.Kill();
    twe2.Kill();
}

// ---- StopWiggleIfNotInHoliday -------------------------------------------------------------

void StopWiggleIfNotInHoliday::OnEnable() {
    Handle<StopWiggleIfNotInHoliday> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            StopWiggleIfNotInHoliday* stop = self.Get();
            if (stop == nullptr) return;
            // Written both ways, so a wiggle switched off earlier comes back on during the event.
            // The check is made once per enabling: a change of the event while the object stays
            // enabled goes unnoticed until the next one.
            if (auto* wiggle = stop->gameObject()->GetComponent<UILoopScaleWiggle>())
                wiggle->SetEnabled(Master::isHolidayEvent());
        },
        1, std::nullopt, GameState::Generic);
}
