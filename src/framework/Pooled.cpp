/*
 * Pools plain objects by switching their components off and on. Take serves every instantiate
 * overload: it pops a parked object or instantiates the template, and hands the result out under
 * the live container. Pool puts an object on the stack of its poolPath, and Unpool switches it on
 * after Take has popped it. Preloading makes instances and parks them at once.
 */
#include "framework/Pooled.h"

#include "framework/ComponentScan.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
void SwitchAll(const std::vector<Handle<Component>>& list, bool on) {
    for (const Handle<Component>& h : list) {
        if (Component* c = h.Get()) c->SetEnabled(on);
    }
}
}  // namespace

void Pooled::Awake() {
    Scan();
}

void Pooled::Scan() {
    ComponentScan::Collect(*gameObject(), this, behaviours, renderers, colliders);
}

PoolStack& Pooled::GetStack(std::string_view path) {
    return *cache.GetStack(path);
}

PoolStack& Pooled::GetStack() {
    // The stack is looked up by poolPath on the first call and then kept, so poolPath must be set
    // before that; a later change of it would not move the object to another stack.
    if (!myStack) {
        myStack = cache.GetStack(poolPath);
    }
    return *myStack;
}

void Pooled::Pool() {
    // Without this test a second call would push the object twice, and two callers could be handed
    // the same instance.
    if (pooled) return;
    SetEnabled(false);
    SwitchAll(colliders, false);
    SwitchAll(renderers, false);
    SwitchAll(behaviours, false);
    GetStack().push_back(gameObject());
    transform().SetPosition(kPoolParkingPosition);
    pooled = true;
    transform().SetParent(&PoolContainers::pooledGOs()->transform());
}

// Switches every listed component on, whatever its state was before parking. It does not touch the
// stack: the caller must have popped the object already.
void Pooled::Unpool() {
    SwitchAll(colliders, true);
    SwitchAll(renderers, true);
    SwitchAll(behaviours, true);
    SetEnabled(true);
    pooled = false;
    transform().SetParent(&PoolContainers::gameIstantiated()->transform());
}

// A null `stack` means the key's own. Only the top entry is tried: with a destroyed object on top
// of a live one, the dead handle is dropped, a new instance is made, and the live one waits for
// the next call.
GameObject* Pooled::Take(std::string_view key, const Template* prefab, Vector3 position, PoolStack* stack) {
    PoolStack& from = stack != nullptr ? *stack : GetStack(key);
    if (!from.empty()) {
        Handle<GameObject> top = from.back();
        from.pop_back();
        if (GameObject* go = top.Get(); go != nullptr && !go->destroyPending()) {
            // The object is moved before it is switched on, so its components do not wake at the
            // parking position.
            go->transform().SetPosition(position);
            if (Pooled* plain = go->GetComponent<Pooled>()) {
                plain->Unpool();
            } else {
                go->transform().SetParent(&PoolContainers::gameIstantiated()->transform());
            }
            return go;
        }
    }
    if (prefab == nullptr) prefab = Templates::Load(key);
    GameObject* made = prefab != nullptr
                           ? prefab->Instantiate(position, &PoolContainers::gameIstantiated()->transform())
                           : nullptr;
    if (made == nullptr) {
        Log::Error("Cannot find asset " + std::string(key));
        return nullptr;
    }
    if (Pooled* plain = made->GetComponent<Pooled>()) plain->poolPath = std::string(key);
    return made;
}

GameObject* Pooled::instantiate(std::string_view path, Vector3 position, PoolStack* stack) {
    return Take(path, nullptr, position, stack);
}

GameObject* Pooled::instantiate(std::string_view path, PoolStack* stack) {
    // Without a position, the object comes out at the parking position and the caller has to place
    // it.
    return Take(path, nullptr, kPoolParkingPosition, stack);
}

GameObject* Pooled::instantiate(const Template& prefab, Vector3 position, PoolStack* stack) {
    return Take(prefab.path, &prefab, position, stack);
}

GameObject* Pooled::instantiate(const Template& prefab) {
    return Take(prefab.path, &prefab, kPoolParkingPosition, nullptr);
}

void Pooled::preload(std::string_view path) {
    const Template* prefab = Templates::Load(path);
    GameObject* made =
        prefab != nullptr
            ? prefab->Instantiate(kPoolParkingPosition, &PoolContainers::gameIstantiated()->transform())
            : nullptr;
    if (made == nullptr) {
        Log::Error("Cannot find asset " + std::string(path));
        return;
    }
    // The key gets its stack once the asset is known to load, even if the instance then proves
    // unable to park. A key whose asset is missing gets none here.
    GetStack(path);
    Pooled* plain = made->GetComponent<Pooled>();
    if (plain == nullptr) {
        Log::Warning("Cannot park " + std::string(path) + " without a Pooled component");
        Object::Destroy(made);
        return;
    }
    plain->poolPath = std::string(path);
    plain->Pool();
}

void Pooled::preload(std::string_view path, int number, bool forcePreload) {
    // An existing stack counts as preloaded even when empty, and a plain instantiate of the key
    // makes one too. After that, a call for 5 does nothing unless forced; forced, it parks 5 more
    // on top of what is there.
    if (cache.HasStack(path) && !forcePreload) return;
    for (int i = 0; i < number; ++i) preload(path);
}
