#pragma once

#include <string>
#include <string_view>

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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool waking_ = false;  // inside its own Awake
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool markedForDestroy_ = false;
};
