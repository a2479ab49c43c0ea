#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Caller.h"
#include "ui/UIHandlers.h"
#include "ui/UIPage.h"

class Collider2D;
class PlanarCamera;
class UIControl;

// The element the player touches or reaches with a controller. Selecting it plays its selection
// reactions, makes it its group's selected member and calls its handler with the button.
class UIButton : public UIGrouped {
  public:
    Handle<UIHandlerObject> fpi;
    Handle<UIControl> myControl;
    UIMethod SF;
    std::function<void(UIItem*)> toInvoke;  // called instead of the bound handler when set
    bool _available = true;
    std::string function;
    bool highlit = false;
    Handle<Collider2D> myCollider;
    bool wasOnDisable = false;
    Handle<PlanarCamera> myCamera;

    // Names of buttons that stay selectable while their navigation is blocked.
    static std::vector<std::string>& specialPermissions();
    // The buttons touched in the current frame, waiting for the choice.
    static std::vector<Handle<UIButton>>& selecteds();

    bool available() const { return _available; }
    void available(bool value);
    bool canBeSelected() const;

    void Awake2() override;
    void UnGroupSelect(bool instant = false) override;
    virtual void SetMyControl(UIControl* control);
    virtual bool Select(bool instant = false);
    virtual void CleanSelect(bool instant = false);
    virtual void Highlight(bool instant = false);
    virtual void UnHighlight(bool instant = false);
    virtual void UnSelect(bool instant = false);

    void Invoke();
    void SetInvoke(std::function<void(UIItem*)> callback) { toInvoke = std::move(callback); }
    void MouseSelect();
    static void ActualSelect();

    // The names live on the caller's stack for the call only: nothing of them is kept.
    static void DisableAllBut(std::initializer_list<std::string_view> names);
    static void RecoverFromDisableAll();

  protected:
    void OnDestroy() override;
    unsigned Ticks() const override { return TickUpdate; }
    // Hit tests run before the scheduler's Update walk (order 0), so the choice among the
    // buttons touched this frame, queued on the scheduler, runs in that same frame's walk.
    int ExecutionOrder() const override { return -100; }
    void Update() override;

  private:
    void OnDisableAllBut(std::span<const std::string_view> names);
    void OnRecoverFromDisable();

    Connection disableAllButListen_;
    Connection recoverListen_;
};

// A button kept out of groups, handler binding and touch; reached by navigation or code only.
class UIUnlinkedButton : public UIButton {
  public:
    void Awake2() override {}

  protected:
    void OnDestroy() override {}
};

// Pages bind a button to a handler by its name; the group is the button's selection group.
const StructFields& FieldsOf(const UIButton*);
inline const bool kUIButtonComponentType =
    ComponentTypes::Register<UIButton>(FieldsOf(static_cast<const UIButton*>(nullptr)));
