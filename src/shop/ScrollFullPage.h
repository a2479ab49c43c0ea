#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Renderer.h"
#include "ui/UIButton.h"

// A page whose content the player drags up and down: the content follows the pointer, is pulled
// back softly past its edges and glides on after release until it settles. The window is the box
// collider on the scroller's own object.
//
// It is a held-and-dragged button: selecting it starts the drag, each Update pass while the
// pointer stays down runs `SelectedUpdate`, and the pointer's release ends it.
class ScrollFullPage : public UIButton {
  public:
    Vector3 lastMousePosition;
    Handle<GameObject> scrollContent;
    bool horizontal = false;
    bool vertical = true;
    Bounds contentBounds;
    Bounds scrollRectBounds;
    Vector3 contentMinPosition;
    Vector3 contentMaxPosition;
    Vector3 contentMaxPositionX;
    Vector2 delta;

    void RefreshScrollRect();
    void RefreshContent();
    void DetermineOrientation();
    void ResetIfMust();
    void UpdateScrollableAreaWithDelta();
    void KeepWithinBounds(float lerp);
    bool Select(bool instant = false) override;
    void EnterScrollMode();
    virtual void SelectedUpdate();
    void MouseUpdate();
    virtual void UnSelectOnMouseUp();
    void ScrollTo(float percent, bool horizontally);
    std::string TypeName() const override { return "ScrollFullPage"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 LocalPositionOfContent() const;
    void MoveContent(Vector3 by);
    void InstallGlide();
    std::string Tag(const char* what) const;
    void CancelUpdate(const char* what) const;
};

const StructFields& FieldsOf(const ScrollFullPage*);
inline const bool kScrollFullPageType =
    ComponentTypes::Register<ScrollFullPage>(FieldsOf(static_cast<const ScrollFullPage*>(nullptr)));
