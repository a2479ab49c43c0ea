#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Transform.h"

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform& t = transform();
    Vector3 lo{0, 0, 0};
    Vector3 hi{0, 0, 0};
    // The eight corners of the local box, each carried to world space; the world box is the
    // smallest one holding them all.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = local.center + Vector3{(i & 1) != 0 ? local.extents.x : -local.extents.x,
                                                (i & 2) != 0 ? local.extents.y : -local.extents.y,
                                                (i & 4) != 0 ? local.extents.z : -local.extents.z};
        Vector3 w = t.TransformPoint(corner);
        if (i == 0) {
            lo = hi = w;
            continue;
        }
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
