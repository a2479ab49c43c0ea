#pragma once

#include "engine/Component.h"

// The hero: one live instance during a play session.
class MainChar : public Component {
  public:
    // The hero in play; none between play sessions.
    static inline Handle<MainChar> instance;

    // The hero in play is the character Reviz.
    bool isReviz = false;

    std::string TypeName() const override { return "MainChar"; }
};
