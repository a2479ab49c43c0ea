#pragma once

#include <string>
#include <string_view>

#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/TimeScale.h"
#include "framework/Caller.h"

class Puppet;

// The game's layer over the time-scale package.
//
// The game's global clock announces every change of its scale as "updateTime" on the run's
// bus; the game's timelines follow it (and re-apply the scale to their object's animation,
// sound and particles), or leave it and run at a scale of their own. A timeline's
// `timeScale` is the object's time scale for the rest of the game: the scheduler's waits, the
// puppet's tween groups and the field's motion all read it.

// The global clock of the game's scenes (make this one, not the bare package clock).
class GameClock : public GlobalClock {
  public:
    std::string TypeName() const override { return "GameClock"; }

  protected:
    void OnTimeScaleChanged() override;
};

// The timeline of one object. `localTimeScale` (from the package) is the object's own
// scale, used once it has left the global clock.
class GameTimeline : public Timeline {
  public:
    bool hasAnimation = false;  // the object's animation players follow the scale
    bool hasAudio = false;      // the object's sound follows the scale ("changePitch")
    bool hasParticles = false;  // the object's particle systems follow the scale
    float lastTimeScale = 1.0f;
    float timeScale = 1.0f;
    Handle<Puppet> pup;  // through which the "updateTime" listen is recorded, when present

    // Follows the global clock: its local scale becomes this object's scale.
    void updateTimeScale();
    // Follows the object's own `localTimeScale`.
    void update2TimeScale2();
    // Leaves the global clock: later changes of the clock no longer reach this object.
    void FinishTimeScale();
    // Hands `timeScale` to the object's players, as the flags ask.
    void AdjustAllPorperties();

    float CurrentTimeScale() const override { return timeScale; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "GameTimeline"; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Follow(float scale);
    void StopListening();

    bool listening_ = false;
    bool listenedThroughPuppet_ = false;  // cancelled the same way it was made
    Connection busListen_;                // the game bus's listen, when no puppet records it
};
