#include "framework/PuppetAction.h"

#include <cmath>

#include "engine/Engine.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
// The records of one kind: every record ever made (owned here for the life of the program)
// and the stack of free ones.
template <class T>
struct RecordPool {
    std::vector<std::unique_ptr<T>> all;
    std::vector<T*> free;

    T* Take() {
        if (!free.empty()) {
            T* record = free.back();
            free.pop_back();
            return record;
        }
        all.push_back(std::make_unique<T>());
        return all.back().get();
    }
    void Give(T* record) { free.push_back(record); }
    void Clear() {
        free.clear();
        all.clear();
    }
};

RecordPool<PuppetAction>& ActionPool() {
    static RecordPool<PuppetAction> pool;
    return pool;
}
RecordPool<Delay>& DelayPool() {
    static RecordPool<Delay> pool;
    return pool;
}
RecordPool<PuppetLimitedAction>& LimitedPool() {
    static RecordPool<PuppetLimitedAction> pool;
    return pool;
}

// Passes below zero (or not a number) end a count.
bool Expired(float remaining) {
    return !(remaining >= 0.0f);
}
}  // namespace

void PuppetAction::Reset(Tag newTag, int32_t newOrder, UpdatePhase newPhase,
                         std::function<void()> newAction) {
    hasTag = newTag.has_value();
    if (hasTag) {
        tag.assign(*newTag);
    } else {
        tag.clear();
    }
    order = newOrder;
    phase = newPhase;
    action = std::move(newAction);
    time = 0.0f;
    destroyed = false;
    destroyed2 = false;
    paused_ = false;
    suspended_ = true;
    canExec = false;
    inList = false;
}

void PuppetAction::WriteFlag(bool& flag, bool other, bool value) {
    if (flag == value) return;
    if (!value && !other && !destroyed) {
        if (!inList) {
            if (PuppetMaster* master = PuppetMaster::EnsureInstance()) master->AddTask(this);
        }
        canExec = true;
    } else {
        canExec = false;
    }
    flag = value;
}

void PuppetAction::SetPaused(bool value) {
    WriteFlag(paused_, suspended_, value);
}
void PuppetAction::SetSuspended(bool value) {
    WriteFlag(suspended_, paused_, value);
}

void PuppetAction::Exec() {
    if (canExec && action) action();
}

void PuppetAction::Destroy() {
    if (destroyed) return;
    canExec = false;
    destroyed = true;
}

void PuppetAction::Destroy2() {
    if (destroyed2) return;
    destroyed2 = true;
    action = nullptr;
    ActionPool().Give(this);
}

PuppetAction* PuppetAction::New(Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action) {
    PuppetAction* a = ActionPool().Take();
    a->Reset(tag, order, phase, std::move(action));
    return a;
}

// ---- waits ------------------------------------------------------------------------------

Delay* Delay::New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action,
                  float count) {
    Delay* d = DelayPool().Take();
    d->Reset(tag, order, phase, std::move(action));
    d->isPlainUpdate = false;
    d->time = count;
    d->pup = owner;
    return d;
}

void Delay::Exec() {
    if (!canExec) return;
    Puppet* owner = pup.Get();
    time -= owner != nullptr ? owner->timeScale() : 1.0f;
    if (Expired(time)) {
        // The record is not retired before the walk drops it, so the action runs in place.
        if (action) action();
        Destroy();
    }
}

void Delay::Destroy(bool /*massDestroy*/) {
    PuppetAction::Destroy();
    pup.Reset();
}

void Delay::ExecuteNow() {
    std::function<void()> run = action;
    if (run) run();
    PuppetAction::Destroy();
}

void Delay::Destroy2() {
    if (destroyed2) return;
    destroyed2 = true;
    if (Puppet* owner = pup.Get()) owner->RemoveDelay(this);
    pup.Reset();
    action = nullptr;
    DelayPool().Give(this);
}

// ---- limited updates ----------------------------------------------------------------------

PuppetLimitedAction* PuppetLimitedAction::New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase,
                                              std::function<void()> action, float numFrames) {
    PuppetLimitedAction* a = LimitedPool().Take();
    a->Reset(tag, order, phase, std::move(action));
    a->isPlainUpdate = false;
    a->time = numFrames;
    a->pup = owner;
    return a;
}

void PuppetLimitedAction::Exec() {
    if (!canExec) return;
    if (action) action();
    if (!canExec) return;  // the action cancelled or replaced this update
    Puppet* owner = pup.Get();
    time -= owner != nullptr ? owner->timeScale() : 1.0f;
    if (Expired(time)) Destroy();
}

void PuppetLimitedAction::Destroy2() {
    if (destroyed2) return;
    destroyed2 = true;
    if (Puppet* owner = pup.Get()) {
        auto& updates = owner->myUpdates;
        for (auto it = updates.begin(); it != updates.end(); ++it) {
            if (*it == this) {
                updates.erase(it);
                break;
            }
        }
    }
    pup.Reset();
    action = nullptr;
    LimitedPool().Give(this);
}

namespace PuppetActionPools {
int FreeCount() {
    return static_cast<int>(ActionPool().free.size() + DelayPool().free.size() + LimitedPool().free.size());
}
void Clear() {
    ActionPool().Clear();
    DelayPool().Clear();
    LimitedPool().Clear();
}
}  // namespace PuppetActionPools
