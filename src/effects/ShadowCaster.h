#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"

// The ground shadow under a field object. It is drawn only while enabled, at its base size
// times the scale factor last given.
class ShadowCaster : public Component {
  public:
    // The shadow's scale as a factor of its base size.
    float scale = 1;

    void enable() { on_ = true; }
    void disable() { on_ = false; }
    void updateScale(float factor) { scale = factor; }
    bool isOn() const { return on_; }

    std::string TypeName() const override { return "ShadowCaster"; }

  private:
    bool on_ = true;
};

const StructFields& FieldsOf(const ShadowCaster*);
inline const bool kShadowCasterComponentType =
    ComponentTypes::Register<ShadowCaster>(FieldsOf(static_cast<const ShadowCaster*>(nullptr)));
