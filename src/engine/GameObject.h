#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// An object of the scene: a name, an activity flag, a transform and an ordered list of components.
// The world owns every game object; a game object owns its components.
class GameObject final : public Object {
  public:
    // Makes a new active root object in the current scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        if ((transform_.dirty_ & Transform::kActivityDirty) != 0) RefreshActivity();
        return activeInHierarchy_;
    }
    void SetActive(bool active);

    // Root objects marked so survive scene loads (with their children).
    void DontDestroyOnLoad();
    bool survivesSceneLoads() const { return dontDestroyOnLoad_; }
    bool destroyPending() const { return markedForDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending()) continue;
            if (T* t = c->template As<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        GetComponents(found);
        return found;
    }
    // The same into `found` (emptied first, its storage kept).
    template <class T>
    void GetComponents(std::vector<T*>& found) const {
        found.clear();
        for (const auto& c : components_) {
            if (c->destroyPending()) continue;
            if (T* t = c->template As<T>()) found.push_back(t);
        }
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // The same into `found` (emptied first, its storage kept).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren<T>(found, includeInactive);
    }

    // Nearest first, this object first.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component of this object (if it is active). A name that
    // nobody handles is not an error.
    void SendMessage(std::string_view method, const MessageArg& arg = {});
    // The same for this object and all its active descendants.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {});

    // An active object by name, or by a path from a root ("UIRoot/inside").
    static GameObject* Find(std::string_view nameOrPath);
    // Its place in the world's list of objects: the order of every walk over the world.
    size_t worldIndex() const { return worldIndex_; }

  private:
    friend class Lifecycle;
    friend class World;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity() const;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->destroyPending()) continue;
            if (T* t = c->template As<T>()) out.push_back(t);
        }
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = true;  // cached; the transform's dirty flags say when it is stale
    bool dontDestroyOnLoad_ = false;
    bool markedForDestroy_ = false;
    bool destroying_ = false;
    size_t worldIndex_ = 0;
    size_t nameSlot_ = 0;  // where this object sits in the world's list of its name
    bool named_ = false;   // in the world's index of names
};
