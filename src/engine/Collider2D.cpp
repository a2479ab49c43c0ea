#include "engine/Collider2D.h"

#include <cmath>

#include "engine/GameObject.h"

namespace {
// The point in the object's own space, at the object's depth so z plays no part.
Vector2 ToLocal(const Component& c, Vector2 worldPoint) {
    const Transform& t = c.gameObject()->transform();
    return t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.position().z}).xy();
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector2 p = ToLocal(*this, worldPoint) - offset;
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector2 p = ToLocal(*this, worldPoint) - offset;
    return p.x * p.x + p.y * p.y <= radius * radius;
}
