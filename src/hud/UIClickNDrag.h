#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/Inputs.h"
#include "ui/UIButton.h"

class Sprite;

// A button that is held and dragged: while pressed it runs `SelectedUpdate` every pass, and the
// release of the pointer ends the drag. The shop's scrolling page builds on it.
class UIClickNDrag : public UIButton {
  public:
    void UnSelect(bool instant = false) override;
    virtual void OnSelect(bool instant);
    virtual void SelectedUpdate() {}
    virtual void UnSelectOnMouseUp();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "UIClickNDrag"; }

  protected:
    void OnDestroy() override;

  private:
    InputAction release_;
    bool releaseBound_ = false;
};

// Passes the pointer's press, entry, stay and exit over its own collider on to another button.
class UIButtonRelay : public Component {
  public:
    Handle<UIButton> toRelay;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "UIButtonRelay"; }
};

// Lists sprites to let go of when hidden; it does nothing with them.
class UnloadSpriteOnHide : public Component {
  public:
    std::vector<Handle<Sprite>> collectionToDestroy;
    std::string TypeName() const override { return "UnloadSpriteOnHide"; }
};
