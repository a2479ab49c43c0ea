#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

// A star that pops over the hero when a notification of its nature comes.
class NotificationStar : public Component {
  public:
    // Fixed ticks the star waits in its pop step.
    int delay = 0;
    // The notification it answers.
    std::string nature;

    // ---- end of run ----
    // The debrief's card of this nature is on: the star plays its large glow.
    bool isBig = false;
    // Waits for the run event "nature" + the name, and then flies to the card.
    void ListenToNaturesCall(const std::string& natureName);
    void OnNatureCalled();
    void StarFinished();
    // From the field camera's view into the interface, at the same point of the screen.
    void TranslateToInterfaceCam();
    // ---- debrief: the mission page calls its stars in ----
    // Flies to a world point in 0.3 s, then runs the action and leaves the screen.
    void gotoTarget(std::function<void()> act, Vector3 target);

    std::string TypeName() const override { return "NotificationStar"; }
};

// ---- end of run ----
inline const bool kNotificationStarComponentType =
    ComponentTypes::Register<NotificationStar>("NotificationStar");
