#pragma once

#include <vector>

#include "engine/Component.h"

// A bouncing particle of the field. Every live one is on `allParticles`, which each new play
// session empties.
class PhysicalParticle : public Component {
  public:
    static inline std::vector<Handle<PhysicalParticle>> allParticles;

    std::string TypeName() const override { return "PhysicalParticle"; }
};
