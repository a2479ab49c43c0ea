#pragma once

#include <string_view>

#include "ui/UIButton.h"

class ClippedSprite;

// A button with a value from 0 to 1 that the player drags along the line between two points;
// a clipped fill and a peg show it, and the handler is called every frame of the drag.
class UISlider : public UIButton {
  public:
    Handle<GameObject> point0;
    Handle<GameObject> point1;
    Handle<GameObject> peg;
    Handle<ClippedSprite> fill;
    bool isSelected = false;
    float _percent = 0.0f;

    float percent() const { return _percent; }
    void percent(float value);

    void UnSelect(bool instant = false) override;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    unsigned Ticks() const override { return TickUpdate | TickLateUpdate; }
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void BeginDrag();
    void EndDrag();
    bool releaseRegistered_ = false;
};

const StructFields& FieldsOf(const UISlider*);
inline const bool kUISliderComponentType =
    ComponentTypes::Register<UISlider>(FieldsOf(static_cast<const UISlider*>(nullptr)));
