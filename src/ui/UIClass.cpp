/*
 * Awake builds the element's copy through GetModel, which parents it under one object shared by
 * every UIClass and keeps a handle to its UIClassModel. ReceiveMessage later relays six UI
 * messages through that handle.
 */
#include "ui/UIClass.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIControlReaction.h"
#include "ui/UIReaction.h"
#include "ui/UiState.h"

namespace {
UiState::ClassStatics& Classes() {
    return uiState.classes;
}
}  // namespace

void UIClassModel::target(GameObject* element) {
    std::vector<UIReaction*> reactions = gameObject()->GetComponents<UIReaction>();
    for (size_t i = reactions.size(); i-- > 0;) reactions[i]->SetMyItem(element);
    // More than a stored pointer: UIControl::SetMyItem also rebuilds the navigation's button list
    // and hands itself to those buttons.
    std::vector<UIControl*> navigations = gameObject()->GetComponents<UIControl>();
    for (size_t i = navigations.size(); i-- > 0;) navigations[i]->SetMyItem(element);
    // These look up the UIItem on the element, so an element without one leaves them with a null
    // item.
    std::vector<UIControlReaction*> controllerReactions = gameObject()->GetComponents<UIControlReaction>();
    for (size_t i = controllerReactions.size(); i-- > 0;) controllerReactions[i]->SetMyItem(element);
}

GameObject* UIClass::classParent() {
    UiState::ClassStatics& statics = Classes();
    // The parent is made on first use, and again if the handle no longer resolves.
    if (GameObject* parent = statics.classParent.Get()) return parent;
    GameObject* made = GameObject::Create("Classes");
    // Without a UI root the parent stays unattached, and later calls return it as it is.
    if (UI* root = UI::instance()) made->transform().SetParent(&root->transform(), false);
    statics.classParent = made;
    return made;
}

void UIClass::Awake() {
    if (modelTemplate.empty()) {
        Log::Warning(gameObject()->name() + " has no model");
        return;
    }
    GetModel();
}

void UIClass::GetModel() {
    GameObject* copy = Templates::Instantiate(modelTemplate);
    if (copy == nullptr) return;
    copy->transform().SetParent(&classParent()->transform(), true);
    model = copy->GetComponent<UIClassModel>();
    if (UIClassModel* m = model.Get()) {
        m->target(gameObject());
    } else {
        Log::Warning(gameObject()->name() + " has no model");
    }
}

bool UIClass::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnHighlight" && name != "OnUnHighlight" && name != "OnSelect" && name != "OnUnSelect" &&
        name != "OnShow" && name != "OnHide") {
        return Component::ReceiveMessage(name, arg);
    }
    // The six names count as handled even with no copy to receive them; other names go to the base
    // class.
    if (UIClassModel* copy = model.Get()) copy->gameObject()->SendMessage(name, MessageBool(arg));
    return true;
}
