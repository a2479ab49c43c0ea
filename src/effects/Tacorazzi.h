#pragma once

#include "engine/Component.h"

// The paparazzi follower: it flashes its camera at the ring opponent's open stance.
class Tacorazzi : public Component {
  public:
    // The follower is on the field and can take the picture.
    static inline bool ready = false;

    std::string TypeName() const override { return "Tacorazzi"; }
};
