#include "entities/FakeCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {
// The places of the walks under way, innermost last. A receiver may start another walk (a
// piece of a special testing its own circle), so walks nest; a removal moves every walk's
// place that lies above the removed entry, so no entry is visited twice and none is skipped.
constexpr int kMaxNestedWalks = 16;
std::array<int, kMaxNestedWalks> walkPlaces{};
int walkDepth = 0;

struct WalkPlace {
    int* place;
    explicit WalkPlace(int start) {
        ENGINE_ASSERT(walkDepth < kMaxNestedWalks, "collider walks nested too deep");
        place = &walkPlaces[static_cast<size_t>(std::min(walkDepth, kMaxNestedWalks - 1))];
        *place = start;
        ++walkDepth;
    }
    ~WalkPlace() { --walkDepth; }
    WalkPlace(const WalkPlace&) = delete;
    WalkPlace& operator=(const WalkPlace&) = delete;
};

float UnitX(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length <= 0.00001f ? 0.0f : d.x / length;
}
}  // namespace

const StructFields& FieldsOf(const FakeCollider*) {
    static const std::vector<FieldInfo> rows = {
        Field<FakeCollider, Vector2>("offset", &FakeCollider::offset),
        Field<FakeCollider, float>("radius", &FakeCollider::radius),
        Reference("attachedRigidbody", &FakeCollider::attachedRigidbody),
    };
    static const StructFields fields = StructFields::Of<FakeCollider>("FakeCollider", rows);
    return fields;
}

void FakeCollider::Awake() {
    if (!attachedRigidbody) attachedRigidbody = Handle<GameObject>(gameObject());
}

void FakeCollider::OnEnable() {
    if (inList_) return;
    inList_ = true;
    allCols.emplace_back(this);
}

void FakeCollider::OnDisable() {
    SwitchOff();
}

void FakeCollider::OnDestroy() {
    SwitchOff();
}

void FakeCollider::SwitchOff() {
    if (!inList_) return;
    inList_ = false;
    const auto found = std::find(allCols.begin(), allCols.end(), Handle<FakeCollider>(this));
    if (found == allCols.end()) return;
    const int removed = static_cast<int>(found - allCols.begin());
    allCols.erase(found);
    for (int w = 0; w < std::min(walkDepth, kMaxNestedWalks); ++w) {
        if (walkPlaces[static_cast<size_t>(w)] > removed) --walkPlaces[static_cast<size_t>(w)];
    }
}

Vector2 FakeCollider::position() const {
    // Most colliders sit on their object's origin: its cached world position is the same
    // point, without walking the parents again for every pair a collision check tests.
    if (offset.x == 0 && offset.y == 0) return transform().position().xy();
    return transform().TransformPoint({offset.x, offset.y, 0}).xy();
}

bool FakeCollider::Overlaps(const FakeCollider& other, Vector2 at) const {
    const Vector2 q = other.position();
    const float dx = q.x - at.x;
    const float dy = q.y - at.y;
    const float s = radius + other.radius;
    // Signed quick rejects first: only a collider far to the right or above is dropped here.
    return dx < s && dy < s && &other != this && dx * dx + dy * dy < s * s;
}

template <class Accept>
void FakeCollider::WalkAndSend(Accept accept) {
    WalkPlace walk(static_cast<int>(allCols.size()) - 1);
    int& i = *walk.place;
    for (; i >= 0; --i) {
        if (i >= static_cast<int>(allCols.size())) continue;
        FakeCollider* other = allCols[static_cast<size_t>(i)].Get();
        if (other == nullptr || !accept(*other)) continue;
        GameObject* target = attachedRigidbody.Get();
        if (target == nullptr) continue;
        target->SendMessage("OnFakeTriggerEnter2D", static_cast<Object*>(other));
    }
}

void FakeCollider::CheckCollisions() {
    if (!inList_) return;
    const Vector2 p = position();
    WalkAndSend([this, p](const FakeCollider& other) { return Overlaps(other, p); });
}

std::vector<FakeCollider*> FakeCollider::GetCollisionList() const {
    std::vector<FakeCollider*> found;
    if (!inList_) return found;
    const Vector2 p = position();
    for (size_t i = allCols.size(); i-- > 0;) {
        FakeCollider* other = allCols[i].Get();
        if (other != nullptr && Overlaps(*other, p)) found.push_back(other);
    }
    return found;
}

void FakeCollider::checkIfAtMyRight() {
    if (!inList_) return;
    const float px = position().x;
    WalkAndSend([this, px](const FakeCollider& other) {
        return &other != this && other.position().x - px > -(radius + other.radius);
    });
}

bool FakeCollider::TouchesPoint(Vector2 point) const {
    const Vector2 d = position() - point;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

void FakeCollider::GetAllInZone(Vector3 center, Vector3 size, std::vector<FakeCollider*>& out) {
    out.clear();
    const Vector3 half = size * 0.5f;
    for (size_t i = allCols.size(); i-- > 0;) {
        FakeCollider* other = allCols[i].Get();
        if (other == nullptr) continue;
        const Vector2 c = other->position();
        // Every collider lies at depth 0 for this test, so a flat box still holds them.
        if (c.x >= center.x - half.x && c.x <= center.x + half.x && c.y >= center.y - half.y &&
            c.y <= center.y + half.y && 0.0f >= center.z - half.z && 0.0f <= center.z + half.z)
            out.push_back(other);
    }
}

std::vector<FakeCollider*> FakeCollider::GetAllInZone(Vector3 center, Vector3 size) {
    std::vector<FakeCollider*> found;
    GetAllInZone(center, size, found);
    return found;
}

std::vector<FakeCollider*> FakeCollider::GetAllInCustomCoords(Vector2 startLeft, Vector2 endLeft,
                                                              Vector2 startRight, Vector2 endRight) {
    std::vector<FakeCollider*> found;
    GetAllInCustomCoords(startLeft, endLeft, startRight, endRight, found);
    return found;
}

void FakeCollider::GetAllInCustomCoords(Vector2 startLeft, Vector2 endLeft, Vector2 startRight,
                                        Vector2 endRight, std::vector<FakeCollider*>& out) {
    const float leftDirX = UnitX(startLeft, endLeft);
    const float rightDirX = UnitX(startRight, endRight);
    const float minX = std::min({startLeft.x, endLeft.x, startRight.x, endRight.x});
    const float maxX = std::max({startLeft.x, endLeft.x, startRight.x, endRight.x});
    const float minY = std::min({startLeft.y, endLeft.y, startRight.y, endRight.y});
    const float maxY = std::max({startLeft.y, endLeft.y, startRight.y, endRight.y});
    // The box around the wedge gives the candidates newest first; the wedge keeps them oldest
    // first, filtered in place so the caller's list is the only storage.
    GetAllInZone({(minX + maxX) / 2, (minY + maxY) / 2, 0}, {maxX - minX, maxY - minY, 0}, out);
    std::reverse(out.begin(), out.end());
    std::erase_if(out, [&](const FakeCollider* candidate) {
        const Vector2 c = candidate->position();
        const bool inside = (c.x > startLeft.x && c.x > endLeft.x) ? UnitX(startRight, c) < rightDirX
                                                                   : UnitX(startLeft, c) > leftDirX;
        return !inside;
    });
}
