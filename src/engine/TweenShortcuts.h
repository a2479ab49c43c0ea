#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

// Tweens of a transform's placement. Each is linked to the transform's object, so it dies
// with the object. The one-axis forms write only their axis at every step, so another tween
// may move the other axes meanwhile.
namespace TransformTweens {

Tween Move(Transform& transform, Vector3 endPosition, float duration);
Tween MoveX(Transform& transform, float endX, float duration);
Tween MoveY(Transform& transform, float endY, float duration);
Tween MoveZ(Transform& transform, float endZ, float duration);
Tween LocalMove(Transform& transform, Vector3 endPosition, float duration);
Tween LocalMoveX(Transform& transform, float endX, float duration);
Tween LocalMoveY(Transform& transform, float endY, float duration);
Tween LocalMoveZ(Transform& transform, float endZ, float duration);

Tween Scale(Transform& transform, Vector3 endScale, float duration);
Tween Scale(Transform& transform, float endScale, float duration);

// World or local Euler angles, in degrees.
Tween Rotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, Vector3 endDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);

// Shakes and punches move the local values around where they stand when the tween starts.
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Hops to a world or local position.
Tween Jump(Transform& transform, Vector3 endPosition, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& transform, Vector3 endPosition, float jumpPower, int numJumps, float duration);

}  // namespace TransformTweens
