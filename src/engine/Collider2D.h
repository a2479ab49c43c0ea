#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// A 2D shape on an object for point tests (touch hit tests); no physics.
class Collider2D : public Component {
  public:
    Vector2 offset;  // the shape's centre in the object's own space

    // Whether a world point (x, y; z ignored) lies inside the shape.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

    // Suspension hides colliders with the renderers instead of switching them off as behaviours.
    bool IsBehaviour() const override { return false; }
};

// An axis-aligned box in the object's own space, carried by its transform.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1.0f, 1.0f};

    bool OverlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 worldPoint) const override;
};

// Template files give a button or any touchable object its hit shape by name.
const StructFields& FieldsOf(const BoxCollider2D*);
const StructFields& FieldsOf(const CircleCollider2D*);
inline const bool kBoxCollider2DComponentType =
    ComponentTypes::Register<BoxCollider2D>(FieldsOf(static_cast<const BoxCollider2D*>(nullptr)));
inline const bool kCircleCollider2DComponentType =
    ComponentTypes::Register<CircleCollider2D>(FieldsOf(static_cast<const CircleCollider2D*>(nullptr)));
