/*
 * Runs a puppet's life: whether it is on, and what it owns while it is (waits, updates, listens,
 * tweens, input bindings and sibling behaviours). CheckIfActive compares pause, pool and game
 * state and sets the component's enabled flag; the enable and disable hooks then suspend or resume
 * everything owned. Work made while the puppet is off starts suspended and joins in at the next
 * switch-on. Tags name single waits, updates or bindings, so that a new one replaces the old.
 * Destruction cancels all of it.
 */
#include "framework/Puppet.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsBody2D.h"
#include "engine/TimeSource.h"
#include "framework/ComponentScan.h"
#include "framework/PuppetMaster.h"

// ---- creation, activity ----------------------------------------------------------------------

namespace {
// What a field object holds at once over a life in the pool: a gummy keeps a few waits and
// updates, half a dozen listens and a tween group or two.
constexpr size_t kReservedTasks = 8;
constexpr size_t kReservedListens = 8;
constexpr size_t kReservedTweenGroups = 2;
}  // namespace

void Puppet::ReserveTasks(size_t count) {
    // Finished waits keep their places until the list is next compacted: room for as many again.
    myDelays.Reserve(2 * count);
    // Updates are erased from their list and leave no holes, so `count` is enough. The scratch
    // list gets the same room because CancelUpdate swaps the two.
    myUpdates.reserve(count);
    updatesScratch_.reserve(count);
}

void Puppet::ReserveLists() {
    // Pools are filled before the run; sizing the lists when the object is made keeps the first
    // flight of a parked object from growing them in the middle of a frame.
    ReserveTasks(kReservedTasks);
    listens.reserve(kReservedListens);
    tweenNodes_.reserve(kReservedTweenGroups);
    // Spare map nodes: registering a group takes one instead of allocating its own.
    for (size_t i = 0; i < kReservedTweenGroups; ++i) {
        // The keys "0" and "1" serve only to bring map nodes into being; extract takes each out
        // again and the node waits in tweenNodes_.
        auto made = tweens.try_emplace(std::string(1, static_cast<char>('0' + i))).first;
        tweenNodes_.push_back(tweens.extract(made));
    }
}

void Puppet::Awake() {
    if (!puppetMaster) puppetMaster = PuppetMaster::EnsureInstance();
    ReserveLists();
    ScanComponents();
    gameStateListen_ = PuppetMaster::caller().Listen("changeGameState", Bind<&Puppet::CheckIfActive>(this));
    // Set before CheckIfActive, because OnEnable ignores a puppet that is not created yet.
    // OnCreated comes in between so that a subclass has its lists ready for the first switch.
    created_ = true;
    OnCreated();
    CheckIfActive();
    if (poolPath && !poolPath->empty()) PreparePool(*poolPath);
}

void Puppet::Start() {
    if (started) return;
    started = true;
    // When the flag is set, OnInstantiate is not sent from here; the flag is used up by this one
    // start.
    if (toldEarly_) {
        toldEarly_ = false;
        return;
    }
    gameObject()->SendMessage("OnInstantiate");
}

bool Puppet::ShouldBeOn() const {
    // Pause and parking outrank every state. Otherwise Generic is on in any game state, Multi in
    // those listed in activeStates, and any other value only while the game is in that same state.
    if (paused || pooled) return false;
    GameState global = PuppetMaster::gameState();
    switch (activeState) {
        case GameState::Generic:
            return true;
        case GameState::Multi:
            return std::find(activeStates.begin(), activeStates.end(), global) != activeStates.end();
        default:
            return activeState == global;
    }
}

void Puppet::CheckIfActive() {
    // Only sets the flag; the suspending and resuming happens in OnDisable and OnEnable.
    SetEnabled(ShouldBeOn());
}

void Puppet::Pause() {
    paused = true;
    CheckIfActive();
}

void Puppet::Resume() {
    paused = false;
    CheckIfActive();
}

void Puppet::OnEnable() {
    if (!created_) return;
    SwitchOn();
}

void Puppet::OnDisable() {
    SwitchOff();
}

void Puppet::SwitchOff() {
    SuspendTweens();
    SuspendComponents();
    SuspendWaitToDo();
    SuspendUpdate();
    if (hasControl) SuspendControls();
    OnSwitchedOff();
}

void Puppet::SwitchOn() {
    // A puppet that is enabled counts as out of the pool. Were the flag left set, the next
    // CheckIfActive would switch it off again.
    pooled = false;
    UnSuspendTweens();
    // The record is empty until the first switch-off, and UnSuspendComponents reads it without a
    // test.
    if (enabledComponents) UnSuspendComponents();
    UnSuspendWaitToDo();
    UnSuspendUpdate();
    if (hasControl) UnSuspendControls();
    OnSwitchedOn();
}

void Puppet::OnDestroy() {
    CancelEverything();
}

// ---- scanning --------------------------------------------------------------------------------

void Puppet::ScanComponents() {
    ComponentScan::Collect(*gameObject(), nullptr, behaviours, renderers, colliders);
    // Behaviours listed in neverPause are left out of the scan's result, so switching the puppet
    // off never disables them.
    if (!neverPause.empty()) {
        std::erase_if(behaviours, [&](const Handle<Component>& b) {
            return std::find(neverPause.begin(), neverPause.end(), b) != neverPause.end();
        });
    }
    // Room for recording every behaviour's switch when the puppet goes off, made with the scan.
    (enabledComponents ? *enabledComponents : enabledSpare_).reserve(behaviours.size());
    rig.Reset();
    time.Reset();
    timeSource_ = nullptr;
    // The first time source and the first body on the object win; later ones are ignored. `time`
    // and timeSource_ point at the same component: the handle tells whether the raw pointer may
    // still be used.
    for (const auto& c : gameObject()->components()) {
        if (auto* source = dynamic_cast<const TimeSource*>(c.get()); source != nullptr && !time) {
            time = c.get();
            timeSource_ = source;
        }
        if (auto* body = dynamic_cast<PhysicsBody2D*>(c.get()); body != nullptr && !rig) rig = body;
    }
}

void Puppet::UpdateBehavioursInitial() {
    ScanComponents();
}

void Puppet::UpdateBehaviours() {
    // The search counts this puppet too, so fewer than two means that there is nothing nested.
    std::vector<Puppet*> nested = gameObject()->GetComponentsInChildren<Puppet>(false);
    if (nested.size() < 2) {
        ScanComponents();
        return;
    }
    // Nested puppets own their parts of the tree: take them out, scan, and put them back.
    std::vector<std::pair<Handle<GameObject>, Transform*>> moved;
    for (Puppet* p : nested) {
        Transform& t = p->transform();
        moved.emplace_back(p->gameObject(), t.parent());
        t.SetParent(nullptr, true);
    }
    ScanComponents();
    for (auto& [go, parent] : moved) {
        // Each goes back under the parent noted before any move. With puppet C inside puppet B,
        // C's parent is noted as B's part of the tree, so the nesting is restored even though both
        // were detached.
        if (GameObject* g = go.Get()) g->transform().SetParent(parent, true);
    }
}

float Puppet::timeScale() const {
    // The handle is tested before the raw pointer is followed, since the time component can be
    // destroyed between scans; the scale is then 1.
    if (timeSource_ == nullptr || !time) return 1.0f;
    return timeSource_->CurrentTimeScale();
}

// ---- waits -----------------------------------------------------------------------------------

void Puppet::WaitToDo(std::function<void()> action, int count, Tag tag, UpdatePhase phase, int32_t priority) {
    // The pending wait with this tag goes first, even when `action` is empty, so an empty action
    // with a tag is a plain cancel.
    if (tag.has_value()) {
        if (Delay* pending = GetWaitToDo(tag)) pending->Destroy();
    }
    if (!action) return;
    Delay* wait = Delay::New(this, tag, priority, phase, std::move(action), static_cast<float>(count));
    wait->SetSuspended(!isOn());
    // Remembers the place it is about to take (3 when the list holds three entries), so that
    // RemoveDelay can usually find it without a search.
    wait->delayIndex = static_cast<uint32_t>(myDelays.size());
    myDelays.Append(wait->self());
}

namespace {
Delay* WaitAt(const WalkList<TaskId, TaskHolePolicy>& delays, size_t i) {
    return static_cast<Delay*>(delays[i].Get());
}
}  // namespace

Delay* Puppet::GetWaitToDo(Tag tag) const {
    // Searches from the newest entry back; holes and finished waits give null and are passed over.
    for (size_t i = myDelays.size(); i-- > 0;) {
        Delay* d = WaitAt(myDelays, i);
        if (d != nullptr && d->TagEquals(tag)) return d;
    }
    return nullptr;
}

void Puppet::CancelWaitToDo(Tag tag) {
    if (tag.has_value()) {
        if (Delay* pending = GetWaitToDo(tag)) pending->Destroy();
        return;
    }
    for (size_t i = myDelays.size(); i-- > 0;) {
        if (Delay* d = WaitAt(myDelays, i)) d->Destroy(true);
    }
    myDelays.Clear();
}

void Puppet::PauseWaitToDo(Tag tag) {
    if (tag.has_value()) {
        // Paused and suspended are set apart: callers pause by tag or all at once, while the
        // puppet's own switches touch only the suspended flag.
        if (Delay* d = GetWaitToDo(tag)) d->SetPaused(true);
        return;
    }
    for (size_t i = myDelays.size(); i-- > 0;) {
        if (Delay* d = WaitAt(myDelays, i)) d->SetPaused(true);
    }
}

void Puppet::UnPauseWaitToDo(Tag tag) {
    if (tag.has_value()) {
        if (Delay* d = GetWaitToDo(tag)) d->SetPaused(false);
        return;
    }
    for (size_t i = myDelays.size(); i-- > 0;) {
        if (Delay* d = WaitAt(myDelays, i)) d->SetPaused(false);
    }
}

void Puppet::RemoveDelay(Delay* delay) {
    size_t at = delay->delayIndex;
    // The stored index is only a hint, as closing holes moves entries. A wait noted at 5 that now
    // sits at 2 fails this test and is found by the loop; one that is no longer listed is left
    // alone.
    if (at >= myDelays.size() || myDelays[at] != delay->self()) {
        at = myDelays.size();
        for (size_t i = 0; i < myDelays.size(); ++i) {
            if (myDelays[i] == delay->self()) {
                at = i;
                break;
            }
        }
        if (at == myDelays.size()) return;
    }
    // Waits retire oldest first, from the front of the list: leave a hole rather than shift
    // every younger wait; the list closes its holes once they are a good part of it.
    myDelays.Kill(at, TaskId{});
}

void Puppet::SuspendWaitToDo() {
    for (size_t i = myDelays.size(); i-- > 0;) {
        if (Delay* d = WaitAt(myDelays, i)) d->SetSuspended(true);
    }
}

void Puppet::UnSuspendWaitToDo() {
    for (size_t i = myDelays.size(); i-- > 0;) {
        if (Delay* d = WaitAt(myDelays, i)) d->SetSuspended(false);
    }
}

// ---- updates ---------------------------------------------------------------------------------

namespace {
// Takes the newest update with the tag out of the list; returns it (or nullptr).
PuppetAction* TakeNewest(std::vector<TaskId>& updates, const Tag& tag) {
    for (size_t i = updates.size(); i-- > 0;) {
        PuppetAction* u = updates[i].Get();
        if (u != nullptr && u->TagEquals(tag)) {
            // Taken out of the list before the caller destroys it, and erased in place so that the
            // others keep their order.
            updates.erase(updates.begin() + static_cast<std::ptrdiff_t>(i));
            return u;
        }
    }
    return nullptr;
}
}  // namespace

void Puppet::SetUpdate(std::function<void()> action, Tag tag, UpdatePhase phase, int32_t priority) {
    // As with waits, the old update of the tag goes even when no new action is given.
    if (PuppetAction* old = TakeNewest(myUpdates, tag)) old->Destroy();
    if (!action) return;
    PuppetAction* update = PuppetAction::New(tag, priority, phase, std::move(action));
    update->SetSuspended(!isOn());
    myUpdates.push_back(update->self());
}

void Puppet::SetLimitedUpdate(std::function<void()> action, Tag tag, int numFrames, UpdatePhase phase,
                              int32_t priority) {
    if (PuppetAction* old = TakeNewest(myUpdates, tag)) old->Destroy();
    if (!action) return;
    // Unlike a plain update, a limited one is given the puppet, whose list it has to leave when
    // its frames run out.
    PuppetLimitedAction* update = PuppetLimitedAction::New(this, tag, priority, phase, std::move(action),
                                                           static_cast<float>(numFrames));
    update->SetSuspended(!isOn());
    myUpdates.push_back(update->self());
}

PuppetAction* Puppet::GetUpdate(Tag tag) const {
    for (size_t i = myUpdates.size(); i-- > 0;) {
        PuppetAction* u = myUpdates[i].Get();
        if (u != nullptr && u->TagEquals(tag)) return u;
    }
    return nullptr;
}

void Puppet::CancelUpdate(Tag tag) {
    if (tag.has_value()) {
        if (PuppetAction* found = TakeNewest(myUpdates, tag)) found->Destroy();
        return;
    }
    // Emptied first: a limited update retired by its cancel looks for itself in the list.
    updatesScratch_.swap(myUpdates);
    // The scratch list was left empty by the last cancel, and the swap lets both buffers keep
    // their capacity. The loop below walks the scratch list, so changes to myUpdates during a
    // Destroy do not disturb it.
    myUpdates.clear();
    for (const TaskId& id : updatesScratch_) {
        if (PuppetAction* u = id.Get()) u->Destroy();
    }
    updatesScratch_.clear();
}

void Puppet::PauseUpdate(Tag tag) {
    if (tag.has_value()) {
        if (PuppetAction* u = GetUpdate(tag)) u->SetPaused(true);
        return;
    }
    for (size_t i = 0; i < myUpdates.size(); ++i) {
        if (PuppetAction* u = myUpdates[i].Get()) u->SetPaused(true);
    }
}

void Puppet::UnPauseUpdate(Tag tag) {
    if (tag.has_value()) {
        if (PuppetAction* u = GetUpdate(tag)) u->SetPaused(false);
        return;
    }
    for (size_t i = 0; i < myUpdates.size(); ++i) {
        if (PuppetAction* u = myUpdates[i].Get()) u->SetPaused(false);
    }
}

void Puppet::SuspendUpdate() {
    // Touches the suspended flag alone, so an update that a caller paused keeps that pause across
    // a switch-off and on.
    for (size_t i = myUpdates.size(); i-- > 0;) {
        if (PuppetAction* u = myUpdates[i].Get()) u->SetSuspended(true);
    }
}

void Puppet::UnSuspendUpdate() {
    for (size_t i = myUpdates.size(); i-- > 0;) {
        if (PuppetAction* u = myUpdates[i].Get()) u->SetSuspended(false);
    }
}

// ---- components and body ---------------------------------------------------------------------

void Puppet::SuspendComponents() {
    // Recorded into the kept buffer, with room for every behaviour: switching off grows nothing.
    if (!enabledComponents) enabledComponents.emplace(std::move(enabledSpare_));
    auto& record = *enabledComponents;
    record.clear();
    record.reserve(behaviours.size());
    for (size_t i = behaviours.size(); i-- > 0;) {
        Component* b = behaviours[i].Get();
        if (b == nullptr) break;  // a behaviour that is gone ends the recording
        // The puppet is in its own list but is already being switched, so it is recorded as on and
        // not disabled again from here.
        bool isSelf = b == this;
        record.emplace_back(b, isSelf ? true : b->enabled());
        if (!isSelf) b->SetEnabled(false);
    }
    if (auto* body = rig.Get()) {
        // Saves the body's motion, then damps it heavily so that it hardly moves even if something
        // wakes it. Each call needs a matching UnSuspendComponents: a second one in a row would
        // save 10000 as the body's own damping and record the behaviours as disabled.
        vel = {body->velocity.x, body->velocity.y, 0.0f};
        drag = body->linearDamping;
        angDrag = body->angularDamping;
        body->linearDamping = 10000.0f;
        body->angularDamping = 10000.0f;
        body->Sleep();
    }
}

void Puppet::UnSuspendComponents() {
    bool rescan = false;
    for (size_t i = behaviours.size(); i-- > 0;) {
        Component* b = behaviours[i].Get();
        if (b == nullptr || b == this) continue;
        auto it = std::find_if(enabledComponents->begin(), enabledComponents->end(),
                               [&](const auto& entry) { return entry.first.Get() == b; });
        // A behaviour without an entry was never recorded, for instance because the recording
        // ended at a gone one. With A, a gone one and B in the list, only B is recorded; A is
        // enabled here and the lists are scanned afresh.
        if (it == enabledComponents->end()) {
            b->SetEnabled(true);
            rescan = true;
        } else if (it->second) {
            // One that was already disabled at the switch-off stays disabled.
            b->SetEnabled(true);
        }
    }
    if (rescan) ScanComponents();
    // Read after the rescan, which may have set `rig` anew. Damping and velocity are put back
    // before the body wakes.
    if (auto* body = rig.Get()) {
        body->angularDamping = angDrag;
        body->linearDamping = drag;
        body->velocity = {vel.x, vel.y};
        vel = {};
        body->WakeUp();
    }
}

// ---- input bindings --------------------------------------------------------------------------

void Puppet::RegisterControlCalls(const std::string& tag, std::function<void()> registerCall,
                                  std::function<void()> unregisterCall) {
    hasControl = true;
    // An empty register call means that the tag is to be unbound.
    if (!registerCall) {
        UnRegisterControl(tag);
        return;
    }
    // A tag bound again (every change of the hero's state binds its tap anew) keeps its entries:
    // the old binding goes out and the new calls take its places.
    if (auto out = controlCollectionOut.find(tag); out != controlCollectionOut.end() && out->second)
        out->second();
    std::function<void()>& in = controlCollectionIn[tag];
    in = std::move(registerCall);
    // While the puppet is off the call is only stored, and UnSuspendControls runs it at the next
    // switch-on. An unregister call must bear being run twice: once by a switch-off, and again
    // when the tag is bound anew before the puppet is back on.
    if (isOn()) in();
    controlCollectionOut[tag] = std::move(unregisterCall);
}

void Puppet::UnRegisterControl(const std::string& tag) {
    auto out = controlCollectionOut.find(tag);
    if (out == controlCollectionOut.end()) return;
    // Run before the erase, which destroys the stored function.
    if (out->second) out->second();
    controlCollectionOut.erase(out);
    controlCollectionIn.erase(tag);
    controls.erase(tag);
}

void Puppet::SuspendControls() {
    // The calls run while the map is being walked, so they must not add or remove bindings of this
    // puppet. The same holds for UnSuspendControls.
    for (auto& [tag, call] : controlCollectionOut) {
        if (call) call();
    }
}

void Puppet::UnSuspendControls() {
    for (auto& [tag, call] : controlCollectionIn) {
        if (call) call();
    }
}

// ---- everything ------------------------------------------------------------------------------

void Puppet::CancelEverything() {
    CancelListens();
    CancelAllTweens();
    CancelUpdate();
    CancelWaitToDo();
    // Runs the unregister calls but keeps the entries, unlike UnRegisterControl; a later switch-on
    // would bind the same controls again.
    SuspendControls();
}
