#pragma once

#include <algorithm>

#include "engine/Object.h"

// The run's state, made anew for every play session and reachable through `instance` until the
// session ends. Not part of the scene: the play session owns it, everything else reads it through
// the handle, which reads as null between sessions.
class GameHelper : public Object {
  public:
    GameHelper();
    ~GameHelper() override;

    // The run's state object; null outside a session.
    static inline Handle<GameHelper> instance;

    // 1 while the genie glitch is on. Lasts across sessions, as the glitch does.
    static inline int genieHave = 0;
    // The frame's time scale in ticks, set by the hero every frame; field entities multiply their
    // per-frame moves by it.
    static inline float timeTimeScale = 0;
    // A bonus on top of the raw scroll speed, from which decreases are taken first.
    static inline float addedSpeed = 0;

    // The run's scroll speed in world units per tick, capped at 1000 before the bonus.
    float generalSpeed() const { return std::min(_generalSpeed, 1000.0f) + addedSpeed; }

    // Door step of the run: 0 at the start, one more at the middle of each door, −10 in a time
    // attack, 10 and then 11 in the rift.
    int currentStep = 0;
    // Rift level of the run; 0 outside the rift.
    int riftLevel = 0;

  private:
    float _generalSpeed = 0;  // raw scroll speed
};
