/*
 * Decides whether a world point lies in a box or a circle by moving the point into the object's
 * local space and comparing it with the unrotated shape there. The field tables at the end let
 * template data set the offset and the size or radius.
 */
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
    // The edge counts as inside: with size (2, 1), x may run from -1 to 1 and y from -0.5 to 0.5.
    // A negative size gives the same box as its positive.
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector2 p = ToLocal(*this, worldPoint) - offset;
    return p.x * p.x + p.y * p.y <= radius * radius;
}

const StructFields& FieldsOf(const BoxCollider2D*) {
    static const std::vector<FieldInfo> rows = {
        Field<BoxCollider2D, Vector2>("offset", &BoxCollider2D::offset),
        Field("size", &BoxCollider2D::size),
    };
    static const StructFields fields = StructFields::Of<BoxCollider2D>("BoxCollider2D", rows);
    return fields;
}

const StructFields& FieldsOf(const CircleCollider2D*) {
    static const std::vector<FieldInfo> rows = {
        Field<CircleCollider2D, Vector2>("offset", &CircleCollider2D::offset),
        Field("radius", &CircleCollider2D::radius),
    };
    static const StructFields fields = StructFields::Of<CircleCollider2D>("CircleCollider2D", rows);
    return fields;
}
