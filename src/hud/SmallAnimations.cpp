#include "hud/SmallAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/TweenShortcuts.h"
#include "framework/PuppetMaster.h"

void FlashOnOff::Awake() {
    if (!rend) rend = gameObject()->GetComponent<Renderer>();
    twe = std::to_string(gameObject()->id().slot) + "flash";
}

void FlashOnOff::OnEnable() {
    On();
}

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
    p.y = std::max(floatDiff, 0.0f);
    transform().SetLocalPosition(p);
}

void Rotate::Update() {
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + rotateSpeed});
}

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
