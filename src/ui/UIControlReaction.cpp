#include "ui/UIControlReaction.h"

#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIItem.h"

// ---- UIControlReaction ----------------------------------------------------------------------

void UIControlReaction::Awake() {
    fpi = UI::FPI();
    SF = UIMethod::Resolve(fpi.Get(), function, UIMethod::Miss::DataError);
    controls = gameObject()->GetComponent<UIControl>();
    myItem = gameObject()->GetComponent<UIItem>();
}

void UIControlReaction::SetMyItem(GameObject* item) {
    myItem = item != nullptr ? item->GetComponent<UIItem>() : nullptr;
}

void UIControlReaction::EnableSteps() {
    // Undo whatever an earlier enable left registered, or its bindings would call a reaction
    // that may be gone by the time the button is pressed.
    DisableSteps();
    UIControl* control = controls.Get();
    for (size_t i = buttons.size(); i-- > 0;) {
        const ControllerButton button = buttons[i];
        for (int player = 4; player >= 1; --player) {
            // Without a navigation every player counts.
            if (control != nullptr && !control->controlSwitch[static_cast<size_t>(player - 1)]) continue;
            Inputs::RegisterControl(InputPhase::ButtonRepeat, button, player,
                                    Bind<&UIControlReaction::OnInput>(this), 15, 10);
            // The undo makes the bind again (the same handler) instead of holding it, so it
            // fits the function's own room; only this reaction runs it, while it is alive.
            unregisters.emplace_back([this, button, player] {
                Inputs::UnRegisterControl(InputPhase::ButtonRepeat, button, player,
                                          Bind<&UIControlReaction::OnInput>(this));
            });
        }
    }
}

void UIControlReaction::DisableSteps() {
    for (size_t i = unregisters.size(); i-- > 0;) unregisters[i]();
    unregisters.clear();
}

void UIControlReaction::RefreshControls() {
    DisableSteps();
    EnableSteps();
}

void UIControlReaction::OnInput() {
    UIControl* control = controls.Get();
    if (control == nullptr || !control->isAllActive()) return;
    SF.Invoke(myItem.Get());
}

// ---- UIControlSubcategory -------------------------------------------------------------------

void UIControlSubcategory::Awake2() {
    if (!myButtons.empty()) return;
    UIButton::Awake2();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>()) {
        if (b == this) continue;
        myButtons.emplace_back(b);
        if (b->group.empty() || b->group == gameObject()->name()) b->RegisterToGroup(group);
    }
}

void UIControlSubcategory::SetMyControl(UIControl* control) {
    if (myButtons.empty()) Awake2();
    UIButton::SetMyControl(control);
    const std::vector<Handle<UIButton>> own = myButtons;
    for (const Handle<UIButton>& b : own) {
        if (UIButton* button = b.Get()) button->SetMyControl(control);
    }
}

void UIControlSubcategory::Highlight(bool) {
    UIControl* control = myControl.Get();
    if (control == nullptr) return;
    control->SetNewSetOfButtons(myButtons);
    if (UIButton* first = defaultHighlighted.Get()) first->Highlight(false);
}

void UIControlSubcategory::UnHighlight(bool) {}
