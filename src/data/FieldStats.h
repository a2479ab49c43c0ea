#pragma once

#include <array>

// What the field gives and takes as a run goes deeper: the cake doors' strength and money, the
// speed a cake block removes, what the gummies give the hero on a hit and the speed the ground and
// the police take. Normal runs read the tables at the run's door step S (`currentStep` of the run
// state); rifts replace them by formulas of the rift level R; the time attack, whose step is
// negative, gets fixed values.
//
// A step outside a table (the time attack's −10 for the door getters, a step past the last door)
// takes the table's nearest end and is logged once per getter.
class FieldStats {
  public:
    FieldStats() = delete;

    // Indexed by the door step.
    static constexpr auto _doorStrength = std::to_array<float>({45, 85, 125, 170, 210});
    static constexpr auto _doorMoney = std::to_array<float>({150, 1100, 7000, 39500, 195000});
    static constexpr auto _speedRemovedPerBlock = std::to_array<float>({0.6, 1, 1.2, 1.35, 1.43});
    static constexpr auto _chanceOfBlockGettingDestroyed = std::to_array<float>({0, -13, -23, -33, -43, -43});
    static constexpr auto _groundGummyBoost = std::to_array<float>({-1.85, -3.95, -5.9, -8.05, -10.5});
    static constexpr auto _groundGummyBounce = std::to_array<float>({2, 2, 2, 2, 2});
    static constexpr auto _groundGummyStomp = std::to_array<float>({0.1, 0.095, 0.09, 0.085, 0.08});
    // Also the denominations of the hero's coins. Entries 5 to 8 are reached only by the rift.
    static constexpr auto _groundGummyMoney =
        std::to_array<float>({9, 45, 202, 708, 1415, 4253, 12120, 33580, 75000});
    static constexpr auto _airGummyBoost = std::to_array<float>({0, 0, 0, 0, 0});
    static constexpr auto _airGummyBounce = std::to_array<float>({3, 3, 3, 3, 3});
    static constexpr auto _airGummyStomp = std::to_array<float>({0.2, 0.18, 0.16, 0.14, 0.12});
    static constexpr auto _groundSlowing = std::to_array<float>({-4, -8, -12, -16, -20, 0});
    static constexpr auto _policeSlowing = std::to_array<float>({-14, -21, -29, -38, -48});

    // The speed the hero needs to break the last door.
    static constexpr float speedNeededToGothroughLastDoor = 120;

    // The cake doors: read by the level-event monitor for each new door.
    static float doorStrength();
    static float doorMoney();
    static float speedRemovedPerBlock();
    // Added, in percentage points, to the hero's stomp-in-door chance.
    static float chanceOfBlockGettingDestroyed();

    // What a walking or flying gummy gives the hero.
    static float groundGummyBoost();
    static float groundGummyBounce();
    static float groundGummyStomp();
    static float groundGummyMoney();
    static float airGummyBoost();
    static float airGummyBounce();
    static float airGummyStomp();
    static float airGummyMoney();

    // The speed the hero loses on the ground and on the police.
    static float groundSlowing();
    static float policeSlowing();
};
