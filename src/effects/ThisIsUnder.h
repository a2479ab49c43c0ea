#pragma once

#include "engine/Component.h"

// The underground display: on its first frame it hands the material of its "display" child to
// the run, which scrolls that material with the field.
class ThisIsUnder : public Component {
  public:
    std::string TypeName() const override { return "ThisIsUnder"; }

  protected:
    void Start() override;
};

// Sets the playback speed of the clip on its object, on its first frame.
class SetHostAnimationSpeed : public Component {
  public:
    float animationSpeed = 1;

    std::string TypeName() const override { return "SetHostAnimationSpeed"; }

  protected:
    void Start() override;
};
