#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/TimeScale.h"
#include "framework/Puppet.h"

class FakeCollider;
class PhysicsBody2D;
class Puppet;
class Renderer;
class Sprite;
class SpriteAnimator;
class Timeline;
class Transform;

// The base of every field object. It finds the other components of its object when first
// asked and keeps them, reads and writes the position one axis at a time, starts sprite clips
// by name, and carries the identity other entities recognise it by on contact.
class Base : public Component {
  public:
    // The clip name gets its room with the object: a long-named clip started in the middle of
    // a flight is copied into room already there.
    Base() { currentAnim.reserve(kAnimRoom); }

    std::string currentAnim;
    std::string colIdentity = "basic";

    // Component caches. A cache whose component is gone looks again; a miss reads as nullptr
    // and is looked for again on the next read.
    Puppet* pup();
    Transform& trans() const { return transform(); }
    FakeCollider* col();
    PhysicsBody2D* rig();
    Renderer* rend();
    SpriteAnimator* anim();
    Sprite* spr();
    Transform* sprTrans();
    Timeline* time();

    // World and local coordinates, straight from the transform on every access.
    float x() const;
    float y() const;
    float z() const;
    void x(float value);
    void y(float value);
    void z(float value);
    float localX() const;
    float localY() const;
    float localZ() const;
    void localX(float value);
    void localY(float value);
    void localZ(float value);

    // Starts the clip unless it is the one started last and the call is not forced; true when
    // it started.
    virtual bool playAnim(std::string_view animation, bool playAnyway);

    // The vector turned counter-clockwise by the angle in degrees.
    static Vector2 rotateVector(Vector2 v, float angle);

    std::string TypeName() const override { return "Base"; }

  private:
    static constexpr size_t kAnimRoom = 32;
    Handle<Puppet> _pup;
    Handle<FakeCollider> _col;
    Handle<PhysicsBody2D> _rig;
    Handle<Renderer> _rend;
    Handle<SpriteAnimator> _anim;
    Handle<Sprite> _spr;
    Handle<Timeline> _time;
};

inline const bool kBaseComponentType = ComponentTypes::Register<Base>("Base");
