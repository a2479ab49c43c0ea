#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/Time.h"

World& World::Get() {
    // Never destroyed: objects may still be alive when the program exits, and their
    // destructors must not outlive the table they unregister from.
    static World* world = new World();  // NOLINT: deliberate immortal singleton
    return *world;
}

void World::Add(std::unique_ptr<GameObject> go) {
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> World::Remove(GameObject* go) {
    size_t index = go->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    return owned;
}

void World::RegisterTicking(Component* component, unsigned flags, int order) {
    if (ticking_pass_) {
        tickingLater_.push_back(Ticking{component, order, flags});
        return;
    }
    auto at = std::upper_bound(ticking_.begin(), ticking_.end(), order,
                               [](int o, const Ticking& t) { return o < t.order; });
    ticking_.insert(at, Ticking{component, order, flags});
}

void World::RunPendingStarts() {
    // Starts may create components that want their own start this same frame.
    for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStarts_);
        for (const Handle<Component>& h : batch) {
            Component* c = h.Get();
            if (c == nullptr || c->started_ || !c->isActiveAndEnabled() || c->markedForDestroy_) continue;
            c->started_ = true;
            try {
                c->Start();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + c->TypeName() + ".Start: " + e.what());
            }
        }
    }
}

void World::Tick(TickFlags pass) {
    bool sawDead = false;
    ticking_pass_ = true;
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i].component.Get();
        if (c == nullptr) {
            sawDead = true;
            continue;
        }
        if ((ticking_[i].flags & pass) == 0 || !c->started_ || !c->isActiveAndEnabled()) continue;
        try {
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
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + c->TypeName() + " tick: " + e.what());
        } catch (...) {
            Log::Error(std::string("Exception in ") + c->TypeName() + " tick");
        }
    }
    ticking_pass_ = false;
    if (sawDead) {
        std::erase_if(ticking_, [](const Ticking& t) { return !t.component; });
    }
    // Components woken during the pass tick from the next one.
    for (const Ticking& later : tickingLater_) {
        if (Component* c = later.component.Get()) RegisterTicking(c, later.flags, later.order);
    }
    tickingLater_.clear();
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents_);
        for (const Handle<Component>& h : components) {
            if (Component* c = h.Get()) c->gameObject()->RemoveComponentNow(c);
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const Handle<GameObject>& h : objects) {
            if (GameObject* go = h.Get()) GameObject::DestroyNow(go);
        }
    }
}

void World::DestroyScene(bool everything) {
    std::vector<Handle<GameObject>> roots;
    for (const auto& go : objects_) {
        if (go->transform().parent() == nullptr && (everything || !go->survivesSceneLoads()))
            roots.emplace_back(go.get());
    }
    for (const Handle<GameObject>& h : roots) {
        if (GameObject* go = h.Get()) GameObject::DestroyNow(go);
    }
    if (everything) {
        pendingStarts_.clear();
        destroyQueue_.clear();
        destroyComponents_.clear();
        ticking_.clear();
        tickingLater_.clear();
    }
}

void World::SendApplicationPause(bool paused) {
    for (const Component* c : FindObjectsOfType<Component>()) {
        Handle<Component> h(const_cast<Component*>(c));  // NOLINT
        if (Component* live = h.Get()) live->OnApplicationPause(paused);
    }
}

void World::SendApplicationFocus(bool focused) {
    for (const Component* c : FindObjectsOfType<Component>()) {
        Handle<Component> h(const_cast<Component*>(c));  // NOLINT
        if (Component* live = h.Get()) live->OnApplicationFocus(focused);
    }
}

// ---- templates -------------------------------------------------------------------------

namespace {
struct TemplateRegistry {
    std::map<std::string, Template, std::less<>> byPath;
    struct Pending {
        std::string path;
        int64_t askedOnFrame;
        std::function<void(const Template*)> done;
    };
    std::vector<Pending> pending;
};

TemplateRegistry& Registry() {
    static TemplateRegistry registry;
    return registry;
}
}  // namespace

GameObject* Template::Instantiate(Vector3 position, Transform* parent) const {
    GameObject* go = build ? build() : nullptr;
    if (go == nullptr) return nullptr;
    if (parent != nullptr) go->transform().SetParent(parent, false);
    go->transform().SetPosition(position);
    return go;
}

namespace Templates {
void Register(std::string path, std::function<GameObject*()> build) {
    Template t{path, std::move(build)};
    Registry().byPath.insert_or_assign(std::move(path), std::move(t));
}

// A path without a builder is looked for once among the template files.
bool Exists(std::string_view path) {
    return Registry().byPath.find(path) != Registry().byPath.end() || TemplateFiles::LoadInto(path);
}

const Template* Load(std::string_view path) {
    auto it = Registry().byPath.find(path);
    if (it == Registry().byPath.end() && TemplateFiles::LoadInto(path)) it = Registry().byPath.find(path);
    return it == Registry().byPath.end() ? nullptr : &it->second;
}

void LoadAsync(std::string path, std::function<void(const Template*)> done) {
    Registry().pending.push_back({std::move(path), Time::frameCount, std::move(done)});
}

GameObject* Instantiate(std::string_view path, Vector3 position, Transform* parent) {
    const Template* t = Load(path);
    if (t == nullptr) {
        Log::Error("No template at " + std::string(path));
        return nullptr;
    }
    return t->Instantiate(position, parent);
}

void CompleteAsyncLoads() {
    auto& pending = Registry().pending;
    std::vector<TemplateRegistry::Pending> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->askedOnFrame < Time::frameCount) {
            ready.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : ready) {
        if (request.done) request.done(Load(request.path));
    }
}

void Clear() {
    Registry().byPath.clear();
    Registry().pending.clear();
    TemplateFiles::Forget();
}
}  // namespace Templates

// ---- scenes ----------------------------------------------------------------------------

namespace {
struct SceneRegistry {
    std::map<std::string, std::function<void()>, std::less<>> byName;
    std::vector<std::function<void(const std::string&)>> loadedListeners;
    std::string active;
    std::string pending;
    bool hasPending = false;
};

SceneRegistry& Scenes() {
    static SceneRegistry scenes;
    return scenes;
}
}  // namespace

namespace SceneManager {
void Register(std::string name, std::function<void()> build) {
    Scenes().byName.insert_or_assign(std::move(name), std::move(build));
}

bool Exists(std::string_view name) {
    return Scenes().byName.find(name) != Scenes().byName.end();
}

void LoadScene(std::string name) {
    if (!Exists(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    Scenes().pending = std::move(name);
    Scenes().hasPending = true;
}

const std::string& activeSceneName() {
    return Scenes().active;
}

void AddLoadedListener(std::function<void(const std::string&)> listener) {
    Scenes().loadedListeners.push_back(std::move(listener));
}

void UnloadUnusedAssets() {}

void PerformPendingLoad() {
    SceneRegistry& scenes = Scenes();
    if (!scenes.hasPending) return;
    scenes.hasPending = false;
    std::string name = std::move(scenes.pending);
    World::Get().DestroyScene(false);
    scenes.active = name;
    auto it = scenes.byName.find(name);
    if (it != scenes.byName.end() && it->second) {
        try {
            it->second();
        } catch (const std::exception& e) {
            Log::Error("Exception while building scene " + name + ": " + e.what());
        }
    }
    auto listeners = scenes.loadedListeners;
    for (auto& listener : listeners) listener(name);
}

void Clear() {
    Scenes().byName.clear();
    Scenes().loadedListeners.clear();
    Scenes().active.clear();
    Scenes().pending.clear();
    Scenes().hasPending = false;
}
}  // namespace SceneManager
