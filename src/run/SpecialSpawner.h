#pragma once

#include <string>

#include "engine/Math.h"

// Places one kind of special gummy inside its distance window. Every attempt that fails raises a
// multiplier shared by all spawners of its category, and a success resets it; the multipliers
// belong to the program run, so a streak of bad luck carries into the next run.
class SpecialSpawner {
  public:
    // The pity multipliers by category, all 1 at the start of the program.
    static float& increaseSpawnChanceBonus;
    static float& increaseSpawnChanceSpdBoost;
    static float& increaseSpawnChanceMiniGame1;
    static float& increaseSpawnChanceMiniGame2;
    static float& increaseSpawnChanceSoRare;
    static float& increaseSpawnChanceSoRareHoliday;

    // Gap from the last attempt to the next, on the special-spawn counter.
    float distForNextSpawn = 0;
    // Counter value of the last attempt.
    float lastSpawn = 0;
    Vector2 spawnFrequency;
    bool isCookinator = false;
    std::string path;
    Vector2 spawnHeight;
    float percentAppear = 0;
    float beginning = 0;
    float ending = -1;  // -1: no end
    std::string type;
    bool isSpeedBoost = false;
    bool isMiniGame = false;

    SpecialSpawner(std::string toSpawn, Vector2 frequency, Vector2 height, float appear, float begin,
                   float end, std::string whatType);

    // Inside the window, on the run's distance.
    bool currentlyActive() const;
    // One step; true when a gummy was placed.
    bool updateSpawn();
    float evaluateChanceToSpawn(float baseValue, float boostSpawnOverFailure) const;
    bool spawnTheSpecialGummy();
    // Closes an attempt and draws the next gap.
    void DetermineNewSpawn(bool hasSpawned);

  private:
    // The category's multiplier, or nullptr for a category without one.
    float* multiplier() const;
    // What a miss adds to the category's multiplier.
    float increment() const;
};
