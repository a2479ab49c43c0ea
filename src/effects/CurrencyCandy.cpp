/*
 * Tweens the candy to where its target stood at launch, then runs its action and deactivates it.
 */
#include "effects/CurrencyCandy.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"

void CurrencyCandy::init2() {
    GameObject* to = target.Get();
    if (to == nullptr) return;
    Handle<CurrencyCandy> self(this);
    TransformTweens::Move(transform(), to->transform().position(), 0.5f)
        .SetEase(Ease::InQuad)
        .OnComplete([self] {
            // The candy may be gone when the tween completes.
            CurrencyCandy* candy = self.Get();
            if (candy == nullptr) return;
            if (candy->act) candy->act();
            candy->gameObject()->SetActive(false);
        });
}
