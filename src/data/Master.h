#pragma once

#include <string>

#include "engine/Clock.h"

class Caller;

// The game's static settings and its one-time start-up.
class Master {
  public:
    Master() = delete;

    static inline bool mandatoryInitialized = false;
    static inline int framerate = 60;
    // Save version of this build; older saves are migrated by the front end.
    static inline int version = 12;
    static inline bool isContentUpdate = true;
    // End of the holiday and sale window, and the time left until it at start-up (seconds;
    // negative once the window has closed).
    static inline DateTime holidayLimit{};
    static inline double timeTillEventFinished = 0.0;
    // The holiday occasion in force ("easter", "halloween", "holiday"); empty outside holidays.
    static inline std::string occasion;
    static inline bool isSale = true;
    // Factor on the cash of the hero's currency rewards.
    static inline float basicIncomMultiplier = 0.4f;
    static constexpr int numLaunchesMoneyachiGives = 15;
    // Debug build: saving stays off.
    static inline bool isDebug = false;

    static bool isHolidayEvent() { return !occasion.empty(); }
    static bool ingame();
    // The global event bus (the scheduler's).
    static Caller& caller();

    // Runs the start-up once, whoever calls it first.
    static void MandatoryInitialize();
    static void ChangeFrameRate();
};
