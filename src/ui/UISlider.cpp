/*
 * Lets the player drag a value along the line between two points. "OnSelect" starts the drag and
 * registers one release binding; LateUpdate then projects the pointer onto the line each frame,
 * sets the value and calls the handler, until EndDrag clears the selection and removes the
 * binding.
 */
#include "ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ClippedSprite.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "framework/Inputs.h"
#include "ui/UI.h"

// The value is stored and clipped as given; only the peg is kept between the points. With x
// running from 2 to 10, a value of 0.25 puts it at 4. The peg keeps its own z.
void UISlider::percent(float value) {
    _percent = value;
    if (ClippedSprite* f = fill.Get()) f->SetClipTopRight({value, 1.0f});
    GameObject* p0 = point0.Get();
    GameObject* p1 = point1.Get();
    GameObject* knob = peg.Get();
    if (p0 == nullptr || p1 == nullptr || knob == nullptr) return;
    const Vector3 a = p0->transform().position();
    const Vector3 b = p1->transform().position();
    const float t = std::clamp(value, 0.0f, 1.0f);
    const float z = knob->transform().position().z;
    knob->transform().SetPosition({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), z});
}

bool UISlider::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnSelect") {
        BeginDrag();
        return true;
    }
    return UIButton::ReceiveMessage(name, arg);
}

void UISlider::BeginDrag() {
    isSelected = true;
    // Without this check each further touch would add another binding, while EndDrag removes one.
    if (releaseRegistered_) return;  // a second touch during the drag keeps the one release binding
    releaseRegistered_ = true;
    Inputs::RegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0, Bind<&UISlider::EndDrag>(this),
                            15, 10);
}

void UISlider::EndDrag() {
    UnSelect(false);
    if (!releaseRegistered_) return;
    releaseRegistered_ = false;
    Inputs::UnRegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0,
                              Bind<&UISlider::EndDrag>(this));
}

void UISlider::UnSelect(bool instant) {
    isSelected = false;
    gameObject()->SendMessage("OnUnSelect", instant);
}

void UISlider::LateUpdate() {
    if (!isSelected) return;
    PlanarCamera* camera = UI::camera();
    GameObject* p0 = point0.Get();
    GameObject* p1 = point1.Get();
    if (camera == nullptr || p0 == nullptr || p1 == nullptr) return;
    const Vector2 p = camera->ScreenToWorldPoint(Input::mousePosition()).xy();
    const Vector2 a = p0->transform().position().xy();
    const Vector2 line = p1->transform().position().xy() - a;
    const float length = line.Magnitude();
    float value = 0.0f;
    // Points that coincide give no direction to divide by, so the value stays 0.
    if (length > 0.0f) {
        const Vector2 u = line / length;
        const Vector2 along = p - a;
        // For points (0, 0) and (10, 0), a pointer at (4, 3) projects to 4, which gives 0.4.
        const float t = std::clamp(along.x * u.x + along.y * u.y, 0.0f, length);
        value = t / length;
    }
    percent(value);
    Invoke();
}

// The binding refers to this slider, so one left by an unfinished drag is removed before the
// slider goes.
void UISlider::OnDestroy() {
    if (releaseRegistered_) {
        releaseRegistered_ = false;
        Inputs::UnRegisterControl(InputPhase::ButtonUp, ControllerButton::MOUSE, 0,
                                  Bind<&UISlider::EndDrag>(this));
    }
    UIButton::OnDestroy();
}

const StructFields& FieldsOf(const UISlider*) {
    static const std::vector<FieldInfo> rows = {
        Field<UISlider, std::string>("function", &UISlider::function),
    };
    static const StructFields fields = StructFields::Of<UISlider>("UISlider", rows);
    return fields;
}
