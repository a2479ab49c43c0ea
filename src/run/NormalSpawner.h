#pragma once

#include "run/BasicLevel.h"

// The filler spawner of a run: fills the field with gummies by the pack of the current stage.
class NormalSpawner {
  public:
    // The pack in force and the run distance it took over at.
    SpawnInfoVO currentPack;
    float packDistance = 0;
    // Packs handed over so far in this run.
    int packsStarted = 0;

    // Takes over a new pack from the given distance on; the later call's pack is the one in force.
    void beginSpawn(const SpawnInfoVO& pack, float distance);
};
