#include "engine/Routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/Guard.h"
#include "engine/RecordStore.h"
#include "engine/Time.h"
#include "engine/WalkList.h"

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    sinceFrame = Time::frameCount;
    return {};
}
std::suspend_always Promise::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Promise::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    remaining = w.seconds;
    sinceFrame = Time::frameCount;
    return {};
}
std::suspend_always Promise::await_transform(WaitForRealSeconds w) {
    wait = WaitKind::RealSeconds;
    remaining = w.seconds;
    sinceFrame = Time::frameCount;
    return {};
}

namespace {
// Freed frames by size, in steps of 64 bytes up to 4 KB; a larger frame goes to the heap and back.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

// Made once and never destroyed: a routine held by a static may end after every other static.
std::array<std::vector<void*>, kFrameClasses + 1>& FreeFrames() {
    static auto* frames = new std::array<std::vector<void*>, kFrameClasses + 1>();
    return *frames;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t kind = FrameClass(size);
    if (kind > kFrameClasses) return ::operator new(size);
    std::vector<void*>& free = FreeFrames()[kind];
    if (free.empty()) return ::operator new(kind * kFrameStep);
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t kind = FrameClass(size);
    if (kind > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& free = FreeFrames()[kind];
    try {
        free.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);  // no room to keep it: let it go
    }
}

namespace {
// One running routine. Its coroutine frame is freed when it finishes or is stopped, never
// while its own step runs (a step may stop itself, or destroy its owner).
struct RoutineRecord {
    std::coroutine_handle<Promise> handle;
    Handle<Object> owner;
    bool hasOwner = false;
    bool live = false;
    bool running = false;
    bool stopped = false;
};

struct RoutinePolicy {
    static bool IsDead(const RecordId& id);
    static void Drop(const RecordId& id);
};

struct RoutineTable {
    RecordStore<RoutineRecord> records;
    WalkList<RecordId, RoutinePolicy> running;
};

RoutineTable& Table() {
    static auto* table = new RoutineTable();
    return *table;
}

bool RoutinePolicy::IsDead(const RecordId& id) {
    const RoutineRecord* r = Table().records.Get(id);
    return r == nullptr || !r->live;
}

void RoutinePolicy::Drop(const RecordId& id) {
    if (Table().records.IsValid(id)) Table().records.Retire(id);
}

RecordId FromRoutineId(RoutineId id) {
    return {static_cast<uint32_t>(id.value & 0xffffffffu), static_cast<uint32_t>(id.value >> 32)};
}

RoutineId ToRoutineId(RecordId id) {
    return {(static_cast<unsigned long long>(id.generation) << 32) | id.index};
}

// Resumes one routine; returns false when it has finished (by returning or by throwing).
bool Advance(std::coroutine_handle<Promise> handle) {
    handle.promise().wait = Routine::WaitKind::None;
    handle.resume();
    if (std::exception_ptr error = handle.promise().error) {
        handle.promise().error = nullptr;
        Guard::Call("routine", [&] { std::rethrow_exception(error); });
        return false;
    }
    return !handle.done();
}

// Frees the frame and marks the record dead; the list lets it go once no walk runs.
void Finish(RoutineRecord& r) {
    if (r.handle) r.handle.destroy();
    r.handle = {};
    r.live = false;
    r.stopped = false;
    r.owner.Reset();
}

void FinishListed(RoutineRecord& r) {
    Finish(r);
    Table().running.NoteDead();
}

// Runs one step of the routine behind `record`; true when it goes on.
bool Step(RoutineRecord& r) {
    r.running = true;
    const bool goesOn = Advance(r.handle);
    r.running = false;
    return goesOn && !r.stopped;
}

template <class ShouldResume>
void ResumeWhere(ShouldResume shouldResume) {
    RoutineTable& table = Table();
    // The walk rule: routines started meanwhile wait for the next round, stopped ones are
    // skipped. Records never move, so a step may start and stop routines freely.
    WalkList<RecordId, RoutinePolicy>::Walk walk(table.running);
    for (size_t i = 0; i < walk.count(); ++i) {
        RoutineRecord* r = table.records.Get(table.running[i]);
        if (r == nullptr || !r->live) continue;
        if (r->hasOwner && !r->owner) {
            FinishListed(*r);
            continue;
        }
        if (!shouldResume(r->handle.promise())) continue;
        if (!Step(*r)) FinishListed(*r);
    }
}
}  // namespace

namespace Routines {
RoutineId Start(Object* owner, Routine routine) {
    RoutineTable& table = Table();
    auto handle = routine.Release();
    if (!handle) return {};
    RoutineRecord* r = nullptr;
    RecordId id = table.records.Add(&r);
    r->handle = handle;
    r->owner = Handle<Object>(owner);
    r->hasOwner = owner != nullptr;
    r->live = true;
    r->running = false;
    r->stopped = false;
    if (!Step(*r)) {
        Finish(*r);
        table.records.Retire(id);
        return ToRoutineId(id);
    }
    table.running.Append(id);
    return ToRoutineId(id);
}

void Stop(RoutineId id) {
    RoutineRecord* r = Table().records.Get(FromRoutineId(id));
    if (r == nullptr || !r->live) return;
    if (r->running) {
        r->stopped = true;  // finished once its step returns
        return;
    }
    FinishListed(*r);
}

void StopAll(Object* owner) {
    RoutineTable& table = Table();
    const ObjectId target = Handle<Object>(owner).id();
    for (size_t i = 0; i < table.running.size(); ++i) {
        const RoutineRecord* r = table.records.Get(table.running[i]);
        if (r != nullptr && r->live && r->hasOwner && r->owner.id() == target) {
            Stop(ToRoutineId(table.running[i]));
        }
    }
}

int Count() {
    RoutineTable& table = Table();
    int live = 0;
    for (const RecordId& id : table.running) {
        const RoutineRecord* r = table.records.Get(id);
        if (r != nullptr && r->live) ++live;
    }
    return live;
}

void ResumeFrameWaits() {
    ResumeWhere([](Promise& p) {
        switch (p.wait) {
            case Routine::WaitKind::NextFrame:
                return p.sinceFrame < Time::frameCount;
            case Routine::WaitKind::Seconds:
                if (p.sinceFrame >= Time::frameCount) return false;
                p.remaining -= Time::deltaTime;
                return p.remaining <= 0.0f;
            case Routine::WaitKind::RealSeconds:
                if (p.sinceFrame >= Time::frameCount) return false;
                p.remaining -= Time::unscaledDeltaTime;
                return p.remaining <= 0.0f;
            default:
                return false;
        }
    });
}

void ResumeEndOfFrame() {
    ResumeWhere([](Promise& p) { return p.wait == Routine::WaitKind::EndOfFrame; });
}

void Clear() {
    RoutineTable& table = Table();
    table.records.RetireAll([](RoutineRecord& r) { Finish(r); });
    table.running.Clear();
}
}  // namespace Routines
