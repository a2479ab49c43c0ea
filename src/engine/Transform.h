#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assert.h"
#include "engine/Math.h"

class GameObject;

// Placement of a game object in its parent's space, with the ordered list of its children.
// Owned by its game object; children are other game objects' transforms.
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        // The same bits again change nothing cached here or below: most moves of a frame that
        // put an object back where it is (a nudge of zero) cost no marking of its subtree.
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Invalidate(kPlacementDirty);
    }
    Vector3 position() const {
        if ((dirty_ & kPositionDirty) != 0) RefreshPosition();
        return worldPosition_;
    }
    void SetPosition(Vector3 worldPosition) {
        // Most moving objects hang from a plain container at the origin of the root: there a
        // finite point with no -0 goes through both ways unchanged (see ToLocal and FromLocal),
        // so the local position is the point, and so is the world position the next read would
        // work out; it is kept at once.
        const Transform* p = parent_;
        if (p == nullptr) {
            // At the root the world position is the local one.
            SetLocalPosition(worldPosition);
            worldPosition_ = worldPosition;
            dirty_ &= ~static_cast<unsigned>(kPositionDirty);
            return;
        }
        if (p->parent_ == nullptr && p->PlainAtOrigin() && PassesThrough(worldPosition)) {
            SetLocalPosition(worldPosition);
            if ((p->dirty_ & kPositionDirty) == 0) {
                worldPosition_ = worldPosition;
                dirty_ &= ~static_cast<unsigned>(kPositionDirty);
            }
            return;
        }
        SetPositionThroughParents(worldPosition);
    }

    // Euler angles in degrees, each read as 0..360.
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 eulerAngles() const {
        if ((dirty_ & kEulerDirty) != 0) RefreshEuler();
        return worldEuler_;
    }
    void SetEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return localRotation_; }
    Quaternion rotation() const {
        if ((dirty_ & kRotationDirty) != 0) RefreshRotation();
        return worldRotation_;
    }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        plain_ = PlainPlacement();
        Invalidate(kPlacementDirty);
    }
    Vector3 lossyScale() const {
        if ((dirty_ & kScaleDirty) != 0) RefreshScale();
        return lossyScale_;
    }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement (position, rotation, scale) across the move.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void DetachFromParent() { SetParent(nullptr, true); }
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size() - holes_); }
    // Room for `count` more children than it holds now, for a parent that will take many in
    // the middle of play. Leaving children can leave holes until the list is compacted at half,
    // so a parent expecting n children at once reserves for twice that.
    void ReserveChildren(size_t count) { children_.reserve(children_.size() + count); }
    Transform* GetChild(int index) const {
        ENGINE_ASSERT(index >= 0 && index < childCount(), "child index out of range");
        return children()[static_cast<size_t>(index)];
    }
    const std::vector<Transform*>& children() const {
        if (holes_ > 0) Compact();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A direct child by name, or a path of names separated by '/' ("inside/wing").
    Transform* Find(std::string_view path) const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const;

    enum class Space { World, Self, Parent };
    void Translate(Vector3 delta, Space space = Space::Self);

    Vector3 up() const { return rotation().Rotate({0, 1, 0}); }
    Vector3 right() const { return rotation().Rotate({1, 0, 0}); }

  private:
    friend class Lifecycle;
    friend class GameObject;

    // What of the cached world state must be worked out again before it is read. A transform
    // is only ever clean below a clean parent (refreshing reads the parent first), so a dirty
    // transform's whole subtree is dirty too, and marking can stop at the first dirty one.
    enum : unsigned {
        kPositionDirty = 1u << 0,
        kRotationDirty = 1u << 1,
        kEulerDirty = 1u << 2,
        kScaleDirty = 1u << 3,
        kPlacementDirty = kPositionDirty | kRotationDirty | kEulerDirty | kScaleDirty,
        kActivityDirty = 1u << 4,  // the owner's activeInHierarchy
        kAllDirty = kPlacementDirty | kActivityDirty,
    };
    // Marks this transform and everything under it.
    void Invalidate(unsigned bits) {
        if ((dirty_ & bits) == bits) return;
        dirty_ |= bits;
        if (!children_.empty()) InvalidateChildren(bits);
    }
    void InvalidateChildren(unsigned bits);
    // No rotation and a scale of exactly 1: this transform only shifts points.
    bool PlainPlacement() const {
        return localRotation_.x == 0 && localRotation_.y == 0 && localRotation_.z == 0 &&
               localRotation_.w == 1 && localScale_ == Vector3{1, 1, 1};
    }
    static bool SameBits(Vector3 a, Vector3 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    }
    // A plain transform sitting exactly on its parent's origin (every coordinate +0): the
    // containers most objects hang from.
    bool PlainAtOrigin() const { return plain_ && SameBits(localPosition_, Vector3{}); }
    // Finite, and no component is -0.
    static bool PassesThrough(Vector3 v) {
        constexpr uint32_t kNegativeZero = 0x80000000u;
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
               std::bit_cast<uint32_t>(v.x) != kNegativeZero && std::bit_cast<uint32_t>(v.y) != kNegativeZero &&
               std::bit_cast<uint32_t>(v.z) != kNegativeZero;
    }
    void SetPositionThroughParents(Vector3 worldPosition);
    // One step of TransformPoint and of InverseTransformPoint: through this transform alone.
    Vector3 FromLocal(Vector3 localPoint) const;
    Vector3 ToLocal(Vector3 inParent) const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    void RefreshEuler() const;
    void RefreshScale() const;

    void RemoveChild(Transform* child);
    void AppendChild(Transform* child);
    // Closes the holes removals left, keeping the order.
    void Compact() const;

    // What a move reads and writes comes first, together in 60 bytes: the parent, the children
    // the marking walks, the local and world positions and the dirty flags. A field of moving
    // objects then touches one or two cache lines of each transform, not three.
    Transform* parent_ = nullptr;
    // In sibling order. A removal leaves a hole (nullptr) instead of shifting every later
    // sibling, so parking and taking pooled objects under one big container stays cheap; the
    // holes close once they are half the list, and before anyone reads the list.
    mutable std::vector<Transform*> children_;
    Vector3 localPosition_;
    // World placement, worked out on first read after a change here or above: the frame reads
    // positions far more often than anything moves.
    mutable unsigned dirty_ = kAllDirty;
    mutable Vector3 worldPosition_;
    bool plain_ = true;  // PlainPlacement(), kept as the rotation and scale change

    GameObject* gameObject_;
    mutable size_t holes_ = 0;
    size_t slotInParent_ = 0;  // where this transform sits in parent_->children_
    Vector3 localEuler_;
    Quaternion localRotation_;  // always Quaternion::Euler(localEuler_)
    Vector3 localScale_{1, 1, 1};
    mutable Quaternion worldRotation_;
    mutable Vector3 worldEuler_;
    mutable Vector3 lossyScale_{1, 1, 1};
};
