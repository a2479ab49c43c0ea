/*
 * Creates tweens and sequences as records in a shared pool and turns calls on handles into changes
 * to those records. A handle holds a slot and a generation, and Find rejects it once the record is
 * killed and its generation has moved on. Nothing here advances time by itself: new records wait
 * in the active list until StepAll steps them, and seeks such as Goto go through the same Move as
 * a normal step. Sequences are filled with time-sorted entries before their first step. Setters
 * and callbacks may kill the tween being handled, so code that runs them checks a LifeWatch before
 * touching the record again.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TweenRecord.h"

using namespace TweenInternals;

// --- Making tweens ---------------------------------------------------------------------------

namespace {
// Builds a record for a tween with a known end value. The getter is stored but not called here;
// the start value is read in Startup, after any delay, unless From has fixed it earlier.
template <class T>
Record& MakeValue(Kind kind, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                  float duration) {
    Record& r = NewRecord(kind, duration);
    // A float setter goes into the lane slot instead of the record, because the short per-frame
    // path (StepLane) writes through the slot without reading the record. Write looks for it there
    // too.
    if constexpr (std::is_same_v<T, float>) {
        r.access = Access<float>{std::move(getter)};
        LaneOf(r).set = std::move(setter);
    } else {
        r.access = Access<T>{std::move(setter), std::move(getter)};
    }
    r.end = Pack(endValue);
    return r;
}

// Shake and Punch have no end value; Startup reads just their start. Their offset is computed from
// the eased share of the loop, so Linear keeps the swings evenly spaced in time.
Record& MakeVector3(Kind kind, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    float duration) {
    Record& r = NewRecord(kind, duration);
    r.access = Access<Vector3>{std::move(setter), std::move(getter)};
    r.ease = Ease::Linear;
    return r;
}
}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

// The value is interpolated as a double and rounded to the nearest int on each write, so the
// setter can receive the same number on several steps in a row.
Tween Tween::To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

// The end is kept as an exact 64-bit integer, apart from the double components the other types
// use, since a double cannot hold every int64_t.
Tween Tween::To(std::function<int64_t()> getter, std::function<void(int64_t)> setter, int64_t endValue,
                float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    Record& r = MakeValue(Kind::Value, std::move(getter), std::move(setter), endValue, duration);
    return Tween(r.slot, r.generation);
}

// With RotateMode::Fast the change is folded into the half turn either way when it is computed:
// from 350 to 10 degrees the raw change of -340 becomes +20.
Tween Tween::ToAngles(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 endDegrees, float duration, RotateMode mode) {
    Record& r = MakeValue(Kind::Angles, std::move(getter), std::move(setter), endDegrees, duration);
    r.rotateMode = mode;
    return Tween(r.slot, r.generation);
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Record& r = MakeVector3(Kind::Shake, std::move(getter), std::move(setter), duration);
    r.strength = strength;
    // Zero is allowed: ShakeOffset uses at least 2 swings whatever the product of vibrato and
    // duration. With vibrato 10 over 0.5 seconds there are 5.
    r.vibrato = std::max(0, vibrato);
    // The angle varies by up to this many degrees to either side, so 180 already covers the full
    // circle.
    r.randomness = std::clamp(randomness, 0.0f, 180.0f);
    r.fadeOut = fadeOut;
    // The seed is drawn once, and each swing's direction is hashed from it. The same position
    // therefore gives the same offset again, also when the tween loops or plays backwards.
    r.seed = static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max()));
    return Tween(r.slot, r.generation);
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                   float duration, int vibrato, float elasticity) {
    Record& r = MakeVector3(Kind::Punch, std::move(getter), std::move(setter), duration);
    r.strength = punch;
    r.vibrato = std::max(0, vibrato);
    // Scales the negative half of the swings: 0 keeps the value from passing the start on its way
    // back, 1 leaves both sides equal before the fade.
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Tween(r.slot, r.generation);
}

Tween Tween::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float jumpPower, int numJumps, float duration) {
    Record& r = MakeValue(Kind::Jump, std::move(getter), std::move(setter), endValue, duration);
    r.jumpPower = jumpPower;
    // At least one hop. The height follows the unhooked share of time, not the eased one: with 2
    // hops, a quarter of the way through is the middle of the first hop, where the full jumpPower
    // is added.
    r.numJumps = std::max(1, numJumps);
    return Tween(r.slot, r.generation);
}

// --- Settings --------------------------------------------------------------------------------

namespace {
bool IsElastic(Ease e) {
    return e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
}
}  // namespace

// The one parameter means amplitude to the elastic curves and overshoot to the others, so the
// default has to be picked by curve.
Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, IsElastic(ease) ? Eases::kDefaultAmplitude : Eases::kDefaultOvershoot,
                   Eases::kDefaultPeriod);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, Eases::kDefaultPeriod);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    // Find takes the record out of the lane, which holds copies of the ease, its parameters and
    // the time scale. Changing the record through any other route would leave a lane tween running
    // on the old copies.
    if (Record* r = Find(slot_, generation_)) {
        r->ease = ease;
        r->easeParam = amplitude;
        r->easePeriod = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Find(slot_, generation_))
        r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (Record* r = Find(slot_, generation_)) {
        // Any negative count is stored as -1, and 0 becomes 1, because the full duration is the
        // loop duration times this count.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Startup turns the end into a change using this flag, so it is ignored once the tween has
    // started.
    if (Record* r = Find(slot_, generation_); r != nullptr && !r->started) r->relative = relative;
    return *this;
}

// Swaps the roles of the two values at once, without waiting for the delay. With the value at 10
// and an end of 4, the tween runs from 4 to 10; with relative it runs from 14 to 10. Jump, Shake,
// Punch and sequences are left unchanged.
Tween& Tween::From(bool relative) {
    Record* r = Find(slot_, generation_);
    if (r == nullptr || r->started || (r->kind != Kind::Value && r->kind != Kind::Angles)) return *this;
    const Values current = Read(*r);
    r->start = relative ? Add(current, r->end) : r->end;
    r->end = current;
    r->relative = false;
    // Also marks the record as resolved, so Startup does not read the start again and changes made
    // to the value during the delay do not shift it.
    ComputeChange(*r, current);
    Write(*r, r->start);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    // The flag is read after the completion callback returns, so that callback can still turn it
    // off and keep the tween. A tween inside a sequence is not killed on its own completion.
    if (Record* r = Find(slot_, generation_)) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Record* r = Find(slot_, generation_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A scale that is not finite becomes 0, which holds a started tween where it is.
    if (Record* r = Find(slot_, generation_)) r->timeScale = std::isfinite(scale) ? scale : 0.0f;
    return *this;
}

Tween& Tween::SetLink(const Object* owner) {
    if (Record* r = Find(slot_, generation_)) {
        // The id is stored rather than the pointer, so the owner may be destroyed first; the link
        // is looked up again before each move. A null owner removes the link.
        r->linked = owner != nullptr;
        r->link = owner != nullptr ? owner->id() : ObjectId{};
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // Startup runs this once per record, so a callback set after the first step is not called, not
    // even after Restart.
    if (Record* r = Find(slot_, generation_)) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Record* r = Find(slot_, generation_)) {
        // The flag keeps the tween out of the lane, whose steps run no callbacks. It stays set
        // when a callback is cleared, because it is shared with OnStepComplete; the cost is just
        // the slower path.
        r->stepCallbacks = r->stepCallbacks || static_cast<bool>(callback);
        r->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (Record* r = Find(slot_, generation_)) {
        r->stepCallbacks = r->stepCallbacks || static_cast<bool>(callback);
        r->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = Find(slot_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(std::function<void()> callback) {
    if (Record* r = Find(slot_, generation_)) r->onRewind = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    // By the time this runs the record is marked dead and its generation has advanced, so handles
    // to the tween already read as inactive inside the callback.
    if (Record* r = Find(slot_, generation_)) r->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnGroupKill(std::function<void()> callback) {
    if (Record* r = Find(slot_, generation_)) r->onGroupKill = std::move(callback);
    return *this;
}

// --- Controls --------------------------------------------------------------------------------

namespace {
// Controls act on top-level tweens only: a nested one follows its sequence.
Record* Controllable(uint32_t slot, uint32_t generation) {
    Record* r = Find(slot, generation);
    // The test reads the tween's own parent, so it takes effect as soon as the tween is placed,
    // before the next flush removes it from the active list.
    return r != nullptr && r->parent == kNoSlot ? r : nullptr;
}
}  // namespace

void Tween::Play() {
    Record* r = Controllable(slot_, generation_);
    // A tween completed going forward has nowhere left to go; one set to run backwards may still
    // leave the end.
    if (r == nullptr || (r->complete && !r->backwards)) return;
    r->playing = true;
}

void Tween::Pause() {
    if (Record* r = Controllable(slot_, generation_)) r->playing = false;
}

void Tween::TogglePause() {
    if (IsPlaying()) {
        Pause();
    } else {
        Play();
    }
}

void Tween::PlayForward() {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr) return;
    // Must come before Play, which would otherwise let a completed tween through because it still
    // counts as running backwards.
    r->backwards = false;
    Play();
}

void Tween::PlayBackwards() {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr) return;
    r->backwards = true;
    // At the very start there is nothing to play back, and the next step clears this flag again.
    r->playing = true;
}

void Tween::Restart(bool includeDelay) {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr) return;
    const LifeWatch watch(*r);
    // Moves back without callbacks, though setters still run. A tween that has not started is
    // skipped, because Move would start it and read its start value too early.
    if (r->started) Move(*r, 0.0, false);
    if (!watch.alive()) return;
    // Set by hand because Move may have been skipped. freshStart makes the next move count even at
    // position 0, and makes a sequence fire the callbacks placed at time 0 again.
    r->position = 0.0;
    r->complete = false;
    r->freshStart = true;
    r->backwards = false;
    r->playing = true;
    // An elapsed time equal to the delay marks the delay as already served.
    r->delayElapsed = includeDelay ? 0.0f : r->delay;
}

void Tween::Rewind(bool includeDelay) {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr) return;
    const LifeWatch watch(*r);
    // Taken before the move, which puts the position at 0. The silent move does not report the
    // rewind, so it is invoked below, last, since the callback may kill the tween.
    const bool wasAway = r->started && r->position > 0.0;
    if (r->started) Move(*r, 0.0, false);
    if (!watch.alive()) return;
    r->position = 0.0;
    r->complete = false;
    r->freshStart = true;
    r->playing = false;
    // Without includeDelay the delay keeps whatever progress it had, whereas Restart marks it as
    // served.
    if (includeDelay) r->delayElapsed = 0.0f;
    if (wasAway) Invoke(r->onRewind);
}

void Tween::Goto(float position, bool andPlay) {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr) return;
    const LifeWatch watch(*r);
    // Seeking skips the rest of the delay; otherwise the next steps would still wait for it.
    r->delayElapsed = r->delay;
    // Move clamps the target to the full duration: going to 5 on a 3 second tween lands on 3 and
    // completes it, which kills it when auto-kill is on.
    Move(*r, std::max(0.0f, position), true);
    if (!watch.alive()) return;
    r->playing = andPlay && !(r->complete && !r->backwards);
}

void Tween::Complete() {
    Record* r = Controllable(slot_, generation_);
    if (r == nullptr || r->loops < 0) return;
    // Keeps the completion callbacks from running a second time.
    if (r->complete && r->started) return;
    r->delayElapsed = r->delay;
    // The move may end in an auto-kill, so the record must not be used after it.
    Move(*r, FullDuration(*r), true);
}

void Tween::Kill(bool complete) {
    if (complete) Complete();
    // Looked up afresh, because completing may have killed the tween already; the kill callbacks
    // then do not run twice. Nested tweens can be killed here too, but Complete leaves them alone.
    if (Record* r = Find(slot_, generation_)) KillRecord(*r);
}

// --- State -----------------------------------------------------------------------------------

bool Tween::IsActive() const {
    return Find(slot_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    // Climbs to the outermost sequence, whose flag decides whether anything inside it moves.
    // Matching the parent's generation keeps a reused slot from passing for the old sequence.
    const Record* r = Find(slot_, generation_);
    while (r != nullptr && r->parent != kNoSlot) r = Find(r->parent, r->parentGeneration);
    return r != nullptr && r->playing;
}

bool Tween::IsComplete() const {
    const Record* r = Find(slot_, generation_);
    return r != nullptr && r->complete;
}

bool Tween::IsBackwards() const {
    const Record* r = Find(slot_, generation_);
    return r != nullptr && r->backwards;
}

float Tween::Duration(bool includeLoops) const {
    const Record* r = Find(slot_, generation_);
    if (r == nullptr) return 0.0f;
    return includeLoops ? F(FullDuration(*r)) : r->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    const Record* r = Find(slot_, generation_);
    if (r == nullptr) return 0.0f;
    if (includeLoops || r->duration <= 0.0f) return F(r->position);
    // A loop's end belongs to the loop that finishes there: with a duration of 2, position 4 lies
    // in loop 1 and reads as 2, not 0.
    return F(r->position - LoopIndex(*r, r->position) * static_cast<double>(r->duration));
}

float Tween::Delay() const {
    const Record* r = Find(slot_, generation_);
    return r != nullptr ? r->delay : 0.0f;
}

int Tween::Loops() const {
    const Record* r = Find(slot_, generation_);
    return r != nullptr ? r->loops : 0;
}

int Tween::CompletedLoops() const {
    const Record* r = Find(slot_, generation_);
    if (r == nullptr) return 0;
    // With no duration the position stays at 0 and cannot be divided, so the complete flag
    // decides. An endless tween then counts as one loop.
    if (r->duration <= 0.0f) return r->complete ? std::max(1, r->loops) : 0;
    // Counts whole loops behind the position: 4.5 with a duration of 2 gives 2.
    const double done = std::floor(r->position / r->duration);
    return r->loops > 0 ? std::min(static_cast<int>(done), r->loops) : static_cast<int>(done);
}

float Tween::timeScale() const {
    const Record* r = Find(slot_, generation_);
    return r != nullptr ? r->timeScale : 0.0f;
}

// --- Sequence --------------------------------------------------------------------------------

Sequence Sequence::Create() {
    // The duration starts at 0 and grows as entries are placed. The sequence is already in the
    // active list and plays by default, so it has to be filled before its first step.
    Record& r = NewRecord(Kind::Sequence, 0.0f);
    r.ease = Ease::Linear;
    return Sequence(r.slot, r.generation);
}

namespace {
// The sequence, when it can still be built; logs why not otherwise.
Record* Buildable(uint32_t slot, uint32_t generation) {
    Record* s = Find(slot, generation);
    if (s == nullptr || s->kind != Kind::Sequence) return nullptr;
    // The timeline walks iterate over the entries while setters and callbacks run, and an
    // insertion would invalidate their iterators.
    if (s->started) {
        Log::Warning("A sequence that has started cannot take more tweens or callbacks");
        return nullptr;
    }
    return s;
}

// The tween, when it may join the sequence: alive, not in a sequence already, and not the
// sequence or one of the sequences that hold it (that would make a loop).
Record* Joinable(Record& s, uint32_t slot, uint32_t generation) {
    Record* child = Find(slot, generation);
    if (child == nullptr) return nullptr;
    if (child->parent != kNoSlot) {
        Log::Warning("A tween can be placed in one sequence only");
        return nullptr;
    }
    // Climbs from the sequence through its holders. If A holds B, adding A to B finds A one step
    // up and is refused; without this, walks up or down the chain would not end.
    for (const Record* up = &s; up != nullptr; up = Find(up->parent, up->parentGeneration)) {
        if (up == child) {
            Log::Warning("A sequence cannot be placed inside itself");
            return nullptr;
        }
        if (up->parent == kNoSlot) break;
    }
    return child;
}

// Room a child takes on the timeline, delay included: a delay of 0.5 and 3 loops of 2 seconds take
// 6.5. An endless child counts as one loop, matching what Place makes of it. The child's own time
// scale plays no part, as the sequence sets its position directly.
double Length(const Record& child) {
    if (child.loops < 0) return child.delay + static_cast<double>(child.duration);
    return child.delay + FullDuration(child);
}

// Keeps the entries sorted by time. Among equal times the new entry goes first or last: adding 1
// to 0, 1, 1, 2 puts it at index 1 with atFront, else at index 3. The order matters, since tweens
// are written and callbacks fired in it.
void InsertEntry(Record& s, Entry entry, bool atFront) {
    auto at = atFront ? std::find_if(s.entries.begin(), s.entries.end(),
                                     [&](const Entry& e) { return e.time >= entry.time; })
                      : std::find_if(s.entries.begin(), s.entries.end(),
                                     [&](const Entry& e) { return e.time > entry.time; });
    s.entries.insert(at, std::move(entry));
}

void Place(Record& s, Record& child, double time, bool atFront) {
    ThePool().nestedSince = true;  // the child leaves the active list at the next flush
    child.parent = s.slot;
    child.parentGeneration = s.generation;
    if (child.loops < 0) child.loops = 1;  // an endless tween would never let the sequence end
    // A tween that has already played by itself is taken back to its start, so the sequence can
    // run it as new.
    child.position = 0.0;
    child.complete = false;
    child.freshStart = true;
    Entry e;
    e.time = std::max(0.0, time);
    e.slot = child.slot;
    e.generation = child.generation;
    InsertEntry(s, std::move(e), atFront);
    // The timeline grows but does not shrink: in a sequence of length 3, a 1 second tween at 1
    // leaves it at 3, while one at 2.5 makes it 3.5.
    s.duration = std::max(s.duration, F(time + Length(child)));
    s.lastPlaced = time;
}

void Shift(Record& s, double by) {
    for (Entry& e : s.entries) e.time += by;
    s.duration = F(s.duration + by);
    // Moved along with the entries, so a later Join still lines up with the same tween.
    s.lastPlaced += by;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (Record* s = Buildable(slot_, generation_)) {
        if (Record* child = Joinable(*s, tween.slot_, tween.generation_))
            Place(*s, *child, s->duration, false);
    }
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (Record* s = Buildable(slot_, generation_)) {
        if (Record* child = Joinable(*s, tween.slot_, tween.generation_)) {
            // Shifting has to come first, or the new tween would be pushed back together with the
            // rest.
            Shift(*s, Length(*child));
            Place(*s, *child, 0.0, true);
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    if (Record* s = Buildable(slot_, generation_)) {
        if (Record* child = Joinable(*s, tween.slot_, tween.generation_)) {
            Place(*s, *child, std::max(0.0f, atPosition), false);
        }
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Record* s = Buildable(slot_, generation_)) {
        // Intervals and callbacks do not change lastPlaced. After appending tweens of 2 and 1
        // seconds, a joined tween starts at 2, even if an interval was added in between.
        if (Record* child = Joinable(*s, tween.slot_, tween.generation_))
            Place(*s, *child, s->lastPlaced, false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No entry is made; the longer duration alone leaves the gap, since the next Append starts at
    // the new end.
    if (Record* s = Buildable(slot_, generation_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record* s = Buildable(slot_, generation_)) Shift(*s, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Record* s = Buildable(slot_, generation_)) {
        // An entry whose slot is left unset is treated as a callback by the timeline walks.
        Entry e;
        e.time = s->duration;
        e.callback = std::move(callback);
        InsertEntry(*s, std::move(e), false);
    }
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (Record* s = Buildable(slot_, generation_)) {
        Entry e;
        e.time = 0.0;
        e.callback = std::move(callback);
        // Goes before whatever already sits at time 0, so of two prepended callbacks the one added
        // last fires first.
        InsertEntry(*s, std::move(e), true);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (Record* s = Buildable(slot_, generation_)) {
        Entry e;
        e.time = std::max(0.0f, atPosition);
        e.callback = std::move(callback);
        InsertEntry(*s, std::move(e), false);
        // Extends the timeline to a callback placed past its end, as the walk does not go beyond
        // the duration.
        s->duration = std::max(s->duration, F(e.time));
    }
    return *this;
}

// --- Manager ---------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    StepAll(deltaTime, unscaledDeltaTime);
}

void TweenManager::KillAll(bool complete) {
    Pool& pool = ThePool();
    // Works on a copy because kill and completion callbacks may make new tweens, which would grow
    // the list during the loop. Tweens made that way are not killed here.
    const std::vector<LaneSlot*> lanes = pool.active;
    for (const LaneSlot* lane : lanes) {
        Record& r = pool.records[lane->slot];
        // An earlier kill may already have taken this one along, and a nested tween goes with its
        // sequence.
        if (!r.alive || r.parent != kNoSlot) continue;
        Tween handle(r.slot, r.generation);
        handle.Kill(complete);
    }
}

void TweenManager::Reset() {
    Pool& pool = ThePool();
    pool.active.clear();
    pool.pendingFree.clear();
    pool.freeSlots.clear();
    pool.freeRoomySlots.clear();
    pool.nestedSince = false;
    // Runs from the last slot down, because the free lists hand out slots from their back:
    // afterwards the lowest slots are reused first.
    for (uint32_t i = pool.records.size(); i-- > 0;) {
        Record& r = pool.records[i];
        if (r.alive) {
            r.alive = false;
            // Makes handles from before the reset read as inactive. Dead records had their
            // generation advanced when they were killed.
            ++r.generation;
        }
        ReleaseRecord(r);
        (r.entries.capacity() > 0 ? pool.freeRoomySlots : pool.freeSlots).push_back(i);
    }
}

int TweenManager::ActiveCount() {
    const RecordStore& records = ThePool().records;
    int n = 0;
    // Counts the records themselves, because the active list leaves out nested tweens and can hold
    // killed ones until the next flush. The cost grows with the pool size.
    for (uint32_t i = 0; i < records.size(); ++i) n += records[i].alive ? 1 : 0;
    return n;
}

int TweenManager::PoolSize() {
    return static_cast<int>(ThePool().records.size());
}
