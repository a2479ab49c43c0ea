#include "engine/Lifecycle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/World.h"

namespace {
// One hook of one component under the guard. The name is built only after a throw, and from a
// handle: the hook may have destroyed its own component before it threw.
template <class F>
void Call(Component& component, const char* hook, F&& call) {
    Handle<Component> who(&component);
    Guard::CallNamed(
        [&] {
            const Component* c = who.Get();
            return (c != nullptr ? c->TypeName() : std::string("a destroyed component")) + "." + hook;
        },
        std::forward<F>(call));
}

// The ticks' note of a component switched off (see object_table::Slot). It is only ever set
// where an OnDisable is about to run, and cleared wherever the component may come back on, so
// a component it marks is never one that should tick.
void NoteSwitchedOff(const Component& component, bool off) {
    bool& note = object_table::table.slots[component.id().slot].switchedOff;
    if (note == off) return;
    note = off;
    World::Get().MarkSwitchedOff(component, off);
}
}  // namespace

// ---- the hooks of one component ------------------------------------------------------------

void Lifecycle::Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    ++World::Get().componentsWoken_;
    Handle<Component> alive(&c);
    c.waking_ = true;
    Call(c, "Awake", [&] { c.Awake(); });
    if (!alive) return;
    c.waking_ = false;
    if (unsigned flags = c.Ticks(); flags != TickNone)
        World::Get().RegisterTicking(&c, flags, c.ExecutionOrder());
}

void Lifecycle::Enable(Component& c) {
    if (!c.enabled_ || c.enableCalled_ || c.markedForDestroy_) return;
    c.enableCalled_ = true;
    NoteSwitchedOff(c, false);
    Handle<Component> alive(&c);
    Call(c, "OnEnable", [&] { c.OnEnable(); });
    if (alive && !c.started_) World::Get().pendingStarts_.emplace_back(&c);
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    NoteSwitchedOff(c, true);
    Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::CallDestroy(Component& c) {
    Call(c, "OnDestroy", [&] { c.OnDestroy(); });
}

// ---- activity ----------------------------------------------------------------------------

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (enabled) NoteSwitchedOff(c, false);
    GameObject* go = c.gameObject_;
    if (go == nullptr || !go->activeInHierarchy()) return;
    if (enabled) {
        Handle<Component> alive(&c);
        Wake(c);
        if (alive && go->activeInHierarchy()) Enable(c);
    } else if (c.waking_ && !c.enableCalled_) {
        // Switched off in its own Awake: it was on from creation, so it gets its switch-off
        // (a puppet born in a state that does not match has to suspend what it holds).
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    } else {
        Disable(c);
    }
}

void Lifecycle::Attach(GameObject& go, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &go;
    // A type is indexed as its first component is made, where building allocates anyway: a
    // search of the world that meets it later (over a menu's frame) then grows nothing.
    c.TypeIndex();
    go.components_.push_back(std::move(component));
    if (!go.activeInHierarchy()) return;
    Handle<Component> alive(&c);
    Wake(c);
    // Alive means its object is too; the Awake may have switched the object off.
    if (alive && go.activeInHierarchy()) Enable(c);
}

void Lifecycle::SetActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    const bool wasActive = go.activeInHierarchy();
    go.activeSelf_ = active;
    go.transform_.Invalidate(Transform::kActivityDirty);
    ParentChanged(go, wasActive);
}

void Lifecycle::ParentChanged(GameObject& go, bool wasActiveInHierarchy) {
    const bool nowActive = go.activeInHierarchy();
    if (wasActiveInHierarchy != nowActive) Propagate(go, nowActive);
}

void Lifecycle::Propagate(GameObject& go, bool nowActive) {
    Handle<GameObject> self(&go);
    // Hooks may add components or children, destroy the object, or switch it the other way.
    // Walk by index, and stop as soon as the object is gone or no longer has the activity being
    // spread: the switch that changed it has done its own walk, and whatever this one did not
    // reach yet waits for the next activation.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (!self || go.activeInHierarchy() != nowActive) return;
        Component& c = *go.components_[i];
        // A component waiting for its destruction still ticks while its object is active.
        if (nowActive) NoteSwitchedOff(c, false);
        if (c.markedForDestroy_) continue;
        if (!nowActive) {
            Disable(c);
            continue;
        }
        Handle<Component> alive(&c);
        Wake(c);
        if (!self || !go.activeInHierarchy()) return;
        if (alive) Enable(c);
    }
    if (!self || go.activeInHierarchy() != nowActive) return;
    if (go.transform_.children().empty()) return;
    std::vector<Handle<GameObject>>& kids = World::Get().spreading_;
    const size_t from = kids.size();
    for (Transform* child : go.transform_.children()) kids.emplace_back(child->gameObject());
    const size_t to = kids.size();
    // Nested walks end by taking their own children off again, so this walk's part stays put;
    // the list is read by index, as a nested walk may move it in memory.
    for (size_t i = from; i < to && i < kids.size(); ++i) {
        GameObject* k = kids[i].Get();
        if (k != nullptr && k->activeSelf_ && k->transform_.parent() == &go.transform_)
            Propagate(*k, nowActive);
        if (!self || go.activeInHierarchy() != nowActive) break;
    }
    if (kids.size() > from) kids.resize(from);
}

// ---- destruction -------------------------------------------------------------------------

void Lifecycle::Destroy(Object* object) {
    if (object == nullptr) return;
    World& world = World::Get();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->markedForDestroy_) return;
        go->markedForDestroy_ = true;
        world.destroyQueue_.emplace_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->markedForDestroy_) return;
        c->markedForDestroy_ = true;
        world.destroyComponents_.emplace_back(c);
    }
}

void Lifecycle::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void Lifecycle::DestroyObjectNow(GameObject& go) {
    if (go.destroying_) return;
    go.destroying_ = true;

    // Children go first, so a parent's hooks still see a whole parent.
    while (!go.transform_.children().empty()) {
        GameObject* child = go.transform_.children().back()->gameObject();
        if (child->destroying_) {
            go.transform_.RemoveChild(&child->transform_);
            continue;
        }
        DestroyObjectNow(*child);
    }
    if (go.activeInHierarchy()) {
        for (size_t i = go.components_.size(); i-- > 0;) {
            if (i < go.components_.size()) Disable(*go.components_[i]);
        }
    }
    for (size_t i = go.components_.size(); i-- > 0;) {
        if (i >= go.components_.size()) continue;
        Component& c = *go.components_[i];
        if (c.awoken_) CallDestroy(c);
    }
    if (Transform* parent = go.transform_.parent()) parent->RemoveChild(&go.transform_);
    go.transform_.parent_ = nullptr;
    go.transform_.Invalidate(Transform::kAllDirty);
    std::unique_ptr<GameObject> owned = World::Get().Remove(&go);
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& component) {
    GameObject& go = *component.gameObject_;
    auto find = [&] {
        return std::find_if(go.components_.begin(), go.components_.end(),
                            [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    };
    if (find() == go.components_.end()) return;
    Handle<Component> alive(&component);
    Disable(component);
    if (alive && component.awoken_) CallDestroy(component);
    // The hooks may have changed the list, or taken the component or its object down already.
    if (!alive) return;
    auto it = find();
    if (it != go.components_.end()) go.components_.erase(it);
}

void Lifecycle::FlushDestroyed() {
    World& world = World::Get();
    while (!world.destroyQueue_.empty() || !world.destroyComponents_.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(world.destroyComponents_);
        for (const Handle<Component>& h : components) {
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(world.destroyQueue_);
        for (const Handle<GameObject>& h : objects) {
            if (GameObject* go = h.Get()) DestroyObjectNow(*go);
        }
    }
}

void Lifecycle::DestroyScene(bool everything) {
    World& world = World::Get();
    std::vector<Handle<GameObject>> roots;
    for (const auto& go : world.objects_) {
        if (go->transform().parent() == nullptr && (everything || !go->survivesSceneLoads()))
            roots.emplace_back(go.get());
    }
    for (const Handle<GameObject>& h : roots) {
        if (GameObject* go = h.Get()) DestroyObjectNow(*go);
    }
    if (everything) {
        world.pendingStarts_.clear();
        world.destroyQueue_.clear();
        world.destroyComponents_.clear();
        for (World::TickList& list : world.ticking_) list.Clear();
        world.tickingLater_.clear();
    }
}

// ---- the frame ---------------------------------------------------------------------------

void Lifecycle::RunPendingStarts() {
    World& world = World::Get();
    // Starts may create components that want their own start this same frame.
    ENGINE_ASSERT(world.startBatch_.empty(),
                  "first-frame starts run from the frame loop only, never from a start");
    for (int round = 0; round < 16 && !world.pendingStarts_.empty(); ++round) {
        std::vector<Handle<Component>>& batch = world.startBatch_;
        batch.swap(world.pendingStarts_);
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i].Get();
            if (c == nullptr || c->started_ || !c->isActiveAndEnabled() || c->markedForDestroy_) continue;
            c->started_ = true;
            Call(*c, "Start", [&] { c->Start(); });
        }
        batch.clear();
    }
}

void Lifecycle::Tick(TickFlags pass) {
    World& world = World::Get();
    const char* hook = pass == TickFixedUpdate  ? "FixedUpdate"
                       : pass == TickLateUpdate ? "LateUpdate"
                                                : "Update";
    bool sawDead = false;
    world.ticking_pass_ = true;
    World::TickList& list = world.TickListOf(pass);
    // The entries switched off (a live component's, a dead one is never marked) are stepped
    // over by their bits; each bit is read as the walk reaches it, so a component a hook
    // switches on or off meanwhile is seen as it is then.
    for (size_t i = list.NextOn(0); i < list.entries.size(); i = list.NextOn(i + 1)) {
        // The handle read by hand: the slot it reads also says whether the component is
        // switched off.
        const ObjectId id = list.entries[i].component.id();
        const object_table::Slot& slot = object_table::table.slots[id.slot];
        if (slot.generation != id.generation) {
            sawDead = true;
            continue;
        }
        if (slot.switchedOff) continue;
        auto* c = static_cast<Component*>(slot.object);
        if (!c->started_ || !c->enabled_ || c->gameObject_ == nullptr || !c->gameObject_->activeInHierarchy())
            continue;
        Call(*c, hook, [&] {
            switch (pass) {
                case TickUpdate:
                    c->Update();
                    break;
                case TickFixedUpdate:
                    c->FixedUpdate();
                    break;
                case TickLateUpdate:
                    c->LateUpdate();
                    break;
                default:
                    break;
            }
        });
    }
    world.ticking_pass_ = false;
    if (sawDead) {
        list.EraseIf([](const World::Ticking& t) { return !t.component; });
    }
    // Components woken during the pass tick from the next one.
    for (const World::Ticking& later : world.tickingLater_) {
        if (Component* c = later.component.Get()) world.RegisterTicking(c, later.flags, later.order);
    }
    world.tickingLater_.clear();
}

template <class Hook>
void Lifecycle::ToEveryActiveComponent(const char* hookName, Hook&& hook) {
    // Handles of every target first, hooks after: a hook may destroy any other object, and what
    // it destroyed is skipped, never reached through a pointer taken before it went.
    std::vector<Handle<Component>> targets;
    for (const auto& go : World::Get().objects_) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components_) {
            if (!c->markedForDestroy_) targets.emplace_back(c.get());
        }
    }
    for (const Handle<Component>& target : targets) {
        Component* c = target.Get();
        if (c == nullptr) continue;
        Call(*c, hookName, [&] { hook(*c); });
    }
}

void Lifecycle::SendApplicationPause(bool paused) {
    ToEveryActiveComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Lifecycle::SendApplicationFocus(bool focused) {
    ToEveryActiveComponent("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}
