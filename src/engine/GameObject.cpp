/*
 * Creates scene objects, works out whether they are active, passes messages down the hierarchy and
 * finds objects by name. The world owns what Create makes, so callers hold plain pointers, and the
 * message code uses handles because a handler may destroy objects. Activity is cached and
 * recomputed on demand; messages and lookups both depend on it and skip inactive objects.
 */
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

// Runs from activeInHierarchy() when the dirty flag is set. Asking the parent the same question
// refreshes stale ancestors first; an object switched off itself never asks. Clearing the flag
// last marks the cache as current.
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
    // Handlers may reparent or destroy children, so the loop walks a copy made of handles; a child
    // that is gone yields null and is skipped.
    std::vector<Handle<GameObject>> kids;
    for (Transform* child : transform_.children()) kids.emplace_back(child->gameObject());
    for (const Handle<GameObject>& kid : kids) {
        if (GameObject* k = kid.Get()) k->BroadcastMessage(method, arg);
    }
}

void GameObject::SetName(std::string name) {
    const bool named = named_;
    // The index is looked up by name, so the object must leave it under the old name before the
    // new one is set.
    if (named) World::Get().Unname(this);
    name_ = std::move(name);
    if (named) World::Get().Name(this);
}

// The objects of the name from the world's index, not a walk over every object (thousands,
// most of them parked in pools). Several of one name answer as the walk over the world's list
// would: the first of them in that list.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    // "UIRoot/inside" gives first = "UIRoot" and leaves "inside" for the transform's search;
    // without a slash, first is the whole text.
    std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
    bool isPath = first.size() != nameOrPath.size();
    const std::vector<GameObject*>* named = World::Get().Named(first);
    if (named == nullptr) return nullptr;
    if (!isPath) {
        GameObject* best = nullptr;
        for (GameObject* go : *named) {
            if ((best == nullptr || go->worldIndex_ < best->worldIndex_) && go->activeInHierarchy()) best = go;
        }
        return best;
    }
    // Roots of that name in the world's order, each searched down the path until one has it.
    size_t after = 0;
    // Each pass picks the lowest index above `after`: roots at 4, 9 and 2 are tried as 2, 4, 9.
    // `any` is needed because index 0 is a valid place that `after = 0` alone would skip.
    bool any = false;
    while (true) {
        GameObject* next = nullptr;
        for (GameObject* go : *named) {
            if (any && go->worldIndex_ <= after) continue;
            if (next != nullptr && go->worldIndex_ >= next->worldIndex_) continue;
            if (go->transform_.parent() != nullptr || !go->activeInHierarchy()) continue;
            next = go;
        }
        if (next == nullptr) return nullptr;
        Transform* found = next->transform_.Find(nameOrPath.substr(first.size() + 1));
        if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
        after = next->worldIndex_;
        any = true;
    }
}
