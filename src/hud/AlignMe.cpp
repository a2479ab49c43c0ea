/*
 * Keeps a group of renderers pinned by an edge or by its middle while the group's size changes, by
 * shifting the object that carries them. Awake records the starting local position, the first box
 * and the distances from pivot to edges; each later Pass measures again and moves the object by
 * the difference. Measuring happens with the object taken out of its parent, so positions go
 * through ToParent and FromParent to stay comparable with initialPos. Awake has to run before the
 * first Pass, since it fills the values that Pass subtracts.
 */
#include "hud/AlignMe.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "hud/CenterMe.h"

namespace LayoutGroup {

template <class Marker>
std::vector<Handle<Renderer>> Collect(GameObject* root) {
    std::vector<Handle<Renderer>> out;
    for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(true)) {
        GameObject* owner = renderer->gameObject();
        if (owner->GetComponent<ParticleSystem>() != nullptr || owner->GetComponent<Marker>() != nullptr)
            continue;
        out.emplace_back(renderer);
    }
    return out;
}

// The template's body lives in this source file, so each marker type used from another one needs
// its own instantiation here, or linking fails.
template std::vector<Handle<Renderer>> Collect<DoNotAlign>(GameObject*);
template std::vector<Handle<Renderer>> Collect<DontCountWhenCenter>(GameObject*);

}  // namespace LayoutGroup

namespace {

struct Detached {
    Transform* parent;
    Vector3 euler;
    Vector3 scale;
};

// Takes the object out of its parent, unscaled and unturned, so the box measures the group
// alone; `Reattach` puts everything back.
Detached Detach(Transform& t) {
    // Angles and scale are read while the parent is still set; after SetParent they would no
    // longer be relative to it.
    Detached saved{t.parent(), t.localEulerAngles(), t.localScale()};
    t.SetParent(nullptr, true);
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    return saved;
}

void Reattach(Transform& t, const Detached& saved) {
    // The parent comes first because the saved angles and scale are local to it. Position is not
    // restored, so a move made while detached survives.
    t.SetParent(saved.parent, true);
    t.SetLocalEulerAngles(saved.euler);
    t.SetLocalScale(saved.scale);
}

Vector3 ToParent(const Transform* parent, Vector3 world) {
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Vector3 FromParent(const Transform* parent, Vector3 local) {
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

float SquaredDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// CenterX, MidY and the four plain sides leave a 0 on one axis, which makes Pass skip that axis;
// MidCenter gives 2 and 2 and pins both.
void AlignMe::alignment(Align value) {
    alignment_ = value;
    switch (value) {
        case Align::CenterX:
            alignmentX = 2, alignmentY = 0;
            break;
        case Align::MidY:
            alignmentX = 0, alignmentY = 2;
            break;
        case Align::TopLeft:
            alignmentX = 1, alignmentY = 3;
            break;
        case Align::TopCenter:
            alignmentX = 2, alignmentY = 3;
            break;
        case Align::TopRight:
            alignmentX = 3, alignmentY = 3;
            break;
        case Align::MidLeft:
            alignmentX = 1, alignmentY = 2;
            break;
        case Align::MidCenter:
            alignmentX = 2, alignmentY = 2;
            break;
        case Align::MidRight:
            alignmentX = 3, alignmentY = 2;
            break;
        case Align::BottomLeft:
            alignmentX = 1, alignmentY = 1;
            break;
        case Align::BottomCenter:
            alignmentX = 2, alignmentY = 1;
            break;
        case Align::BottomRight:
            alignmentX = 3, alignmentY = 1;
            break;
        case Align::Left:
            alignmentX = 1, alignmentY = 0;
            break;
        case Align::Top:
            alignmentX = 0, alignmentY = 3;
            break;
        case Align::Right:
            alignmentX = 3, alignmentY = 0;
            break;
        case Align::Bottom:
            alignmentX = 0, alignmentY = 1;
            break;
    }
}

void AlignMe::Collect() {
    allRenderers = LayoutGroup::Collect<DoNotAlign>(gameObject());
}

Bounds AlignMe::Measure() {
    // A renderer destroyed since the last look: gather the group again.
    if (std::any_of(allRenderers.begin(), allRenderers.end(), [](const Handle<Renderer>& r) { return !r; }))
        Collect();
    const Vector3 at = transform().position();
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Handle<Renderer>& handle : allRenderers) {
        Renderer* r = handle.Get();
        if (r == nullptr || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        const Bounds b = r->bounds();
        // A renderer without width would otherwise stretch the box to wherever it happens to sit.
        if (b.extents.x <= 0) continue;
        // The first usable box seeds the limits; merging into the starting zeros would pull the
        // world origin into the group.
        if (!any) {
            minX = b.min().x, maxX = b.max().x, minY = b.min().y, maxY = b.max().y;
            any = true;
            continue;
        }
        minX = std::min(minX, b.min().x), maxX = std::max(maxX, b.max().x);
        minY = std::min(minY, b.min().y), maxY = std::max(maxY, b.max().y);
    }
    // With nothing to measure, the box is a point at the object's own position.
    if (!any) minX = maxX = at.x, minY = maxY = at.y;
    Bounds box;
    box.center = {(minX + maxX) / 2, (minY + maxY) / 2, at.z};
    box.extents = {(maxX - minX) / 2, (maxY - minY) / 2, 0};
    return box;
}

void AlignMe::Awake() {
    Collect();
    Transform& t = transform();
    initialPos = t.localPosition();
    const Detached saved = Detach(t);
    Bounds box;
    if (updateFromCenterPoint) {
        box.center = initialPos;
        box.extents = {5, 5, 0};
    } else {
        box = Measure();
    }
    const Vector3 world = t.position();
    // Signed distances from edge to pivot: a pivot at 0 in a box from -10 to 10 gives 10 for the
    // minimum and -10 for the maximum.
    diffWithMin = world - box.min();
    diffWithMax = world - box.max();
    initialBounds = box;
    initialBounds.center = ToParent(saved.parent, box.center);
    Reattach(t, saved);
    alignment(alignment_);
}

void AlignMe::OnEnable() {
    // No measured extent equals this value, so the next full pass treats both axes as changed.
    lExtents = {-1000000, -1000000};
    enabledTime = 3;
}

void AlignMe::UpdateMe() {
    enabledTime = 3;
    lExtents = {-1000000, -1000000};
    Pass();
}

void AlignMe::Update() {
    // Without autoUpdate the counter runs through 3, 2, 1 and 0, which allows four full passes; a
    // frame where Pass returns early does not use one up.
    if (autoUpdate || enabledTime >= 0) Pass();
}

void AlignMe::Pass() {
    if (lerpPercent <= 0) return;
    const Bounds now = Measure();
    // The limit is on squared distance, so shifts under 0.00001 units count as none. After a move,
    // the next call sees the shifted box, runs once more, finds the same extents and then rests.
    if (SquaredDistance(now.center, bdsForOptim.center) < 1e-10f &&
        SquaredDistance(now.extents, bdsForOptim.extents) < 1e-10f)
        return;
    bdsForOptim = now;

    Transform& t = transform();
    const Vector3 remembered = t.localPosition();
    // Measuring starts from the initial position each time, so corrections do not pile up on
    // earlier ones.
    t.SetLocalPosition(initialPos);
    const Detached saved = Detach(t);
    const Bounds box = Measure();
    const Vector3 c = ToParent(saved.parent, box.center);
    const float lerp = std::clamp(lerpPercent, 0.0f, 1.0f);
    // A fraction of the way from initialPos: with Right and lerpPercent 0.5, a shift of -4 becomes
    // -2.
    auto toward = [&](Vector3 target) { return initialPos + (target - initialPos) * lerp; };
    bool moved = false;

    if (alignmentX != 0 && box.extents.x != lExtents.x) {
        const Vector3 p = ToParent(saved.parent, t.position());
        float x = p.x;
        // If the right edge was at 10 with the pivot at 0, diffWithMax is -10. When the edge grows
        // to 14, -14 - (-10) gives -4, which brings it back to 10.
        if (alignmentX == 3) x = initialPos.x + (p.x - (c.x + box.extents.x) - diffWithMax.x);
        if (alignmentX == 2) x = initialPos.x + (initialBounds.center.x - c.x);
        if (alignmentX == 1) x = initialPos.x + (p.x - (c.x - box.extents.x) - diffWithMin.x);
        t.SetPosition(FromParent(saved.parent, toward({x, p.y, p.z})));
        moved = true;
    }
    if (alignmentY != 0 && box.extents.y != lExtents.y) {
        const Vector3 p = ToParent(saved.parent, t.position());
        float y = p.y;
        if (alignmentY == 3) y = initialPos.y + (p.y - (c.y + box.extents.y) - diffWithMax.y);
        if (alignmentY == 2) y = initialPos.y + (initialBounds.center.y - c.y);
        if (alignmentY == 1) y = initialPos.y + (p.y - (c.y - box.extents.y) - diffWithMin.y);
        t.SetPosition(FromParent(saved.parent, toward({p.x, y, p.z})));
        moved = true;
    }
    lExtents = {box.extents.x, box.extents.y};
    Reattach(t, saved);
    // No axis was realigned, so the jump to initialPos made for measuring is undone.
    if (!moved) t.SetLocalPosition(remembered);
    --enabledTime;
}
