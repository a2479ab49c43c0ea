#include "window/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/StandInLook.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace {
// How a frame's world points reach the window: through a camera (or the plain view when
// there is none), then through the fit of the game's screen into the window.
// With no camera the view is the plain one: one world unit a screen pixel, the origin at the
// centre of the screen. An overlay's points are screen pixels already.
struct View {
    const PlanarCamera* camera = nullptr;
    const ScreenFit* fit = nullptr;
    bool overlay = false;

    Vector2 ToWindow(Vector3 world) const {
        Vector2 screen = world.xy();
        if (camera != nullptr && !overlay) {
            screen = camera->WorldToScreenPoint(world).xy();
        } else if (!overlay) {
            screen = screen + fit->screenSize * 0.5f;
        }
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

// What an object takes from the objects above it: the interface view, for a part on the
// default layer of an interface object, and the band of the nearest look that names one.
struct Inherited {
    bool ui = false;
    int layer = 0;
    int band = 0;
};

Inherited InheritedFrom(const GameObject& go) {
    Inherited out;
    out.ui = DrawList::IsUILayer(go.layer);
    out.layer = go.layer;
    bool viewSettled = out.ui || go.layer != 0;
    bool bandSettled = false;
    for (const Transform* t = &go.transform(); t != nullptr && !(viewSettled && bandSettled);
         t = t->parent()) {
        const GameObject& up = *t->gameObject();
        if (!viewSettled && up.layer != 0) {
            out.ui = DrawList::IsUILayer(up.layer);
            if (out.ui) out.layer = up.layer;
            viewSettled = true;
        }
        if (!bandSettled) {
            if (const StandInLook* look = up.GetComponent<StandInLook>();
                look != nullptr && look->band != 0) {
                out.band = look->band;
                bandSettled = true;
            }
        }
    }
    return out;
}

float Distance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}

Color Tint(Color look, Color tint) {
    return {look.r * tint.r, look.g * tint.g, look.b * tint.b, look.a * tint.a};
}

// The box a sprite that shows no picture takes when the look's size stands in for the
// picture's: its own scale, clip or slice apply as they would to a picture.
Bounds StandInBox(const Sprite& sprite, Vector2 size) {
    const Vector3 s = sprite.scale();
    if (const auto* sliced = dynamic_cast<const SlicedSprite*>(&sprite)) {
        // A slice's dimensions replace the picture's size.
        const Vector2 d = sliced->dimensions();
        return {{}, {std::fabs(d.x * s.x) * 0.5f, std::fabs(d.y * s.y) * 0.5f, 0.0f}};
    }
    const float w = size.x * s.x;
    const float h = size.y * s.y;
    if (const auto* clipped = dynamic_cast<const ClippedSprite*>(&sprite)) {
        const float x0 = Mathf::Clamp01(clipped->clipBottomLeft().x);
        const float x1 = std::max(x0, Mathf::Clamp01(clipped->clipTopRight().x));
        const float y0 = Mathf::Clamp01(clipped->clipBottomLeft().y);
        const float y1 = std::max(y0, Mathf::Clamp01(clipped->clipTopRight().y));
        const float left = -w * 0.5f + x0 * w, right = -w * 0.5f + x1 * w;
        const float bottom = -h * 0.5f + y0 * h, top = -h * 0.5f + y1 * h;
        return {{(left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f},
                {std::fabs(right - left) * 0.5f, std::fabs(top - bottom) * 0.5f, 0.0f}};
    }
    return {{}, {std::fabs(w) * 0.5f, std::fabs(h) * 0.5f, 0.0f}};
}

// Appends the visible quads of a line's shown points, carried to the window: a square of the
// line's width around each dot, or a band of that width from each point to the next. The
// thickness is measured in the points' own space, so it zooms and scales with them.
void AddLineQuads(const LineRenderer& line, const View& view, const ScreenFit& fit,
                  std::vector<std::array<Vector2, 4>>& out) {
    const Transform& t = line.transform();
    const std::vector<Vector2>& points = line.drawnPoints();
    const float half = std::fabs(line.width) * 0.5f;
    auto toWindow = [&](Vector2 p) {
        return view.ToWindow(line.useWorldSpace ? Vector3(p) : t.TransformPoint(p));
    };
    auto add = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        const std::array<Vector2, 4> quad{toWindow(a), toWindow(b), toWindow(c), toWindow(d)};
        if (Visible(quad, fit)) out.push_back(quad);
    };
    if (line.kind == LineKind::Points) {
        for (const Vector2& p : points) {
            add(p + Vector2{-half, -half}, p + Vector2{half, -half}, p + Vector2{half, half},
                p + Vector2{-half, half});
        }
        return;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1];
        const Vector2 b = points[i];
        const float length = Distance(a, b);
        if (length <= 1e-6f) continue;
        const Vector2 across = Vector2{a.y - b.y, b.x - a.x} * (half / length);
        add(a - across, b - across, b + across, a + across);
    }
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
    quads_.clear();
    const View level{FindLevelCamera(), &fit};
    const View ui{FindUICamera(), &fit};
    int order = 0;

    for (const auto& owner : World::Get().objects()) {
        const GameObject& go = *owner;
        if (!go.activeInHierarchy() || go.destroyPending()) continue;
        const Inherited inherited = InheritedFrom(go);
        const bool onUI = inherited.ui;
        const View& view = onUI ? ui : level;
        const Transform& t = go.transform();

        const StandInLook* look = go.GetComponent<StandInLook>();
        if (look != nullptr && !look->enabled()) look = nullptr;
        bool ownSprite = false;
        for (const auto& component : go.components()) {
            if (look == nullptr) break;
            if (dynamic_cast<const Sprite*>(component.get()) != nullptr ||
                dynamic_cast<const SpriteRenderer*>(component.get()) != nullptr) {
                ownSprite = true;
                break;
            }
        }
        // An object with no sprite shows its look before anything else it draws, so its text
        // and particles sit on the look rather than under it.
        if (look != nullptr && !ownSprite) {
            DrawItem item;
            item.ui = onUI;
            item.band = inherited.band;
            item.layer = inherited.layer;
            item.depth = t.position().z;
            item.order = order++;
            item.color = look->color;
            item.label = look->label();
            item.name = go.name();
            item.round = look->radius > 0.0f;
            const Vector3 extents =
                item.round ? Vector3{look->radius, look->radius, 0.0f}
                           : Vector3{std::fabs(look->size.x) * 0.5f, std::fabs(look->size.y) * 0.5f, 0.0f};
            if (extents.x > 0.0f || extents.y > 0.0f) {
                item.corners = Corners(t, view, {}, extents);
                if (Visible(item.corners, fit)) items_.push_back(item);
            }
        }

        for (const auto& component : go.components()) {
            if (!component->enabled()) continue;
            DrawItem item;
            item.ui = onUI;
            item.band = inherited.band;
            item.layer = inherited.layer;
            item.depth = t.position().z;
            item.order = order++;
            item.name = go.name();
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
            if (const auto* line = dynamic_cast<const LineRenderer*>(component.get())) {
                const LineCanvas* canvas = go.GetComponentInParent<LineCanvas>();
                if (canvas != nullptr && !canvas->enabled()) continue;
                View lineView = view;
                if (canvas != nullptr) {
                    item.layer = canvas->gameObject()->layer;
                    item.ui = IsUILayer(item.layer);
                    item.sortingOrder = canvas->sortingOrder;
                    item.overlay = canvas->renderMode == LineCanvas::RenderMode::ScreenSpaceOverlay;
                    lineView = item.ui ? ui : level;
                    lineView.overlay = item.overlay;
                }
                item.kind = DrawItem::Kind::Line;
                item.color = line->color;
                item.firstQuad = static_cast<int>(quads_.size());
                AddLineQuads(*line, lineView, fit, quads_);
                item.quadCount = static_cast<int>(quads_.size()) - item.firstQuad;
                if (item.quadCount > 0) items_.push_back(item);
                continue;
            }
            Bounds box;
            if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) {
                item.color = sprite->color();
                item.label = sprite->spriteName();
                box = sprite->localBounds();
                if (item.label.empty() && look != nullptr) {
                    item.color = Tint(look->color, sprite->color());
                    item.label = look->label();
                    box = StandInBox(*sprite, look->size);
                }
            } else if (const auto* plainSprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
                item.color = plainSprite->color;
                item.label = plainSprite->sprite;
                box = plainSprite->localBounds();
                if (item.label.empty() && look != nullptr) {
                    item.color = Tint(look->color, plainSprite->color);
                    item.label = look->label();
                    box = {{}, {std::fabs(look->size.x) * 0.5f, std::fabs(look->size.y) * 0.5f, 0.0f}};
                }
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
            if (box.extents.x <= 0.0f && box.extents.y <= 0.0f) continue;
            item.corners = Corners(t, view, box.center, box.extents);
            if (!Visible(item.corners, fit)) continue;
            items_.push_back(item);
        }
    }

    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.ui != b.ui) return !a.ui;
        if (a.band != b.band) return a.band < b.band;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
}
