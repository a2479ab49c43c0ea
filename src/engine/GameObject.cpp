#include "engine/GameObject.h"

#include "engine/Guard.h"
#include "engine/Lifecycle.h"
#include "engine/World.h"

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    World::Get().Add(std::move(go));
    return raw;
}

void GameObject::RefreshActivity() const {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy());
    transform_.dirty_ &= ~static_cast<unsigned>(Transform::kActivityDirty);
}

void GameObject::SetActive(bool active) {
    Lifecycle::SetActive(*this, active);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent() != nullptr) transform_.SetParent(nullptr, true);
    dontDestroyOnLoad_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Lifecycle::Attach(*this, std::move(component));
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    Handle<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending()) continue;
        Guard::CallNamed([&] { return c->TypeName() + "." + std::string(method); },
                         [&] { c->ReceiveMessage(method, arg); });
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
