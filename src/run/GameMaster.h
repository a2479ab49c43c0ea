#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/GameState.h"

class Caller;
class PlayerStatsZF;
class Puppet;
struct SessionStats;
struct Settings;

// The static play-session controller: begins, initialises, pauses, resumes, restarts and ends
// play sessions, and holds the records a session shares.
class GameMaster {
  public:
    GameMaster() = delete;

    // The session record; found or made by Initialize, alive for the whole program.
    static Handle<SessionStats>& sessionStats;
    // The run record; a new one at every session initialisation, kept after the session for
    // the debrief.
    static std::shared_ptr<PlayerStatsZF>& playerStats;
    // True from the session's initialisation to its end.
    static bool& ingame;
    // The session-scoped puppet "allPlays"; null outside a session.
    static Handle<Puppet>& allPlaysPuppet;
    // Whether Pause may act; the hero clears it when the run ends.
    static bool& canControl;
    static GameState& lastState;
    // True from Pause until two ticks after Resume.
    static bool& paused;
    // The run's money multiplier; the hero and the debrief write it.
    static float& multiplier;

    // The run's event bus (the scheduler's gameplay bus).
    static Caller& caller();
    // The saved settings, fetched from the save when the cached link is empty.
    static Settings* settings();

    // Once at start-up: binds the run's bus, finds or makes the session record and follows
    // the save's refreshes.
    static void Initialize();
    static void UpdateLinkToSaveObject();

    static void BeginSession();
    // Called by the level camera once the level scene is up; a second call in one session
    // does nothing.
    static void SessionInitialize();
    static void Pause();
    static void Resume();
    static void Restart();
    static void EndSession();

    // The vector turned counter-clockwise by the angle in degrees.
    static Vector2 Rotate(Vector2 v, float degrees);

  private:
    friend struct RunState;
    static Handle<Settings>& _settings;
};
