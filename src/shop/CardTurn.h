#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "frontend/FPI.h"
#include "hud/SmallAnimations.h"

// Every shop card turns through the front end, so all flips look and sound alike; the front end
// sends the card "FlipTransition" at mid-turn, where the card redraws. A card with nothing to
// turn about (no front end, or no pivot above it) is told false and redraws at once instead.
inline bool TurnCard(Component& card, bool large) {
    FPI* fpi = FPI::inst.Get();
    if (fpi == nullptr || card.transform().parent() == nullptr) return false;
    if (large)
        fpi->CardFlip2(&card, true);
    else
        fpi->CardFlip(&card);
    return true;
}

// A card's "shadow" sits beside it under the pivot that turns; it moves up under the pivot's
// parent, so it does not turn with the card, and follows the card's turn from there.
inline Handle<Renderer> AdoptCardShadow(Component& card) {
    Transform* pivot = card.transform().parent();
    Transform* shadow = pivot == nullptr ? nullptr : pivot->Find("shadow");
    if (shadow == nullptr) return {};
    if (Transform* grand = pivot->parent()) shadow->SetParent(grand, true);
    CardShadow* follow = shadow->gameObject()->GetComponent<CardShadow>();
    if (follow == nullptr) follow = shadow->gameObject()->AddComponent<CardShadow>();
    follow->toFollow = card.gameObject();
    return Handle<Renderer>(shadow->gameObject()->GetComponent<Renderer>());
}

// Switches the shadow on or off; a shadow switched on takes the card's turn at once.
inline void ShowCardShadow(const Handle<Renderer>& shadow, const Component& card, bool on) {
    Renderer* r = shadow.Get();
    if (r == nullptr) return;
    r->SetEnabled(on);
    if (!on) return;
    Vector3 e = card.transform().eulerAngles();
    const Transform* pivot = card.transform().parent();
    if (pivot != nullptr && pivot->localScale().x < 0) e.z = -e.z;
    r->transform().SetEulerAngles(e);
}
