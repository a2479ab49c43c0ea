#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// The game's own circle collider. Every switched-on collider sits in `allCols`, in the order
// they were switched on. There is no physics: a few active objects test their circle against
// the list once a frame, and the object named by their `attachedRigidbody` receives
// "OnFakeTriggerEnter2D" with each collider met.
class FakeCollider : public Component {
  public:
    // Every switched-on collider, oldest first. Kept by the colliders' own switch hooks, so it
    // never holds one that is off or gone.
    static std::vector<Handle<FakeCollider>>& allCols;

    // Centre in the object's local space: it turns and scales with the object.
    Vector2 offset;
    // World units; not scaled with the object.
    float radius = 0;
    // The object that receives this collider's contact messages and identifies it; its own
    // object when the template leaves it empty.
    Handle<GameObject> attachedRigidbody;

    // The centre in world (x, y).
    Vector2 position() const;

    // Sends a message for every switched-on collider overlapping this one, newest first. Each
    // collider gets at most one message per call, whatever the receivers switch off meanwhile.
    void CheckCollisions();
    // The overlapping colliders, newest first; no messages. Empty while switched off.
    std::vector<FakeCollider*> GetCollisionList() const;
    // Sends a message for every collider whose centre is not wholly to the left of this one,
    // at any height: the cake door's sweep.
    void checkIfAtMyRight();
    // The edge counts as touching.
    bool TouchesPoint(Vector2 point) const;

    // The overlap rule: strict, so circles that only touch do not overlap.
    bool Overlaps(const FakeCollider& other, Vector2 at) const;

    // Colliders whose centre lies in the box (edges included), newest first.
    static std::vector<FakeCollider*> GetAllInZone(Vector3 center, Vector3 size);
    // The same into a caller's list, which is cleared first: the allocation-free form.
    static void GetAllInZone(Vector3 center, Vector3 size, std::vector<FakeCollider*>& out);
    // Colliders inside the wedge between two rays (left and right edges), oldest first.
    static std::vector<FakeCollider*> GetAllInCustomCoords(Vector2 startLeft, Vector2 endLeft,
                                                           Vector2 startRight, Vector2 endRight);
    // The same into a caller's list, which is cleared first: the allocation-free form.
    static void GetAllInCustomCoords(Vector2 startLeft, Vector2 endLeft, Vector2 startRight, Vector2 endRight,
                                     std::vector<FakeCollider*>& out);

    bool isOn() const { return inList_; }

    std::string TypeName() const override { return "FakeCollider"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SwitchOff();
    // Walks the list from the newest entry to the oldest, sending the message to the ones
    // the test accepts; a removal below the walk's place moves the place with the entries.
    template <class Accept>
    void WalkAndSend(Accept accept);

    bool inList_ = false;
};

const StructFields& FieldsOf(const FakeCollider*);
inline const bool kFakeColliderComponentType =
    ComponentTypes::Register<FakeCollider>(FieldsOf(static_cast<const FakeCollider*>(nullptr)));
