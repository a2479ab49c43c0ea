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
    // Where the stand-in stands among the level's things when no layer or sorting order says:
    // below 0 behind the run (the backdrops), above 0 in front of it (the hero), 0 the run
    // itself. The object's children stand with it.
    int band = 0;
    // Above 0 the object is round: drawn as a circle of this radius (world units) in place of
    // its box. Its collider sets it.
    float radius = 0;
    // What the object is doing (the clip it plays), written on its shape in place of the name
    // while set, so a change of state shows.
    std::string state;

    // The name written on the stand-in shape: the running clip's, else the sprite's, else the
    // clip's.
    std::string_view label() const {
        if (!state.empty()) return state;
        return sprite.empty() ? std::string_view(clip) : std::string_view(sprite);
    }

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const StandInLook*);
inline const bool kStandInLookComponentType =
    ComponentTypes::Register<StandInLook>(FieldsOf(static_cast<const StandInLook*>(nullptr)));
