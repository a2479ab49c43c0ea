/*
 * Turns a press on a button into a drag. An OnSelect message binds the mouse release and starts a
 * repeated update; the release handler sends OnUnSelect, unbinds itself and sets the update to
 * null under the same name. The relay is separate: it hands four mouse messages to another
 * button's object.
 */
#include "hud/UIClickNDrag.h"

#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"

bool UIClickNDrag::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnSelect") {
        OnSelect(MessageBool(arg));
        return true;
    }
    return UIButton::ReceiveMessage(name, arg);
}

void UIClickNDrag::OnSelect(bool /*instant*/) {
    // The action is kept because unregistering hands it back, and the flag stops a second
    // selection before the release from registering it twice.
    if (!releaseBound_) {
        release_ = Bind<&UIClickNDrag::UnSelectOnMouseUp>(this);
        Inputs::RegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0, release_, 15, 10);
        releaseBound_ = true;
    }
    Handle<UIClickNDrag> self(this);
    PuppetMaster::SetUpdate(
        [self] {
            if (UIClickNDrag* drag = self.Get()) drag->SelectedUpdate();
        },
        "selectedScrollUpdate", GameState::Generic, 0, UpdatePhase::Update);
}

void UIClickNDrag::UnSelectOnMouseUp() {
    UnSelect(false);
    if (releaseBound_) {
        Inputs::UnRegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0, release_);
        releaseBound_ = false;
    }
    PuppetMaster::SetUpdate(nullptr, "selectedScrollUpdate", GameState::Generic, 0, UpdatePhase::Update);
}

void UIClickNDrag::UnSelect(bool instant) {
    // Only the message: the button's own unselect would drop the group's selection mid-drag.
    gameObject()->SendMessage("OnUnSelect", instant);
}

// The bound action refers to this object, so it must be unregistered if the button dies mid-drag.
// The repeated update goes through a Handle and finds nothing to call.
void UIClickNDrag::OnDestroy() {
    if (releaseBound_) {
        Inputs::UnRegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0, release_);
        releaseBound_ = false;
    }
    UIButton::OnDestroy();
}

bool UIButtonRelay::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnMouseDown" && name != "OnMouseEnter" && name != "OnMouseOver" && name != "OnMouseExit")
        return Component::ReceiveMessage(name, arg);
    // Forwarded as a plain message: nothing of the game answers these on the target, and that
    // is no error.
    if (UIButton* target = toRelay.Get()) target->gameObject()->SendMessage(name);
    return true;
}
