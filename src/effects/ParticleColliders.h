#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

// The surfaces particles bounce on: scene transforms whose up axis is the surface's normal.
// Each registers itself while it is enabled.
class RegisterMeToParticleColliders : public Component {
  public:
    std::string TypeName() const override { return "RegisterMeToParticleColliders"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace ParticleColliders {
// The registered colliders, oldest first. Entries of destroyed objects read as null.
std::vector<Handle<GameObject>>& All();
// Whether a point `radius` in front of its centre has crossed the collider's surface.
bool Crossed(const GameObject& collider, Vector3 point, float radius, Vector2& up, Vector3& at);
}  // namespace ParticleColliders
