#include "engine/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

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
struct Running {
    unsigned long long id;
    std::coroutine_handle<Promise> handle;
    Handle<Object> owner;
    bool hasOwner;
};

struct RoutineTable {
    std::vector<Running> running;
    unsigned long long nextId = 1;
};

RoutineTable& Table() {
    static RoutineTable table;
    return table;
}

// Resumes one routine; returns false when it is finished (and has been freed).
bool Advance(std::coroutine_handle<Promise> handle) {
    handle.promise().wait = Routine::WaitKind::None;
    handle.resume();
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in routine: ") + e.what());
        } catch (...) {
            Log::Error("Exception in routine");
        }
        handle.destroy();
        return false;
    }
    if (handle.done()) {
        handle.destroy();
        return false;
    }
    return true;
}

template <class ShouldResume>
void ResumeWhere(ShouldResume shouldResume) {
    RoutineTable& table = Table();
    // Routines started while resuming wait for the next round. The id list is kept between
    // frames so steady play does not allocate; the frame loop never nests these walks.
    static std::vector<unsigned long long> ids;
    ids.clear();
    for (const Running& r : table.running) ids.push_back(r.id);
    for (unsigned long long id : ids) {
        auto it = std::find_if(table.running.begin(), table.running.end(),
                               [&](const Running& r) { return r.id == id; });
        if (it == table.running.end()) continue;
        if (it->hasOwner && !it->owner) {
            it->handle.destroy();
            table.running.erase(it);
            continue;
        }
        if (!shouldResume(it->handle.promise())) continue;
        auto handle = it->handle;
        // Take it out while it runs: its step may start or stop other routines.
        Running entry = *it;
        table.running.erase(it);
        if (Advance(handle)) table.running.push_back(entry);
    }
}
}  // namespace

namespace Routines {
RoutineId Start(Object* owner, Routine routine) {
    RoutineTable& table = Table();
    auto handle = routine.Release();
    if (!handle) return {};
    unsigned long long id = table.nextId++;
    if (!Advance(handle)) return {id};
    table.running.push_back({id, handle, Handle<Object>(owner), owner != nullptr});
    return {id};
}

void Stop(RoutineId id) {
    auto& running = Table().running;
    auto it =
        std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.id == id.value; });
    if (it == running.end()) return;
    it->handle.destroy();
    running.erase(it);
}

void StopAll(Object* owner) {
    auto& running = Table().running;
    Handle<Object> h(owner);
    for (auto it = running.begin(); it != running.end();) {
        if (it->hasOwner && it->owner.id() == h.id()) {
            it->handle.destroy();
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

int Count() {
    return static_cast<int>(Table().running.size());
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
    for (Running& r : Table().running) r.handle.destroy();
    Table().running.clear();
}
}  // namespace Routines
