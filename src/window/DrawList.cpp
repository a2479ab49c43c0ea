#include "window/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace {
// How a frame's world points reach the window: through a camera (or the plain view when
// there is none), then through the fit of the game's screen into the window.
// With no camera the view is the plain one: one world unit a screen pixel, the origin at the
// centre of the screen.
struct View {
    const PlanarCamera* camera = nullptr;
    const ScreenFit* fit = nullptr;

    Vector2 ToWindow(Vector3 world) const {
        const Vector2 screen =
            camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy() + fit->screenSize * 0.5f;
        return fit->ScreenToWindow(screen);
    }
};

bool Visible(const std::array<Vector2, 4>& c, const ScreenFit& fit) {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX >= 0.0f && maxY >= 0.0f && minX <= fit.windowSize.x && minY <= fit.windowSize.y;
}

// The corners of a rectangle of the object's own space, carried to the window.
std::array<Vector2, 4> Corners(const Transform& t, const View& view, Vector3 center, Vector3 extents) {
    const float l = center.x - extents.x, r = center.x + extents.x;
    const float b = center.y - extents.y, u = center.y + extents.y;
    return {view.ToWindow(t.TransformPoint({l, b, 0})), view.ToWindow(t.TransformPoint({r, b, 0})),
            view.ToWindow(t.TransformPoint({r, u, 0})), view.ToWindow(t.TransformPoint({l, u, 0}))};
}

float Distance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}
}  // namespace

const PlanarCamera* DrawList::FindUICamera() {
    for (const auto& go : World::Get().objects()) {
        if (go->name() != "UICamera" || !go->activeInHierarchy()) continue;
        if (const PlanarCamera* camera = go->GetComponent<PlanarCamera>(); camera && camera->enabled())
            return camera;
    }
    return nullptr;
}

const PlanarCamera* DrawList::FindLevelCamera() {
    const PlanarCamera* other = nullptr;
    for (const auto& go : World::Get().objects()) {
        if (!go->activeInHierarchy() || go->name() == "UICamera") continue;
        const PlanarCamera* camera = go->GetComponent<PlanarCamera>();
        if (camera == nullptr || !camera->enabled()) continue;
        if (go->name() == "gameCamera") return camera;
        if (other == nullptr) other = camera;
    }
    return other;
}

void DrawList::Build(const ScreenFit& fit) {
    items_.clear();
    const View level{FindLevelCamera(), &fit};
    const View ui{FindUICamera(), &fit};
    int order = 0;

    for (const auto& owner : World::Get().objects()) {
        const GameObject& go = *owner;
        if (!go.activeInHierarchy() || go.destroyPending()) continue;
        const bool onUI = IsUILayer(go.layer);
        const View& view = onUI ? ui : level;
        const Transform& t = go.transform();
        for (const auto& component : go.components()) {
            if (!component->enabled()) continue;
            DrawItem item;
            item.ui = onUI;
            item.layer = go.layer;
            item.depth = t.position().z;
            item.order = order++;
            if (const auto* text = dynamic_cast<const TextMesh*>(component.get())) {
                if (text->text().empty()) continue;
                item.kind = DrawItem::Kind::Text;
                item.text = text;
                item.color = text->color();
                item.origin = view.ToWindow(t.position());
                const float em = text->characterSize() * text->scale().y;
                const Vector2 up = view.ToWindow(t.TransformPoint({0, em, 0}));
                const Vector2 right = view.ToWindow(t.TransformPoint({1, 0, 0}));
                item.emPixels = Distance(item.origin, up);
                item.angle = std::atan2(right.y - item.origin.y, right.x - item.origin.x) * Mathf::Rad2Deg;
                // Cull by the laid-out box; real glyphs are close to it.
                const Bounds box = text->localBounds();
                if (!Visible(Corners(t, view, box.center, box.extents), fit)) continue;
                items_.push_back(item);
                continue;
            }
            if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) {
                item.color = sprite->color();
                item.label = sprite->spriteName();
            } else if (const auto* plainSprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
                item.color = plainSprite->color;
                item.label = plainSprite->sprite;
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
                // Particles are stand-in squares spread around the emitter, each drifting out
                // at the start speed as it ages; where each one sits is made up, how many there
                // are, their size and colour are the system's.
                const int count = particles->particleCount();
                const float life = std::max(0.001f, particles->startLifetime);
                const float half = std::max(0.5f, particles->startSize * 0.5f);
                item.color = particles->startColor;
                for (int i = 0; i < count; ++i) {
                    const float turn = static_cast<float>(i) * 2.39996f;  // the golden angle
                    const float age =
                        std::fmod(particles->time() + static_cast<float>(i) * 0.618f * life, life);
                    const float reach = particles->startSpeed * age;
                    const Vector3 at{std::cos(turn) * reach, std::sin(turn) * reach, 0};
                    item.corners = Corners(t, view, at, {half, half, 0});
                    if (!Visible(item.corners, fit)) continue;
                    item.order = order++;
                    items_.push_back(item);
                }
                continue;
            } else {
                continue;
            }
            const Bounds box = static_cast<const Renderer*>(component.get())->localBounds();
            if (box.extents.x <= 0.0f && box.extents.y <= 0.0f) continue;
            item.corners = Corners(t, view, box.center, box.extents);
            if (!Visible(item.corners, fit)) continue;
            items_.push_back(item);
        }
    }

    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.ui != b.ui) return !a.ui;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
}
