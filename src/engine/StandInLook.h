#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// What a renderer needs to draw a stand-in for an object while the game has no art of its own:
// a sprite or clip name, a size in world units and a colour. Plain data; the window back end
// draws a shape from it and a test can read it.
class StandInLook : public Component {
  public:
    std::string sprite;
    std::string clip;
    Vector2 size;
    Color color;

    // The name written on the stand-in shape: the sprite's, else the clip's.
    std::string_view label() const {
        return sprite.empty() ? std::string_view(clip) : std::string_view(sprite);
    }

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const StandInLook*);
inline const bool kStandInLookComponentType =
    ComponentTypes::Register<StandInLook>(FieldsOf(static_cast<const StandInLook*>(nullptr)));
