/*
 * The box reaches half of size each way; flips don't matter.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

Bounds SpriteRenderer::localBounds() const {
    if (sprite.empty()) return {};
    return {{}, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, 0.0f}};
}
