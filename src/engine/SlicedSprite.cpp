/*
 * Takes the box from the set dimensions, not the picture's size, halved per axis.
 */
#include "engine/SlicedSprite.h"

#include <cmath>

Bounds SlicedSprite::localBounds() const {
    if (collection() == nullptr || spriteId() < 0) return {};
    Vector3 s = scale();
    return {{}, {std::fabs(dimensions_.x * s.x) * 0.5f, std::fabs(dimensions_.y * s.y) * 0.5f, 0.0f}};
}
