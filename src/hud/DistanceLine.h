#pragma once

#include "engine/Component.h"

// The run's distance gauge at the top of the screen, with the hero's peg moving along it.
class DistanceLine : public Component {
  public:
    // How far the hero's peg stands, in world units of the run.
    float heroDistance = 0;

    // Starts the gauge for a new run: the hero's peg follows the run's distance every frame of
    // play.
    void InitializeSession();

    std::string TypeName() const override { return "DistanceLine"; }
};
