#pragma once

#include "engine/Object.h"
#include "framework/GameState.h"

class Caller;
struct SessionStats;
struct Settings;

// The static play-session controller: begins, initialises, pauses, resumes, restarts and ends
// play sessions, and holds the records a session shares.
class GameMaster {
  public:
    GameMaster() = delete;

    // The session record; found or made by Initialize, alive for the whole program.
    static inline Handle<SessionStats> sessionStats;
    // True from the session's initialisation to its end.
    static inline bool ingame = false;
    static inline bool canControl = true;
    static inline GameState lastState = GameState::Generic;
    static inline bool paused = false;
    static inline float multiplier = 0.0f;

    // The run's event bus (the scheduler's gameplay bus).
    static Caller& caller();
    // The saved settings, fetched from the save when the cached link is empty.
    static Settings* settings();

    // Once at start-up: binds the run's bus, finds or makes the session record and follows
    // the save's refreshes.
    static void Initialize();
    static void UpdateLinkToSaveObject();

  private:
    static inline Handle<Settings> _settings;
};
