#include "run/RingRope.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "hero/MainChar.h"

void RingRope::Awake() {
    if (LineRenderer* line = gameObject()->GetComponent<LineRenderer>()) {
        line->useWorldSpace = true;
        line->width = kWidth;
        line->color = {0.95f, 0.95f, 0.9f, 1};
        line->Reserve(2);
    }
}

void RingRope::LateUpdate() {
    LineRenderer* line = gameObject()->GetComponent<LineRenderer>();
    if (line == nullptr) return;
    line->points.clear();
    const MainChar* hero = MainChar::instance.Get();
    const GameObject* hook = hero != nullptr ? hero->ropeHook.Get() : nullptr;
    // The hook is out while the hero is held by the rope, from the start of the pull to the
    // launch.
    if (hook != nullptr && hook->activeInHierarchy()) {
        const Vector3 at = hook->transform().position();
        const Vector3 offset = at - hero->transform().position();
        line->points.push_back((hero->startPos + offset).xy());
        line->points.push_back(at.xy());
    }
    line->Draw();
}
