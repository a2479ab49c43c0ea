#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// The point of the screen a camera anchor holds its object to.
enum class AnchorPoint {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Pins an interface object to a point of the screen, moved by an offset in pixels. Plain data
// the interface's layout reads; what the game changes at run time is the offset (pushing an item
// clear of a screen cut-out).
class CameraAnchor : public Component {
  public:
    AnchorPoint anchorPoint = AnchorPoint::MiddleCenter;
    Vector2 offset;

    // Whether the point lies on the screen's left edge.
    bool IsLeft() const {
        return anchorPoint == AnchorPoint::UpperLeft || anchorPoint == AnchorPoint::MiddleLeft ||
               anchorPoint == AnchorPoint::LowerLeft;
    }

    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "CameraAnchor"; }
};

const EnumFields& FieldsOf(const AnchorPoint*);
const StructFields& FieldsOf(const CameraAnchor*);
inline const bool kCameraAnchorComponentType =
    ComponentTypes::Register<CameraAnchor>(FieldsOf(static_cast<const CameraAnchor*>(nullptr)));
