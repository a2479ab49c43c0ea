#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"

// One of the hero's allies that slide in beside it at the end of the story.
class CharForEnding : public Component {
  public:
    // Slides in from 550 to the left of the hero to its place `ind` steps of 300 ahead.
    void InstantiateMe(int ind);

    std::string TypeName() const override { return "CharForEnding"; }
};

inline const bool kCharForEndingComponentType = ComponentTypes::Register<CharForEnding>("CharForEnding");
