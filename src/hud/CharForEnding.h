#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"

class Puppet;
class SpriteAnimator;

// One of the hero's allies that slide in beside it at the end of the story.
class CharForEnding : public Component {
  public:
    Handle<SpriteAnimator> anim;
    Handle<Puppet> pup;

    // Slides in from 550 to the left of the hero to its place `ind` steps of 300 ahead.
    void InstantiateMe(int ind);

    std::string TypeName() const override { return "CharForEnding"; }

  protected:
    void Awake() override;
};

inline const bool kCharForEndingComponentType = ComponentTypes::Register<CharForEnding>("CharForEnding");
