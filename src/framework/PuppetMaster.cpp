#include "framework/PuppetMaster.h"

#include <algorithm>
#include <exception>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Puppet.h"

namespace {
using SchedulerStatics = PuppetMaster::SchedulerStatics;
constexpr size_t kTaskRoom = 1024;

// The action pools are emptied by every engine reset; their record stores stay, so an old
// handle never reaches a new action.
[[maybe_unused]] const bool kPoolsCleared =
    (Engine::AddResetHandler([] { PuppetActionPools::Clear(); }), true);

SchedulerStatics& Statics() {
    return PuppetMaster::statics;
}

// A static puppet that is gone, or on its way out at the end of the frame, counts as absent.
Puppet* Live(const Handle<Puppet>& h) {
    Puppet* p = h.Get();
    return p != nullptr && !p->gameObject()->destroyPending() ? p : nullptr;
}
}  // namespace

void PuppetMaster::Awake() {
    instance = this;
    gameObject()->DontDestroyOnLoad();
    // Long games peak at about 170 tasks in the update and 90 in the fixed update, and still
    // reach new highs after 50 runs: room for several times that, made with the scheduler, so
    // a crowded flight never grows a list.
    for (TaskList* list : {&tasks, &tasksFix, &tasksLate}) list->Reserve(kTaskRoom);
    addedTasks.reserve(kTaskRoom);
}

void PuppetMaster::OnDestroy() {
    // Tasks of a destroyed scheduler are in no list any more.
    for (TaskList* list : {&tasks, &tasksFix, &tasksLate}) {
        for (size_t i = list->size(); i-- > 0;) {
            if (PuppetAction* task = (*list)[i].Get()) task->inList = false;
            if (list->walking()) {
                list->Kill(i, TaskEntry{});
            }
        }
        if (!list->walking()) list->Clear();
    }
    for (const TaskEntry& e : addedTasks) {
        if (PuppetAction* task = e.Get()) task->inList = false;
    }
    addedTasks.clear();
    if (instance == this) instance.Reset();
}

PuppetMaster* PuppetMaster::EnsureInstance() {
    if (PuppetMaster* live = instance.Get()) return live;
    Statics();
    GameObject* go = GameObject::Create("PuppetMaster");
    PuppetMaster* master = go->AddComponent<PuppetMaster>();
    instance = master;
    return master;
}

Caller& PuppetMaster::caller() {
    return Statics().caller;
}
Caller& PuppetMaster::gameCaller() {
    return Statics().gameCaller;
}

GameState PuppetMaster::gameState() {
    return Statics().gameState;
}

void PuppetMaster::SetGameState(GameState state) {
    SchedulerStatics& s = Statics();
    if (s.gameState == state) return;
    s.gameState = state;
    s.caller.Call("changeGameState");
}

TaskList& PuppetMaster::ListOf(UpdatePhase phase) {
    switch (phase) {
        case UpdatePhase::Fixed:
            return tasksFix;
        case UpdatePhase::Late:
            return tasksLate;
        default:
            return tasks;
    }
}

void PuppetMaster::AddTask(PuppetAction* task) {
    if (task->canExec) return;
    if (task->phase == UpdatePhase::None) {
        Log::Error("A task cannot run in no phase");
        return;
    }
    task->inList = true;
    const TaskEntry entry = TaskEntry::Of(task);
    if (task->phase == updatePhase) {
        int at = GetTaskIndex(addedTasks, task, -1);
        addedTasks.insert(addedTasks.begin() + at, entry);
        return;
    }
    TaskList& target = ListOf(task->phase);
    target.Insert(static_cast<size_t>(GetTaskIndex(target, task, -1)), entry);
}

void PuppetMaster::AddTasks() {
    int startFor[3] = {-1, -1, -1};
    // Retiring a held task never touches the holding list, and nothing here calls game code.
    for (const TaskEntry& entry : addedTasks) {
        PuppetAction* task = entry.Get();
        if (task == nullptr) continue;
        if (task->canExec) {
            auto phaseIndex = static_cast<size_t>(task->phase);
            TaskList& list = ListOf(task->phase);
            int at = GetTaskIndex(list, task, startFor[phaseIndex]);
            list.Insert(static_cast<size_t>(at), entry);
            startFor[phaseIndex] = at;
        } else {
            task->inList = false;
            if (task->destroyed) task->Destroy2();
        }
    }
    addedTasks.clear();
}

void PuppetMaster::GiveUpLastAction() {
    PuppetAction* failed = lastAction.Get();
    lastAction = {};
    if (failed == nullptr) return;
    // The previous walk ended inside this task: it never runs again and never goes back to
    // its store (something may still be unwinding through it).
    failed->destroyed = true;
    failed->canExec = false;
    failed->destroyed2 = true;
}

void PuppetMaster::Walk(TaskList& list) {
    GiveUpLastAction();
    // The walk rule: a task that is no longer live when its turn comes leaves the list (its
    // place becomes a hole, closed when the walk ends), and the tasks registered meanwhile
    // wait in the holding list, so nothing moves under the walk.
    TaskList::Walk walk(list);
    // A failure is not handled here: it ends the pass as it is. Only when one unwinds
    // through the walk (it never reaches the end of the loop) is the running task noted, so
    // the next walk can give it up; the happy path pays one store for it.
    struct NoteFailure {
        TaskEntry& last;
        const TaskList& list;
        size_t current = 0;
        bool finished = false;
        ~NoteFailure() {
            // The running task's entry is still in its place: a task leaves only after it ran.
            if (!finished) last = list[current];
        }
    };
    NoteFailure note{lastAction, list};
    // How far ahead the walk asks for a record, and the list length from which it does.
    constexpr size_t kPrefetchAhead = 8;
    constexpr size_t kPrefetchFrom = 2048;
    // Tasks are visited by priority, not by where their records lie, so on a long list each
    // record is a jump the hardware cannot guess: ask for the record two strides ahead while
    // the current one runs, and one stride ahead (its record in the cache by then) for the
    // object its action works on. On a field of 25,000 gummies the walk without the hints
    // took two to three times as long per gummy. Hints for what an action might touch beyond
    // its object (the object's transform, say) cost more than they give: an action that never
    // reads them pays for the lines all the same. A short list stays in the cache and skips
    // the hints.
    auto visit = [&](auto prefetch) __attribute__((always_inline)) {
        for (size_t i = walk.count(); i-- > 0;) {
            if constexpr (decltype(prefetch)::value) {
                if (i >= 2 * kPrefetchAhead) __builtin_prefetch(list[i - 2 * kPrefetchAhead].task);
                if (i >= kPrefetchAhead) {
                    if (const PuppetAction* ahead = list[i - kPrefetchAhead].task)
                        __builtin_prefetch(ahead->Subject());
                }
            }
            note.current = i;
            PuppetAction* task = list[i].Get();
            if (task == nullptr) [[unlikely]]
                continue;
            if (task->isPlainUpdate()) [[likely]] {
                if (task->canExec) [[likely]]
                    task->action();
            } else {
                task->Exec();
            }
            if (task->canExec) [[likely]]
                continue;
            if (task->destroyed) task->Destroy2();
            task->inList = false;
            list.Kill(i, TaskEntry{});
        }
    };
    if (walk.count() >= kPrefetchFrom) {
        visit(std::true_type{});
    } else {
        visit(std::false_type{});
    }
    note.finished = true;
}

void PuppetMaster::RunPhase(UpdatePhase phase) {
    updatePhase = phase;
    // An exception from a task leaves here on purpose: the walk ends, the holding list waits
    // for the next completed pass, and the next walk gives the task up.
    Walk(ListOf(phase));
    AddTasks();
    updatePhase = UpdatePhase::None;
}

Puppet* PuppetMaster::GetStaticPuppet(GameState state) {
    SchedulerStatics& s = Statics();
    auto found = s.staticPuppets.find(state);
    if (found != s.staticPuppets.end()) {
        if (Puppet* live = Live(found->second)) return live;
    }
    PuppetMaster* master = EnsureInstance();
    GameObject* go = GameObject::Create(std::string(GameStateName(state)) + " static puppet");
    go->transform().SetParent(&master->transform(), true);
    Puppet* puppet = go->AddComponent<Puppet>();
    s.staticPuppets[state] = puppet;
    puppet->activeState = state;
    puppet->CheckIfActive();
    return puppet;
}

Puppet* PuppetMaster::GetStaticPuppet(const std::string& name) {
    SchedulerStatics& s = Statics();
    auto found = s.staticPuppetsString.find(name);
    return found == s.staticPuppetsString.end() ? nullptr : Live(found->second);
}

namespace {
void ApplyPersistence(Puppet* puppet, bool persistCycles) {
    auto& list = Statics().deleteThese;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Handle<Puppet>& h) { return h.Get() == puppet; });
    if (!persistCycles) {
        if (it == list.end()) list.emplace_back(puppet);
    } else if (it != list.end()) {
        list.erase(it);
    }
}
}  // namespace

Puppet* PuppetMaster::SetStaticPuppet(const std::string& name, bool persistCycles,
                                      const std::vector<GameState>& states) {
    SchedulerStatics& s = Statics();
    Puppet* puppet = GetStaticPuppet(name);
    if (puppet == nullptr) {
        if (states.empty()) {
            Log::Info("No state set");
            return nullptr;
        }
        PuppetMaster* master = EnsureInstance();
        GameObject* go = GameObject::Create(name + " static puppet");
        go->transform().SetParent(&master->transform(), true);
        puppet = go->AddComponent<Puppet>();
        s.staticPuppetsString[name] = puppet;
        puppet->activeStates = states;
        puppet->activeState = GameState::Multi;
        puppet->CheckIfActive();
    }
    ApplyPersistence(puppet, persistCycles);
    return puppet;
}

void PuppetMaster::SetPersistCycles(GameState state, bool persistCycles) {
    auto found = Statics().staticPuppets.find(state);
    if (found == Statics().staticPuppets.end()) return;
    if (Puppet* puppet = Live(found->second)) ApplyPersistence(puppet, persistCycles);
}

void PuppetMaster::WaitToDo(std::function<void()> action, int time, Tag tag, GameState activeState,
                            int32_t priority, UpdatePhase phase) {
    GetStaticPuppet(activeState)->WaitToDo(std::move(action), time, tag, phase, priority);
}

void PuppetMaster::SetUpdate(std::function<void()> action, Tag tag, GameState activeState, int32_t priority,
                             UpdatePhase phase) {
    GetStaticPuppet(activeState)->SetUpdate(std::move(action), tag, phase, priority);
}

void PuppetMaster::CancelWaitToDo(Tag tag, GameState activeState) {
    GetStaticPuppet(activeState)->CancelWaitToDo(tag);
}

void PuppetMaster::Clear(GameState state) {
    GetStaticPuppet(state)->CancelEverything();
}

void PuppetMaster::CycleGameplay() {
    Clear(GameState::Play);
    Clear(GameState::PlayAlternative);
    SchedulerStatics& s = Statics();
    std::vector<Handle<Puppet>> doomed;
    doomed.swap(s.deleteThese);
    for (size_t i = doomed.size(); i-- > 0;) {
        if (Puppet* puppet = doomed[i].Get()) {
            puppet->CancelEverything();
            Object::Destroy(puppet->gameObject());
        }
    }
    s.gameCaller.Call("endGameplay");
    s.gameCaller.Destroy();
    s.caller.Call("endGameplay");
}
