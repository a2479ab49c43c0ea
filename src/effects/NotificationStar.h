#pragma once

#include <string>

#include "engine/Component.h"

// A star that pops over the hero when a notification of its nature comes.
class NotificationStar : public Component {
  public:
    // Fixed ticks the star waits in its pop step.
    int delay = 0;
    // The notification it answers.
    std::string nature;

    std::string TypeName() const override { return "NotificationStar"; }
};
