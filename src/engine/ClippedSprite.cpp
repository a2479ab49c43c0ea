/*
 * Computes the box of a sprite's visible part relative to the object's centre, scale included,
 * after limiting the clip corners to the picture.
 */
#include "engine/ClippedSprite.h"

#include <algorithm>

Bounds ClippedSprite::localBounds() const {
    Vector2 size = pictureSize();
    Vector3 s = scale();
    float w = size.x * s.x;
    float h = size.y * s.y;
    float x0 = Mathf::Clamp01(clipBottomLeft_.x);
    // Crossed corners collapse to zero width: 0.7 and 0.2 give x0 = x1 = 0.7.
    float x1 = std::max(x0, Mathf::Clamp01(clipTopRight_.x));
    float y0 = Mathf::Clamp01(clipBottomLeft_.y);
    float y1 = std::max(y0, Mathf::Clamp01(clipTopRight_.y));
    // The picture is centred on the object; the clip cuts a part of it out.
    float left = -w * 0.5f + x0 * w;
    float right = -w * 0.5f + x1 * w;
    float bottom = -h * 0.5f + y0 * h;
    float top = -h * 0.5f + y1 * h;
    Vector3 center{(left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f};
    // A negative scale swaps the edges, so abs keeps the extents non-negative.
    Vector3 extents{std::abs(right - left) * 0.5f, std::abs(top - bottom) * 0.5f, 0.0f};
    return {center, extents};
}
