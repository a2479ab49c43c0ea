#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "framework/GameState.h"
#include "framework/PuppetAction.h"

class Puppet;

// The one scheduler behind every puppet: a task list per phase walked from the highest
// priority to the lowest, the global game state, the static puppets for work bound to no
// object, the end-of-gameplay cycle, and the global and run buses.
class PuppetMaster final : public Component {
  public:
    static inline Handle<PuppetMaster> instance;

    // The task lists, each in ascending order of priority; walked from the back.
    std::vector<PuppetAction*> tasks;
    std::vector<PuppetAction*> tasksFix;
    std::vector<PuppetAction*> tasksLate;
    // Tasks registered for the phase being walked; merged after the walk.
    std::vector<PuppetAction*> addedTasks;
    UpdatePhase updatePhase = UpdatePhase::None;
    // The task whose Exec is running; still set after a walk that a failure ended.
    PuppetAction* lastAction = nullptr;

    static Caller& caller();
    static Caller& gameCaller();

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
    static int GetTaskIndex(const std::vector<PuppetAction*>& list, const PuppetAction* task,
                            int startingInt = -1);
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
    std::vector<PuppetAction*>& ListOf(UpdatePhase phase);
    void Walk(std::vector<PuppetAction*>& list);
};
