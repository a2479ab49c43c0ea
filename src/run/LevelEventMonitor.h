#pragma once

#include <memory>
#include <vector>

#include "run/BasicLevel.h"

// Walks the level's timeline ahead of the hero and advances the door stage.
class LevelEventMonitor {
  public:
    // Doors passed in this run.
    static inline int numDoors = 0;

    // The level whose own event list (not a copy) is sorted by distance and consumed from its head.
    std::shared_ptr<BasicLevel> level;
    // The door stage at which the run enters its ending.
    int ending = 1;
    float thisDoorDist = 0;
    float nextDoorDist = 0;

    void start(std::shared_ptr<BasicLevel> levelToWatch);
    // Advances the door stage (the step argument is not used) and starts the next stage's pack.
    void changeStep(int step, float distance);
};
