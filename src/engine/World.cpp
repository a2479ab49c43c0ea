/*
 * Keeps the live objects, the index of their names, the lists of ticking components and the
 * registries of templates and scenes. Objects and components store their own place in these
 * tables, so removal needs no scan, and whatever moves an entry must update the number stored in
 * it. Asynchronous template loads and scene changes are only recorded when asked for;
 * CompleteAsyncLoads and PerformPendingLoad carry them out later.
 */
#include "engine/World.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/Assert.h"
#include "engine/Guard.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/Time.h"

World& World::Get() {
    // Never destroyed: objects may still be alive when the program exits, and their
    // destructors must not outlive the table they unregister from.
    static World* world = new World();  // NOLINT: deliberate immortal singleton
    return *world;
}

// Takes ownership. The index is read before the push, so it equals the slot the object is about to
// take. objectsAdded_ is not lowered by Remove.
void World::Add(std::unique_ptr<GameObject> go) {
    go->worldIndex_ = objects_.size();
    ++objectsAdded_;
    Name(go.get());
    objects_.push_back(std::move(go));
}

// The name must not change while the object is indexed, since Unname finds the list by the current
// name_: a rename has to call Unname first and Name after it.
void World::Name(GameObject* go) {
    auto it = byName_.find(std::string_view(go->name_));
    if (it == byName_.end()) it = byName_.emplace(go->name_, std::vector<GameObject*>{}).first;
    go->nameSlot_ = it->second.size();
    it->second.push_back(go);
    go->named_ = true;
}

void World::Unname(GameObject* go) {
    auto it = byName_.find(std::string_view(go->name_));
    ENGINE_ASSERT(it != byName_.end() && go->nameSlot_ < it->second.size() && it->second[go->nameSlot_] == go,
                  "object is not where the index of names keeps it");
    std::vector<GameObject*>& list = it->second;
    // The last entry fills the gap. Removing A from [A, B, C] gives [C, B] and sets C's slot to 0,
    // so a name's list is not in order of creation. If the object is itself the last, it is
    // written over itself and then popped.
    list[go->nameSlot_] = list.back();
    list[go->nameSlot_]->nameSlot_ = go->nameSlot_;
    list.pop_back();
    go->named_ = false;
}

// Null if the name was never indexed, but possibly an empty list, because Unname leaves emptied
// lists in place. The list is the live one and changes as objects come and go.
const std::vector<GameObject*>* World::Named(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

// Hands ownership to the caller, so the object lives on until the returned pointer is dropped.
std::unique_ptr<GameObject> World::Remove(GameObject* go) {
    size_t index = go->worldIndex_;
    ENGINE_ASSERT(index < objects_.size() && objects_[index].get() == go,
                  "object is not where the world keeps it");
    Unname(go);
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object needs no move, and its slot is already null here: without this test the next
    // lines would reach through a null pointer.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    return owned;
}

void World::RegisterTicking(Component* component, unsigned flags, int order) {
    // Inserting now would shift entries under the running pass, so the request waits without a
    // running number.
    if (ticking_pass_) {
        tickingLater_.push_back(Ticking{component, order, flags});
        return;
    }
    // Equal orders keep the order of listing: a new entry goes after every one of its order,
    // so the lists stay sorted by order and running number, which MarkSwitchedOff searches by.
    const uint64_t seq = ++tickSeq_;
    const bool off = object_table::table.slots[component->id().slot].switchedOff;
    component->tickFlags_ = flags;
    component->tickOrder_ = order;
    component->tickSeq_ = seq;
    // One running number serves every pass the component asked for, so a single pair of order and
    // number finds it in each list.
    for (TickFlags pass : {TickFixedUpdate, TickUpdate, TickLateUpdate}) {
        if ((flags & pass) == 0) continue;
        TickList& list = TickListOf(pass);
        // With orders 0, 0, 5 in the list, a new 0 goes to index 2, behind its equals, and a new 5
        // to index 3.
        auto at = std::upper_bound(list.entries.begin(), list.entries.end(), order,
                                   [](int o, const Ticking& t) { return o < t.order; });
        list.Insert(static_cast<size_t>(at - list.entries.begin()), Ticking{component, order, flags, seq}, off);
    }
}

void World::MarkSwitchedOff(const Component& component, bool off) {
    const int order = component.tickOrder_;
    const uint64_t seq = component.tickSeq_;
    for (TickFlags pass : {TickFixedUpdate, TickUpdate, TickLateUpdate}) {
        if ((component.tickFlags_ & pass) == 0) continue;
        TickList& list = TickListOf(pass);
        // A binary search on order first, then running number: among (0, 1), (0, 4), (5, 2), the
        // key (0, 4) gives index 1. If the entry is absent the search stops at its successor,
        // hence the checks of number and id below.
        auto at = std::lower_bound(list.entries.begin(), list.entries.end(), std::pair{order, seq},
                                   [](const Ticking& t, std::pair<int, uint64_t> key) {
                                       return t.order != key.first ? t.order < key.first : t.seq < key.second;
                                   });
        if (at != list.entries.end() && at->seq == seq && at->component.id() == component.id())
            list.SetOn(static_cast<size_t>(at - list.entries.begin()), !off);
    }
}

// Expects exactly one flag; whatever is neither TickFixedUpdate nor TickUpdate gets the third
// list.
World::TickList& World::TickListOf(TickFlags pass) {
    return ticking_[pass == TickFixedUpdate ? 0 : pass == TickUpdate ? 1 : 2];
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
    // The paths whose builders are running, outermost first. A component that wakes inside a
    // build may instantiate other templates, but never one of these: a template that reaches
    // itself that way would build forever.
    std::vector<std::string_view> building;
    // Folders read ahead since the last clear: the registry only grows until then, so a
    // folder read ahead once has every template in it registered (or refused for good).
    std::set<std::string, std::less<>> readAhead;
};

TemplateRegistry& Registry() {
    static TemplateRegistry registry;
    return registry;
}
}  // namespace

// Returns null if the template is already being built, has no builder, or its builder gives null.
GameObject* Template::Instantiate(Vector3 position, Transform* parent) const {
    std::vector<std::string_view>& building = Registry().building;
    if (std::find(building.begin(), building.end(), std::string_view(path)) != building.end()) {
        std::string chain;
        // If A's builder makes B and B's makes A, the list holds A and B, and the message reads "A
        // -> B -> A".
        for (std::string_view outer : building) chain.append(outer).append(" -> ");
        chain.append(path);
        Log::Error("Template " + path + " instantiates itself while it is built (" + chain +
                   "): the instance is refused");
        return nullptr;
    }
    building.push_back(path);
    // Popped however the builder leaves, so a builder that throws leaves no path behind.
    struct Built {
        std::vector<std::string_view>& building;
        ~Built() { building.pop_back(); }
    } built{building};
    GameObject* go = build ? build() : nullptr;
    if (go == nullptr) return nullptr;
    if (parent != nullptr) go->transform().SetParent(parent, false);
    // Set after parenting, so the requested world position holds whatever the new parent did to
    // the placement.
    go->transform().SetPosition(position);
    return go;
}

namespace Templates {
// Registering a path again overwrites the template in place.
void Register(std::string path, std::function<GameObject*()> build) {
    Template t{path, std::move(build)};
    Registry().byPath.insert_or_assign(std::move(path), std::move(t));
}

void RegisterFile(std::string path, std::function<GameObject*()> build) {
    Template t{path, std::move(build), true};
    Registry().byPath.insert_or_assign(std::move(path), std::move(t));
}

// A path without a builder is looked for once among the template files.
bool Exists(std::string_view path) {
    return Registry().byPath.find(path) != Registry().byPath.end() || TemplateFiles::LoadInto(path);
}

// The returned pointer leads into a map node, so later registrations do not move it; Clear makes
// it invalid.
const Template* Load(std::string_view path) {
    auto it = Registry().byPath.find(path);
    if (it == Registry().byPath.end() && TemplateFiles::LoadInto(path)) it = Registry().byPath.find(path);
    return it == Registry().byPath.end() ? nullptr : &it->second;
}

void LoadAhead(std::string_view folder) {
    TemplateRegistry& registry = Registry();
    if (registry.readAhead.contains(folder)) return;
    for (const std::string& path : TemplateFiles::ReadAhead(folder)) {
        // Paths already registered are skipped, so a file does not replace a template registered
        // from code.
        if (registry.byPath.find(path) == registry.byPath.end()) TemplateFiles::LoadInto(path);
    }
    registry.readAhead.emplace(folder);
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

// Runs requests made on earlier frames: one asked on frame 10 stays pending through a call on
// frame 10 and is served on frame 11. The load itself happens here, and the callback gets null if
// there is no such template.
void CompleteAsyncLoads() {
    auto& pending = Registry().pending;
    std::vector<TemplateRegistry::Pending> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->askedOnFrame < Time::frameCount) {
            // Moved out before any callback runs, because a callback may call LoadAsync and so
            // grow the list being walked.
            ready.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : ready) {
        if (!request.done) continue;
        Guard::CallNamed([&] { return "the loaded callback of " + request.path; },
                         [&] { request.done(Load(request.path)); });
    }
}

// Pending requests are dropped without their callbacks being called.
void Clear() {
    Registry().byPath.clear();
    Registry().pending.clear();
    Registry().readAhead.clear();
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

// Only notes the request. A later call before PerformPendingLoad replaces it, while an unknown
// name leaves an earlier request standing.
void LoadScene(std::string name) {
    if (!Exists(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    Scenes().pending = std::move(name);
    Scenes().hasPending = true;
}

// Refers to the live string, which the next load changes; copy it to keep the name.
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
    // Cleared before anything else runs, so a LoadScene made by the builder or a listener is kept
    // for the next call.
    scenes.hasPending = false;
    std::string name = std::move(scenes.pending);
    Lifecycle::DestroyScene(false);
    // Changed after the old scene is destroyed and before the builder runs, so the builder already
    // sees the new name.
    scenes.active = name;
    auto it = scenes.byName.find(name);
    if (it != scenes.byName.end() && it->second) {
        Guard::CallNamed([&] { return "the builder of scene " + name; }, it->second);
    }
    // Walks a copy, so a listener may add another; the new one is first called at the next load.
    auto listeners = scenes.loadedListeners;
    for (auto& listener : listeners) {
        Guard::CallNamed([&] { return "a loaded listener of scene " + name; }, [&] { listener(name); });
    }
}

void Clear() {
    Scenes().byName.clear();
    Scenes().loadedListeners.clear();
    Scenes().active.clear();
    Scenes().pending.clear();
    Scenes().hasPending = false;
}
}  // namespace SceneManager
