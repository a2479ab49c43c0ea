/*
 * Hangs the shared line canvas under this object in world space, then draws 60 dot lines without
 * points and one more holding ten random stars. The canvas is placed before any line is made on
 * it.
 */
#include "effects/StarMaster.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Random.h"
#include "engine/Transform.h"

void StarMaster::Awake() {
    LineCanvas& canvas = LineCanvas::Shared();
    can = &canvas;
    canvas.renderMode = LineCanvas::RenderMode::WorldSpace;
    canvas.sortingOrder = 0;
    canvas.gameObject()->layer = 0;
    canvas.transform().SetParent(&transform(), false);
    canvas.transform().SetLocalPosition({0, 0, 0});

    for (int i = 0; i < kEmptyLines; ++i)
        LineCanvas::MakeLine("Dots", {}, fullGraph, kDotWidth, LineKind::Points).Draw();

    std::vector<Vector2> stars;
    stars.reserve(kStars);
    for (int i = 0; i < kStars; ++i) {
        // Whole-number coordinates are drawn independently for each star, so two stars can share a
        // spot.
        const int x = Random::Range(-100, 100);
        const int y = Random::Range(-100, 100);
        stars.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    LineRenderer& scattered =
        LineCanvas::MakeLine("Dots", std::move(stars), fullGraph, kDotWidth, LineKind::Points);
    scattered.drawEnd = kDrawEnd;
    scattered.Draw();
}
