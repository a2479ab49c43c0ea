#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// A 2D physics body as data: what a suspended object's body must keep and restore.
// The game moves its own objects; nothing integrates this body yet.
class PhysicsBody2D final : public Component {
  public:
    Vector2 velocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool simulated = true;

    bool IsSleeping() const { return sleeping_; }
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }

    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "PhysicsBody2D"; }

  private:
    bool sleeping_ = false;
};
