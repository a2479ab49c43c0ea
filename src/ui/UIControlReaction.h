#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/Inputs.h"
#include "ui/UIButton.h"
#include "ui/UIHandlers.h"

class UIControl;
class UIItem;

// Lets a page answer further controller buttons (B for back, shoulders for tabs): each one,
// pressed or held, calls a handler by name with the page's element while the navigation is open.
class UIControlReaction : public Component {
  public:
    Handle<UIItem> myItem;
    std::vector<ControllerButton> buttons;
    std::string function;
    UIMethod SF;
    Handle<UIHandlerObject> fpi;
    Handle<UIControl> controls;
    std::vector<std::function<void()>> unregisters;

    void SetMyItem(GameObject* item);
    void RefreshControls();
    void OnInput();

  protected:
    void Awake() override;
    void OnEnable() override { EnableSteps(); }
    void OnDisable() override { DisableSteps(); }
    void OnDestroy() override { DisableSteps(); }

  private:
    void EnableSteps();
    void DisableSteps();
};

// A button standing for a set of buttons inside a page: moving the cursor onto it dives into them.
class UIControlSubcategory : public UIButton {
  public:
    Handle<UIButton> defaultHighlighted;
    std::vector<Handle<UIButton>> myButtons;

    void Awake2() override;
    void SetMyControl(UIControl* control) override;
    void Highlight(bool instant = false) override;
    void UnHighlight(bool instant = false) override;
};
