#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
void CannotFind(std::string_view key) {
    Log::Error("Cannot find asset " + std::string(key));
}

void SwitchAll(const std::vector<Handle<Component>>& list, bool on) {
    for (const Handle<Component>& h : list) {
        if (Component* c = h.Get()) c->SetEnabled(on);
    }
}
}  // namespace

GameObject* Puppet::gameIstantiated() {
    return PoolContainers::gameIstantiated();
}
GameObject* Puppet::pooledGOs() {
    return PoolContainers::pooledGOs();
}

PoolStack& Puppet::GetStack(std::string_view path) {
    return *cache.GetStack(path);
}

PoolStack& Puppet::GetStack() {
    if (!myStack) {
        myStack =
            cache.GetStack(poolPath ? std::string_view(*poolPath) : std::string_view(gameObject()->name()));
    }
    return *myStack;
}

GameObject* Puppet::Take(std::string_view key, const Template* prefab, Vector3 position, PoolStack* stack) {
    PoolStack& from = stack != nullptr ? *stack : GetStack(key);
    if (!from.empty()) {
        Handle<GameObject> top = from.back();
        from.pop_back();
        // An object destroyed meanwhile (or about to be, at the end of this frame) is a miss.
        if (GameObject* go = top.Get(); go != nullptr && !go->destroyPending()) {
            Puppet* puppet = go->GetComponent<Puppet>();
            if (puppet != nullptr) puppet->onPoolStack_ = false;
            go->transform().SetPosition(position);
            if (puppet != nullptr) {
                puppet->Unpool();
            } else {
                go->transform().SetParent(&gameIstantiated()->transform());
            }
            return go;
        }
    }
    if (prefab == nullptr) prefab = Templates::Load(key);
    GameObject* made =
        prefab != nullptr ? prefab->Instantiate(position, &gameIstantiated()->transform()) : nullptr;
    if (made == nullptr) {
        CannotFind(key);
        return nullptr;
    }
    if (Puppet* puppet = made->GetComponent<Puppet>()) {
        if (!puppet->poolPath) puppet->poolPath = std::string(key);
        // The stack it parks in is found (or made) while building, with room for every object
        // built for it: when they all come back at once (a page's sparkles as it closes),
        // parking them grows nothing.
        PoolStack& home = puppet->GetStack();
        home.reserve(home.capacity() + 1);
    }
    return made;
}

GameObject* Puppet::instantiate(std::string_view path, Vector3 position, PoolStack* stack) {
    return Take(path, nullptr, position, stack);
}

GameObject* Puppet::instantiate(std::string_view path, PoolStack* stack) {
    return Take(path, nullptr, kPoolParkingPosition, stack);
}

GameObject* Puppet::instantiate(const Template& prefab, Vector3 position, PoolStack* stack) {
    return Take(prefab.path, &prefab, position, stack);
}

GameObject* Puppet::instantiate(const Template& prefab) {
    return Take(prefab.path, &prefab, kPoolParkingPosition, nullptr);
}

void Puppet::PoolOrDestroy(GameObject& go) {
    if (Puppet* puppet = go.GetComponent<Puppet>()) {
        puppet->Pool();
    } else {
        Object::Destroy(&go);
    }
}

void Puppet::PreloadOne(std::string_view key, const Template* prefab) {
    if (prefab == nullptr) prefab = Templates::Load(key);
    GameObject* made = prefab != nullptr
                           ? prefab->Instantiate(kPoolParkingPosition, &gameIstantiated()->transform())
                           : nullptr;
    if (made == nullptr) {
        CannotFind(key);
        return;
    }
    GetStack(key);
    Puppet* puppet = made->GetComponent<Puppet>();
    if (puppet == nullptr) {
        Log::Warning("Cannot park " + std::string(key) + " without a Puppet");
        Object::Destroy(made);
        return;
    }
    if (!puppet->poolPath) puppet->poolPath = std::string(key);
    puppet->Pool();
}

void Puppet::preload(std::string_view path) {
    PreloadOne(path, nullptr);
}

void Puppet::preload(const Template& prefab) {
    PreloadOne(prefab.path, &prefab);
}

void Puppet::preload(std::string_view path, int number, bool forcePreload) {
    if (cache.HasStack(path) && !forcePreload) return;
    for (int i = 0; i < number; ++i) PreloadOne(path, nullptr);
}

void Puppet::preload(const Template& prefab, int number, bool forcePreload) {
    if (cache.HasStack(prefab.path) && !forcePreload) return;
    for (int i = 0; i < number; ++i) PreloadOne(prefab.path, &prefab);
}

void Puppet::ForgetEnabledComponents() {
    if (!enabledComponents) return;
    enabledSpare_ = std::move(*enabledComponents);
    enabledSpare_.clear();
    enabledComponents.reset();
}

void Puppet::Unpool() {
    transform().SetParent(&gameIstantiated()->transform());
    paused = false;
    pooled = false;
    ForgetEnabledComponents();
    CheckIfActive();
    // Everything goes on, this puppet too, whatever the state said: it stays on until the
    // next change of the game state.
    SwitchAll(colliders, true);
    SwitchAll(renderers, true);
    SwitchAll(behaviours, true);
    SetEnabled(true);
    // A fresh instance is told on its first frame. One handed out again before that frame
    // still carries what its earlier hand-out left: it is told now, and that frame stays quiet.
    const bool again = issued_;
    issued_ = true;
    if (started) {
        gameObject()->SendMessage("OnInstantiate");
    } else if (again) {
        toldEarly_ = true;
        gameObject()->SendMessage("OnInstantiate");
    }
}

void Puppet::Pool() {
    if (pooled) return;
    if (!poolPath) poolPath = gameObject()->name();
    Handle<Puppet> self(this);
    transform().SetParent(&pooledGOs()->transform());
    gameObject()->SendMessage("OnPool");
    if (!self) return;
    transform().SetPosition(kPoolParkingPosition);
    ForgetEnabledComponents();
    CancelEverything();
    // The switch-off records the behaviours afresh; hand it the old buffer to record into.
    if (isActiveAndEnabled()) enabledComponents.emplace(std::move(enabledSpare_));
    SetEnabled(false);
    SwitchAll(colliders, false);
    SwitchAll(renderers, false);
    SwitchAll(behaviours, false);
    PoolStack& stack = GetStack();
    if (!onPoolStack_) {
        stack.push_back(gameObject());
        onPoolStack_ = true;
    }
    pooled = true;
}

void Puppet::UnPoolSpecial() {
    if (!started) {
        SuspendComponents();
        started = true;
    }
    if (pooled) {
        // Brought out by hand rather than popped: leave the stack too, or the next request for
        // the key would hand out this page while it is shown.
        if (onPoolStack_) {
            PoolStack& stack = GetStack();
            auto mine = std::find(stack.begin(), stack.end(), Handle<GameObject>(gameObject()));
            if (mine != stack.end()) stack.erase(mine);
            onPoolStack_ = false;
        }
        Unpool();
    } else {
        CheckIfActive();
    }
}

void Puppet::DestroyMe() {
    Object::Destroy(gameObject());
}

void Puppet::PreparePool(const std::string& key) {
    poolPath = key;
    Caller& bus = PuppetMaster::caller();
    endGameplayListen_.Cancel();
    switch (onEndGameplay) {
        case ChangeSceneReaction::Pool:
            endGameplayListen_ = bus.Listen("endGameplay", Bind<&Puppet::Pool>(this));
            break;
        case ChangeSceneReaction::Destroy:
            endGameplayListen_ = bus.Listen("endGameplay", Bind<&Puppet::DestroyMe>(this));
            break;
        case ChangeSceneReaction::None:
            break;
    }
}

const EnumFields& FieldsOf(const ChangeSceneReaction*) {
    static const EnumFields fields("ChangeSceneReaction", {{"Destroy", 0}, {"Pool", 1}, {"None", 2}});
    return fields;
}

const StructFields& FieldsOf(const Puppet*) {
    static const std::vector<FieldInfo> rows = {
        Property("poolPath", &Puppet::poolPathInData, &Puppet::SetPoolPathInData),
        Field<Puppet, ChangeSceneReaction>("onEndGameplay", &Puppet::onEndGameplay),
    };
    static const StructFields fields = StructFields::Of<Puppet>("Puppet", rows);
    return fields;
}
