#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "engine/TimeSource.h"

// The time-scale package: a global clock that slows the game down for effect, and
// timelines that let single objects follow it (or run at a scale of their own).
// Separate from Time::timeScale, which scales the engine's frame time for everything.

// The global clock. One per game, an object of the scenes; the last one made is theClock.
class GlobalClock : public Component {
  public:
    static inline Handle<GlobalClock> theClock;

    // The clock's scale, or 1 when there is no clock.
    static float Current();

    float localTimeScale() const { return localTimeScale_; }
    float timeScale() const { return timeScale_; }
    // Sets the clock's scale. Writing the scale it already runs at does nothing at all;
    // otherwise OnTimeScaleChanged runs once the new scale is in place.
    void SetLocalTimeScale(float scale);

    std::string TypeName() const override { return "GlobalClock"; }

  protected:
    void Awake() override;
    // Told after every change of the scale (the game announces it to its timelines).
    virtual void OnTimeScaleChanged() {}

  private:
    float localTimeScale_ = 1.0f;
    float timeScale_ = 1.0f;
};

// A player that runs on time of its own (an animation, an animator, a particle system): a
// timeline hands it its scale through this.
class TimeScaled {
  public:
    enum class Kind { Animation, Particles };
    virtual ~TimeScaled() = default;
    virtual Kind timeScaledKind() const = 0;
    virtual void ApplyTimeScale(float scale) = 0;
};

// The timeline of one object: its own scale, multiplied into the global clock's. The
// scheduler reads an object's time scale from it (waits and limited updates of a slowed
// object take longer).
class Timeline : public Component, public TimeSource {
  public:
    float localTimeScale = 1.0f;

    // The object's own scale times the global clock's.
    float CurrentTimeScale() const override { return localTimeScale * GlobalClock::Current(); }
    // Hands a scale to every player of a kind on this object.
    void ApplyToPlayers(TimeScaled::Kind kind, float scale) const;

    std::string TypeName() const override { return "Timeline"; }
};

// An object's own timeline can be named in its template file.
inline const bool kTimelineComponentType = ComponentTypes::Register<Timeline>("Timeline");
