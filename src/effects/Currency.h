#pragma once

#include <string>

#include "engine/Component.h"

// A coin flying from its source to the hero; it pays `pts` when it arrives.
class Currency : public Component {
  public:
    // What the coin still has to pay.
    float pts = 0.0f;

    // Pays what the coin still holds to the hero at once and leaves the coin where it is; when
    // it arrives later it pays nothing.
    void falseFinish();

    std::string TypeName() const override { return "Currency"; }
};
