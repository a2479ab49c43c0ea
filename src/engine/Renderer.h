#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// An axis-aligned box in world space, given by its centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const;
};

// Base of everything that draws. Switching the component off hides it; a window back end
// reads the plain state of the kinds below, tests read it directly.
class Renderer : public Component {
  public:
    // The box around what this renderer shows, in world space: the local box of the kind
    // carried through the object's position, rotation and scale.
    Bounds bounds() const;

    // The box in the object's own space, before its transform is applied.
    virtual Bounds localBounds() const { return {}; }

    bool IsBehaviour() const override { return false; }
};
