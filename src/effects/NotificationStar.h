#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// A star that pops over the hero when a notification of its nature comes.
class NotificationStar : public Component {
  public:
    // Fixed ticks the star waits in its pop step.
    int delay = 0;
    // The notification it answers.
    std::string nature;

    // ---- debrief: the mission page calls its stars in ----
    // Flies to a world point in 0.3 s, then runs the action and leaves the screen.
    void gotoTarget(std::function<void()> act, Vector3 target);

    std::string TypeName() const override { return "NotificationStar"; }
};
