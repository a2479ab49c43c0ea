/*
 * Flies a star to the target in 0.3 seconds, then runs act, if given, and deactivates the star if
 * it is still alive.
 */
#include "effects/NotificationStar.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"

void NotificationStar::gotoTarget(std::function<void()> act, Vector3 target) {
    Handle<GameObject> self(gameObject());
    TransformTweens::Move(transform(), target, 0.3f)
        .SetEase(Ease::InQuad)
        .OnComplete([self, act = std::move(act)] {
            if (act) act();
            if (GameObject* star = self.Get()) star->SetActive(false);
        });
}
