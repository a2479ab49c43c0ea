#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// A pooled burst of particles thrown with a force, by default carried along with the scroll.
class NormalParticleExplosion : public Component {
  public:
    float explosionXForce = 0;
    float explosionYForce = 0;
    // Carried along with the field's scroll speed.
    bool withSpeed = true;

    std::string TypeName() const override { return "NormalParticleExplosion"; }
    // Puts the burst at the position and fires it.
    void explode(Vector3 position);
};

inline const bool kNormalParticleExplosionComponentType =
    ComponentTypes::Register<NormalParticleExplosion>("NormalParticleExplosion");
