#pragma once

#include "framework/Caller.h"

class Mission2;

// One of the three mission slots: the mission in it and the bus on which the mission widgets
// hear whichever mission sits there ("UpdateProgress", "activate", "deactivate", "Collected").
class MissionSlot2 {
  public:
    Caller& caller() { return _caller; }

    // The mission paired with the slot, or none. Missions live as long as the registry.
    Mission2* mission = nullptr;

  private:
    Caller _caller;
};
