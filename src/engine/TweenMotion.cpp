#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Time.h"
#include "engine/TweenRecord.h"

namespace TweenInternals {

Pool& ThePool() {
    static Pool pool;
    return pool;
}

Record* Find(uint32_t slot, uint32_t generation) {
    Pool& pool = ThePool();
    if (slot >= pool.records.size()) return nullptr;
    Record* r = &pool.records[slot];
    if (!r->alive || r->generation != generation) return nullptr;
    LeaveLane(*r);  // the caller may change anything the lane copies
    return r;
}

void Invoke(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
}

void EnsureHooked() {
    Pool& pool = ThePool();
    if (pool.hooked) return;
    pool.hooked = true;
    Engine::AddHook(FramePoint::AfterUpdate,
                    [] { TweenManager::Update(Time::deltaTime, Time::unscaledDeltaTime); });
}

// Most sequences hold a few tweens: the room for them is made once for a record, so a record
// that hosted a shorter sequence does not grow again when it hosts the next one.
constexpr size_t kSequenceRoom = 8;

uint32_t GrowRecord(Pool& pool) {
    const uint32_t slot = pool.records.size();
    pool.records.Grow().slot = slot;
    // Room to free, and to run at once, every record made: a kill or a flush never grows the
    // lists, only a new chunk of records does.
    if (const size_t room = pool.records.capacity(); pool.freeSlots.capacity() < room) {
        pool.freeSlots.reserve(room);
        pool.freeRoomySlots.reserve(room);
        pool.pendingFree.reserve(room);
        pool.active.reserve(room);
    }
    return slot;
}

Record& NewRecord(Kind kind, float duration) {
    EnsureHooked();
    Pool& pool = ThePool();
    uint32_t slot;
    // A sequence takes a record that kept a sequence's room, and grows its entries without
    // allocating. A plain tween leaves those to sequences while the records made so far have
    // room for one more.
    const bool sequence = kind == Kind::Sequence;
    std::vector<uint32_t>& first = sequence ? pool.freeRoomySlots : pool.freeSlots;
    std::vector<uint32_t>& second = sequence ? pool.freeSlots : pool.freeRoomySlots;
    if (!first.empty()) {
        slot = first.back();
        first.pop_back();
    } else if (!second.empty() && (sequence || pool.records.size() == pool.records.capacity())) {
        slot = second.back();
        second.pop_back();
    } else {
        slot = GrowRecord(pool);
    }
    Record& r = pool.records[slot];
    LaneSlot& lane = pool.records.LaneOf(slot);
    lane = LaneSlot{};
    lane.slot = slot;
    const uint32_t generation = r.generation;
    std::vector<Entry> entries = std::move(r.entries);  // keep the capacity
    r = Record{};
    r.slot = slot;
    r.generation = generation;
    r.entries = std::move(entries);
    r.entries.clear();
    if (kind == Kind::Sequence && r.entries.capacity() < kSequenceRoom) r.entries.reserve(kSequenceRoom);
    r.alive = true;
    r.kind = kind;
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    pool.active.push_back(&lane);
    return r;
}

void ReleaseRecord(Record& r) {
    LaneSlot& s = LaneOf(r);
    LeaveLane(r, s);
    s.set = nullptr;
    r.access = std::monostate{};
    r.entries.clear();
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.onRewind = nullptr;
    r.onKill = nullptr;
    r.onGroupKill = nullptr;
}

void KillRecord(Record& r, bool runCallback) {
    if (!r.alive) return;
    r.alive = false;
    LeaveLane(r);
    ++r.generation;
    ThePool().pendingFree.push_back(r.slot);
    for (Entry& e : r.entries) {
        if (e.slot == kNoSlot) continue;
        if (Record* child = Find(e.slot, e.generation)) KillRecord(*child, runCallback);
    }
    std::function<void()> onKill = std::move(r.onKill);
    std::function<void()> onGroupKill = std::move(r.onGroupKill);
    r.onKill = nullptr;
    r.onGroupKill = nullptr;
    if (!runCallback) return;
    // The tween's own callback first, then its group's: the group lets go of it last.
    if (onKill) onKill();
    if (onGroupKill) onGroupKill();
}

bool LinkGone(const Record& r) {
    return r.linked && Object::Resolve(r.link) == nullptr;
}

double FullDuration(const Record& r) {
    if (r.loops < 0) return r.duration > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(r.duration) * r.loops;
}

// The loop a position lies in; a loop's end belongs to it, not to the next one.
int LoopIndex(const Record& r, double position) {
    if (r.duration <= 0.0f || position <= 0.0) return 0;
    double index = std::ceil(position / r.duration) - 1.0;
    if (r.loops > 0) index = std::min(index, static_cast<double>(r.loops - 1));
    if (index > static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return std::max(0, static_cast<int>(index));
}

// --- Reading and writing values ------------------------------------------------------------

Values Pack(float f) {
    Values v;
    v.v[0] = f;
    return v;
}
Values Pack(int n) {
    Values v;
    v.v[0] = n;
    return v;
}
Values Pack(int64_t n) {
    Values v;
    v.i = n;
    return v;
}
Values Pack(Vector2 p) {
    Values v;
    v.v[0] = p.x;
    v.v[1] = p.y;
    return v;
}
Values Pack(Vector3 p) {
    Values v;
    v.v[0] = p.x;
    v.v[1] = p.y;
    v.v[2] = p.z;
    return v;
}
Values Pack(Color c) {
    Values v;
    v.v[0] = c.r;
    v.v[1] = c.g;
    v.v[2] = c.b;
    v.v[3] = c.a;
    return v;
}

void Unpack(const Values& v, float& out) {
    out = F(v.v[0]);
}
void Unpack(const Values& v, int& out) {
    const double rounded = std::round(v.v[0]);
    const double lo = std::numeric_limits<int>::min();
    const double hi = std::numeric_limits<int>::max();
    out = static_cast<int>(std::clamp(rounded, lo, hi));
}
void Unpack(const Values& v, int64_t& out) {
    out = v.i;
}
void Unpack(const Values& v, Vector2& out) {
    out = {F(v.v[0]), F(v.v[1])};
}
void Unpack(const Values& v, Vector3& out) {
    out = {F(v.v[0]), F(v.v[1]), F(v.v[2])};
}
void Unpack(const Values& v, Color& out) {
    out = {F(v.v[0]), F(v.v[1]), F(v.v[2]), F(v.v[3])};
}

Values Read(const Record& r) {
    return std::visit(
        [](const auto& a) -> Values {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
                return Values{};
            } else {
                if (!a.get) return Values{};
                return Pack(a.get());
            }
        },
        r.access);
}

void Write(Record& r, const Values& v) {
    std::visit(
        [&r, &v](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Access<float>>) {
                std::function<void(float)>& set = LaneOf(r).set;
                if (!set) return;
                float out{};
                Unpack(v, out);
                set(out);
            } else if constexpr (!std::is_same_v<A, std::monostate>) {
                if (!a.set) return;
                decltype(a.get()) out{};
                Unpack(v, out);
                a.set(out);
            }
        },
        r.access);
}

Values Add(const Values& a, const Values& b) {
    Values out;
    for (int c = 0; c < 4; ++c) out.v[c] = a.v[c] + b.v[c];
    out.i = a.i + b.i;
    return out;
}

Values Sub(const Values& a, const Values& b) {
    Values out;
    for (int c = 0; c < 4; ++c) out.v[c] = a.v[c] - b.v[c];
    out.i = a.i - b.i;
    return out;
}

// A 64-bit value along its change. Long double holds every 64-bit integer, and the result
// stops at the edge of the range, as a 32-bit value does: an overshooting ease near the edge
// must not wrap round to the other end.
int64_t Interpolate64(const Record& r, double factor) {
    constexpr long double lo = static_cast<long double>(std::numeric_limits<int64_t>::min());
    constexpr long double hi = static_cast<long double>(std::numeric_limits<int64_t>::max());
    const long double value =
        static_cast<long double>(r.start.i) + static_cast<long double>(r.change.i) * factor;
    return static_cast<int64_t>(std::llround(std::clamp(value, lo, hi)));
}

double ShortestTurn(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

void ComputeChange(Record& r, const Values& target) {
    r.change = Sub(target, r.start);
    if (r.kind == Kind::Angles && r.rotateMode == RotateMode::Fast) {
        for (int c = 0; c < 3; ++c) r.change.v[c] = ShortestTurn(r.change.v[c]);
    }
    r.resolved = true;
}

// --- Evaluating ----------------------------------------------------------------------------

// The eased share of the loop played at a position, and how many whole changes lie before
// this loop (incremental loops only).
struct Progress {
    double eased = 1.0;
    double raw = 1.0;
    double base = 0.0;
};

// Inlined: it is most of the work of a simple tween's frame.
[[gnu::always_inline]] inline Progress ProgressAt(const Record& r, double position) {
    Progress p;
    if (r.duration <= 0.0f) {
        if (r.loopType == LoopType::Incremental && r.loops > 1) p.base = r.loops - 1;
        return p;
    }
    const int loop = LoopIndex(r, position);
    const double d = r.duration;
    double local = std::clamp(position - loop * d, 0.0, d);
    if (r.loops > 0 && position >= FullDuration(r)) local = d;  // exactly the last loop's end
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
    p.raw = local / d;
    if (local <= 0.0) {
        p.eased = 0.0;
    } else if (local >= d) {
        p.eased = 1.0;
    } else {
        p.eased = Eases::Evaluate(r.ease, F(p.raw), r.easeParam, r.easePeriod);
    }
    if (r.loopType == LoopType::Incremental) p.base = loop;
    return p;
}

// A repeatable number in [0, 1) for the i-th swing of a shake.
double Hash01(uint32_t seed, uint32_t i) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

Values ShakeOffset(const Record& r, double share) {
    const int swings =
        std::max(2, static_cast<int>(std::lround(r.vibrato * static_cast<double>(r.duration))));
    const double x = std::clamp(share, 0.0, 1.0) * swings;
    const int k = std::min(static_cast<int>(std::floor(x)), swings - 1);
    const double f = x - k;
    const double base = Hash01(r.seed, 0) * 360.0;
    auto point = [&](int i, double out[3]) {
        out[0] = out[1] = out[2] = 0.0;
        if (i <= 0 || i >= swings) return;
        // Every swing heads roughly the opposite way from the last one.
        const double angle =
            (base + i * 180.0 + (Hash01(r.seed, static_cast<uint32_t>(i)) * 2.0 - 1.0) * r.randomness) * kPi /
            180.0;
        const double fade = r.fadeOut ? static_cast<double>(swings - i) / swings : 1.0;
        out[0] = r.strength.x * std::cos(angle) * fade;
        out[1] = r.strength.y * std::sin(angle) * fade;
        out[2] = r.strength.z * std::cos(angle) * fade;  // a shake about z alternates sides
    };
    double a[3];
    double b[3];
    point(k, a);
    point(k + 1, b);
    Values v;
    for (int c = 0; c < 3; ++c) v.v[c] = a[c] + (b[c] - a[c]) * f;
    return v;
}

void ApplyValue(Record& r, double position) {
    const Progress p = ProgressAt(r, position);
    Values out = r.start;
    switch (r.kind) {
        case Kind::Value:
        case Kind::Angles: {
            const double factor = p.base + p.eased;
            for (int c = 0; c < 4; ++c) out.v[c] = r.start.v[c] + r.change.v[c] * factor;
            // Only a 64-bit value reads the exact integer; the long double rounding is costly.
            if (std::holds_alternative<Access<int64_t>>(r.access)) out.i = Interpolate64(r, factor);
            break;
        }
        case Kind::Shake: {
            const Values offset = ShakeOffset(r, p.eased);
            for (int c = 0; c < 3; ++c) out.v[c] += offset.v[c];
            break;
        }
        case Kind::Punch: {
            const double e = p.eased;
            const int swings =
                std::max(1, static_cast<int>(std::lround(r.vibrato * static_cast<double>(r.duration))));
            double s = std::sin(kPi * swings * e) * (1.0 - e);
            if (s < 0.0) s *= r.elasticity;
            if (e >= 1.0) s = 0.0;
            out.v[0] += r.strength.x * s;
            out.v[1] += r.strength.y * s;
            out.v[2] += r.strength.z * s;
            break;
        }
        case Kind::Jump: {
            for (int c = 0; c < 3; ++c) out.v[c] = r.start.v[c] + r.change.v[c] * p.eased;
            const double hops = p.raw * std::max(1, r.numJumps);
            const double f = hops - std::floor(hops);
            if (p.raw < 1.0) out.v[1] += r.jumpPower * 4.0 * f * (1.0 - f);
            break;
        }
        case Kind::Sequence:
            break;
    }
    Write(r, out);
}

void Startup(Record& r, bool callbacks) {
    r.started = true;
    switch (r.kind) {
        case Kind::Value:
        case Kind::Angles:
            if (!r.resolved) {
                r.start = Read(r);
                ComputeChange(r, r.relative ? Add(r.start, r.end) : r.end);
            }
            break;
        case Kind::Jump:
            r.start = Read(r);
            ComputeChange(r, r.relative ? Add(r.start, r.end) : r.end);
            break;
        case Kind::Shake:
        case Kind::Punch:
            r.start = Read(r);
            break;
        case Kind::Sequence:
            break;
    }
    if (callbacks) Invoke(r.onStart);
}

void Move(Record& r, double target, bool callbacks);

// Puts every tween of a sequence where the sequence's time t says. Going forward the tweens
// are visited in timeline order; going back in reverse, so the earliest one writes last.
void MoveChildren(Record& s, double t, bool forward, bool callbacks) {
    const LifeWatch watch(s);
    std::vector<Entry>& entries = s.entries;  // fixed once the sequence has started
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        const Entry& e = entries[forward ? k : n - 1 - k];
        if (e.slot == kNoSlot) continue;
        Record* child = Find(e.slot, e.generation);
        if (child == nullptr) continue;
        const double local = t - e.time - child->delay;
        if (forward) {
            if (local < 0.0) continue;
            Move(*child, local, callbacks);
        } else {
            if (!child->started) continue;
            Move(*child, std::max(0.0, local), callbacks);
        }
        if (!watch.alive()) return;
    }
}

void FireCallbacksAt(Record& s, double t, bool forward) {
    const LifeWatch watch(s);
    std::vector<Entry>& entries = s.entries;
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        Entry& e = entries[forward ? k : n - 1 - k];
        if (e.slot != kNoSlot || e.time != t || !e.callback) continue;
        e.callback();
        if (!watch.alive()) return;
    }
}

// Walks a sequence's timeline from one time to another (both within one loop), stopping at
// each callback on the way so tweens and callbacks happen in timeline order.
// `includeFrom` also fires the callbacks placed exactly at `from`.
void SequenceWalk(Record& s, double from, double to, bool includeFrom, bool callbacks) {
    const LifeWatch watch(s);
    const bool forward = to >= from;
    if (!callbacks) {
        MoveChildren(s, to, forward, false);
        return;
    }
    if (includeFrom) {
        MoveChildren(s, from, forward, true);
        if (!watch.alive()) return;
        FireCallbacksAt(s, from, forward);
        if (!watch.alive()) return;
    }
    double cursor = from;
    while (watch.alive()) {
        bool found = false;
        double stop = to;
        for (const Entry& e : s.entries) {
            if (e.slot != kNoSlot) continue;
            const bool ahead =
                forward ? (e.time > cursor && e.time <= to) : (e.time < cursor && e.time >= to);
            if (ahead && (!found || (forward ? e.time < stop : e.time > stop))) {
                stop = e.time;
                found = true;
            }
        }
        MoveChildren(s, stop, forward, true);
        if (!found || !watch.alive()) return;
        FireCallbacksAt(s, stop, forward);
        if (stop == to) return;
        cursor = stop;
    }
}

double SequenceTime(const Record& s, int loop, double position) {
    const double d = s.duration;
    double local = std::clamp(position - loop * d, 0.0, d);
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
    if (s.ease == Ease::Linear || local <= 0.0 || local >= d) return local;
    return Eases::Evaluate(s.ease, F(local / d), s.easeParam, s.easePeriod) * d;
}

// Moves a sequence between two positions (loops included), loop by loop, reporting each loop
// end it passes. A loop end is passed going forward when a < end <= b, going back when
// b < end < a.
void MoveSequence(Record& s, double a, double b, bool fresh, bool callbacks) {
    const LifeWatch watch(s);
    const double d = s.duration;
    if (d <= 0.0) {
        SequenceWalk(s, 0.0, 0.0, fresh, callbacks);
        return;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    const int la = LoopIndex(s, a);
    const int lb = LoopIndex(s, b);
    if (b >= a) {
        for (int loop = la; loop <= lb; ++loop) {
            const double loopEnd = (loop + 1) * d;
            double from = SequenceTime(s, loop, a);
            bool include = fresh;
            if (loop > la) {
                from = SequenceTime(s, loop, loop * d);
                include = !yoyo;
                if (!yoyo) {
                    SequenceWalk(s, d, 0.0, false, false);  // back to the start unseen
                    if (!watch.alive()) return;
                }
            }
            SequenceWalk(s, from, SequenceTime(s, loop, std::min(b, loopEnd)), include, callbacks);
            if (!watch.alive()) return;
            if (callbacks && a < loopEnd && loopEnd <= b) {
                Invoke(s.onStepComplete);
                if (!watch.alive()) return;
            }
        }
    } else {
        for (int loop = la; loop >= lb; --loop) {
            const double loopStart = loop * d;
            double from = SequenceTime(s, loop, a);
            if (loop < la) {
                from = SequenceTime(s, loop, (loop + 1) * d);
                if (!yoyo) {
                    SequenceWalk(s, 0.0, d, false, false);  // on to the end unseen
                    if (!watch.alive()) return;
                }
            }
            SequenceWalk(s, from, SequenceTime(s, loop, std::max(b, loopStart)), false, callbacks);
            if (!watch.alive()) return;
            if (callbacks && loop > lb && b < loopStart) {
                Invoke(s.onStepComplete);
                if (!watch.alive()) return;
            }
        }
    }
}

// How many loop ends lie between two positions (the one reached counts going forward).
double LoopEndsCrossed(const Record& r, double a, double b) {
    const double d = r.duration;
    if (d <= 0.0) return 0.0;
    if (b > a) {
        // At the very end every loop has ended, whatever the rounding of b / d says.
        const double reached = (r.loops > 0 && b >= FullDuration(r)) ? r.loops : std::floor(b / d);
        return std::max(0.0, reached - std::floor(a / d));
    }
    if (b < a) return std::max(0.0, (std::ceil(a / d) - 1.0) - (std::floor(b / d) + 1.0) + 1.0);
    return 0.0;
}

void Move(Record& r, double target, bool callbacks) {
    LeaveLane(r);
    const LifeWatch watch(r);
    if (LinkGone(r)) {
        KillRecord(r);
        return;
    }
    const double full = FullDuration(r);
    const double a = r.position;
    const double b = std::clamp(std::isnan(target) ? a : target, 0.0, full);
    const bool fresh = r.freshStart;
    if (!r.started) {
        Startup(r, callbacks);
        if (!watch.alive()) return;
    } else if (!fresh && a == b && (r.complete || b < full)) {
        return;
    }
    r.freshStart = !callbacks && b <= 0.0;  // brought back unseen: starts afresh
    r.position = b;
    if (b < full) r.complete = false;

    if (r.kind == Kind::Sequence) {
        MoveSequence(r, a, b, fresh, callbacks);
    } else {
        ApplyValue(r, b);
    }
    if (!watch.alive() || !callbacks) {
        if (watch.alive() && b >= full && target >= a) r.complete = true;
        return;
    }

    Invoke(r.onUpdate);
    if (!watch.alive()) return;
    if (r.onStepComplete && r.kind != Kind::Sequence) {  // a sequence reports its loop ends itself
        for (double n = LoopEndsCrossed(r, a, b); n > 0.0 && watch.alive(); n -= 1.0)
            Invoke(r.onStepComplete);
        if (!watch.alive()) return;
    }
    if (b >= full && target >= a && !r.complete) {
        r.complete = true;
        if (r.parent == kNoSlot) r.playing = false;
        if (r.duration <= 0.0f) {
            Invoke(r.onStepComplete);
            if (!watch.alive()) return;
        }
        Invoke(r.onComplete);
        if (!watch.alive()) return;
        if (r.autoKill && r.parent == kNoSlot) KillRecord(r);
        return;
    }
    if (b <= 0.0 && a > 0.0) {
        if (r.parent == kNoSlot) r.playing = false;
        Invoke(r.onRewind);
    }
}

// Whether a top-level record's next steps may take the lane: a started float tween past its
// delay, playing forward, with no link and no per-step callback. Such a step, short of the end,
// only moves the position and writes the value (what Move does for it).
bool LaneFits(const Record& r) {
    if (!r.alive || r.parent != kNoSlot || !r.playing || r.kind != Kind::Value || r.stepCallbacks ||
        r.linked || !r.started || r.freshStart || r.backwards || r.complete || r.delayElapsed < r.delay)
        return false;
    return std::holds_alternative<Access<float>>(r.access) && static_cast<bool>(LaneOf(r).set);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The neighbours of a positive double (cheaper than std::nextafter, which the loop searches
// below call a few times at every loop end of every lane tween).
double Below(double x) {
    return x > 0.0 ? std::bit_cast<double>(std::bit_cast<uint64_t>(x) - 1) : std::nextafter(x, -kInfinity);
}
double Above(double x) {
    return x > 0.0 ? std::bit_cast<double>(std::bit_cast<uint64_t>(x) + 1) : std::nextafter(x, kInfinity);
}

// The last position whose loop, by LoopIndex's reckoning ceil(position / duration) - 1, is at
// most `loop`: the largest b with b / duration <= loop + 1 as the division rounds. Found by
// stepping from the product to the exact edge (a few units of the last place at most);
// -infinity when that fails, so the lane never skips the exact reckoning.
double LastInLoop(double duration, int loop) {
    const double limit = loop + 1.0;
    double c = limit * duration;
    for (int i = 0; i < 16 && c / duration > limit; ++i) c = Below(c);
    if (c / duration > limit) return -kInfinity;
    for (int i = 0; i < 16; ++i) {
        const double next = Above(c);
        if (next / duration > limit) return c;
        c = next;
    }
    return -kInfinity;
}

// The last position b with b - loopStart < duration as the subtraction rounds (the same search).
double LastInside(double loopStart, double duration) {
    double c = loopStart + duration;
    for (int i = 0; i < 16 && !(c - loopStart < duration); ++i) c = Below(c);
    if (!(c - loopStart < duration)) return -kInfinity;
    for (int i = 0; i < 16; ++i) {
        const double next = Above(c);
        if (!(next - loopStart < duration)) return c;
        c = next;
    }
    return -kInfinity;
}

// Puts a lane record in the loop that `position` lies in, and works out how far its steps may
// go on the short path: positions only grow in the lane, a position past one in loop k lies in
// loop k or later, and the share of the loop grows with the position, so from a position
// strictly inside the loop every later one up to the slot's end is strictly inside it too (no
// clamp, no end cases, no loop to find). Returns the loop.
[[gnu::noinline]] int EnterLoop(const Record& r, LaneSlot& s, double position) {
    const int loop = LoopIndex(r, position);
    const double dur = r.duration;
    s.loopStart = loop * dur;
    s.base = r.loopType == LoopType::Incremental ? loop : 0.0;
    s.flip = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    s.end = position;  // nothing beyond this position until shown otherwise
    if (!(dur > 0.0)) return loop;
    const double local = position - s.loopStart;
    if (!(local > 0.0 && local < dur)) return loop;
    if (s.flip && !(dur - local < dur)) return loop;
    const double last = std::min(LastInLoop(dur, loop), LastInside(s.loopStart, dur));
    s.end = std::max(position, std::min(last, std::nextafter(FullDuration(r), -kInfinity)));
    return loop;
}

void EnterLane(Record& r, LaneSlot& s) {
    s.ease = static_cast<uint8_t>(r.ease);
    s.easeParam = r.easeParam;
    s.easePeriod = r.easePeriod;
    s.timeScale = r.timeScale;
    s.position = r.position;
    s.inverse = r.duration > 0.0f ? 1.0 / r.duration : 0.0;
    s.duration = r.duration;
    s.start = r.start.v[0];
    s.change = r.change.v[0];
    EnterLoop(r, s, r.position);
    s.lane = r.unscaled ? Lane::Unscaled : Lane::Scaled;
}

// F(local / duration) without the division: the product with the reciprocal is within a few
// units of the last place of the quotient, so both round to the same float unless a float
// rounding tie lies that close (then, and for shares too small for a normal float, divide).
[[gnu::always_inline]] inline float ShareOf(double local, double duration, double inverse) {
    const double q = local * inverse;
    const uint64_t low = std::bit_cast<uint64_t>(q) & 0x1FFFFFFFu;  // the bits a float drops
    if (low - (0x10000000u - 16u) < 32u || q < 0x1p-125) return F(local / duration);
    return F(q);
}

// A lane step into a new loop (or one the short path cannot take): the same arithmetic as
// Move and ProgressAt take for it.
[[gnu::noinline]] void LaneStepSlow(const Record& r, LaneSlot& s, double b) {
    const int loop = EnterLoop(r, s, b);
    s.position = b;
    const double dur = r.duration;
    double local = std::clamp(b - loop * dur, 0.0, dur);
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) local = dur - local;
    double eased = 1.0;
    if (local <= 0.0) {
        eased = 0.0;
    } else if (local < dur) {
        eased = Eases::Evaluate(static_cast<Ease>(s.ease), F(local / dur), r.easeParam, r.easePeriod);
    }
    s.set(F(s.start + s.change * (s.base + eased)));
}

// The frame's step of a tween in the lane; `deltas` is the frame's time by Lane (none, scaled,
// unscaled).
[[gnu::always_inline]] inline double LaneDelta(const LaneSlot& s, const double deltas[3]) {
    return deltas[static_cast<uint8_t>(s.lane)] * s.timeScale;
}

// The value at a position strictly inside the loop the lane entered (a <= b <= end, see
// EnterLoop): Evaluate's clamp and ProgressAt's end cases cannot apply, so the curve is taken
// directly. The same arithmetic as Step, Move and ProgressAt take for it, so the value is the
// same to the bit.
[[gnu::always_inline]] inline float LaneValue(const LaneSlot& s, double b) {
    const double dur = s.duration;
    double local = b - s.loopStart;
    if (s.flip) local = dur - local;
    const double t = ShareOf(local, dur, s.inverse);
    // Most tweens keep the default curve: it skips the dispatch.
    const Ease ease = static_cast<Ease>(s.ease);
    const double eased =
        ease == Eases::kDefault
            ? static_cast<float>(Eases::Curves::Curve(Eases::kDefault, t, s.easeParam, s.easePeriod))
            : static_cast<float>(Eases::Curves::Curve(ease, t, s.easeParam, s.easePeriod));
    return F(s.start + s.change * (s.base + eased));
}

// One step of a tween in the lane. Returns false, having changed nothing, when the step must
// take the general path (not moving forward, or reaching the end). Only the rarer steps read
// the record.
[[gnu::always_inline]] inline bool StepLane(Pool& pool, LaneSlot& s, const double deltas[3]) {
    const double d = LaneDelta(s, deltas);
    const double a = s.position;
    const double b = a + d;
    if (!(b > a)) {  // backwards, still or NaN; or too small a step
        return d > 0.0 && b < FullDuration(pool.records[s.slot]);
    }
    if (!(b <= s.end)) {
        const Record& r = pool.records[s.slot];
        if (!(b < FullDuration(r))) return false;  // the end (and an infinite step): completion, callbacks
        LaneStepSlow(r, s, b);
        return true;
    }
    s.position = b;
    s.set(LaneValue(s, b));
    return true;
}

void Step(Record& r, float deltaTime, float unscaledDeltaTime) {
    LeaveLane(r);
    if (LinkGone(r)) {
        KillRecord(r);
        return;
    }
    double d = static_cast<double>(r.unscaled ? unscaledDeltaTime : deltaTime) * r.timeScale;
    if (!std::isfinite(d)) return;
    if (r.backwards) d = -d;
    if (r.delayElapsed < r.delay) {
        if (d <= 0.0) return;
        r.delayElapsed += F(d);
        if (r.delayElapsed < r.delay) return;
        d = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    } else if (d == 0.0 && r.started) {
        return;
    }
    if (d < 0.0) {
        if (!r.started) return;
        if (r.position <= 0.0) {
            r.playing = false;
            return;
        }
    }
    Move(r, r.position + d, true);
}

void StepAll(float deltaTime, float unscaledDeltaTime) {
    Pool& pool = ThePool();
    const double deltas[3] = {0.0, deltaTime, unscaledDeltaTime};
    const size_t count = pool.active.size();  // tweens made during the walk start next frame
    for (size_t i = 0; i < count && i < pool.active.size(); ++i) {  // a callback may reset the pool
        LaneSlot& s = *pool.active[i];
        const bool stepped = Guard::Call("a tween callback", [&] {
            if (s.lane != Lane::None && StepLane(pool, s, deltas)) return;
            Record& r = pool.records[s.slot];
            if (!r.alive || r.parent != kNoSlot || !r.playing) return;
            const LifeWatch watch(r);
            Step(r, deltaTime, unscaledDeltaTime);
            if (watch.alive() && LaneFits(r)) EnterLane(r, s);
        });
        // A tween whose callback threw is dropped, so it cannot throw again every frame.
        if (!stepped) KillRecord(pool.records[s.slot], false);
    }
    FlushPool();
}

void FlushPool() {
    Pool& pool = ThePool();
    // Only a kill or a placement in a sequence takes a record off the active list.
    if (pool.pendingFree.empty() && !pool.nestedSince) return;
    pool.nestedSince = false;
    std::erase_if(pool.active, [&pool](const LaneSlot* lane) {
        const Record& r = pool.records[lane->slot];
        return !r.alive || r.parent != kNoSlot;
    });
    for (uint32_t slot : pool.pendingFree) {
        Record& r = pool.records[slot];
        ReleaseRecord(r);
        (r.entries.capacity() > 0 ? pool.freeRoomySlots : pool.freeSlots).push_back(slot);
    }
    pool.pendingFree.clear();
}

}  // namespace TweenInternals

void TweenManager::ReserveSequences(int count) {
    using namespace TweenInternals;
    EnsureHooked();
    Pool& pool = ThePool();
    int roomy = 0;
    for (uint32_t slot = 0; slot < pool.records.size(); ++slot)
        if (pool.records[slot].entries.capacity() >= kSequenceRoom) ++roomy;
    for (; roomy < count; ++roomy) {
        const uint32_t slot = GrowRecord(pool);
        pool.records[slot].entries.reserve(kSequenceRoom);
        pool.freeRoomySlots.push_back(slot);
    }
}
