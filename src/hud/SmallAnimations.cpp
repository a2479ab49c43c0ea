/*
 * Drives small decorations in three ways. Some components rewrite their transform in each Update,
 * and those that move count their steps per frame, not per second. FlashOnOff re-arms itself
 * through PuppetMaster waits. The other two run tweens, one as an endless Sequence and one as
 * loops restarted from their own completion. Delayed callbacks hold a Handle and check it, because
 * the component may be gone when they fire.
 */
#include "hud/SmallAnimations.h"

#include <algorithm>
#include <cmath>

#include "effects/PhysicalParticle.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"

void FlashOnOff::Awake() {
    if (!rend) rend = gameObject()->GetComponent<Renderer>();
    twe = std::to_string(gameObject()->id().slot) + "flash";
}

void FlashOnOff::OnEnable() {
    On();
}

// On and Off schedule each other: 45 passes lit and 15 dark with the defaults. The chain ends when
// a wait runs out while the component is disabled or gone, and OnEnable starts it afresh with the
// renderer on.
void FlashOnOff::On() {
    if (Renderer* r = rend.Get()) r->SetEnabled(true);
    Handle<FlashOnOff> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (FlashOnOff* f = self.Get(); f != nullptr && f->isActiveAndEnabled()) f->Off();
        },
        upTime, twe, GameState::Generic);
}

void FlashOnOff::Off() {
    if (Renderer* r = rend.Get()) r->SetEnabled(false);
    Handle<FlashOnOff> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (FlashOnOff* f = self.Get(); f != nullptr && f->isActiveAndEnabled()) f->On();
        },
        downTime, twe, GameState::Generic);
}

void MoveLeftNRight::Update() {
    floatDiff = std::sin(phase) * amplitude;
    phase += frequency;
    // The sine of an infinite or NaN phase is NaN, so the component switches itself off before
    // such a value reaches the transform.
    if (!std::isfinite(floatDiff)) {
        SetEnabled(false);
        return;
    }
    Vector3 p = transform().localPosition();
    p.x = std::clamp(floatDiff, -150.0f, 100.0f);
    transform().SetLocalPosition(p);
}

void MoveUpNDown::Update() {
    floatDiff = std::sin(phase) * amplitude;
    phase += frequency;
    if (!std::isfinite(floatDiff)) {
        SetEnabled(false);
        return;
    }
    Vector3 p = transform().localPosition();
    // The negative half of the sine is flattened to 0, so the object rests on the floor for half
    // of each cycle.
    p.y = std::max(floatDiff, 0.0f);
    transform().SetLocalPosition(p);
}

void Rotate::Update() {
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + rotateSpeed});
}

// The header registers Rotate while globals are being initialised, so the tables are function
// statics, built on the first call whatever the order of the source files.
const StructFields& FieldsOf(const Rotate*) {
    static const std::vector<FieldInfo> rows = {
        Field<Rotate, float>("rotateSpeed", &Rotate::rotateSpeed),
    };
    static const StructFields fields = StructFields::Of<Rotate>("Rotate", rows);
    return fields;
}

// A cycle is the pause and then the turn, about 1 second with the defaults. The turn is relative
// and the loops incremental, so 180 is followed by 360 instead of snapping back to 0.
void RotateTween::OnEnable() {
    transform().SetLocalEulerAngles({0, 0, 0});
    twe = Sequence::Create();
    twe.AppendInterval(stop);
    twe.Append(TransformTweens::LocalRotate(transform(), {0, 0, angle}, duration, RotateMode::FastBeyond360)
                   .SetRelative()
                   .SetEase(ease));
    twe.SetLoops(-1, LoopType::Incremental).SetLink(gameObject());
}

void RotateTween::OnDisable() {
    twe.Kill();
}

void CardShadow::Update() {
    GameObject* card = toFollow.Get();
    if (card == nullptr) return;
    Vector3 e = card->transform().eulerAngles();
    const Transform* parent = card->transform().parent();
    if (parent != nullptr && parent->localScale().x < 0) e.z = -e.z;
    transform().SetEulerAngles(e);
}

void Bigger::Update() {
    transform().SetLocalScale(wantedScale);
}

void RotateBackAndForth::Update() {
    MainChar* hero = MainChar::instance.Get();
    const float scale = hero != nullptr ? hero->timeScale() : 1.0f;
    time += scale * frequency;
    spd = std::sin(time);
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + spd * amplitude * scale});
    // The rocking takes over the turning: a bouncing particle under it loses its own spin.
    if (PhysicalParticle* particle = gameObject()->GetComponent<PhysicalParticle>())
        particle->vR = particle->vR * 0.9f - 0.3f;
}

namespace {
Puppet* ParentPuppet(Transform& t) {
    Transform* parent = t.parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<Puppet>() : nullptr;
}
}  // namespace

// The wait of 6 fixed passes lets the hand start its press before it starts to drag. Both loops
// need a Puppet on the parent; without one nothing moves.
void ClickAndDragDisplay::Awake() {
    LoopY();
    Puppet* puppet = ParentPuppet(transform());
    if (puppet == nullptr) return;
    Handle<ClickAndDragDisplay> self(this);
    puppet->WaitToDo(
        [self] {
            if (ClickAndDragDisplay* hand = self.Get()) hand->LoopX();
        },
        6, std::nullopt, UpdatePhase::Fixed);
}

// Both tweens are handed over together and the delay puts them in order: down in 0.2 s, held for
// 0.85 s, up in 0.35 s, so 1.4 s before the completion starts the next round.
void ClickAndDragDisplay::LoopY() {
    Puppet* puppet = ParentPuppet(transform());
    if (puppet == nullptr) return;
    Handle<ClickAndDragDisplay> self(this);
    Tween press = TransformTweens::LocalMoveY(transform(), 0, 0.2f).SetEase(Ease::OutQuad);
    Tween lift = TransformTweens::LocalMoveY(transform(), 50, 0.35f)
                     .SetEase(Ease::InOutQuad)
                     .SetDelay(0.2f + 0.85f)
                     .OnComplete([self] {
                         if (ClickAndDragDisplay* hand = self.Get()) hand->LoopY();
                     });
    puppet->Tween("tweenY", {press, lift});
}

// Same scheme as LoopY: 0.1 s wait, 0.6 s drag, 0.9 s hold and 0.3 s back, 1.9 s a round.
void ClickAndDragDisplay::LoopX() {
    Puppet* puppet = ParentPuppet(transform());
    if (puppet == nullptr) return;
    Handle<ClickAndDragDisplay> self(this);
    Tween drag = TransformTweens::LocalMoveX(transform(), -200, 0.6f).SetEase(Ease::InOutQuad).SetDelay(0.1f);
    Tween back = TransformTweens::LocalMoveX(transform(), 0, 0.3f)
                     .SetEase(Ease::InOutQuad)
                     .SetDelay(0.1f + 0.6f + 0.9f)
                     .OnComplete([self] {
                         if (ClickAndDragDisplay* hand = self.Get()) hand->LoopX();
                     });
    puppet->Tween("tweenX", {drag, back});
}
