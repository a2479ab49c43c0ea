#include "framework/PuppetAction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "engine/Engine.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
// The stores of the three kinds, alive for the whole program.
RecordStore<PuppetAction>& ActionStore() {
    static auto* store = new RecordStore<PuppetAction>();
    return *store;
}
RecordStore<Delay>& DelayStore() {
    static auto* store = new RecordStore<Delay>();
    return *store;
}
RecordStore<PuppetLimitedAction>& LimitedStore() {
    static auto* store = new RecordStore<PuppetLimitedAction>();
    return *store;
}

// What a task registered without an action calls.
void NoAction() {}

// The tags of each kind's tasks, by slot: only tag look-ups read them, so they stay out of the
// records the walks stream through. A deque, so a tag's text never moves while others grow.
struct TagSlot {
    std::string text;
    bool has = false;
};
// Room a slot's text takes when the slot is made, past the game's longest tags: a slot reused
// for tags of every length never grows again, so a slot's first long tag, which may come long
// after the slot was made, allocates nothing either. Slots are made a store's block at a time,
// when the store itself grows.
constexpr size_t kTagRoom = 47;
constexpr size_t kTagSlotsAtOnce = RecordStore<PuppetAction>::kBlockSize;
std::deque<TagSlot>& TagsOf(TaskKind kind) {
    static auto* tags = new std::array<std::deque<TagSlot>, 3>();
    return (*tags)[static_cast<size_t>(kind)];
}
TagSlot& TagAt(TaskKind kind, uint32_t index) {
    std::deque<TagSlot>& tags = TagsOf(kind);
    if (index >= tags.size()) {
        const size_t wanted = (index / kTagSlotsAtOnce + 1) * kTagSlotsAtOnce;
        while (tags.size() < wanted) tags.emplace_back().text.reserve(kTagRoom);
    }
    return tags[index];
}

template <class T>
T* Take(RecordStore<T>& store, TaskKind kind) {
    T* record = nullptr;
    RecordId id = store.Add(&record);
    record->index = id.index;
    record->kind = kind;
    record->generation = id.generation;
    return record;
}

template <class T>
void Give(RecordStore<T>& store, T* record) {
    RecordId id{record->index, record->generation};
    record->generation = 0;
    store.Retire(id);
}

// Passes below zero (or not a number) end a count.
bool Expired(float remaining) {
    return !(remaining >= 0.0f);
}
}  // namespace

PuppetAction* TaskId::Get() const {
    switch (kind) {
        case TaskKind::Update:
            return ActionStore().Get(record);
        case TaskKind::Wait:
            return DelayStore().Get(record);
        case TaskKind::Limited:
            return LimitedStore().Get(record);
    }
    return nullptr;
}

const std::string& PuppetAction::tag() const {
    return TagAt(kind, index).text;
}

bool PuppetAction::hasTag() const {
    return TagAt(kind, index).has;
}

void PuppetAction::Reset(Tag newTag, int32_t newOrder, UpdatePhase newPhase,
                         std::function<void()> newAction) {
    TagSlot& slot = TagAt(kind, index);
    slot.has = newTag.has_value();
    if (slot.has) {
        slot.text.assign(*newTag);
    } else {
        slot.text.clear();
    }
    order = newOrder;
    phase = newPhase;
    // A live task always has something to call, so the walk calls it without asking first;
    // a plain function fits in the callable's own buffer, so this allocates nothing.
    if (newAction) {
        action = std::move(newAction);
    } else {
        action = NoAction;
    }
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
    switch (kind) {
        case TaskKind::Wait:
            static_cast<Delay*>(this)->Exec();
            return;
        case TaskKind::Limited:
            static_cast<PuppetLimitedAction*>(this)->Exec();
            return;
        case TaskKind::Update:
            if (canExec) action();
            return;
    }
}

void PuppetAction::Destroy() {
    if (destroyed) return;
    canExec = false;
    destroyed = true;
    if (!inList) Destroy2();
}

void PuppetAction::Destroy2() {
    switch (kind) {
        case TaskKind::Wait:
            static_cast<Delay*>(this)->Destroy2();
            return;
        case TaskKind::Limited:
            static_cast<PuppetLimitedAction*>(this)->Destroy2();
            return;
        case TaskKind::Update:
            RetirePlain();
            return;
    }
}

void PuppetAction::RetirePlain() {
    if (destroyed2) return;
    destroyed2 = true;
    action = nullptr;
    Give(ActionStore(), this);
}

PuppetAction* PuppetAction::New(Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action) {
    PuppetAction* a = Take(ActionStore(), TaskKind::Update);
    a->Reset(tag, order, phase, std::move(action));
    return a;
}

// ---- waits ------------------------------------------------------------------------------

Delay* Delay::New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action,
                  float count) {
    Delay* d = Take(DelayStore(), TaskKind::Wait);
    d->Reset(tag, order, phase, std::move(action));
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
    // Unlinked first: the puppet is emptying its list itself, so a retirement right away
    // must not touch that list.
    pup.Reset();
    PuppetAction::Destroy();
}

void Delay::ExecuteNow() {
    // A copy runs: the action may cancel this wait, which retires it and clears its action.
    const TaskId mine = self();
    std::function<void()> run = action;
    if (run) run();
    if (mine.Get() == this) PuppetAction::Destroy();
}

void Delay::Destroy2() {
    if (destroyed2) return;
    destroyed2 = true;
    if (Puppet* owner = pup.Get()) owner->RemoveDelay(this);
    pup.Reset();
    action = nullptr;
    Give(DelayStore(), this);
}

// ---- limited updates ----------------------------------------------------------------------

PuppetLimitedAction* PuppetLimitedAction::New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase,
                                              std::function<void()> action, float numFrames) {
    PuppetLimitedAction* a = Take(LimitedStore(), TaskKind::Limited);
    a->Reset(tag, order, phase, std::move(action));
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
            if (*it == self()) {
                updates.erase(it);
                break;
            }
        }
    }
    pup.Reset();
    action = nullptr;
    Give(LimitedStore(), this);
}

void TaskHolePolicy::Moved(const TaskId& id, size_t at) {
    if (id.kind != TaskKind::Wait) return;
    if (auto* wait = static_cast<Delay*>(id.Get())) wait->delayIndex = static_cast<uint32_t>(at);
}

namespace PuppetActionPools {
int FreeCount() {
    return ActionStore().Capacity() - ActionStore().LiveCount() + DelayStore().Capacity() -
           DelayStore().LiveCount() + LimitedStore().Capacity() - LimitedStore().LiveCount();
}
int LiveCount() {
    return ActionStore().LiveCount() + DelayStore().LiveCount() + LimitedStore().LiveCount();
}
std::map<std::string, int> LiveByTag() {
    std::map<std::string, int> byTag;
    auto count = [&](const PuppetAction& task) { ++byTag[task.hasTag() ? task.tag() : std::string()]; };
    ActionStore().ForEachLive(count);
    DelayStore().ForEachLive(count);
    LimitedStore().ForEachLive(count);
    return byTag;
}
void Clear() {
    // Every task is gone with the world it belonged to; the records stay for reuse.
    auto forget = [](PuppetAction& task) {
        task.action = nullptr;
        task.generation = 0;
        task.inList = false;
        task.canExec = false;
    };
    ActionStore().RetireAll(forget);
    DelayStore().RetireAll([&](Delay& d) {
        forget(d);
        d.pup.Reset();
    });
    LimitedStore().RetireAll([&](PuppetLimitedAction& a) {
        forget(a);
        a.pup.Reset();
    });
}
}  // namespace PuppetActionPools
