#include "ui/UI.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "engine/TemplateFiles.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"
#include "ui/UiState.h"

namespace {
// Frames longer than this pause the UI's animations.
constexpr float kFreezeFrameTime = 0.05f;

using UIStatics = UiState::UIStatics;

UIStatics& Statics() {
    return uiState.ui;
}

// Pages a frame of a pack built over frames: the shop screen's pack (50 pages, 251 objects)
// then takes 13 frames, the dearest of them building about a third of its objects.
constexpr size_t kPackPagesPerFrame = 4;

// A page is preloaded so that what it holds can be reached (its items answer on the bus before
// it is ever shown), but it hid itself as it woke, before anything under it woke: it is woken
// whole once and left hidden.
void WakeWhole(UIPage* page) {
    if (page == nullptr || page->wokenWhole) return;
    GameObject* object = page->gameObject();
    Transform* parent = object->transform().parent();
    if (object->activeSelf() || (parent != nullptr && !parent->gameObject()->activeInHierarchy())) return;
    page->wokenWhole = true;
    object->SetActive(true);
    // Pages inside it (a screen's sections) hid themselves as they woke in turn: each is woken
    // whole as well, the outer ones first, and all are left hidden again.
    std::vector<GameObject*> inner;
    for (UIPage* nested : object->GetComponentsInChildren<UIPage>(true)) {
        GameObject* inside = nested->gameObject();
        if (inside == object || inside->activeSelf()) continue;
        inside->SetActive(true);
        inner.push_back(inside);
    }
    for (size_t i = inner.size(); i-- > 0;) inner[i]->SetActive(false);
    object->SetActive(false);
}

bool IsUnder(const GameObject* object, const GameObject* top) {
    for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == top) return true;
    }
    return false;
}

// Every object from this one up to the branch's first object (that one left out) is active.
bool ActiveUpTo(const GameObject* object, const GameObject* branch) {
    for (const Transform* t = &object->transform(); t->gameObject() != branch; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
    }
    return true;
}

// What the pack's marker does for the elements of a whole pack, done for one page put under the
// pack's top before it wakes: the elements the marker would find (none under an inactive
// object) are registered, last first, and those that start disabled are switched off. A name an
// element of an earlier page holds stays with it, as the one found first keeps it in a whole pack.
void RegisterBranch(GameObject* branch, bool branchActive, const GameObject* top) {
    if (!branchActive) return;
    std::vector<UIItem*> elements = branch->GetComponentsInChildren<UIItem>(true);
    std::vector<Handle<UIItem>> handles;
    for (UIItem* element : elements) {
        if (ActiveUpTo(element->gameObject(), branch)) handles.emplace_back(element);
    }
    auto& registry = UI::items();
    for (size_t i = handles.size(); i-- > 0;) {
        UIItem* item = handles[i].Get();
        if (item == nullptr) continue;
        auto held = registry.find(item->gameObject()->name());
        UIItem* holder = held != registry.end() ? held->second.Get() : nullptr;
        if (holder == nullptr || IsUnder(holder->gameObject(), branch) || !IsUnder(holder->gameObject(), top))
            UI::AddItem(item);
        if (item->disableAtStart) item->gameObject()->SetActive(false);
    }
}

// The world box of an element's renderer; an element without one points at its position.
Bounds ElementBounds(GameObject* object) {
    if (auto* renderer = object->GetComponent<Renderer>()) return renderer->bounds();
    return {object->transform().position(), {}};
}
}  // namespace

const StructFields& FieldsOf(const ListOfStrings*) {
    static const std::vector<FieldInfo> rows = {
        Field("list", &ListOfStrings::list),
    };
    static const StructFields fields = StructFields::Of<ListOfStrings>("ListOfStrings", rows);
    return fields;
}

// The root's editor data: which pack holds each element, the groups known before any pack
// adds to them, and the handler object.
const StructFields& FieldsOf(const UI*) {
    static const std::vector<FieldInfo> rows = {
        Field("topmostLinks", &UI::topmostLinks),
        Field("groups", &UI::groups),
        Reference("_FPI", &UI::_FPI),
        Field("_usesControllers", &UI::_usesControllers),
    };
    static const StructFields fields = StructFields::Of<UI>("UI", rows);
    return fields;
}

UI* UI::liveRoot() {
    return Statics().live.Get();
}

UI* UI::instance() {
    if (UI* live = liveRoot()) return live;
    if (UI* found = World::Get().FindObjectOfType<UI>()) {
        found->SetUp();
        return liveRoot();
    }
    GameObject* root = nullptr;
    if (const Template* t = Templates::Load("UIRoot")) root = t->Instantiate();
    if (root == nullptr || root->GetComponent<UI>() == nullptr) {
        if (root == nullptr) Log::Warning("No template UIRoot: the UI root starts empty");
        if (root == nullptr) root = GameObject::Create("UIRoot");
        root->AddComponent<UI>();
    }
    if (UI* made = root->GetComponent<UI>()) made->SetUp();
    root->SetName("UIRoot");
    return liveRoot();
}

void UI::Initialize() {
    instance();
}

Caller& UI::caller() {
    return Statics().caller;
}

UIItemRegistry& UI::items() {
    return Statics().items;
}

namespace {
uint64_t uiRegistryChanges = 0;
}  // namespace

uint64_t UI::itemsVersion() {
    return uiRegistryChanges;
}

const std::map<std::string, Handle<UIItem>, std::less<>>& UI::popups() {
    return Statics().popups;
}

PlanarCamera* UI::camera() {
    UIStatics& statics = Statics();
    if (PlanarCamera* cached = statics.camera.Get()) return cached;
    UI* root = liveRoot();
    if (root == nullptr) return nullptr;
    statics.camera = root->gameObject()->GetComponentInChildren<PlanarCamera>();
    return statics.camera.Get();
}

UIHandlerObject* UI::FPI() {
    UI* root = instance();
    return root != nullptr ? root->_FPI.Get() : nullptr;
}

bool UI::usesControllers() {
    UI* root = instance();
    return root != nullptr && root->_usesControllers;
}

void UI::Awake() {
    SetUp();
}

void UI::SetUp() {
    UIStatics& statics = Statics();
    if (statics.live) return;  // the first root wins
    statics.live = this;
    topmostLinks.BuildLookup();
    groups.BuildLookup();
    groupLinks.BuildLookup();
    gameObject()->DontDestroyOnLoad();
    // Buttons run their own hit tests; the camera would deliver no pointer events of its own.
}

void UI::OnDestroy() {
    // A handle to a destroyed root already reads as none; nothing else to forget.
}

void UI::Update() {
    if (!building_.path.empty() && Time::frameCount > building_.askedOnFrame)
        BuildPackPages(kPackPagesPerFrame);
    const bool longFrame = Time::deltaTime > kFreezeFrameTime;
    if (longFrame == frozen) return;
    frozen = longFrame;
    caller().Call(longFrame ? "Freeze" : "Unfreeze");
}

GameObject* UI::InstantiatePack(const std::string& templatePath) {
    // Built directly rather than through Instantiate, which would move the pack back to the
    // origin after the pack has placed itself under the root.
    const Template* t = Templates::Load(templatePath);
    if (t == nullptr || !t->build) {
        Log::Error("No UI pack template at " + templatePath);
        return nullptr;
    }
    return t->build();
}

UIItem* UI::Get(std::string_view name, bool instantiateIfNotThere) {
    auto& registry = items();
    auto entry = registry.find(name);
    UIItem* found = entry != registry.end() ? entry->second.Get() : nullptr;
    if (found != nullptr || !instantiateIfNotThere) return found;

    UI* root = instance();
    if (root == nullptr) return nullptr;
    // The link is read where the table holds it: a name that no pack holds, asked for every
    // frame, costs a look-up and nothing more.
    const std::string* link = root->topmostLinks.Find(name);
    if (link != nullptr && *link == root->building_.path) {
        root->BuildPackPages(SIZE_MAX);
    } else if (link != nullptr && !link->empty()) {
        auto& packs = UIPack::instantiatedPacks();
        auto pack = packs.find(*link);
        if (pack != packs.end() && pack->second) {
            // A pack made earlier this frame whose element was not registered: look it up in the scene.
            GameObject* packObject = pack->second->gameObject();
            const bool wasActive = packObject->activeSelf();
            packObject->SetActive(true);
            GameObject* object = GameObject::Find(name);
            UIItem* item = object != nullptr ? object->GetComponentInParent<UIItem>() : nullptr;
            packObject->SetActive(wasActive && packObject->activeSelf());
            if (item != nullptr) return item;
        } else {
            // A copy: building the pack may change the table the link is read from.
            InstantiatePack(std::string(*link));
        }
    }
    entry = registry.find(name);
    return entry != registry.end() ? entry->second.Get() : nullptr;
}

UIItem* UI::Find(std::string_view name) {
    const auto& registry = items();
    const auto entry = registry.find(name);
    return entry != registry.end() ? entry->second.Get() : nullptr;
}

namespace {
UIPage* PageOf(UIItem* item) {
    if (item == nullptr) return nullptr;
    if (auto* page = dynamic_cast<UIPage*>(item)) return page;
    return item->gameObject()->GetComponent<UIPage>();
}
}  // namespace

UIPage* UI::GetPage(std::string_view name, bool instantiateIfNotThere) {
    return PageOf(Get(name, instantiateIfNotThere));
}

UIPage* UI::FindPage(std::string_view name) {
    return PageOf(Find(name));
}

UIButton* UI::GetButton(std::string_view name, bool instantiateIfNotThere) {
    UIItem* item = Get(name, instantiateIfNotThere);
    if (item == nullptr) return nullptr;
    if (auto* button = dynamic_cast<UIButton*>(item)) return button;
    return item->gameObject()->GetComponent<UIButton>();
}

void UI::DoGetIfAvailable(const std::string& name, const std::function<void(UIItem*)>& action) {
    if (UIItem* item = Get(name, false)) action(item);
}

namespace {
// The root and the pack path of a page still to be built, or nullptr when it is built already
// or no pack holds it.
UI* RootToPreload(const std::string& name, std::string& path) {
    if (UI::Get(name, false) != nullptr) return nullptr;
    UI* root = UI::instance();
    if (root == nullptr || !root->topmostLinks.TryGetValue(name, path)) return nullptr;
    return root;
}
}  // namespace

void UI::PreloadPage(const std::string& name) {
    std::string path;
    UI* root = RootToPreload(name, path);
    if (root == nullptr) return;
    if (path == root->building_.path) {
        root->BuildPackPages(SIZE_MAX);
    } else {
        InstantiatePack(path);
    }
    WakeWhole(GetPage(name, false));
}

void UI::WakePage(std::string_view name) {
    UIPage* page = ComponentOf<UIPage>(Get(name, false));
    if (page != nullptr && !page->alreadyShown) WakeWhole(page);
}

void UI::WakePagesOf(std::string_view packPath) {
    // By index, each time afresh: a page waking may add links of its own.
    for (size_t i = 0;; ++i) {
        UI* root = instance();
        if (root == nullptr || i >= root->topmostLinks.keys.size()) return;
        const std::string& name = root->topmostLinks.keys[i];
        const std::string* path = root->topmostLinks.Find(name);
        // The name is read only to find the page, before anything wakes.
        if (path != nullptr && *path == packPath) WakePage(name);
    }
}

void UI::PreloadPageOverFrames(const std::string& name) {
    std::string path;
    UI* root = RootToPreload(name, path);
    if (root == nullptr || path == root->building_.path) return;
    root->BuildPackPages(SIZE_MAX);
    // A pack that has no file to build a page at a time from (one made by code) is built whole.
    const Template* pack = Templates::Load(path);
    const size_t count = pack != nullptr && pack->fromFile ? TemplateFiles::BranchCount(path) : 0;
    if (count == 0) {
        PreloadPage(name);
        return;
    }
    root->building_ = {path, name, Time::frameCount, {}, 0, count};
}

void UI::BuildPackPages(size_t pages) {
    if (building_.path.empty()) return;
    if (!building_.top) {
        // The top went with what was built of it (nothing to finish), or is made now.
        if (building_.next == 0) building_.top = TemplateFiles::BuildTopAlone(building_.path);
        if (!building_.top) {
            building_ = {};
            return;
        }
    }
    // The state is read afresh after every page: a page waking may ask for a page of this very
    // pack, which builds the rest of it then and there.
    const std::string path = building_.path;
    const std::string wake = building_.page;
    for (size_t built = 0; built < pages && building_.path == path && building_.next < building_.count;
         ++built) {
        GameObject* top = building_.top.Get();
        if (top == nullptr) {
            building_ = {};
            return;
        }
        TemplateFiles::Branch branch = TemplateFiles::BuildBranch(path, building_.next++);
        if (branch.object == nullptr) continue;
        branch.object->transform().SetParent(&top->transform(), false);
        RegisterBranch(branch.object, branch.active, top);
        Handle<GameObject> made(branch.object);
        if (branch.active) branch.object->SetActive(true);
        if (made && made->name() == wake) WakeWhole(GetPage(wake, false));
    }
    if (building_.path == path && building_.next >= building_.count) building_ = {};
}

void UI::AddItem(UIItem* item) {
    if (item == nullptr) return;
    const std::string& name = item->gameObject()->name();
    items().insert_or_assign(name, Handle<UIItem>(item));
    if (name.starts_with("pop_")) Statics().popups.insert_or_assign(name, Handle<UIItem>(item));
    ++uiRegistryChanges;
}

void UI::RemoveItem(UIItem* item) {
    if (item == nullptr) return;
    auto& registry = items();
    auto entry = registry.find(item->gameObject()->name());
    if (entry == registry.end()) return;
    // Only the element the entry names takes it away: a stale element of the same name (an
    // earlier pack's, or a duplicate that lost the entry) being destroyed must not leave the
    // live element unreachable. An entry whose element is gone is dropped all the same.
    if (entry->second.id() == Handle<UIItem>(item).id() || !entry->second) {
        if (entry->first.starts_with("pop_")) Statics().popups.erase(entry->first);
        registry.erase(entry);
        ++uiRegistryChanges;
    }
}

void UI::ShowGroup(const std::string& group, bool instant, bool showAnyway) {
    UI* root = instance();
    if (root == nullptr) return;
    std::shared_ptr<ListOfStrings> members = root->groups.TryGetList(group);
    if (!members) return;
    // Copy the names: showing a page can add members to the very same list.
    const std::vector<std::string> names = members->list;
    for (size_t i = names.size(); i-- > 0;) {
        if (UIPage* page = GetPage(names[i])) page->ShowInside(true, instant, showAnyway);
    }
}

void UI::MakeGroupWalkRoom(const std::vector<std::string>& members) {
    UIStatics& statics = Statics();
    if (statics.groupWalks.empty())
        statics.groupWalks.push_back(std::make_unique<std::vector<std::string>>());
    std::vector<std::string>& names = *statics.groupWalks.front();
    if (names.size() < members.size()) names.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        if (names[i].capacity() < members[i].size()) names[i].reserve(members[i].size());
}

void UI::HideGroup(const std::string& group, bool instant, bool noReaction) {
    UI* root = instance();
    if (root == nullptr) return;
    std::shared_ptr<ListOfStrings> members = root->groups.TryGetList(group);
    if (!members) return;
    // A hide runs game code, which may change the group: the walk reads a copy of its names,
    // written over the names a walk at this depth copied before (the list never shrinks, so
    // each name keeps its room).
    UIStatics& statics = Statics();
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    const size_t level = statics.groupWalkDepth;
    const Depth inside(statics.groupWalkDepth);
    while (statics.groupWalks.size() <= level)
        statics.groupWalks.push_back(std::make_unique<std::vector<std::string>>());
    std::vector<std::string>& names = *statics.groupWalks[level];
    const std::vector<std::string>& list = members->list;
    const size_t count = list.size();
    if (names.size() < count) names.resize(count);
    for (size_t i = 0; i < count; ++i) names[i] = list[i];
    for (size_t i = count; i-- > 0;) {
        if (UIPage* page = FindPage(names[i])) page->Hide(instant, noReaction);
    }
}

void UI::DoToGroup(const std::string& group, const std::function<void(UIGrouped*)>& action,
                   bool instantiateIfNotThere) {
    UI* root = instance();
    if (root == nullptr) return;
    std::shared_ptr<ListOfStrings> members = root->groups.TryGetList(group);
    if (!members) return;
    const std::vector<std::string> names = members->list;
    for (size_t i = names.size(); i-- > 0;) {
        auto* grouped = dynamic_cast<UIGrouped*>(Get(names[i], instantiateIfNotThere));
        if (grouped == nullptr) continue;
        Handle<UIGrouped> alive(grouped);
        GameObject* object = grouped->gameObject();
        // The parent is held by its handle across the action, which may destroy it.
        Transform* parentNow = object->transform().parent();
        const Handle<GameObject> parent = parentNow != nullptr ? parentNow->gameObject() : nullptr;
        const bool detached = !object->activeInHierarchy() && parentNow != nullptr;
        if (detached) object->transform().SetParent(nullptr, true);
        const bool wasActive = object->activeSelf();
        if (!wasActive) object->SetActive(true);
        action(grouped);
        if (!alive) continue;
        if (detached) {
            if (GameObject* back = parent.Get()) object->transform().SetParent(&back->transform(), true);
        }
        object->SetActive(wasActive);
    }
}

namespace {
// Puts the finger beside an element's bounds: `side` 1 above it, -1 below it (upside down).
void PlacePointer(UIItem* item, GameObject* pointer, float side, float gap, float towardsCamera) {
    if (item == nullptr || pointer == nullptr) return;
    GameObject* element = item->gameObject();
    const Bounds b = ElementBounds(element);
    pointer->transform().SetParent(element->transform().parent(), true);
    pointer->transform().SetPosition({b.center.x, b.center.y + side * (b.extents.y + gap),
                                      element->transform().position().z - towardsCamera});
    pointer->transform().SetLocalScale({1, side, 1});
    pointer->SetActive(true);
}
}  // namespace

void UI::PointTo(std::string_view name, GameObject* pointer) {
    PlacePointer(Get(name), pointer, 1.0f, 30.0f, 20.0f);
}

void UI::PointToUnder(std::string_view name, GameObject* pointer) {
    PlacePointer(Get(name), pointer, -1.0f, 60.0f, 200.0f);
}

void UI::PointTo(GameObject* target, GameObject* pointer) {
    Handle<GameObject> targetHandle(target);
    Handle<GameObject> pointerHandle(pointer);
    PuppetMaster::WaitToDo(
        [targetHandle, pointerHandle] {
            GameObject* t = targetHandle.Get();
            GameObject* p = pointerHandle.Get();
            if (t == nullptr || p == nullptr) return;
            const Bounds b = ElementBounds(t);
            p->transform().SetParent(t->transform().parent(), true);
            p->transform().SetPosition(
                {b.center.x, b.center.y + b.extents.y + 30.0f, t->transform().position().z - 70.0f});
            p->SetActive(true);
        },
        15);
}
