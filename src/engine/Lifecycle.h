#pragma once

#include <memory>

#include "engine/Component.h"

class GameObject;
class Object;

// The life of every object and component, in one place: which hook the engine calls, when, in
// what order, and what guards it. Nothing else in the engine calls a lifecycle hook.
//
// Activation (an object becomes active in the hierarchy: made, shown, or re-parented under an
// active parent):
//   1. For each component of the object, in list order: Awake (once in its life, enabled or
//      not), then OnEnable when it is enabled. Awake and OnEnable of one component run back to
//      back, before the next component's.
//   2. Then each child that is active itself, in sibling order, the same way (parents before
//      children, as a whole subtree).
//   3. Start runs at the next frame's start for every component that was enabled, once, just
//      before its first tick; a component enabled during the starts gets its Start in the same
//      frame.
//   A hook that switches the object off again stops the walk: the components and children not
//   reached yet wake and enable when the object is next active, not before. The same holds the
//   other way for a hook that switches an object back on while it is being switched off.
//
// Enabling and disabling a component: OnEnable when its enabled flag goes from clear to set
// while its object is active (Awake first, when it never ran), OnDisable when the flag goes
// from set to clear. The flag is set from creation, so a component that clears it during its
// own Awake has gone from on to off: its OnDisable runs, and no OnEnable before it.
//
// Deactivation: OnDisable for each enabled component, in list order, then the children.
//
// Destruction (at the end of the frame, or at once for the few callers that must not wait):
//   1. The children first, the last one first, each the whole way down.
//   2. OnDisable of the object's enabled components, last to first, when it was active.
//   3. OnDestroy of every component that woke, last to first.
//   4. The object leaves its parent and the world; every handle to it reads absent.
//   A component destroyed alone gets steps 2 and 3 for itself.
//
// Per frame: the ticks (FixedUpdate, Update, LateUpdate) of the few components that ask for
// them, in execution order, only after their Start and while active and enabled; a component
// that wakes during a pass ticks from the next pass. Application pause and focus reach every
// component of the active objects present when the news came, skipping those an earlier
// component's hook destroyed.
//
// Every hook runs under the engine's guard: whatever it throws is logged as
// "Exception in <Type>.<Hook>: <message>" and the walk goes on with the next component.
class Lifecycle {
  public:
    // ---- activity ------------------------------------------------------------------------
    static void SetActive(GameObject& object, bool active);
    // After a re-parent: the object's activity in the hierarchy may have changed.
    static void ParentChanged(GameObject& object, bool wasActiveInHierarchy);
    static void SetEnabled(Component& component, bool enabled);
    // Adds the component to the end of the object's list, and wakes and enables it when the
    // object is active.
    static void Attach(GameObject& object, std::unique_ptr<Component> component);

    // ---- destruction ---------------------------------------------------------------------
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    static void FlushDestroyed();
    // Destroys every object that does not survive scene loads (all of them when `everything`,
    // which also forgets the world's pending starts, ticks and destructions).
    static void DestroyScene(bool everything);

    // ---- the frame -----------------------------------------------------------------------
    static void RunPendingStarts();
    static void Tick(TickFlags pass);
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

  private:
    static void Wake(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void CallDestroy(Component& component);
    static void Propagate(GameObject& object, bool nowActive);
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    template <class Hook>
    static void ToEveryActiveComponent(const char* hookName, Hook&& hook);
};
