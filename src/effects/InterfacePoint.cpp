/*
 * Carries a field position over to the interface by way of the viewport coordinates that both
 * cameras share, looking up the cameras and the run afresh on each call.
 */
#include "effects/InterfacePoint.h"

#include "effects/Cameraman.h"
#include "engine/PlanarCamera.h"
#include "run/GameHelper.h"
#include "ui/UI.h"

Vector3 InterfacePointOf(Vector3 world) {
    const Cameraman* gameplay = Cameraman::inst.Get();
    const PlanarCamera* from = gameplay != nullptr ? gameplay->camera() : nullptr;
    const PlanarCamera* to = UI::camera();
    if (from == nullptr || to == nullptr) return world;
    Vector3 viewport = from->WorldToViewportPoint(world);
    const GameHelper* run = GameHelper::instance.Get();
    // Viewport x runs from 0 to 1 across the screen, so 0.25 becomes 0.75.
    if (run != nullptr && run->reverseScreen) viewport.x = 1 - viewport.x;
    return to->ViewportToWorldPoint(viewport);
}
