/*
 * Update hands the frame's time to Simulate, which ages the particles, measures how far the object
 * moved, turns time and distance into new particles and then moves the cycle on. A particle is
 * nothing but its remaining lifetime in one list. The playing, emitting and paused flags, set by
 * the control methods, decide how much of a step runs.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

void ParticleSystem::Awake() {
    lives_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    lastPosition_ = transform().position();
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_ && !paused_) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Play() {
    // A system still playing, paused or not, keeps its cycle time and owed fraction; only a start
    // from rest resets them.
    if (!playing_) {
        time_ = 0.0f;
        owedParticles_ = 0.0f;
        lastPosition_ = transform().position();
    }
    paused_ = false;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Pause() {
    // One still waiting for its first frame to play on its own is held there too: an object
    // switched off as it is made must not start smoking before it is on.
    if (playing_ || (playOnAwake && !started())) paused_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    paused_ = false;
    if (lives_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    lives_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
    // Emission is left as it was, so a burst on a stopped system plays until its own particles die
    // and makes no more.
    if (!paused_ && count > 0) playing_ = true;
}

void ParticleSystem::Spawn(int count) {
    for (int i = 0; i < count && static_cast<int>(lives_.size()) < maxParticles; ++i)
        lives_.push_back(startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || !playing_) return;
    float dt = seconds * simulationSpeed * timelineScale;
    if (dt < 0.0f) dt = 0.0f;

    // Runs backwards because a dead entry is overwritten by the last one, which has then already
    // been aged in this step. The list keeps no order.
    for (size_t i = lives_.size(); i-- > 0;) {
        lives_[i] -= dt;
        // A hair of tolerance: lifetimes summed from frame times rarely land on zero exactly.
        if (lives_[i] <= 1e-5f) {
            lives_[i] = lives_.back();
            lives_.pop_back();
        }
    }

    Vector3 here = gameObject() != nullptr ? transform().position() : Vector3{};
    float moved = (here - lastPosition_).Magnitude();
    lastPosition_ = here;

    if (emitting_) {
        if (emission.enabled) {
            owedParticles_ += emission.rateOverTime * dt + emission.rateOverDistance * moved;
            int whole = static_cast<int>(std::floor(owedParticles_));
            // At 10 per second and a step of 0.25, 2.5 are owed: 2 spawn and 0.5 waits. Whole
            // particles are paid off before Spawn applies the limit, so those over it are dropped,
            // not owed.
            owedParticles_ -= static_cast<float>(whole);
            Spawn(whole);
        }
        time_ += dt;
        if (time_ >= duration) {
            if (loop && duration > 0.0f) {
                // The overshoot carries over: with a duration of 5, a time of 5.25 goes on from
                // 0.25.
                time_ = std::fmod(time_, duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && lives_.empty()) playing_ = false;
}

void ParticleSystem::SetPlane(int index, GameObject* plane) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    // Indexes skipped on the way are filled with empty handles, which GetPlane gives back as
    // nullptr.
    if (at >= planes_.size()) planes_.resize(at + 1);
    planes_[at] = plane;
}

GameObject* ParticleSystem::GetPlane(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= planes_.size()) return nullptr;
    return planes_[static_cast<size_t>(index)].Get();
}

void ParticleSystem::TrimPlanes(int count) {
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) < planes_.size()) planes_.resize(static_cast<size_t>(count));
}
