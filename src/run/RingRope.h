#pragma once

#include <string>

#include "engine/Component.h"

// The ring's rope while the hero pulls it, until the rope has a picture: a band of the line on
// this object from where the hook rests to where the hook is now. Only a picture; the launch
// reads the hero's own pull.
class RingRope : public Component {
  public:
    static constexpr float kWidth = 14.0f;

    unsigned Ticks() const override { return TickLateUpdate; }
    void Awake() override;
    void LateUpdate() override;

    std::string TypeName() const override { return "RingRope"; }
};
