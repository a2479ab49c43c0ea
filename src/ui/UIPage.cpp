/*
 * Shows and hides pages through messages to their objects and keeps one selected member per named
 * group. Showing a page activates it, sends "OnShow" and then selects it in its group, which hides
 * the previous selection. Hiding sends "OnHide" and either finishes at once or leaves the finish
 * as a callback for "ReactionFinished". The group tables live in the shared UI state. Messages,
 * activation and callbacks can destroy the page, so handles are tested after them before members
 * are touched again.
 */
#include "ui/UIPage.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIClass.h"
#include "ui/UIReaction.h"
#include "ui/UiState.h"

namespace {
UiState::GroupStatics& Groups() {
    return uiState.groups;
}

// Messages reach only active objects. A page under an inactive ancestor is lifted to the root for
// the length of a call and put back where it was afterwards.
class Detach {
  public:
    explicit Detach(GameObject* object) : object_(object) {
        Transform& t = object->transform();
        localPosition_ = t.localPosition();
        localEuler_ = t.localEulerAngles();
        localScale_ = t.localScale();
        // activeInHierarchy is also false when the object itself is switched off, so the moment of
        // construction matters: ShowInside activates the page first, while Hide builds this before
        // activating.
        if (!object->activeInHierarchy() && t.parent() != nullptr) {
            parent_ = t.parent()->gameObject();
            t.SetParent(nullptr, true);
            detached_ = true;
        }
    }
    bool detached() const { return detached_; }
    void Restore(bool restorePlacement) {
        // No destructor puts the object back, so each path on which the page survives has to call
        // this; a second call does nothing.
        if (!detached_) return;
        detached_ = false;
        GameObject* object = object_.Get();
        GameObject* parent = parent_.Get();
        if (object == nullptr) return;
        // If the old parent has died in the meantime, the object stays at the top level.
        object->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
        if (restorePlacement) {
            object->transform().SetLocalEulerAngles(localEuler_);
            object->transform().SetLocalPosition(localPosition_);
            object->transform().SetLocalScale(localScale_);
        }
    }

  private:
    Handle<GameObject> object_;
    Handle<GameObject> parent_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_;
    bool detached_ = false;
};

// Whether a reaction still runs for the page: those on its own object, and those of its shared
// model's copy, which animate it from there.
bool HeldByReaction(GameObject* page) {
    auto holds = [page](GameObject* on) {
        return AnyReactionOn(*on, [page](UIReaction& r) { return r.myItem.Get() == page && r.holdsItem(); });
    };
    if (holds(page)) return true;
    for (const auto& component : page->components()) {
        // A component already due for destruction is skipped, so its model copy can't hold the
        // page up.
        const UIClass* shared = component->destroyPending() ? nullptr : component->As<UIClass>();
        UIClassModel* copy = shared != nullptr ? shared->model.Get() : nullptr;
        if (copy != nullptr && holds(copy->gameObject())) return true;
    }
    return false;
}
}  // namespace

// ---- UIReacting ---------------------------------------------------------------------------

void UIReacting::ReactionFinished() {
    if (!onFinishCallback) return;
    // The callback is taken out before it runs, so it can store a new one without losing it, and a
    // repeated "ReactionFinished" finds nothing to run.
    std::function<void()> callback = std::move(onFinishCallback);
    onFinishCallback = nullptr;
    callback();
}

bool UIReacting::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "ReactionFinished") {
        ReactionFinished();
        return true;
    }
    if (name == "Interrupted") {
        Interrupted();
        return true;
    }
    return UIItem::ReceiveMessage(name, arg);
}

// ---- UIGrouped ----------------------------------------------------------------------------

std::unordered_map<std::string, Handle<UIGrouped>>& UIGrouped::groupSelected() {
    return Groups().selected;
}

std::unordered_map<std::string, std::vector<Handle<UIGrouped>>>& UIGrouped::groupsBt() {
    return Groups().members;
}

void UIGrouped::Awake2() {
    RegisterToGroup(group);
}

void UIGrouped::RegisterToGroup(const std::string& groupName) {
    // Leaving the old group has to come before `group` is overwritten, since UnregisterToGroup
    // uses that field to find the old selection.
    if (myGroup || !myGroupBt.empty()) UnregisterToGroup();
    group = groupName;
    if (group.empty()) return;

    UI* root = UI::instance();
    if (root == nullptr) return;
    std::shared_ptr<ListOfStrings> members = root->groups.TryGetList(group);
    if (!members) {
        members = std::make_shared<ListOfStrings>();
        root->groups.Add(group, members);
        // The first member creates the list, and the group starts with nothing selected.
        groupSelected()[group] = nullptr;
    }
    myGroup = members;
    const std::string& myName = gameObject()->name();
    // Names are kept unique, so a page that is loaded again under its old name reuses its place in
    // the list.
    if (std::find(members->list.begin(), members->list.end(), myName) == members->list.end()) {
        members->list.push_back(myName);
        UI::MakeGroupWalkRoom(members->list);
    }

    // Pages are reached by name through the root's list; other elements also go into a list of
    // handles.
    if (isPage()) return;
    std::vector<Handle<UIGrouped>>& buttons = groupsBt()[group];
    if (std::find(buttons.begin(), buttons.end(), Handle<UIGrouped>(this)) == buttons.end())
        buttons.emplace_back(this);
    myGroupBt = group;
}

void UIGrouped::UnregisterToGroup() {
    if (!isPage() && !myGroupBt.empty()) {
        auto found = groupsBt().find(myGroupBt);
        if (found != groupsBt().end()) {
            auto& buttons = found->second;
            auto mine = std::find(buttons.begin(), buttons.end(), Handle<UIGrouped>(this));
            if (mine != buttons.end()) buttons.erase(mine);
        }
        myGroupBt.clear();
    }
    if (!myGroup) return;
    auto& names = myGroup->list;
    auto mine = std::find(names.begin(), names.end(), gameObject()->name());
    if (mine != names.end()) names.erase(mine);
    auto selected = groupSelected().find(group);
    // Only this element's own selection is cleared; another selected member stays.
    if (selected != groupSelected().end() && selected->second.Get() == this) selected->second = nullptr;
    myGroup.reset();
}

void UIGrouped::GroupSelectMe(bool instant) {
    if (group.empty() || !myGroup) return;
    Handle<UIGrouped>& selected = groupSelected()[group];
    if (selected.Get() == this) return;

    Handle<UIGrouped> self(this);
    if (instant && !isPage()) {
        // A copy, because deselecting a member can run code that changes the group's list while
        // the loop walks it.
        const std::vector<Handle<UIGrouped>> others = groupsBt()[group];
        for (size_t i = others.size(); i-- > 0;) {
            UIGrouped* other = others[i].Get();
            if (other != nullptr && other != this) other->UnGroupSelect(true);
        }
    } else if (instant) {
        // Pages have no handle list, so the others are looked up by name, again from a copy.
        const std::vector<std::string> names = myGroup->list;
        const std::string myName = gameObject()->name();
        for (size_t i = names.size(); i-- > 0;) {
            if (names[i] == myName) continue;
            if (auto* other = dynamic_cast<UIGrouped*>(UI::Get(names[i], false));
                other != nullptr && other != this)
                other->UnGroupSelect(true);
        }
    } else if (UIGrouped* previous = selected.Get()) {
        // Without `instant` only the recorded selection is told. If page A is selected and B is
        // shown, A gets Hide(false, false) and B is then recorded.
        previous->UnGroupSelect(false);
    }
    // The table is searched again rather than using the reference from above, since the calls in
    // between may have changed it; an element destroyed meanwhile is not recorded.
    if (self) groupSelected()[group] = self;
}

void UIGrouped::SelectThis(UIGrouped* grouped) {
    if (grouped != nullptr) grouped->GroupSelectMe(false);
}

void UIGrouped::OnDestroy() {
    // Pages stay listed by name, so group operations can load them again.
    if (!isPage()) UnregisterToGroup();
    UIReacting::OnDestroy();
}

// ---- UIPage -------------------------------------------------------------------------------

void UIPage::Awake2() {
    UIGrouped::Awake2();
    // Every page starts hidden and inactive, without messages or animations.
    _isShown = true;
    Hide(true, true);
    if (hidesOnHideEverything())
        hideEverythingListen_ = UI::caller().Listen("hideEverything", Bind<&UIPage::onHideEverything>(this));
}

void UIPage::OnDestroy() {
    UIGrouped::OnDestroy();
}

void UIPage::UnGroupSelect(bool instant) {
    Hide(instant, false);
}

void UIPage::Show(bool instant, bool openAnyway) {
    Handle<UIPage> self(this);
    ShowInside(false, instant, openAnyway);
    // Set only after the showing, and not by ShowGroup. A hide without reactions reads it before
    // destroying the pack.
    if (self) alreadyShown = true;
}

void UIPage::ShowGroup(bool instant, bool openAnyway) {
    ShowInside(true, instant, openAnyway);
}

void UIPage::ShowInside(bool openGroup, bool instant, bool openAnyway) {
    // With openAnyway a page that is already up goes through the whole showing again, messages
    // included.
    if (_isShown && !openAnyway) return;
    Handle<UIPage> self(this);
    _isShown = true;
    gameObject()->SetActive(true);
    if (!self) return;
    // A page may be shown ahead of the game state its puppet waits for (a pooled popup, a HUD
    // page during a menu): bring the puppet out so the page is not left parked or switched off.
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) {
        puppet->UnPoolSpecial();
        if (!self) return;
    }
    // Stored before "OnShow" is sent, so a reaction that ends within the message finds it. It also
    // replaces a HideFinish still waiting from an unfinished hide, which would otherwise switch
    // the reopened page off.
    onFinishCallback = [this] { ShowFinished(); };

    Detach detach(gameObject());
    gameObject()->SendMessage("OnShow", instant);
    if (!self) return;
    detach.Restore(true);

    // Runs after the page is back under its parent, so activeInHierarchy tells whether it can
    // really be seen. Under an inactive ancestor the other members are deselected at once.
    if (!openGroup) GroupSelectMe(instant || !gameObject()->activeInHierarchy());
}

void UIPage::Hide(bool instant, bool noReaction) {
    // A hidden page gets past this only for an instant hide while its object is still active. For
    // example, Hide(false) with a running reaction leaves _isShown false and the object on;
    // Hide(true) then cuts the animation short, while another Hide(false) returns here.
    if (!_isShown && !(instant && gameObject()->activeSelf())) return;
    Handle<UIPage> self(this);
    Detach detach(gameObject());
    // Once back under its inactive ancestor the page could not play an animation to its end, so
    // the hide finishes within this call.
    if (detach.detached()) instant = true;

    gameObject()->SetActive(true);
    if (!self) return;
    // Cleared before "OnHide", so that afterwards it tells only whether something answered this
    // hide.
    interrupted = false;

    if (noReaction) {
        _isShown = false;
        gameObject()->SetActive(false);
        // alreadyShown keeps the hide done by Awake2 from destroying a pack that has not been
        // shown yet.
        if (self && destroyWhenHid && alreadyShown) DestroyPackIfMarked();
    } else {
        gameObject()->SendMessage("OnHide", instant);
        if (!self) return;
        // Changed only after the message, so handlers of "OnHide" still see the page as shown.
        _isShown = false;
        // A reaction that announced itself but plays nothing would leave the page up for good:
        // with nothing left running, the hide is over.
        if (instant || !interrupted || !HeldByReaction(gameObject())) {
            HideFinish();
        } else {
            // The page stays active until "ReactionFinished" arrives and runs this callback.
            onFinishCallback = [this] { HideFinish(); };
        }
    }
    if (self) detach.Restore(false);
}

void UIPage::HideFinish() {
    Handle<UIPage> self(this);
    // Sent before the deactivation, because an inactive object would not receive it.
    gameObject()->SendMessage("OnHideFinished");
    if (!self) return;
    gameObject()->SetActive(false);
    if (self && destroyWhenHid) DestroyPackIfMarked();
}

void UIPage::ShowFinished() {
    onFinishCallback = nullptr;
    // On a Transition this message leads to OnShowFinished, which runs the stored action.
    gameObject()->SendMessage("OnShowFinished");
}

void UIPage::onHideEverything() {
    if (_isShown) Hide(true, true);
}

void UIPage::DestroyPackIfMarked() {
    UIPack* pack = gameObject()->GetComponentInParent<UIPack>();
    if (pack == nullptr) return;
    Object::Destroy(pack->gameObject());
    SceneManager::UnloadUnusedAssets();
}

// ---- Transition ---------------------------------------------------------------------------

void Transition::TransitTo(std::function<void()> action) {
    // Stored before Show, because the showing may finish inside that call and OnShowFinished reads
    // the action.
    transitAction = std::move(action);
    Show(false);
}

void Transition::OnShowFinished() {
    Handle<Transition> self(this);
    if (transitAction) {
        // Run a copy: the action may start the next transition and replace the stored one.
        std::function<void()> action = transitAction;
        action();
    }
    // The action may have destroyed this page, so only the handle is used from here on. The page
    // is uncovered even when no action was stored.
    PuppetMaster::WaitToDo(
        [self] {
            if (Transition* t = self.Get()) t->Hide(false);
        },
        2);
}

bool Transition::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnShowFinished") {
        OnShowFinished();
        return true;
    }
    // Other names must go on to the base, which handles the "ReactionFinished" that leads to
    // "OnShowFinished" in the first place.
    return UIPage::ReceiveMessage(name, arg);
}

// The group is editor data; everything else a page holds is its state at run time.
const StructFields& FieldsOf(const UIPage*) {
    // Built on the first call, which comes from the header's registration constants during static
    // initialisation, so the rows cannot be ordinary globals of this source.
    static const std::vector<FieldInfo> rows = {
        Field<UIPage, std::string>("group", &UIPage::group),
    };
    static const StructFields fields = StructFields::Of<UIPage>("UIPage", rows);
    return fields;
}

// Needs its own overload: a Transition pointer also converts to a UIPage pointer, and the type
// would then be registered with the fields and name of UIPage.
const StructFields& FieldsOf(const Transition*) {
    static const std::vector<FieldInfo> rows = {
        Field<Transition, std::string>("group", &Transition::group),
    };
    static const StructFields fields = StructFields::Of<Transition>("Transition", rows);
    return fields;
}
