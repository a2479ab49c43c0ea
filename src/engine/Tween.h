#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

// How a looping tween begins its next loop.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play the loop backwards, then forwards again
    Incremental,  // keep going: each loop adds the whole change again
};

// How a rotation tween reads its end angles.
enum class RotateMode {
    Fast,           // the shortest way round on every axis (never more than 180 degrees)
    FastBeyond360,  // the angles as written: 0 to 720 spins twice
};

// A value tween: it animates one value from its start to its end over a duration, through
// a getter (read when the tween starts) and a setter (written on every step).
//
// A Tween is a handle into the tween manager's pool, passed by value. Once the tween is
// killed (by Kill, by completing with auto-kill on, or because the object it is linked to is
// gone) every handle to it reads as inactive and every call on it does nothing.
//
// New tweens play at once; their first step comes with the next manager update (the engine
// runs it right after the Update pass of each frame). A tween placed in a sequence is driven
// by the sequence alone: its own controls do nothing, except Kill.
class Tween {
  public:
    Tween() = default;

    // --- Making tweens -----------------------------------------------------------------
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                    float duration);
    static Tween To(std::function<int64_t()> getter, std::function<void(int64_t)> setter, int64_t endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    // Euler angles in degrees, read the way the mode says.
    static Tween ToAngles(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // Swings the value around where it stands at the start: `vibrato` swings a second, each
    // to a random side (up to `randomness` degrees off the opposite of the last one), and back
    // to the start at the end. With fadeOut the swings shrink to nothing. The sides come from
    // the engine's random source. Linear ease unless set otherwise.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Pushes the value toward start + punch and lets it spring back, `vibrato` swings a
    // second, fading to the start at the end. `elasticity` (0..1) is how far the swings go
    // past the start on the way back. Linear ease unless set otherwise.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // Moves the value to the end in `numJumps` hops of height `jumpPower` on y.
    static Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float jumpPower, int numJumps, float duration);

    // --- Settings (before the tween starts; each returns the tween for chaining) ---------
    Tween& SetEase(Ease ease);
    // Back's overshoot or Elastic's amplitude.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetDelay(float seconds);
    // A count of loops (-1: endless) and how each loop begins.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value is read as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the value jumps to the given one now.
    // With `relative`, the given value is an offset from the current one.
    Tween& From(bool relative = false);
    // With auto-kill off a completed tween stays alive at its end (it can be played back).
    Tween& SetAutoKill(bool autoKill);
    // Unscaled tweens follow the real frame time instead of the scaled one.
    Tween& SetUnscaled(bool unscaled);
    // Multiplies the frame time the tween sees; a negative scale runs it backwards.
    Tween& SetTimeScale(float scale);
    // Binds the tween to an object: it is killed (without completing) once the object is gone.
    Tween& SetLink(const Object* owner);

    // --- Callbacks (each kind distinct; an empty function clears it) --------------------
    Tween& OnStart(std::function<void()> callback);         // first step after the delay
    Tween& OnUpdate(std::function<void()> callback);        // every step that moves it
    Tween& OnStepComplete(std::function<void()> callback);  // the end of each loop
    Tween& OnComplete(std::function<void()> callback);      // the end of the last loop
    Tween& OnRewind(std::function<void()> callback);        // back at the start, played backwards
    Tween& OnKill(std::function<void()> callback);          // killed, for whatever reason
    // A second kill callback for whoever keeps the tween in a group; it runs after the
    // tween's own and neither replaces the other.
    Tween& OnGroupKill(std::function<void()> callback);

    // --- Controls --------------------------------------------------------------------
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start and playing forward (start callbacks do not run again).
    void Restart(bool includeDelay = true);
    // Back to the start, paused; runs the rewind callback when it was not at the start.
    void Rewind(bool includeDelay = true);
    // To a time (loops included, delay excluded), running the callbacks passed on the way.
    void Goto(float position, bool andPlay = false);
    // To the end of the last loop; an endless tween cannot complete and is left alone.
    void Complete();
    void Kill(bool complete = false);

    // --- State -----------------------------------------------------------------------
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // One loop, or all loops (infinity for an endless tween); the delay is not included.
    float Duration(bool includeLoops = true) const;
    // Time played (all loops, or within the current loop); the delay is not included.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    float timeScale() const;

    bool operator==(const Tween&) const = default;

  protected:
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;

    friend class Sequence;
    friend class TweenManager;
};

// A tween of tweens: a timeline on which tweens and callbacks are placed. Built before it
// starts; once it has taken its first step, adding to it is refused (and logged). Its own
// ease is Linear unless set otherwise.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start, pushing everything already placed later by the tween's length.
    Sequence& Prepend(Tween tween);
    // At a time, overlapping whatever is there.
    Sequence& Insert(float atPosition, Tween tween);
    // At the same time as the tween placed last.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

  private:
    using Tween::Tween;
    friend class TweenManager;
};

// The pool behind every tween, advanced once per frame by the engine.
class TweenManager {
  public:
    // One step of every playing tween (the engine passes the frame's scaled and real time).
    static void Update(float deltaTime, float unscaledDeltaTime);
    static void KillAll(bool complete = false);
    // Drops every tween without running any callback (tests, engine reset).
    static void Reset();
    // Room for that many sequences alive at once, made now: sequences live long in menus (a
    // rare card's glow loops for as long as it is shown), and those a menu keeps then take
    // records made here rather than the heap in the middle of a menu.
    static void ReserveSequences(int count);
    // Tweens alive, nested ones included.
    static int ActiveCount();
    // Records made so far (alive or waiting for reuse).
    static int PoolSize();

  private:
    friend class Tween;
    friend class Sequence;
    static Tween MakeHandle(uint32_t slot, uint32_t generation) { return Tween(slot, generation); }
    static Sequence MakeSequenceHandle(uint32_t slot, uint32_t generation) {
        return Sequence(slot, generation);
    }
};
