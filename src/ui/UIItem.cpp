/*
 * Sets up elements once and turns a freshly made pack into registered elements under the UI root.
 * A waking pack records itself by name, registers its elements, changes parent and schedules the
 * removal of its marker. Elements and packs undo their own registrations as they are destroyed.
 */
#include "ui/UIItem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Routine.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UiState.h"

namespace {
// The marker stays through the frame in which its pack was made, so same-frame look-ups (and
// the clean-ups that destroy a pack that has emptied) still find it; then it goes.
Routine RemoveMarkerAtEndOfFrame(Handle<UIPack> pack) {
    co_await EndOfFrame{};
    // Destroys the marker component, not the pack's object; the marker's OnDestroy then drops the
    // entry in instantiatedPacks.
    if (UIPack* marker = pack.Get()) Object::Destroy(marker);
}
}  // namespace

void UIItem::Awake() {
    if (awoke) return;
    // Set before Awake2, so a nested wake during the set-up does not run it twice.
    awoke = true;
    Awake2();
}

void UIItem::OnDestroy() {
    UI::RemoveItem(this);
    UIPack* pack = gameObject()->GetComponentInParent<UIPack>();
    if (pack == nullptr) return;
    GameObject* packObject = pack->gameObject();
    // Counts direct children of the pack's top object, allowing one for the branch this element
    // sits in: with two children the pack stays, with one it goes.
    if (packObject->transform().childCount() <= 1) Object::Destroy(packObject);
}

std::unordered_map<std::string, Handle<UIPack>>& UIPack::instantiatedPacks() {
    return uiState.packsMade;
}

void UIPack::Awake() {
    GameObject* top = gameObject();
    std::string name = top->name();
    if (size_t clone = name.find("(Clone)"); clone != std::string::npos) {
        // "Menu(Clone)" becomes "Menu"; everything from the first "(Clone)" onwards is cut.
        name = name.substr(0, clone);
        top->SetName(name);
    }

    auto& packs = instantiatedPacks();
    // An entry whose pack is already gone does not count as a duplicate and is overwritten below.
    if (auto existing = packs.find(name); existing != packs.end() && existing->second) {
        Log::Error("UI pack " + name + " is set up twice in one frame; the second is not registered");
        // Returns before recorded_ is set, so destroying this pack leaves the first one's entry in
        // place.
        return;
    }
    packs.insert_or_assign(name, Handle<UIPack>(this));
    recordedName_ = name;
    recorded_ = true;

    UI* root = UI::instance();
    if (root == nullptr) return;

    // Last found first, so of two elements with one name the one found first keeps the entry.
    std::vector<UIItem*> elements = top->GetComponentsInChildren<UIItem>();
    // Deactivating one element can run code that destroys another, so the loop holds handles and
    // skips the dead ones.
    std::vector<Handle<UIItem>> handles(elements.begin(), elements.end());
    for (size_t i = handles.size(); i-- > 0;) {
        UIItem* item = handles[i].Get();
        if (item == nullptr) continue;
        UI::AddItem(item);
        if (item->disableAtStart) item->gameObject()->SetActive(false);
    }

    // Must be read before SetParent, after which the parent is the root.
    Transform* wrapper = top->transform().parent();
    PlanarCamera* uiCamera = UI::camera();
    top->transform().SetParent(&root->transform(), true);
    // The old parent is only a carrier and goes once the pack has left it, unless it is the root
    // or the UI camera.
    if (wrapper != nullptr && wrapper != &root->transform() &&
        (uiCamera == nullptr || wrapper != &uiCamera->transform())) {
        Object::Destroy(wrapper->gameObject());
    }
    Routines::Start(nullptr, RemoveMarkerAtEndOfFrame(Handle<UIPack>(this)));

    if (auto* puppet = top->GetComponent<Puppet>()) {
        Handle<Puppet> handle(puppet);
        PuppetMaster::WaitToDo(
            [handle] {
                if (Puppet* p = handle.Get()) p->UpdateBehaviours();
            },
            1);
    }

    top->transform().SetLocalPosition(localPosition);
}

void UIPack::OnDestroy() {
    if (!recorded_) return;
    auto& packs = instantiatedPacks();
    auto entry = packs.find(recordedName_);
    // A dead handle is erased too, but an entry that now belongs to another live pack stays.
    if (entry != packs.end() && (entry->second.Get() == this || !entry->second)) packs.erase(entry);
}
