#pragma once

#include <string>

#include "engine/Clock.h"

class Caller;

// The game's static settings and its one-time start-up.
class Master {
  public:
    Master() = delete;

    static bool& mandatoryInitialized;
    static constexpr int framerate = 60;
    // Save version of this build; older saves are migrated by the front end.
    static constexpr int version = 12;
    static constexpr bool isContentUpdate = true;
    // End of the holiday and sale window, and the time left until it at start-up (seconds;
    // negative once the window has closed).
    static DateTime& holidayLimit;
    static double& timeTillEventFinished;
    // The holiday occasion in force ("easter", "halloween", "holiday"); empty outside holidays.
    static std::string& occasion;
    static bool& isSale;
    // Factor on the cash of the hero's currency rewards.
    static constexpr float basicIncomMultiplier = 0.4f;
    static constexpr int numLaunchesMoneyachiGives = 15;
    // Debug build: saving stays off.
    static bool& isDebug;

    static bool isHolidayEvent() { return !occasion.empty(); }
    static bool ingame();
    // The global event bus (the scheduler's).
    static Caller& caller();

    // Runs the start-up once, whoever calls it first.
    static void MandatoryInitialize();
    static void ChangeFrameRate();
};
