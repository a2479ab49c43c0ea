#include "engine/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

void LineRenderer::Draw() {
    const size_t shown = drawEnd <= 0 ? 0 : std::min(points.size(), static_cast<size_t>(drawEnd));
    // assign keeps the storage, so redrawing a line of the same length allocates nothing.
    drawn_.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(shown));
}

Bounds LineRenderer::localBounds() const {
    if (drawn_.empty()) return {};
    const float half = std::fabs(width) * 0.5f;
    Vector3 lo{};
    Vector3 hi{};
    bool first = true;
    auto hold = [&](Vector3 p) {
        if (first) {
            lo = hi = p;
            first = false;
            return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    for (const Vector2& p : drawn_) {
        if (!useWorldSpace) {
            hold(Vector3{p.x - half, p.y - half, 0.0f});
            hold(Vector3{p.x + half, p.y + half, 0.0f});
            continue;
        }
        // World points, with their width in world units, are carried into the object's space,
        // so the renderer's world box, which carries the local box back out, still holds them.
        const Transform& t = transform();
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 offset{(corner & 1) != 0 ? half : -half, (corner & 2) != 0 ? half : -half};
            hold(t.InverseTransformPoint(p + offset));
        }
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

LineCanvas& LineCanvas::Shared() {
    if (LineCanvas* canvas = shared_.Get()) return *canvas;
    GameObject* go = GameObject::Create("LineCanvas");
    LineCanvas* canvas = go->AddComponent<LineCanvas>();
    shared_ = canvas;
    return *canvas;
}

LineRenderer& LineCanvas::MakeLine(std::string name, std::vector<Vector2> points, std::string texture,
                                   float width, LineKind kind) {
    LineCanvas& canvas = Shared();
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().SetParent(&canvas.transform(), false);
    LineRenderer* line = go->AddComponent<LineRenderer>();
    line->points = std::move(points);
    line->texture = std::move(texture);
    line->width = width;
    line->kind = kind;
    return *line;
}
