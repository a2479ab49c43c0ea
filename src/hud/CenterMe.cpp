/*
 * Shifts an object so that the bounds of its renderers sit around, or start at, the place it had
 * on waking. A pass measures the group's world edges relative to the object and sets the local
 * position to the remembered origin minus that offset, so repeated passes settle instead of
 * drifting. The edges last acted on are kept, and small changes against them are ignored.
 */
#include "hud/CenterMe.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "hud/AlignMe.h"

namespace {

// Near 1 for two unit quaternions of the same rotation; a sign-flipped one gives -1 and so counts
// as changed.
float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The group's edges relative to the object's world position, from `far` inward: a group with
// nothing to count keeps the far start values.
struct Edges {
    float left, right, bottom, top;
};

Edges Measure(const std::vector<Handle<Renderer>>& group, Vector3 at, bool visibleOnly) {
    // With nothing counted, the horizontal midpoint comes out as -at.x: for at.x = 50, left is
    // 9950 and right -10050, giving -50.
    float minX = 10000, maxX = -10000, minY = 10000, maxY = -10000;
    for (const Handle<Renderer>& handle : group) {
        Renderer* r = handle.Get();
        if (r == nullptr) continue;
        if (visibleOnly && (!r->enabled() || !r->gameObject()->activeInHierarchy())) continue;
        const Bounds b = r->bounds();
        minX = std::min(minX, b.min().x), maxX = std::max(maxX, b.max().x);
        minY = std::min(minY, b.min().y), maxY = std::max(maxY, b.max().y);
    }
    return {minX - at.x, maxX - at.x, minY - at.y, maxY - at.y};
}

bool AnyGone(const std::vector<Handle<Renderer>>& group) {
    return std::any_of(group.begin(), group.end(), [](const Handle<Renderer>& r) { return !r; });
}

}  // namespace

// ---- CenterMe -----------------------------------------------------------------------------

const StructFields& FieldsOf(const CenterMe*) {
    static const std::vector<FieldInfo> rows = {
        Field<CenterMe, bool>("centerX", &CenterMe::centerX),
        Field<CenterMe, bool>("centerY", &CenterMe::centerY),
        Field<CenterMe, float>("lerpPercent", &CenterMe::lerpPercent),
        Field<CenterMe, bool>("autoUpdate", &CenterMe::autoUpdate),
        Field<CenterMe, bool>("autoUpdateConstant", &CenterMe::autoUpdateConstant),
    };
    static const StructFields fields = StructFields::Of<CenterMe>("CenterMe", rows);
    return fields;
}

void CenterMe::Collect() {
    allRenderers = LayoutGroup::Collect<DontCountWhenCenter>(gameObject());
}

void CenterMe::Awake() {
    Collect();
    originalX = transform().localPosition().x;
    originalY = transform().localPosition().y;
    // A zero share would never move the object, so it is taken as the whole way at once.
    if (lerpPercent == 0) lerpPercent = 1;
}

void CenterMe::OnEnable() {
    // Far-off last values and the counter make the next three passes act whatever the change.
    // Without autoUpdateConstant a fourth pass, at 0, still runs from LateUpdate, and then the
    // automatic ones stop.
    lCenterX = -100000;
    lbdsY = {-1000000, -1000000};
    enabledTime = 3;
}

void CenterMe::LateUpdate() {
    if (autoUpdate && (autoUpdateConstant || enabledTime >= 0)) UpdateMe();
}

void CenterMe::GetRends() {
    Collect();
    UpdateMe();
}

void CenterMe::UpdateMe() {
    if (AnyGone(allRenderers)) Collect();
    Transform& t = transform();
    Transform* parent = t.parent();
    Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    Vector3 parentEuler, parentScale{1, 1, 1};
    Quaternion parentRot;
    // With the parent at the root, unrotated and at scale 1, world distances equal local ones;
    // otherwise the measured offset could not be subtracted from originalX directly.
    if (parent != nullptr) {
        parentEuler = parent->localEulerAngles();
        parentScale = parent->localScale();
        parentRot = parent->rotation();
        parent->SetParent(nullptr, true);
        parent->SetLocalEulerAngles({0, 0, 0});
        parent->SetLocalScale({1, 1, 1});
    }
    t.SetLocalEulerAngles({0, 0, 0});  // the object itself stays unrotated in the world

    const Edges e = Measure(allRenderers, t.position(), true);
    if (centerX) {
        const float a = (e.left + e.right) / 2;
        if (std::abs(a - lCenterX) > 0.1f || enabledTime > 0 || lerpPercent < 1 ||
            Dot(parentRot, lRot) <= 0.999999f) {
            lCenterX = a;
            Vector3 p = t.localPosition();
            const float lerp = std::clamp(lerpPercent, 0.0f, 1.0f);
            // With originalX 100, a 20 and a share of 0.5, x goes 100, 90, 85 and on toward 80,
            // which is why a share below 1 skips the change test.
            p.x += (originalX - a - p.x) * lerp;
            t.SetLocalPosition(p);
        }
    }
    if (centerY) {
        const float dy0 = e.bottom - lbdsY.x;
        const float dy1 = e.top - lbdsY.y;
        if (dy0 * dy0 + dy1 * dy1 > 0.2f || enabledTime > 0) {
            lbdsY = {e.bottom, e.top};
            Vector3 p = t.localPosition();
            p.y = originalY - (e.bottom + e.top) / 2;
            t.SetLocalPosition(p);
        }
    }
    if (parent != nullptr) {
        // Re-parenting with the world pose kept rewrites the local rotation and scale, so the
        // saved ones go back only after it.
        parent->SetParent(grand, true);
        parent->SetLocalEulerAngles(parentEuler);
        parent->SetLocalScale(parentScale);
    }
    lRot = parentRot;
    --enabledTime;
}

float CenterMe::rightMost() {
    if (AnyGone(allRenderers)) Collect();
    const float x = transform().position().x;
    if (allRenderers.empty()) return std::max(x - 30, x);
    const Edges e = Measure(allRenderers, {0, 0, 0}, true);
    return std::max(e.right, x);
}

// ---- LeftenMe -----------------------------------------------------------------------------

namespace {
std::vector<Handle<Renderer>> AllRenderers(GameObject* root) {
    std::vector<Handle<Renderer>> out;
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(true)) out.emplace_back(r);
    return out;
}
}  // namespace

void LeftenMe::Awake() {
    allRenderers = AllRenderers(gameObject());
    originalX = transform().localPosition().x;
}

void LeftenMe::LateUpdate() {
    const Quaternion rot = transform().rotation();
    // Measures only when the rotation matches the previous frame's. The first pass just records
    // it, and a turning object keeps its place, since its bounds change with the angle.
    if (hasRot_ && Dot(rot, lRot) > 0.999999f) {
        if (AnyGone(allRenderers)) allRenderers = AllRenderers(gameObject());
        // Every renderer counts here, shown or not: the edge must not jump when a part hides.
        const Edges e = Measure(allRenderers, transform().position(), false);
        const float d0 = e.left - lbds.x;
        const float d1 = e.right - lbds.y;
        // One edge shifting by 2 gives 4 and moves the object; both shifting by 1 give 2 and do
        // not.
        if (d0 * d0 + d1 * d1 > 3) {
            lbds = {e.left, e.right};
            Vector3 p = transform().localPosition();
            p.x = originalX - e.left;
            transform().SetLocalPosition(p);
        }
    }
    lRot = rot;
    hasRot_ = true;
}
