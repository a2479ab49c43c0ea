#include "engine/GameObject.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/World.h"

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    World::Get().Add(std::move(go));
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActivityChanged(wasActive);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    Handle<GameObject> self(this);
    // Hooks may add components or children; walk by index and re-check that we still exist.
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->markedForDestroy_) continue;
        if (nowActive) {
            c->RunAwake();
            if (!self) return;
            c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    if (!self || activeInHierarchy() != nowActive) return;
    std::vector<Handle<GameObject>> kids;
    kids.reserve(transform_.children().size());
    for (Transform* child : transform_.children()) kids.emplace_back(child->gameObject());
    for (const Handle<GameObject>& kid : kids) {
        GameObject* k = kid.Get();
        if (k != nullptr && k->activeSelf_ && k->transform_.parent() == &transform_)
            k->PropagateActivation(nowActive);
    }
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent() != nullptr) transform_.SetParent(nullptr, true);
    dontDestroyOnLoad_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) {
        Handle<Component> alive(raw);
        raw->RunAwake();
        if (alive) raw->RunEnable();
    }
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    Handle<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->markedForDestroy_) continue;
        try {
            c->ReceiveMessage(method, arg);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + c->TypeName() + "." + std::string(method) + ": " +
                       e.what());
        }
    }
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    Handle<GameObject> self(this);
    SendMessage(method, arg);
    if (!self) return;
    std::vector<Handle<GameObject>> kids;
    for (Transform* child : transform_.children()) kids.emplace_back(child->gameObject());
    for (const Handle<GameObject>& kid : kids) {
        if (GameObject* k = kid.Get()) k->BroadcastMessage(method, arg);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
    bool isPath = first.size() != nameOrPath.size();
    for (const auto& go : World::Get().objects()) {
        if (!go->activeInHierarchy()) continue;
        if (!isPath) {
            if (go->name_ == nameOrPath) return go.get();
            continue;
        }
        if (go->transform_.parent() != nullptr || go->name_ != first) continue;
        Transform* found = go->transform_.Find(nameOrPath.substr(first.size() + 1));
        if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
}

void GameObject::MarkForDestroy() {
    if (markedForDestroy_) return;
    markedForDestroy_ = true;
    World::Get().QueueDestroy(this);
}

void GameObject::DestroyNow(GameObject* go) {
    if (go == nullptr || go->destroying_) return;
    go->destroying_ = true;
    Handle<GameObject> self(go);

    // Children go first, so a parent's hooks still see a whole parent.
    while (!go->transform_.children().empty()) {
        GameObject* child = go->transform_.children().back()->gameObject();
        if (child->destroying_) {
            go->transform_.RemoveChild(&child->transform_);
            continue;
        }
        DestroyNow(child);
    }
    if (go->activeInHierarchy()) {
        for (size_t i = go->components_.size(); i-- > 0;) go->components_[i]->RunDisable();
    }
    for (size_t i = go->components_.size(); i-- > 0;) {
        Component* c = go->components_[i].get();
        if (!c->awoken_) continue;
        try {
            c->OnDestroy();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + c->TypeName() + ".OnDestroy: " + e.what());
        }
    }
    if (Transform* parent = go->transform_.parent()) parent->RemoveChild(&go->transform_);
    go->transform_.parent_ = nullptr;
    std::unique_ptr<GameObject> owned = World::Get().Remove(go);
    owned.reset();
}

void GameObject::RemoveComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return;
    component->RunDisable();
    if (component->awoken_) {
        try {
            component->OnDestroy();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + component->TypeName() + ".OnDestroy: " + e.what());
        }
    }
    // The hooks may have changed the list; find the component again before freeing it.
    it = std::find_if(components_.begin(), components_.end(),
                      [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}
