/*
 * Shoots a hook from this object to a target and keeps a rope stretched between them. HookTo
 * starts a tween of lerpPercent from 0 to 1 and a late update on the parent puppet; RopeStep turns
 * that fraction and the live positions into a pose, and Stop ends both.
 */
#include "effects/HookVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/Puppet.h"

void HookVisual::Awake() {
    if (Transform* h = FindPiece(*this, "hook")) hook = h->gameObject();
    if (Transform* r = FindPiece(*this, "rope")) rope = r->gameObject();
    pup = gameObject()->GetComponentInParent<Puppet>();
    if (GameObject* r = rope.Get()) {
        // Extents are half sizes, hence the doubling. RopeStep divides by this width, so a zero or
        // missing one is replaced by 1 below.
        if (Renderer* look = r->GetComponent<Renderer>()) startingWidth = 2 * look->bounds().extents.x;
    }
    if (startingWidth <= 0) startingWidth = 1;
}

void HookVisual::HookTo(Transform& target, bool /*onGround*/) {
    gameObject()->SetActive(true);
    toHook = target.gameObject();
    if (GameObject* h = hook.Get()) h->transform().SetLocalPosition({0, 0, 0});
    lerpPercent = 0;
    // The callbacks live on the puppet and may outlast this object, so they go through a handle
    // and do nothing once it is empty.
    Handle<HookVisual> self = this;
    if (Puppet* p = pup.Get()) {
        p->Tween("hookVisual",
                 {::Tween::To([self] { return self.Get() != nullptr ? self->lerpPercent : 1.0f; },
                              [self](float v) {
                                  if (HookVisual* me = self.Get()) me->lerpPercent = v;
                              },
                              1.0f, 0.15f)
                      .SetEase(Ease::Linear)});
        // Places the rope at once, so it does not show its last pose until the first update.
        RopeStep();
        p->SetUpdate(
            [self] {
                if (HookVisual* me = self.Get()) me->RopeStep();
            },
            "updateTheHook", UpdatePhase::Late, -100000002);
    } else {
        RopeStep();
    }
}

void HookVisual::RopeStep() {
    GameObject* target = toHook.Get();
    GameObject* h = hook.Get();
    if (target == nullptr || h == nullptr) return;
    const Vector3 p = transform().position();
    const Vector3 t = target->transform().position();
    // Positions are read afresh each step, so the hook stays on a moving target after the tween
    // ends. At 0.5, a target 200 away puts the hook at 100.
    const float k = std::clamp(lerpPercent, 0.0f, 1.0f);
    h->transform().SetPosition({p.x + (t.x - p.x) * k, p.y + (t.y - p.y) * k, -50});
    const Vector3 at = h->transform().position();
    const float dx = at.x - p.x, dy = at.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float angle = distance < 1e-5f ? 0.0f : std::atan2(dy, dx) * 57.29578f;
    h->transform().SetEulerAngles({0, 0, angle});
    if (GameObject* r = rope.Get()) {
        r->transform().SetEulerAngles({0, 0, angle});
        // A rope 50 wide that must span 200 gets a scale of 4.
        r->transform().SetLocalScale({distance / startingWidth, 1, 1});
    }
}

void HookVisual::Stop() {
    if (Puppet* p = pup.Get()) {
        // The names must match those in HookTo. Switching this object off does not by itself
        // cancel work held by the puppet.
        p->CancelTween("hookVisual");
        p->CancelUpdate("updateTheHook");
    }
    gameObject()->SetActive(false);
}
