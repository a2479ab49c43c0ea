#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Message.h"
#include "engine/Object.h"

class GameObject;
class Transform;

// Which per-frame calls a component wants from the engine. Most game code runs on the
// scheduler instead; only a few components (the scheduler itself, the input hub, the UI root)
// are driven straight by the frame loop.
enum TickFlags : unsigned {
    TickNone = 0,
    TickUpdate = 1u << 0,
    TickFixedUpdate = 1u << 1,
    TickLateUpdate = 1u << 2,
};

// Type tests of components by a table instead of dynamic_cast: look-ups by type run every frame,
// and a dynamic_cast compares type names down the class tree. Every concrete component type gets
// a small index the first time one is asked about, every type asked for gets one too, and the
// answer for a pair is worked out once (by the caller's dynamic_cast) and kept.
namespace component_types {
// The index of a concrete type, from 1.
uint32_t IndexOf(const std::type_info& type);
// A fresh index for a type asked for.
uint32_t NewQuery();
// The answer for a pair: -1 not known yet, 0 no, 1 yes.
int8_t& Answer(uint32_t typeIndex, uint32_t query);
// The answers known so far, by type index, then by query. Look-ups by type walk every
// component of thousands of objects, so a known answer is read here in line; Answer makes
// room for the rest. Constant-initialised, like the object table.
inline constinit std::vector<std::vector<int8_t>> answers;
inline int8_t Known(uint32_t typeIndex, uint32_t query) {
    if (typeIndex < answers.size()) {
        const std::vector<int8_t>& row = answers[typeIndex];
        if (query < row.size()) return row[query];
    }
    return -1;
}
}  // namespace component_types

// A piece of behaviour or data attached to a game object. The object owns it.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Destroyed at the end of this frame: look-ups no longer find it.
    bool destroyPending() const { return markedForDestroy_; }

    // Full type name, as written into saves and shown in logs.
    virtual std::string TypeName() const;

    // This component as a T (a class of components or any other base), or nullptr.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<T, Component>) return this;
        static const uint32_t query = component_types::NewQuery();
        int8_t known = component_types::Known(TypeIndex(), query);
        if (known < 0) {
            known = dynamic_cast<T*>(this) != nullptr ? 1 : 0;
            component_types::Answer(TypeIndex(), query) = known;
        }
        if (known == 0) return nullptr;
        if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
            return static_cast<T*>(this);
        } else {
            return dynamic_cast<T*>(this);  // a side base: only a dynamic_cast finds it
        }
    }

    // Handles a message sent by method name; returns whether this component knows the name.
    virtual bool ReceiveMessage(std::string_view name, const MessageArg& arg);

    // Whether suspending an object switches this component off. Behaviour components say yes;
    // renderers, physics bodies and plain data say no.
    virtual bool IsBehaviour() const { return true; }

  protected:
    Component() = default;

    // Lifecycle hooks; when and in what order the engine calls them is written in Lifecycle.h.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Per-frame calls, for the components that ask for them (see Ticks()).
    virtual unsigned Ticks() const { return TickNone; }
    // Lower runs first within a pass; equal orders run in the order the components woke.
    virtual int ExecutionOrder() const { return 0; }
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

  private:
    friend class Lifecycle;
    friend class World;

    uint32_t TypeIndex() const {
        if (typeIndex_ == 0) typeIndex_ = component_types::IndexOf(typeid(*this));
        return typeIndex_;
    }

    GameObject* gameObject_ = nullptr;
    mutable uint32_t typeIndex_ = 0;  // 0 until first asked
    bool enabled_ = true;
    bool awoken_ = false;
    bool waking_ = false;  // inside its own Awake
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool markedForDestroy_ = false;
    // Where the world's tick lists hold this component: its passes (none until it is listed),
    // and the order and running number its entries are sorted by.
    unsigned tickFlags_ = 0;
    int tickOrder_ = 0;
    uint64_t tickSeq_ = 0;
};
