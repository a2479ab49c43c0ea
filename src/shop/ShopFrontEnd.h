#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

// What the shop asks of the front-end controller beyond its public statics. The controller fills
// these in when it starts; while one is empty the shop behaves as if the front end had nothing
// to say (no tutorial running, no key to fly, no section shown).
struct ShopFrontEnd {
    ShopFrontEnd() = delete;

    // The first-opponent tutorial is running: only the "opponent2" item may be bought.
    static inline std::function<bool()> firstOpponentTuto;
    // Ends that tutorial (clears its flag).
    static inline std::function<void()> EndFirstOpponentTuto;
    // Flies a chest key from this world position to the chest.
    static inline std::function<void(Vector3)> SpawnKey;
    // Redraws the token counters.
    static inline std::function<void()> UpdatePopTarts;
    // The shop section shown in the upgrade grid, and in the store.
    static inline std::function<std::string()> currentSection;
    static inline std::function<std::string()> currentBuySection;

    // Starts the advertised money multiplier's recharge countdown (multiplier, runs, seconds).
    static inline std::function<void(float, int, float)> BeginADMultiplierTimer;

    // The chest has the keys for its next level.
    static inline std::function<bool()> ChestCanBeUpgraded;

    static bool InFirstOpponentTuto() { return firstOpponentTuto && firstOpponentTuto(); }
};
