#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// Gives every sprite under its object one colour, so a group fades in or out as a whole (the
// time-travel cutscene's people and background).
class ColorUnifier : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color color);

    std::string TypeName() const override { return "ColorUnifier"; }

  private:
    Color color_;
};

inline const bool kColorUnifierType = ComponentTypes::Register<ColorUnifier>("ColorUnifier");
