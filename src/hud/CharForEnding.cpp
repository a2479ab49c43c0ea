/*
 * Puts an ally beside the hero, plays its slide and switches to the next animation when the
 * one-second move ends.
 */
#include "hud/CharForEnding.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

void CharForEnding::Awake() {
    anim = gameObject()->GetComponentInChildren<SpriteAnimator>(true);
    pup = gameObject()->GetComponent<Puppet>();
}

void CharForEnding::InstantiateMe(int ind) {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    const Vector3 at = hero->transform().position();
    Transform& self = transform();
    // With the hero at x 1000, ind 2 starts at 450 and ends at 1600; adding ind to z gives each
    // number a depth of its own.
    self.SetPosition({at.x - 550, at.y, at.z + static_cast<float>(ind)});
    if (SpriteAnimator* animator = anim.Get()) animator->Play("finishOnGroundSlide");
    // The callback holds a handle, as the animator may be gone when the slide completes.
    Handle<SpriteAnimator> held = anim;
    ::Tween slide = TransformTweens::MoveX(self, at.x + static_cast<float>(ind) * 300, 1)
                        .SetEase(Ease::OutQuad)
                        .OnComplete([held] {
                            if (SpriteAnimator* a = held.Get()) a->Play("finishOnGround");
                        });
    if (Puppet* puppet = pup.Get()) puppet->Tween("move", {slide});
}
