/*
 * Looks up and remembers the sibling and child components of a field object, and gives it per-axis
 * access to its position. Lookups go through one cache helper that holds handles, so a destroyed
 * component is noticed on the next read. Positions are not cached: the transform stays the one
 * source.
 */
#include "entities/Base.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PhysicsBody2D.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"

namespace {
template <class T, class Find>
T* Cached(Handle<T>& cache, Find find) {
    // A live handle skips the search. A failed search stores an empty handle, so an object lacking
    // the component pays for a search on each call.
    if (T* held = cache.Get()) return held;
    T* found = find();
    cache = Handle<T>(found);
    return found;
}
}  // namespace

Puppet* Base::pup() {
    return Cached(_pup, [this] { return gameObject()->GetComponent<Puppet>(); });
}

FakeCollider* Base::col() {
    return Cached(_col, [this] { return gameObject()->GetComponent<FakeCollider>(); });
}

PhysicsBody2D* Base::rig() {
    return Cached(_rig, [this] { return gameObject()->GetComponent<PhysicsBody2D>(); });
}

Renderer* Base::rend() {
    return Cached(_rend, [this] { return gameObject()->GetComponentInChildren<Renderer>(true); });
}

SpriteAnimator* Base::anim() {
    return Cached(_anim, [this] { return gameObject()->GetComponentInChildren<SpriteAnimator>(true); });
}

Sprite* Base::spr() {
    return Cached(_spr, [this] { return gameObject()->GetComponentInChildren<Sprite>(true); });
}

// Goes through the cached sprite, so it needs no handle of its own and is null when there is no
// sprite.
Transform* Base::sprTrans() {
    Sprite* sprite = spr();
    return sprite != nullptr ? &sprite->transform() : nullptr;
}

Timeline* Base::time() {
    return Cached(_time, [this] { return gameObject()->GetComponent<Timeline>(); });
}

float Base::x() const {
    return transform().position().x;
}
float Base::y() const {
    return transform().position().y;
}
float Base::z() const {
    return transform().position().z;
}
// The other two axes are read back and written unchanged. Moving on several axes is cheaper with
// one SetPosition() than with one setter per axis.
void Base::x(float value) {
    Vector3 p = transform().position();
    p.x = value;
    transform().SetPosition(p);
}
void Base::y(float value) {
    Vector3 p = transform().position();
    p.y = value;
    transform().SetPosition(p);
}
void Base::z(float value) {
    Vector3 p = transform().position();
    p.z = value;
    transform().SetPosition(p);
}
float Base::localX() const {
    return transform().localPosition().x;
}
float Base::localY() const {
    return transform().localPosition().y;
}
float Base::localZ() const {
    return transform().localPosition().z;
}
void Base::localX(float value) {
    Vector3 p = transform().localPosition();
    p.x = value;
    transform().SetLocalPosition(p);
}
void Base::localY(float value) {
    Vector3 p = transform().localPosition();
    p.y = value;
    transform().SetLocalPosition(p);
}
void Base::localZ(float value) {
    Vector3 p = transform().localPosition();
    p.z = value;
    transform().SetLocalPosition(p);
}

bool Base::playAnim(std::string_view animation, bool playAnyway) {
    if (!playAnyway && animation == currentAnim) return false;
    // The name is stored before the animator is looked up, so the same name again is refused
    // unless forced, even where no animator was found.
    currentAnim.assign(animation);
    if (SpriteAnimator* animator = anim()) animator->Play(animation);
    return true;
}

Vector2 Base::rotateVector(Vector2 v, float angle) {
    // The factor is pi / 180, turning degrees into radians. The vector (1, 0) turned by 90 gives
    // about (0, 1).
    const float a = angle * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
