#pragma once

#include "engine/Math.h"

// The interface camera's world point at the viewport point where the gameplay camera sees
// `world` (mirrored left-right on a mirrored screen): how a pickup moves from the field into
// the interface without a jump. Without both cameras the point stays as it is.
Vector3 InterfacePointOf(Vector3 world);
