#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "framework/Caller.h"
#include "ui/SerializedDictionary.h"
#include "ui/UIHandlers.h"
#include "ui/UIItem.h"

class PlanarCamera;
class UIButton;
class UIGrouped;
class UIPage;

// The UI root: owns every screen, popup, HUD page and button, keeps the registry of elements by
// object name, loads packs on demand and carries the handler object and the UI bus. One live root:
// the first one set up wins, a later one is kept but never recorded as live.
class UI : public Component {
  public:
    // Editor tables.
    SerializedDictionary1 topmostLinks;  // item name -> resource path of the pack holding it
    SerializedDictionary2 groups;        // group name -> member names (grown at run time)
    SerializedDictionary3 groupLinks;    // pack name -> (group, item) pairs it contributed
    Handle<UIHandlerObject> _FPI;        // the handler object
    bool frozen = false;                 // the previous frame took more than 0.05 s
    bool _usesControllers = true;

    // The live root, made on first use (found in the scene, else from the template "UIRoot").
    static UI* instance();
    // The live root if there is one; never makes it.
    static UI* liveRoot();
    static void Initialize();

    static Caller& caller();
    static UIItemRegistry& items();
    // Grows whenever an entry of the registry is added, replaced or taken away (never goes
    // back, not even across a reset): a reader that keeps what it looked up in the registry
    // looks again only when this has moved.
    static uint64_t itemsVersion();
    // The registry's entries whose names begin with "pop_" (the popups), in the names' order.
    static const std::map<std::string, Handle<UIItem>, std::less<>>& popups();

    static PlanarCamera* camera();
    static UIHandlerObject* FPI();
    static bool usesControllers();

    // The registered element of that name, loading its pack when asked and needed.
    // The name is looked up as it is, so a literal builds no string.
    static UIItem* Get(std::string_view name, bool instantiateIfNotThere = true);
    // The registered element of that name, or nullptr; never loads a pack.
    static UIItem* Find(std::string_view name);
    // A component of the registered element's object or its children, as Get<T> finds it.
    template <class T>
    static T* Find(std::string_view name) {
        return ComponentOf<T>(Find(name));
    }
    // The page of the registered element of that name, as GetPage finds it, or nullptr.
    static UIPage* FindPage(std::string_view name);
    static UIPage* GetPage(std::string_view name, bool instantiateIfNotThere = true);
    static UIButton* GetButton(std::string_view name, bool instantiateIfNotThere = true);
    // A component of the element's object or its children, shown or hidden: the HUD's gauges
    // are looked up while their pages are still hidden.
    template <class T>
    static T* Get(std::string_view name, bool instantiateIfNotThere = true) {
        return ComponentOf<T>(Get(name, instantiateIfNotThere));
    }
    // Runs the action only when the element is registered; never loads a pack.
    static void DoGetIfAvailable(const std::string& name, const std::function<void(UIItem*)>& action);
    static void PreloadPage(const std::string& name);
    // Wakes the whole of a page that is built and has never been shown (a page hides itself as
    // it wakes, before the objects inside it wake): they come alive and the page is hidden again
    // at once, so its first showing finds its buttons and groups made. Never builds a page, and
    // leaves one shown or woken whole before as it is.
    static void WakePage(std::string_view name);
    // WakePage for every page the root links to the pack at `packPath` (a run's popups, say).
    static void WakePagesOf(std::string_view packPath);
    // PreloadPage spread over the frames after this one: the page's pack is built a few pages a
    // frame, in the pack's order, and the page is woken as PreloadPage wakes it once it is
    // built. A page of the pack asked for before its turn is built at once, with the rest of
    // the pack, so nobody waits a frame for it. One pack at a time: a second one finishes the
    // first at once.
    static void PreloadPageOverFrames(const std::string& name);

    // The nearest element (or T) on an ancestor of the object; the object itself is not looked at.
    static UIItem* GetParent(GameObject* object) { return GetParent<UIItem>(object); }
    template <class T>
    static T* GetParent(GameObject* object) {
        if (object == nullptr || object->transform().parent() == nullptr) return nullptr;
        return object->transform().parent()->gameObject()->GetComponentInParent<T>();
    }

    static void AddItem(UIItem* item);
    static void RemoveItem(UIItem* item);

    // Group operations; members are walked from the last name to the first.
    static void ShowGroup(const std::string& group, bool instant = false, bool showAnyway = false);
    static void HideGroup(const std::string& group, bool instant = false, bool noReaction = false);
    // Room in a group hide's copy of the names for every member of a group, made as members join
    // (as pages are built): a hide in the middle of a menu copies into room it has.
    static void MakeGroupWalkRoom(const std::vector<std::string>& members);
    static void DoToGroup(const std::string& group, const std::function<void(UIGrouped*)>& action,
                          bool instantiateIfNotThere = true);

    // Amounts and timers for texts.
    static std::string spacify(int value);
    static std::string spacify(int64_t value);
    // Room for the longest grouped amount, "-9,223,372,036,854,775,808".
    static constexpr size_t kSpacifyRoom = 26;
    using SpacifyBuffer = std::array<char, kSpacifyRoom>;
    // spacify's text written into the buffer, for texts rewritten every frame: the view is of
    // the buffer and lasts until it is written again.
    static std::string_view spacifyInto(int64_t value, SpacifyBuffer& into);
    static std::string Timify(int seconds);
    static std::string TimifyHours(int seconds);
    static std::string TimifyTenths(int tenths);

    // Tutorial pointers placed next to an element.
    static void PointTo(std::string_view name, GameObject* pointer);
    static void PointToUnder(std::string_view name, GameObject* pointer);
    static void PointTo(GameObject* target, GameObject* pointer);

    // Builds a pack template without moving it afterwards (the pack places itself).
    static GameObject* InstantiatePack(const std::string& templatePath);

  protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    // The pack PreloadPageOverFrames is building: its top object is made first, its pages follow.
    struct PackBuild {
        std::string path;  // empty when no pack is being built
        std::string page;  // woken once built
        int64_t askedOnFrame = 0;
        Handle<GameObject> top;
        size_t next = 0;   // the top's next child to build
        size_t count = 0;  // the top's children in the template
    };

    // The element as a T, or the first T of its object or its children (shown or hidden).
    template <class T>
    static T* ComponentOf(UIItem* item) {
        if (item == nullptr) return nullptr;
        if (T* typed = dynamic_cast<T*>(item)) return typed;
        return item->gameObject()->GetComponentInChildren<T>(true);
    }

    void SetUp();
    // Builds up to `pages` more pages of the pack being built; the whole rest for SIZE_MAX.
    void BuildPackPages(size_t pages);

    PackBuild building_;
};

const StructFields& FieldsOf(const UI*);
inline const bool kUIComponentType = ComponentTypes::Register<UI>(FieldsOf(static_cast<const UI*>(nullptr)));
