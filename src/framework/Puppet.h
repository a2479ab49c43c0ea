#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/GameState.h"
#include "framework/PuppetAction.h"

class PuppetMaster;
class TimeSource;
class PhysicsBody2D;

// The component every timed object carries: frame-counted waits, tagged updates, tween groups
// and listens that end with it, input bindings, pooling, and suspension by the game state.
//
// A puppet is on exactly while its enabled flag is set. Switching off (a game state that does
// not match, an explicit pause, pooling, deactivation) suspends its waits, updates, tween
// groups, behaviours, physics body and input bindings; switching on restores them as they were.
class Puppet : public Component {
  public:
    static inline Handle<PuppetMaster> puppetMaster;

    GameState activeState = GameState::Play;
    std::vector<GameState> activeStates;

    // Waits and updates, in registration order.
    std::vector<Delay*> myDelays;
    std::vector<PuppetAction*> myUpdates;

    // Which behaviours were on when the puppet was last switched off; absent before the first
    // switch-off.
    std::optional<std::vector<std::pair<Handle<Component>, bool>>> enabledComponents;
    Handle<PhysicsBody2D> rig;  // the object's 2D physics body, when it has one
    Vector3 vel;
    float drag = 0.0f;
    float angDrag = 0.0f;

    bool paused = false;
    bool pooled = false;
    std::vector<Handle<Component>> behaviours;
    std::vector<Handle<Component>> renderers;
    std::vector<Handle<Component>> colliders;
    std::vector<Handle<Component>> neverPause;
    int32_t myPlayer = 0;
    Handle<Component> time;  // the object's timeline, when it has one
    // Per input binding, the calls that register it with the input hub and take it out again.
    std::map<std::string, std::function<void()>> controlCollectionOut;
    std::map<std::string, std::function<void()>> controlCollectionIn;
    bool hasControl = false;

    // ---- waits and updates -----------------------------------------------------------
    void WaitToDo(std::function<void()> action, int time, Tag tag = std::nullopt,
                  UpdatePhase phase = UpdatePhase::Fixed, int32_t priority = 0);
    Delay* GetWaitToDo(Tag tag) const;
    void CancelWaitToDo(Tag tag = std::nullopt);
    void PauseWaitToDo(Tag tag = std::nullopt);
    void UnPauseWaitToDo(Tag tag = std::nullopt);
    void SetUpdate(std::function<void()> action, Tag tag, UpdatePhase phase = UpdatePhase::Update,
                   int32_t priority = 0);
    void SetLimitedUpdate(std::function<void()> action, Tag tag, int numFrames,
                          UpdatePhase phase = UpdatePhase::Update, int32_t priority = 0);
    PuppetAction* GetUpdate(Tag tag) const;
    void CancelUpdate(Tag tag = std::nullopt);
    void PauseUpdate(Tag tag = std::nullopt);
    void UnPauseUpdate(Tag tag = std::nullopt);
    void SuspendWaitToDo();
    void UnSuspendWaitToDo();
    void SuspendUpdate();
    void UnSuspendUpdate();
    void RemoveDelay(Delay* delay);
    // The object's time scale: its timeline's current scale, or 1 without one.
    float timeScale() const;

    // ---- activity ----------------------------------------------------------------------
    bool isOn() const { return enabled(); }
    void CheckIfActive();
    void Pause();
    void Resume();
    void UpdateBehavioursInitial();
    void UpdateBehaviours();
    void SuspendComponents();
    void UnSuspendComponents();
    void CancelEverything();

    // Input bindings by tag: `registerCall` puts the binding into the input hub and
    // `unregisterCall` takes it out; the binding is in the hub exactly while the puppet is on.
    void RegisterControlCalls(const std::string& tag, std::function<void()> registerCall,
                              std::function<void()> unregisterCall);
    void UnRegisterControl(const std::string& tag);
    void SuspendControls();
    void UnSuspendControls();

    // ---- tween groups and listens (bodies live with the tween groups) ------------------
    void SuspendTweens();
    void UnSuspendTweens();
    void CancelAllTweens();
    void CancelListens();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Extension points of the switch hooks, for kinds of puppet that hold more (particles).
    virtual void OnCreated() {}
    virtual void OnSwitchedOn() {}
    virtual void OnSwitchedOff() {}

  private:
    bool ShouldBeOn() const;
    void ScanComponents();
    void SwitchOff();
    void SwitchOn();

    const TimeSource* timeSource_ = nullptr;
    bool created_ = false;
    bool started = false;
};
