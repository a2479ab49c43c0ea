#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// Everything the scene owns, and the bookkeeping the frame loop needs: components waiting for
// their first frame, components that tick, objects waiting for the end-of-frame destruction.
// The lifecycle (Lifecycle.h) walks these lists and calls the hooks.
class World {
  public:
    static World& Get();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Objects ever added, parked or not, and components ever woken: tell a measurement whether
    // a stretch of frames built anything (a page shown for the first time wakes its pieces then).
    uint64_t objectsAdded() const { return objectsAdded_; }
    uint64_t componentsWoken() const { return componentsWoken_; }

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        FindObjectsOfType(found);
        return found;
    }

    // The same into a caller's kept list: emptied first, its room kept.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found) const {
        found.clear();
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            // The components read in place: a list made per object would cost an allocation
            // for every object that holds one, over thousands of objects.
            for (const auto& c : go->components()) {
                if (c->destroyPending()) continue;
                if (T* t = c->template As<T>()) found.push_back(t);
            }
        }
    }

    // The objects of one name, parked ones too, in no order (`worldIndex` gives the world's);
    // null when no object was ever so named. It changes as objects come and go: walk it at once.
    const std::vector<GameObject*>* Named(std::string_view name) const;

    // Engine use: copies a component's switched-off note into its entries of the tick lists.
    void MarkSwitchedOff(const Component& component, bool off);

  private:
    friend class GameObject;
    friend class Lifecycle;

    struct Ticking {
        Handle<Component> component;
        int order;
        unsigned flags;
        uint64_t seq = 0;  // running number of the listing: with order, what the list is sorted by
    };
    // One pass's entries, and beside them one bit per entry: set unless the component's
    // OnDisable ran and nothing switched it back on (the object table's note, copied here).
    // Most entries at any time are parked pool instances, so the walk jumps from set bit to
    // set bit, reading a word for 64 entries, and never steps through the parked ones.
    struct TickList {
        std::vector<Ticking> entries;
        std::vector<uint64_t> on;

        // The first entry at or after `from` whose bit is set; entries.size() when none is.
        size_t NextOn(size_t from) const {
            const size_t n = entries.size();
            if (from >= n) return n;
            size_t word = from >> 6;
            uint64_t bits = on[word] & (~uint64_t{0} << (from & 63));
            while (bits == 0) {
                if (++word >= on.size()) return n;
                bits = on[word];
            }
            const size_t at = (word << 6) + static_cast<size_t>(__builtin_ctzll(bits));
            return at < n ? at : n;
        }
        void SetOn(size_t at, bool value) {
            const uint64_t bit = uint64_t{1} << (at & 63);
            if (value) {
                on[at >> 6] |= bit;
            } else {
                on[at >> 6] &= ~bit;
            }
        }
        bool IsOn(size_t at) const { return (on[at >> 6] >> (at & 63) & 1) != 0; }
        // Inserts at `at`, the later entries and their bits moving up by one.
        void Insert(size_t at, const Ticking& entry, bool off) {
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
            on.resize((entries.size() + 63) / 64, 0);
            for (size_t i = entries.size() - 1; i > at; --i) SetOn(i, IsOn(i - 1));
            SetOn(at, !off);
        }
        // Drops the entries `dead` accepts, the rest keeping their order and their bits.
        template <class Dead>
        void EraseIf(Dead dead) {
            size_t kept = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (dead(entries[i])) continue;
                const bool bit = IsOn(i);  // read before writing: kept <= i
                entries[kept] = entries[i];
                SetOn(kept, bit);
                ++kept;
            }
            entries.resize(kept);
            on.resize((kept + 63) / 64);
            if ((kept & 63) != 0) on.back() &= (uint64_t{1} << (kept & 63)) - 1;
        }
        void Clear() {
            entries.clear();
            on.clear();
        }
    };

    void Add(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Remove(GameObject* go);
    // The index of objects by name, kept as objects come, go and are renamed.
    void Name(GameObject* go);
    void Unname(GameObject* go);
    void RegisterTicking(Component* component, unsigned flags, int order);
    // The list one pass walks.
    TickList& TickListOf(TickFlags pass);

    std::vector<std::unique_ptr<GameObject>> objects_;
    uint64_t objectsAdded_ = 0;
    uint64_t componentsWoken_ = 0;
    // Every object by name, in no order (a search by name picks by place in objects_). A name's
    // list stays when it empties, so objects of a name coming and going allocate nothing.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
    std::vector<Handle<Component>> pendingStarts_;
    // The batch of starts being run; kept with its capacity, so objects coming out of their
    // pools in steady play start without allocating.
    std::vector<Handle<Component>> startBatch_;
    // One list per pass (fixed, update, late), each in execution order: most components that
    // tick want one pass only, and a pass should not step over the others' entries.
    std::array<TickList, 3> ticking_;
    // Components that asked to tick while a pass was walking the list; merged after the pass,
    // so an insertion can never shift the walk onto a component twice or past one.
    std::vector<Ticking> tickingLater_;
    bool ticking_pass_ = false;
    uint64_t tickSeq_ = 0;
    // The children an activity change is spreading to, as a stack: each walk appends its
    // object's children and takes them off again when it ends, nested walks above it, so
    // showing and hiding pages allocates nothing once the stack has grown.
    std::vector<Handle<GameObject>> spreading_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponents_;
};

// Templates ("prefabs") by resource path: a builder that makes a fresh instance.
struct Template {
    std::string path;
    std::function<GameObject*()> build;
    // Read from a template file, so it can also be built a branch at a time (TemplateFiles.h);
    // a builder registered by code cannot, and takes precedence over a file of the same path.
    bool fromFile = false;
    // A fresh instance at the given world position, under the given parent (or at the root).
    GameObject* Instantiate(Vector3 position = {}, Transform* parent = nullptr) const;
};

namespace Templates {
void Register(std::string path, std::function<GameObject*()> build);
// Engine use: the builder of a template file (TemplateFiles::LoadInto).
void RegisterFile(std::string path, std::function<GameObject*()> build);
bool Exists(std::string_view path);
// The template of a path, or nullptr (logged) when no template has that path.
const Template* Load(std::string_view path);
// Ready on a later frame: `done` is called with the template (or nullptr when unknown).
void LoadAsync(std::string path, std::function<void(const Template*)> done);
GameObject* Instantiate(std::string_view path, Vector3 position = {}, Transform* parent = nullptr);
// Reads and registers every template file under the folder ("" for all) whose path has no
// template yet, so none of them is read in the middle of a frame later.
void LoadAhead(std::string_view folder);
void Clear();
// Engine use: completes asynchronous loads that were asked for before this frame.
void CompleteAsyncLoads();
}  // namespace Templates

// Scenes by name. A load happens at the end of the frame: every object that does not survive
// scene loads is destroyed, then the scene's builder makes the new objects.
namespace SceneManager {
void Register(std::string name, std::function<void()> build);
bool Exists(std::string_view name);
void LoadScene(std::string name);
const std::string& activeSceneName();
// Listeners told after every completed load, with the scene's name.
void AddLoadedListener(std::function<void(const std::string&)> listener);
// Releasing assets nothing uses; our assets are code, so there is nothing to free.
void UnloadUnusedAssets();
void Clear();
// Engine use: performs a load asked for during this frame.
void PerformPendingLoad();
}  // namespace SceneManager
