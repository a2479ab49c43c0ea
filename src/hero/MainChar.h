#pragma once

#include "engine/Component.h"

// The hero's component. It holds only what other subsystems read of the hero: the live
// instance and which character is playing.
class MainChar : public Component {
  public:
    // The hero in play; none between play sessions.
    static inline Handle<MainChar> instance;

    // The hero in play is the character Reviz.
    bool isReviz = false;

    std::string TypeName() const override { return "MainChar"; }
};
