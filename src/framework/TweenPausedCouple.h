#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Tween.h"

// A tween group: tweens that a puppet registered together under one tag. The group plays
// exactly while neither `paused` (the owner's request) nor `suspended` (the puppet is off) is
// set. Its master, the tween that ends last, drops the whole group when it is killed.
// Records are reused: killed groups go back to the pool they came from.
class TweenPausedCouple {
  public:
    std::vector<Tween> tween;  // in the order given
    Tween master;
    // Unique to each use of a record, so a kill callback can tell its own group from a newer
    // one that took the record or the tag.
    uint64_t serial = 0;

    bool paused() const { return paused_; }
    bool suspended() const { return suspended_; }
    // Writing a flag with the value it has does nothing. Clearing the last of the two flags
    // plays every tween; setting either pauses them.
    void SetPaused(bool value);
    void SetSuspended(bool value);

    // Plays or pauses every tween, from the last to the first (dead ones are skipped).
    void Pause();
    void Play();

    // A group record from the pool. It starts paused when its master is not playing; it
    // plays its tweens when the master plays and it is not suspended, else pauses them.
    static std::unique_ptr<TweenPausedCouple> Get(std::span<const Tween> tweens, Tween master,
                                                  bool suspended);
    // Kills the group's tweens where they stand (no completion) and returns the record to
    // the pool. The master's kill callback is cleared first, so it does not fire back.
    static void Kill(std::unique_ptr<TweenPausedCouple> group);

    // Tops the reuse pool up to `count` spare records, with room to take back as many.
    static void Reserve(size_t count);
    // The reuse pool of group records (spare records, ready for Get).
    static std::vector<std::unique_ptr<TweenPausedCouple>>& cache();

  private:
    bool paused_ = false;
    bool suspended_ = false;
};
