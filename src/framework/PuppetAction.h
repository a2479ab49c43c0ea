#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/RecordStore.h"
#include "framework/GameState.h"

class Puppet;
class PuppetAction;

enum class TaskKind : uint8_t { Update, Wait, Limited };

// The handle of one scheduler task: its record in the store of its kind. It reads as absent
// once the task is retired, even when a newer task has taken the record.
struct TaskId {
    RecordId record;
    TaskKind kind = TaskKind::Update;

    bool valid() const { return record.valid(); }
    bool operator==(const TaskId&) const = default;
    // The live task, or nullptr once it is retired.
    PuppetAction* Get() const;
};

// A tag names one slot of a puppet's waits or updates; an absent tag is a value of its own.
using Tag = std::optional<std::string_view>;

// One scheduler task: a repeating update in its plain form; waits and limited updates derive.
// Records live in a record store per kind and go back to it when retired, so steady play
// allocates none. Task lists and puppets hold tasks by their TaskId, never by address.
//
// A plain update is one cache line: what a walk reads comes first, the tag lives beside the
// store (only tag look-ups read it), and the kinds are told apart by `kind` rather than by
// virtual calls, so a pass over many tasks streams through as few lines as it can.
class alignas(64) PuppetAction {
  public:
    // Never empty while the task is live (one registered without an action calls a no-op).
    std::function<void()> action;
    // The generation of this task's record while it is taken (0 once retired): a task list
    // entry checks it against its own copy before it touches anything else.
    // A guess at the object the action works on, for the walk to ask the memory for ahead of
    // time: an update is nearly always a lambda holding one `this`, which the function keeps
    // first in its inline storage. Only ever used as a prefetch hint, which never faults, so a
    // wrong guess (another capture, a stored pointer to a bigger callable) costs nothing.
    const void* Subject() const {
        const void* first = nullptr;
        std::memcpy(&first, &action, sizeof first);
        return first;
    }
    uint32_t generation = 0;
    uint32_t index = 0;  // its slot in the store of its kind
    int32_t order = 0;
    float time = 0.0f;  // remaining count of a wait or a limited update
    UpdatePhase phase = UpdatePhase::Update;
    TaskKind kind = TaskKind::Update;
    bool canExec = false;
    bool destroyed = false;
    bool destroyed2 = false;
    bool inList = false;

    // A plain repeating update: the scheduler's walk calls its action directly.
    bool isPlainUpdate() const { return kind == TaskKind::Update; }
    // This task's own handle (reads as absent once the task is retired).
    TaskId self() const { return {{index, generation}, kind}; }
    const std::string& tag() const;
    bool hasTag() const;

    bool paused() const { return paused_; }
    bool suspended() const { return suspended_; }
    // Writing either flag makes the task live (and hands it to the scheduler) when no other
    // reason holds it; otherwise it is held until the walk drops it from its list.
    void SetPaused(bool value);
    void SetSuspended(bool value);

    bool TagEquals(const Tag& other) const {
        return other.has_value() ? (hasTag() && tag() == *other) : !hasTag();
    }

    // One pass of the task.
    void Exec();
    // Cancel: never runs again. A task in no list (held while its puppet was off or paused)
    // is retired at once, since no walk will reach it.
    void Destroy();
    // Retire: back to the store of its kind (once).
    void Destroy2();

    // A fresh repeating update from the pool (held until its owner writes `suspended`).
    static PuppetAction* New(Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action);

  protected:
    void Reset(Tag newTag, int32_t newOrder, UpdatePhase newPhase, std::function<void()> newAction);
    void RetirePlain();

  private:
    void WriteFlag(bool& flag, bool other, bool value);
    bool paused_ = false;
    bool suspended_ = false;
};
static_assert(sizeof(PuppetAction) == 64, "a plain update is one cache line");

// A wait: runs its action once, after a number of passes of its phase.
class Delay final : public PuppetAction {
  public:
    Handle<Puppet> pup;
    // Where the wait sits in its puppet's list of waits (a hint: compaction moves entries).
    uint32_t delayIndex = 0;

    void Exec();
    using PuppetAction::Destroy;
    // The cancel, then unlink from the puppet (the puppet is emptying its list itself).
    void Destroy(bool massDestroy);
    void Destroy2();
    // Runs the action at once, whatever the flags, then cancels the wait.
    void ExecuteNow();

    static Delay* New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase, std::function<void()> action,
                      float count);
};

// A limited update: runs its action on every pass for a number of passes.
class PuppetLimitedAction final : public PuppetAction {
  public:
    Handle<Puppet> pup;

    void Exec();
    void Destroy2();

    static PuppetLimitedAction* New(Puppet* owner, Tag tag, int32_t order, UpdatePhase phase,
                                    std::function<void()> action, float numFrames);
};

// A task list entry that names no task any more (a retired wait's place in its puppet's list).
struct TaskHolePolicy {
    static bool IsDead(const TaskId& id) { return !id.valid(); }
    static void Drop(const TaskId&) {}
    // A wait keeps its place in its puppet's list, so retiring it finds it at once.
    static void Moved(const TaskId& id, size_t at);
};

namespace PuppetActionPools {
// Free records per kind (for tests and the allocation benchmark).
int FreeCount();
// Tasks taken from the stores and not yet retired, of every kind.
int LiveCount();
// The live tasks by tag ("" for the untagged ones): a long session that keeps scheduling
// something shows which tag here.
std::map<std::string, int> LiveByTag();
void Clear();
}  // namespace PuppetActionPools
