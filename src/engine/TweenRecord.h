#pragma once

// The tween pool's records and the motion that drives them, shared by the public tween
// calls (Tween.cpp) and the stepping code (TweenMotion.cpp). Not for use outside the package.

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/Tween.h"

namespace TweenInternals {

constexpr uint32_t kNoSlot = UINT32_MAX;
constexpr double kPi = 3.14159265358979323846;

enum class Kind : uint8_t { Value, Angles, Shake, Punch, Jump, Sequence };

template <class T>
struct Access {
    std::function<void(T)> set;
    std::function<T()> get;
};

// A float tween's setter lives in its lane slot (see LaneSlot), where the frame loop calls it;
// the record keeps only the getter.
template <>
struct Access<float> {
    std::function<float()> get;
};

using Accessor = std::variant<std::monostate, Access<float>, Access<int>, Access<int64_t>, Access<Vector2>,
                              Access<Vector3>, Access<Color>>;

// Every tweenable value as up to four components, plus an exact 64-bit integer (a double
// cannot hold every price the game counts up).
struct Values {
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    int64_t i = 0;
};

// A place on a sequence's timeline: a tween (slot and generation) or a callback.
struct Entry {
    double time = 0.0;
    uint32_t slot = kNoSlot;
    uint32_t generation = 0;
    std::function<void()> callback;
};

// What the frame loop may skip to for a record in the lane (see LaneSlot).
enum class Lane : uint8_t { None, Scaled, Unscaled };

// All that the common step of a float tween reads (started, past its delay, playing forward,
// no link, no per-step callbacks) and its setter, in 128 bytes. The slots sit together, apart
// from their records, so the frame loop walks two cache lines a tween in order and never
// touches the records of tweens in the lane. The lane is set by the frame loop after a general
// step left the record so, and left (see LeaveLane) whenever the record is looked up by a
// handle (any call may change it), killed or released, or when a step needs more than the
// lane can do. Only `set` is the slot's own: the rest copies the record, and `position` is the
// record's position while the lane runs (written back when the lane is left).
struct alignas(64) LaneSlot {
    Lane lane = Lane::None;
    uint8_t ease = 0;
    bool flip = false;        // the loop plays backwards (odd loops of a yoyo)
    uint32_t slot = kNoSlot;  // the record's
    double timeScale = 1.0;
    double position = 0.0;
    // The last position a step may reach with none of the loop arithmetic (still in the loop
    // entered, strictly inside it, and short of the end; see EnterLoop).
    double end = 0.0;
    double loopStart = 0.0;  // the loop's index times the duration
    double inverse = 0.0;    // 1 / duration
    double duration = 0.0;
    double easeParam = Eases::kDefaultOvershoot;  // the record's, widened as the curves read them
    // Second line.
    double easePeriod = Eases::kDefaultPeriod;
    double start = 0.0;
    double change = 0.0;
    double base = 0.0;  // whole changes before this loop (incremental loops)
    std::function<void(float)> set;
};
static_assert(sizeof(LaneSlot) == 128);

// The rest of a tween: what the general step, the calls on its handles and sequences read.
struct alignas(64) Record {
    double position = 0.0;  // loops included, delay excluded (see LaneSlot while in the lane)
    float duration = 0.0f;
    float timeScale = 1.0f;
    // Back's overshoot or Elastic's amplitude, and Elastic's period (only those curves read them).
    float easeParam = Eases::kDefaultOvershoot;
    float easePeriod = Eases::kDefaultPeriod;

    // The value and how it moves.
    Accessor access;
    Values start;
    Values change;
    Values end;  // as given: absolute, or an offset when relative

    // Timing and state.
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    int loops = 1;  // -1: endless
    uint32_t parent = kNoSlot;
    Ease ease = Eases::kDefault;
    LoopType loopType = LoopType::Restart;
    Kind kind = Kind::Value;
    bool alive = false;
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool backwards = false;
    bool autoKill = true;
    bool unscaled = false;
    bool freshStart = true;  // the next step leaves the very start (sequence callbacks at 0 fire)
    bool linked = false;
    bool resolved = false;  // start and change known (at the first step, or by From)
    bool relative = false;
    // Set once an update or step-complete callback is given, cleared only when the record is
    // made afresh: while it is off, a step need not look at either.
    bool stepCallbacks = false;

    uint32_t slot = kNoSlot;
    uint32_t generation = 1;
    RotateMode rotateMode = RotateMode::Fast;

    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    // Shake, punch and jump.
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    float elasticity = 1.0f;
    bool fadeOut = true;
    uint32_t seed = 0;
    float jumpPower = 0.0f;
    int numJumps = 1;

    ObjectId link;

    // Nesting.
    uint32_t parentGeneration = 0;
    std::vector<Entry> entries;  // sorted by time; only sequences have any
    double lastPlaced = 0.0;

    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onRewind;
    std::function<void()> onKill;
    // The kill callback of whoever groups the tween, kept apart so that it never replaces
    // the tween's own.
    std::function<void()> onGroupKill;
};

// Records and their lane slots live in fixed-size chunks that never move: a callback may make
// new tweens while a step still holds a reference to its own record or runs its slot's setter,
// and the frame loop walks memory in order.
class RecordStore {
  public:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    struct Chunk {
        LaneSlot lanes[kChunkSize];
        Record records[kChunkSize];
    };

    uint32_t size() const { return size_; }
    Record& operator[](uint32_t slot) {
        return chunks_[slot >> kChunkBits]->records[slot & (kChunkSize - 1)];
    }
    const Record& operator[](uint32_t slot) const {
        return chunks_[slot >> kChunkBits]->records[slot & (kChunkSize - 1)];
    }
    LaneSlot& LaneOf(uint32_t slot) { return chunks_[slot >> kChunkBits]->lanes[slot & (kChunkSize - 1)]; }
    // Records the chunks made so far hold, used or not.
    uint32_t capacity() const { return static_cast<uint32_t>(chunks_.size()) << kChunkBits; }
    // A new record at the end (its slot is the old size).
    Record& Grow() {
        if ((size_ >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
        LaneOf(size_).slot = size_;
        return (*this)[size_++];
    }

  private:
    std::vector<std::unique_ptr<Chunk>> chunks_;
    uint32_t size_ = 0;
};

struct Pool {
    RecordStore records;
    std::vector<uint32_t> freeSlots;
    // Free records that have held a sequence's entries and kept the room: a new sequence takes
    // one of these first, a plain tween only when no other is free.
    std::vector<uint32_t> freeRoomySlots;
    // Killed records wait here until the end of the next update, so a record is never reused
    // while a step that reached it may still be running.
    std::vector<uint32_t> pendingFree;
    // Top-level records in the order they were made (later tweens write last), by their lane
    // slots: all the frame loop reads of a tween in the lane.
    std::vector<LaneSlot*> active;
    bool nestedSince = false;  // a record joined a sequence since the last flush
    bool hooked = false;
};

// Tells whether a record is still the one it was: a callback may kill it, and its slot may be
// reused.
struct LifeWatch {
    const Record& r;
    uint32_t generation;
    explicit LifeWatch(const Record& record) : r(record), generation(record.generation) {}
    bool alive() const { return r.alive && r.generation == generation; }
};

Pool& ThePool();
inline LaneSlot& LaneOf(const Record& r) {
    return ThePool().records.LaneOf(r.slot);
}
// Takes a record out of the lane, giving it back its position.
inline void LeaveLane(Record& r, LaneSlot& s) {
    if (s.lane == Lane::None) return;
    r.position = s.position;
    s.lane = Lane::None;
}
inline void LeaveLane(Record& r) {
    LeaveLane(r, LaneOf(r));
}
Record* Find(uint32_t slot, uint32_t generation);
// Runs a callback in place of its slot, so the callback may replace itself safely.
void Invoke(std::function<void()>& slot);
Record& NewRecord(Kind kind, float duration);
void ReleaseRecord(Record& r);
// Kills a record (and a sequence's tweens); its handles read as inactive from now on.
void KillRecord(Record& r, bool runCallback = true);
double FullDuration(const Record& r);
int LoopIndex(const Record& r, double position);
inline float F(double d) {
    return static_cast<float>(d);
}

Values Pack(float f);
Values Pack(int n);
Values Pack(int64_t n);
Values Pack(Vector2 p);
Values Pack(Vector3 p);
Values Pack(Color c);
Values Read(const Record& r);
void Write(Record& r, const Values& v);
Values Add(const Values& a, const Values& b);
// Start and change known from here on (the rotation modes apply).
void ComputeChange(Record& r, const Values& target);

// Puts a tween at a position (loops included), writing its value and running the callbacks
// that the move passes when `callbacks` is set.
void Move(Record& r, double target, bool callbacks);
// One frame of a top-level tween.
void Step(Record& r, float deltaTime, float unscaledDeltaTime);
// One frame of every playing top-level tween, then the flush.
void StepAll(float deltaTime, float unscaledDeltaTime);
// Returns the records killed since the last flush to the pool.
void FlushPool();

}  // namespace TweenInternals
