#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/WalkList.h"
#include "framework/Caller.h"
#include "framework/GameState.h"
#include "framework/PuppetAction.h"

class Puppet;

// One entry of a phase's task list: a handle to the task made of its record's address and
// generation (records never move and are never freed, so the walk reaches a task in one
// step and still reads a retired one as absent), and the task's priority, kept beside it so
// the insertion search reads the list alone.
struct TaskEntry {
    PuppetAction* task = nullptr;  // null for a hole the walk left
    uint32_t generation = 0;
    int32_t order = 0;

    static TaskEntry Of(PuppetAction* t) { return {t, t->generation, t->order}; }
    PuppetAction* Get() const { return task != nullptr && task->generation == generation ? task : nullptr; }
    PuppetAction* operator->() const { return Get(); }
};

// Entries the walk dropped are holes until the walk ends.
struct TaskEntryPolicy {
    static bool IsDead(const TaskEntry& e) { return e.task == nullptr; }
    static void Drop(const TaskEntry&) {}
};
using TaskList = WalkList<TaskEntry, TaskEntryPolicy>;

// The one scheduler behind every puppet: a task list per phase walked from the highest
// priority to the lowest, the global game state, the static puppets for work bound to no
// object, the end-of-gameplay cycle, and the global and run buses.
class PuppetMaster final : public Component {
  public:
    static Handle<PuppetMaster>& instance;

    // The task lists, each in ascending order of priority; walked from the back.
    TaskList tasks;
    TaskList tasksFix;
    TaskList tasksLate;
    // Tasks registered for the phase being walked; merged after the walk.
    std::vector<TaskEntry> addedTasks;
    UpdatePhase updatePhase = UpdatePhase::None;
    // The task whose Exec is running; still set after a walk that a failure ended.
    TaskEntry lastAction;

    static Caller& caller();
    static Caller& gameCaller();

    // The scheduler's own statics, kept in the framework's state.
    struct SchedulerStatics {
        GameState gameState = GameState::Play;
        Caller caller;
        Caller gameCaller;
        std::map<GameState, Handle<Puppet>> staticPuppets;
        std::map<std::string, Handle<Puppet>> staticPuppetsString;
        std::vector<Handle<Puppet>> deleteThese;
    };
    static SchedulerStatics& statics;

    static GameState gameState();
    static void SetGameState(GameState state);

    static Puppet* GetStaticPuppet(GameState state);
    static Puppet* GetStaticPuppet(const std::string& name);
    static Puppet* SetStaticPuppet(const std::string& name, bool persistCycles,
                                   const std::vector<GameState>& states);
    static void SetPersistCycles(GameState state, bool persistCycles);

    static void WaitToDo(std::function<void()> action, int time, Tag tag = std::nullopt,
                         GameState activeState = GameState::Generic, int32_t priority = 0,
                         UpdatePhase phase = UpdatePhase::Update);
    static void SetUpdate(std::function<void()> action, Tag tag, GameState activeState = GameState::Generic,
                          int32_t priority = 0, UpdatePhase phase = UpdatePhase::Update);
    static void CancelWaitToDo(Tag tag, GameState activeState = GameState::Generic);
    // Tween groups on the static puppet of a state (Generic unless told otherwise).
    static ::Tween Tween(std::string_view tag, ::Tween tween, GameState activeState = GameState::Generic);
    static void TweenGroup(std::string_view tag, GameState activeState,
                           std::initializer_list<::Tween> tweens);
    static void CancelTween(Tag tag, GameState activeState = GameState::Generic);
    static void PauseTween(Tag tag, GameState activeState = GameState::Generic);
    static void UnPauseTween(Tag tag, GameState activeState = GameState::Generic);
    static void Clear(GameState state);
    static void CycleGameplay();

    // Makes the scheduler object when none exists (the first puppet does this).
    static PuppetMaster* EnsureInstance();

    // Hands a task to the list it belongs in (the holding list while its phase is walked).
    void AddTask(PuppetAction* task);
    // The decimal jump search over a list in ascending order of priority.
    template <class List>
    static int GetTaskIndex(const List& list, const PuppetAction* task, int startingInt = -1) {
        const int n = static_cast<int>(list.size());
        const int32_t x = task->order;
        int s = startingInt;
        int step = std::max(n, 10) / 10;
        while (true) {
            while (s + step <= n - 1) {
                int p = s + step;
                int32_t probed = OrderOf(list[static_cast<size_t>(p)]);
                if (probed < x) {
                    s = p;
                } else if (probed == x) {
                    return p;
                } else {
                    break;
                }
            }
            if (step == 1) return std::min(s + 1, n);
            step = std::max(1, step / 10);
        }
    }
    void AddTasks();

    // One pass of a phase; the engine's fixed, variable and late passes call these.
    void RunPhase(UpdatePhase phase);

  protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Ticks() const override { return TickUpdate | TickFixedUpdate | TickLateUpdate; }
    void Update() override { RunPhase(UpdatePhase::Update); }
    void FixedUpdate() override { RunPhase(UpdatePhase::Fixed); }
    void LateUpdate() override { RunPhase(UpdatePhase::Late); }

  private:
    static int32_t OrderOf(const TaskEntry& e) { return e.order; }
    static int32_t OrderOf(const PuppetAction* task) { return task->order; }
    TaskList& ListOf(UpdatePhase phase);
    void Walk(TaskList& list);
    void GiveUpLastAction();
};
