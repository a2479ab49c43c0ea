/*
 * Builds tweens of a transform's position, scale or angles by handing the tween engine a getter
 * and a setter closure. The functions at the end pick a property, and for the one-axis forms an
 * axis; one helper per kind of tween then makes the closures and links the result to the object.
 * No closure keeps the transform itself: each looks the object up through its handle on every
 * call, so one that outlives the object reads zero and writes nothing.
 */
#include "engine/TweenShortcuts.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/GameObject.h"

namespace {

// What the lambdas keep is the object's handle and a byte naming the property: small
// enough to live inside the std::function, so making a tween allocates nothing.
enum class Prop : uint8_t { WorldPosition, LocalPosition, LocalScale, WorldAngles, LocalAngles };

// Must cover the same properties as WriteProp: a value with no case would read as zero here and be
// dropped silently there.
Vector3 ReadProp(const Transform& t, Prop p) {
    switch (p) {
        case Prop::WorldPosition:
            return t.position();
        case Prop::LocalPosition:
            return t.localPosition();
        case Prop::LocalScale:
            return t.localScale();
        case Prop::WorldAngles:
            return t.eulerAngles();
        case Prop::LocalAngles:
            return t.localEulerAngles();
    }
    return {};
}

void WriteProp(Transform& t, Prop p, Vector3 v) {
    switch (p) {
        case Prop::WorldPosition:
            t.SetPosition(v);
            break;
        case Prop::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Prop::LocalScale:
            t.SetLocalScale(v);
            break;
        case Prop::WorldAngles:
            t.SetEulerAngles(v);
            break;
        case Prop::LocalAngles:
            t.SetLocalEulerAngles(v);
            break;
    }
}

// The handle is resolved on each call, not once at creation, because the object may be destroyed
// between two steps of the tween.
std::function<Vector3()> Getter(Handle<GameObject> h, Prop p) {
    return [h, p] {
        GameObject* go = h.Get();
        return go != nullptr ? ReadProp(go->transform(), p) : Vector3{};
    };
}

std::function<void(Vector3)> Setter(Handle<GameObject> h, Prop p) {
    return [h, p](Vector3 v) {
        if (GameObject* go = h.Get()) WriteProp(go->transform(), p, v);
    };
}

// Returns a reference into `v`, so assigning through it changes the caller's vector. 0 is x, 1 is
// y and any other number is z.
float& Axis(Vector3& v, uint8_t axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Tween Whole(Transform& transform, Prop p, Vector3 end, float duration) {
    Handle<GameObject> h = transform.gameObject();
    return Tween::To(Getter(h, p), Setter(h, p), end, duration).SetLink(h.Get());
}

// Tweens a single float, so the start value is read from one axis only. Both closures fetch the
// whole vector afresh, since the transform is read and written three components at a time.
Tween OneAxis(Transform& transform, Prop p, uint8_t axis, float end, float duration) {
    Handle<GameObject> h = transform.gameObject();
    std::function<float()> get = [h, p, axis] {
        GameObject* go = h.Get();
        if (go == nullptr) return 0.0f;
        Vector3 v = ReadProp(go->transform(), p);
        return Axis(v, axis);
    };
    std::function<void(float)> set = [h, p, axis](float value) {
        GameObject* go = h.Get();
        if (go == nullptr) return;
        // Rereading at each step is what leaves the other axes free. With the position at (1, 2,
        // 3), axis 1 and value 5, this writes (1, 5, 3); if another tween has since moved x to 4,
        // the next step keeps that 4. A vector saved at the start would pull x back to 1.
        Vector3 v = ReadProp(go->transform(), p);
        Axis(v, axis) = value;
        WriteProp(go->transform(), p, v);
    };
    return Tween::To(std::move(get), std::move(set), end, duration).SetLink(h.Get());
}

Tween ShakeOf(Transform& t, Prop p, float duration, Vector3 strength, int vibrato, float randomness,
              bool fadeOut) {
    Handle<GameObject> h = t.gameObject();
    return Tween::Shake(Getter(h, p), Setter(h, p), duration, strength, vibrato, randomness, fadeOut)
        .SetLink(h.Get());
}

Tween PunchOf(Transform& t, Prop p, Vector3 punch, float duration, int vibrato, float elasticity) {
    Handle<GameObject> h = t.gameObject();
    return Tween::Punch(Getter(h, p), Setter(h, p), punch, duration, vibrato, elasticity).SetLink(h.Get());
}

Tween JumpOf(Transform& t, Prop p, Vector3 end, float power, int numJumps, float duration) {
    Handle<GameObject> h = t.gameObject();
    return Tween::Jump(Getter(h, p), Setter(h, p), end, power, numJumps, duration).SetLink(h.Get());
}

// Angles go through ToAngles instead of Whole because the rotate mode has to reach the tween.
Tween RotateOf(Transform& t, Prop p, Vector3 end, float duration, RotateMode mode) {
    Handle<GameObject> h = t.gameObject();
    return Tween::ToAngles(Getter(h, p), Setter(h, p), end, duration, mode).SetLink(h.Get());
}

}  // namespace

namespace TransformTweens {

// The world position is written at each step, so a parent that moves meanwhile does not carry the
// object along; with LocalMove it does.
Tween Move(Transform& t, Vector3 end, float duration) {
    return Whole(t, Prop::WorldPosition, end, duration);
}
Tween MoveX(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::WorldPosition, 0, end, duration);
}
Tween MoveY(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::WorldPosition, 1, end, duration);
}
Tween MoveZ(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::WorldPosition, 2, end, duration);
}
Tween LocalMove(Transform& t, Vector3 end, float duration) {
    return Whole(t, Prop::LocalPosition, end, duration);
}
Tween LocalMoveX(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::LocalPosition, 0, end, duration);
}
Tween LocalMoveY(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::LocalPosition, 1, end, duration);
}
Tween LocalMoveZ(Transform& t, float end, float duration) {
    return OneAxis(t, Prop::LocalPosition, 2, end, duration);
}

Tween Scale(Transform& t, Vector3 end, float duration) {
    return Whole(t, Prop::LocalScale, end, duration);
}
// One number for all three axes: 2 ends at (2, 2, 2), even if the scale was uneven at the start.
Tween Scale(Transform& t, float end, float duration) {
    return Whole(t, Prop::LocalScale, {end, end, end}, duration);
}

Tween Rotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    return RotateOf(t, Prop::WorldAngles, end, duration, mode);
}
Tween LocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    return RotateOf(t, Prop::LocalAngles, end, duration, mode);
}

// Works on the local position, so the object still follows a moving parent while it shakes. The
// rotation and scale forms and the punches use local values too.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeOf(t, Prop::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeOf(t, Prop::LocalAngles, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeOf(t, Prop::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchOf(t, Prop::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchOf(t, Prop::LocalAngles, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchOf(t, Prop::LocalScale, punch, duration, vibrato, elasticity);
}

// Aims at a world position, which stays fixed if the parent moves; LocalJump's target moves with
// the parent.
Tween Jump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return JumpOf(t, Prop::WorldPosition, end, power, numJumps, duration);
}
Tween LocalJump(Transform& t, Vector3 end, float power, int numJumps, float duration) {
    return JumpOf(t, Prop::LocalPosition, end, power, numJumps, duration);
}

}  // namespace TransformTweens
