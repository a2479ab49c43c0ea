#include "engine/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace {
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Most containers neither turn nor scale, and then a point only shifts. The short ways below are
// taken only where they give the very same bits as the full rotation: it adds signed zeros to
// every component, so a component that is zero (whose sign the full way decides) or a point
// that is not finite (which the full way turns into NaN) goes the full way.
//
// A plain transform's rotation is (±0, ±0, ±0, 1) and its scale exactly 1, so on the full way
// every product with w or with a scale, and every division by a scale, gives back its other
// operand bit for bit: the plain full way leaves them out and keeps the products with the
// zero parts, which decide the zeros' signs (and the NaNs of a point that is not finite).
namespace {
Vector3 RotateUnitW(const Quaternion& q, Vector3 v) {
    const float tx = 2.0f * (q.y * v.z - q.z * v.y);
    const float ty = 2.0f * (q.z * v.x - q.x * v.z);
    const float tz = 2.0f * (q.x * v.y - q.y * v.x);
    return {v.x + tx + (q.y * tz - q.z * ty), v.y + ty + (q.z * tx - q.x * tz), v.z + tz + (q.x * ty - q.y * tx)};
}
}  // namespace

//
// On a plain transform at the origin, every component of a finite point's full way is the
// component plus signed zeros, added to +0: itself when it is not zero, +0 when it is, which is
// the point plus +0. The way back gives the point itself, unless a component is -0 (whose sign
// the zeros of the rotation decide).
Vector3 Transform::FromLocal(Vector3 localPoint) const {
    if (PlainAtOrigin() && Finite(localPoint)) return {localPoint.x + 0.0f, localPoint.y + 0.0f, localPoint.z + 0.0f};
    if (plain_) {
        if (Finite(localPoint) && (localPoint.x != 0 || localPosition_.x != 0) &&
            (localPoint.y != 0 || localPosition_.y != 0) && (localPoint.z != 0 || localPosition_.z != 0))
            return localPosition_ + localPoint;
        return localPosition_ + RotateUnitW(localRotation_, localPoint);
    }
    return localPosition_ + localRotation().Rotate(Vector3::Scale(localScale_, localPoint));
}

Vector3 Transform::ToLocal(Vector3 inParent) const {
    if (PlainAtOrigin() && PassesThrough(inParent)) return inParent;
    const Vector3 offset = inParent - localPosition_;
    if (plain_) {
        if (Finite(offset) && offset.x != 0 && offset.y != 0 && offset.z != 0) return offset;
        return RotateUnitW(localRotation_.Inverse(), offset);
    }
    Vector3 q = localRotation().Inverse().Rotate(offset);
    return {SafeDivide(q.x, localScale_.x), SafeDivide(q.y, localScale_.y), SafeDivide(q.z, localScale_.z)};
}

// Both walk the parents in a loop, the same steps in the same order as going through each
// parent in turn: every step rounds as it always did, so the result keeps its bits.
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    Vector3 point = localPoint;
    for (const Transform* t = this; t != nullptr; t = t->parent_) point = t->FromLocal(point);
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    // Most objects hang from one container at the root: its step is the whole way.
    if (parent_ == nullptr) return ToLocal(worldPoint);
    if (parent_->parent_ == nullptr) return ToLocal(parent_->ToLocal(worldPoint));
    // The root's step comes first: the chain is gathered, then walked down.
    constexpr int kDeep = 32;
    const Transform* chain[kDeep];
    int depth = 0;
    const Transform* t = this;
    for (; t != nullptr && depth < kDeep; t = t->parent_) chain[depth++] = t;
    Vector3 point = t != nullptr ? t->InverseTransformPoint(worldPoint) : worldPoint;  // deeper still
    while (depth > 0) point = chain[--depth]->ToLocal(point);
    return point;
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const {
    return rotation().Rotate(localDirection);
}

void Transform::InvalidateChildren(unsigned bits) {
    for (Transform* child : children_) {
        if (child != nullptr) child->Invalidate(bits);
    }
}

void Transform::RefreshPosition() const {
    // The parent's own position is not needed here, but refreshing it keeps the rule that a
    // clean transform has a clean parent, which the marking relies on to stop early.
    if (parent_ != nullptr) (void)parent_->position();
    worldPosition_ = parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
    dirty_ &= ~static_cast<unsigned>(kPositionDirty);
}

void Transform::RefreshRotation() const {
    worldRotation_ = parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
    dirty_ &= ~static_cast<unsigned>(kRotationDirty);
}

void Transform::RefreshEuler() const {
    worldEuler_ = parent_ != nullptr ? rotation().ToEuler() : localEuler_;
    dirty_ &= ~static_cast<unsigned>(kEulerDirty);
}

void Transform::RefreshScale() const {
    lossyScale_ = parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    dirty_ &= ~static_cast<unsigned>(kScaleDirty);
}

void Transform::SetPositionThroughParents(Vector3 worldPosition) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    const Vector3 euler{Mathf::Repeat360(degrees.x), Mathf::Repeat360(degrees.y), Mathf::Repeat360(degrees.z)};
    // The same angles give the same quaternion: a spin that has come to rest costs no sines.
    if (SameBits(euler, localEuler_)) return;
    localEuler_ = euler;
    localRotation_ = Quaternion::Euler(localEuler_);
    plain_ = PlainPlacement();
    Invalidate(kPlacementDirty);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    if (parent_ == nullptr) {
        SetLocalEulerAngles(degrees);
        return;
    }
    SetLocalEulerAngles((parent_->rotation().Inverse() * Quaternion::Euler(degrees)).ToEuler());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::RemoveChild(Transform* child) {
    size_t at = child->slotInParent_;
    if (at >= children_.size() || children_[at] != child) {
        auto found = std::find(children_.rbegin(), children_.rend(), child);
        if (found == children_.rend()) return;
        at = static_cast<size_t>(children_.rend() - found) - 1;
    }
    if (at + 1 < children_.size()) {
        children_[at] = nullptr;
        ++holes_;
        if (holes_ * 2 > children_.size()) Compact();
        return;
    }
    children_.pop_back();
    while (!children_.empty() && children_.back() == nullptr) {
        children_.pop_back();
        --holes_;
    }
}

void Transform::AppendChild(Transform* child) {
    // A child that leaves and comes back (a button lifted out while its reactions play) leaves a
    // hole behind: the list closes its holes before it grows, so it never grows past the most
    // children it held at once.
    if (holes_ > 0 && children_.size() == children_.capacity()) Compact();
    child->slotInParent_ = children_.size();
    children_.push_back(child);
}

void Transform::Compact() const {
    size_t kept = 0;
    for (Transform* child : children_) {
        if (child == nullptr) continue;
        child->slotInParent_ = kept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    holes_ = 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + gameObject_->name() + " under its own descendant");
        return;
    }
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();

    if (parent_ != nullptr) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_ != nullptr) parent_->AppendChild(this);
    Invalidate(kAllDirty);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3{1, 1, 1};
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    Lifecycle::ParentChanged(*gameObject_, wasActive);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const std::vector<Transform*>& siblings = parent_->children();  // no holes: slots are indices
    if (slotInParent_ < siblings.size() && siblings[slotInParent_] == this)
        return static_cast<int>(slotInParent_);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    parent_->RemoveChild(this);
    parent_->AppendChild(this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children()) {
            if (child->gameObject_->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);  // NOLINT: the tree is mutable; the search is not
}

void Transform::Translate(Vector3 delta, Space space) {
    switch (space) {
        case Space::World:
            SetPosition(position() + delta);
            break;
        case Space::Parent:
            SetLocalPosition(localPosition_ + delta);
            break;
        case Space::Self:
            SetPosition(position() + rotation().Rotate(delta));
            break;
    }
}
