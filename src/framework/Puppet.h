#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/WalkList.h"
#include "framework/Caller.h"
#include "framework/GameState.h"
#include "framework/Inputs.h"
#include "framework/ListenObject.h"
#include "framework/Pool.h"
#include "framework/PuppetAction.h"
#include "framework/TweenPausedCouple.h"

class PuppetMaster;
class TimeSource;
class PhysicsBody2D;
struct Template;

// The component every timed object carries: frame-counted waits, tagged updates, tween groups
// and listens that end with it, input bindings, pooling, and suspension by the game state.
//
// A puppet is on exactly while its enabled flag is set. Switching off (a game state that does
// not match, an explicit pause, pooling, deactivation) suspends its waits, updates, tween
// groups, behaviours, physics body and input bindings; switching on restores them as they were.
class Puppet : public Component {
  public:
    static Handle<PuppetMaster>& puppetMaster;

    GameState activeState = GameState::Play;
    std::vector<GameState> activeStates;

    // Waits and updates, in registration order. The waits may hold holes (absent ids) left
    // by retired waits until they are compacted.
    WalkList<TaskId, TaskHolePolicy> myDelays;
    std::vector<TaskId> myUpdates;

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
    // A tag's binding of an action to a button or a key. The puppet keeps it, so the two calls
    // hold only where it is (they fit in their callables' own room) and binding the tag again
    // rewrites it in place: the hero binds its tap anew at every change of state.
    struct Control {
        InputPhase phase{};
        bool byButton = false;
        ControllerButton button{};
        int key = 0;
        int firstRepeatCooldown = 0;
        int repeatCooldown = 0;
        InputAction handler;
        InputBinding made;  // what the hub handed out while the binding is in
    };
    std::map<std::string, Control> controls;
    bool hasControl = false;

    // ---- pooling (bodies in PuppetPools.cpp) -------------------------------------------
    static PoolCache& cache;
    static Handle<GameObject>& _poolGameObject;          // "GameIstantiated"
    static Handle<GameObject>& _poolGameObjectInactive;  // "Pool"
    std::optional<std::string> poolPath;                 // the key it is parked under; may be absent
    // The pool key as template data reads and writes it (empty while absent).
    std::string poolPathInData() const { return poolPath.value_or(std::string()); }
    void SetPoolPathInData(std::string key) {
        if (key.empty()) {
            poolPath.reset();
        } else {
            poolPath = std::move(key);
        }
    }
    ChangeSceneReaction onEndGameplay = ChangeSceneReaction::Destroy;
    std::shared_ptr<PoolStack> myStack;  // the stack of its key, looked up once and kept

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
    // Room for `count` waits and updates at once, for a puppet that holds more than a field
    // object does (every puppet has room for a few from the start); the waits get as much again
    // for finished ones that keep their places until the list is next compacted.
    void ReserveTasks(size_t count);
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

    // Tween groups by tag and the listens the puppet recorded, oldest first.
    using TweenMap = std::map<std::string, std::unique_ptr<TweenPausedCouple>, std::less<>>;
    TweenMap tweens;
    std::vector<ListenObject> listens;
    // Registers the tweens as one group under the tag, replacing the tag's group. The tweens
    // take the timeline's scale when the object has one; the group is held while the puppet
    // is off and dropped when its longest tween is killed.
    void Tween(std::string_view tag, std::span<const ::Tween> group);
    void Tween(std::string_view tag, std::initializer_list<::Tween> group);
    // Kills the tag's group (or every group) where its tweens stand.
    void CancelTween(Tag tag = std::nullopt);
    void PauseTween(Tag tag = std::nullopt);
    void UnPauseTween(Tag tag = std::nullopt);
    void SuspendTween();
    void UnSuspendTween();
    // Every tween of every group runs at the scale, keeping the sign of its own.
    void changeTweenTimeScale(float scale);
    // Listens on the run's bus and records it; recorded listens end with the puppet.
    void Listen(std::string_view name, Handler<void()> action);
    template <class T>
    void Listen(std::string_view name, Handler<void(T)> action) {
        const HandlerIdentity who = action.identity;
        RecordListen(RunBus().Listen<T>(name, std::move(action)), who);
    }
    // Cancels the oldest recorded listen of that name by that handler.
    void CancelListen(std::string_view name, const Handler<void()>& action);
    template <class T>
    void CancelListen(std::string_view name, const Handler<void(T)>& action) {
        CancelListenOf(name, action.identity);
    }
    // Cancels every recorded listen.
    void CancelListen();

    // ---- input bindings by tag (bodies in Inputs.cpp) -------------------------------------
    // Binds an action to a controller button for the puppet's player (`myPlayer`, read at each
    // call), or to a key by number, while the puppet is on. No action only removes the tag's
    // binding.
    void RegisterControl(InputPhase phase, ControllerButton button, std::function<void()> action,
                         const std::string& tag, int firstRepeatCooldown = 30, int repeatCooldown = 15);
    void RegisterControl(InputPhase phase, int key, std::function<void()> action, const std::string& tag,
                         int firstRepeatCooldown = 30, int repeatCooldown = 15);

    // ---- pooling (bodies in PuppetPools.cpp) -------------------------------------------
    // An instance of the template at a path (or of a template) at the position, popped from
    // the stack given or the key's own; nullptr when the template cannot be had.
    static GameObject* instantiate(std::string_view path, Vector3 position, PoolStack* stack = nullptr);
    static GameObject* instantiate(std::string_view path, PoolStack* stack = nullptr);
    static GameObject* instantiate(const Template& prefab, Vector3 position, PoolStack* stack = nullptr);
    static GameObject* instantiate(const Template& prefab);
    // Parks an object that has a puppet; destroys one that has none.
    static void PoolOrDestroy(GameObject& go);
    // Makes instances anew and parks them. The counted forms do nothing when the key already
    // has a stack (even an empty one) unless forced.
    static void preload(std::string_view path);
    static void preload(const Template& prefab);
    static void preload(std::string_view path, int number, bool forcePreload = false);
    static void preload(const Template& prefab, int number, bool forcePreload = false);
    static PoolStack& GetStack(std::string_view path);
    // Makes `count` spare tween-group records and map nodes ahead of a flight, the most it has
    // registered at once: a group made in the middle of a frame then takes a spare.
    static void ReserveTweenGroups(size_t count);
    static GameObject* gameIstantiated();
    static GameObject* pooledGOs();

    // Parks the object (a second call while parked does nothing).
    void Pool();
    PoolStack& GetStack();
    // Brings the object out for a page shown ahead of its state.
    void UnPoolSpecial();
    void DestroyMe();
    // Sets the key and the end-of-gameplay reaction; run at creation for a key set in the data.
    void PreparePool(const std::string& key);
    // Leaves the pool: back under "GameIstantiated", on, and restarted when it ran before.
    void Unpool();
    bool onPoolStack() const { return onPoolStack_; }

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
    static Caller& RunBus();
    void RecordListen(Listener signal, HandlerIdentity who);
    void CancelListenOf(std::string_view name, const HandlerIdentity& who);
    void StoreTweenGroup(std::string_view tag, std::unique_ptr<TweenPausedCouple> group);
    void CancelTweenGroup(uint64_t serial);
    void KillTweenNode(TweenMap::iterator at);
    // Takes a spare map node back, into this puppet's room or else the shared one.
    void KeepTweenNode(TweenMap::node_type node);
    // Spare map nodes of groups that went.
    std::vector<TweenMap::node_type> tweenNodes_;
    // Spare map nodes for any puppet whose own ran out: a new hero, a shaker busier than ever.
    static std::vector<TweenMap::node_type>& sharedTweenNodes;
    // The tag length a shared spare node holds without growing.
    static constexpr size_t kTweenTagRoom = 31;

    // Writes the tag's binding over with the input and the action, and puts it in while on.
    void BindControl(const std::string& tag, const Control& input, std::function<void()>&& action);
    void ControlIn(Control& control);

    bool ShouldBeOn() const;
    void ReserveLists();
    void ScanComponents();
    void SwitchOff();
    void SwitchOn();

    static GameObject* Take(std::string_view key, const Template* prefab, Vector3 position, PoolStack* stack);
    static void PreloadOne(std::string_view key, const Template* prefab);

    // On its key's stack. Kept apart from `pooled`, which the switch-on hook clears: an object
    // switched on while parked must not be pushed a second time and handed out twice.
    bool onPoolStack_ = false;
    // The buffer of `enabledComponents` while it is absent, so parking and leaving the pool
    // again and again reuse one allocation.
    std::vector<std::pair<Handle<Component>, bool>> enabledSpare_;
    void ForgetEnabledComponents();
    const TimeSource* timeSource_ = nullptr;
    std::vector<TaskId> updatesScratch_;  // CancelUpdate's borrowed list, kept for its capacity
    Connection gameStateListen_;
    Connection endGameplayListen_;  // pools or destroys the puppet, as its pool asks
    bool created_ = false;
    bool started = false;
    // Handed out from its pool at least once, and told of the hand-out it is on before its
    // first frame (so that frame does not tell it again).
    bool issued_ = false;
    bool toldEarly_ = false;
};

// Timed objects built from template files name their puppet there, and may give it a pool key
// and a reaction to the end of gameplay ("poolPath", "onEndGameplay").
const StructFields& FieldsOf(const Puppet*);
inline const bool kPuppetComponentType =
    ComponentTypes::Register<Puppet>(FieldsOf(static_cast<const Puppet*>(nullptr)));
