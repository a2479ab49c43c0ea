#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/Base.h"

// The big diamond of the drill special: it pays the mole cash for every diamond the worm ate
// and bursts at the hero.
class WormDiamond : public Base {
  public:
    Vector2 posToGo{0, 0};
    // Diamonds still to pay out.
    int numDiamonds = 0;

    void Go();

    std::string TypeName() const override { return "WormDiamond"; }
};

inline const bool kWormDiamondComponentType = ComponentTypes::Register<WormDiamond>("WormDiamond");
