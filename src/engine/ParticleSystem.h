#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TimeScale.h"

// A particle emitter kept as state: what it is doing, how far into its cycle it is and how many
// particles are alive. Every particle lives `startLifetime` seconds of the system's own time.
//
// Playing lasts from Play until the system has stopped emitting and its last particle is gone:
// Stop ends the emission only, so the live particles finish on their own (still playing);
// Pause freezes everything where it is (a system waiting for its first frame to play on its
// own stays waiting), and Play goes on from there.
class ParticleSystem : public Component, public TimeScaled {
  public:
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;     // particles per second of system time
        float rateOverDistance = 0.0f;  // particles per world unit the object moves
    };

    // ---- settings ----
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;  // starts on the object's first frame
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    // The scale of the object's timeline, on top of the system's own speed.
    float timelineScale = 1.0f;
    Kind timeScaledKind() const override { return Kind::Particles; }
    void ApplyTimeScale(float scale) override { timelineScale = scale; }
    Emission emission;

    // ---- control ----
    void Play();
    void Pause();
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Adds particles now, up to the limit.
    void Emit(int count);
    // Advances the system by seconds of game time (the frame loop does this every frame).
    void Simulate(float seconds);

    // ---- state ----
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return isPlaying() && emitting_; }
    // Whether it has live particles or will make more.
    bool IsAlive() const { return particleCount() > 0 || (playing_ && emitting_); }
    int particleCount() const { return static_cast<int>(lives_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    // ---- collision planes ----
    // Surfaces the particles bounce on: each plane is an object whose position is on the
    // surface and whose up axis is its normal. Held by handle, so a plane whose object is gone
    // reads as empty and is simply not hit.
    void SetPlane(int index, GameObject* plane);
    // The object of plane `index`, or nullptr (out of range or gone).
    GameObject* GetPlane(int index) const;
    int planeCount() const { return static_cast<int>(planes_.size()); }
    // Drops the planes from `count` on; the list keeps its room for the next ones.
    void TrimPlanes(int count);

    bool IsBehaviour() const override { return false; }

  protected:
    void Awake() override;
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    void Spawn(int count);

    std::vector<Handle<GameObject>> planes_;
    std::vector<float> lives_;  // seconds left per live particle
    float time_ = 0.0f;
    float owedParticles_ = 0.0f;  // fractions of particles carried to the next step
    Vector3 lastPosition_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};
