#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"

// The material of a renderer as data: which shader draws it and the float parameters handed to
// that shader ("_moveOffset"). Headless there is no shader to run; the game sets and reads the
// names and numbers, and a window back end that has shaders would take them from here. The
// textures of a material are the renderer object's MaterialTextures.
class MaterialParams : public Component {
  public:
    // The shader by name; empty is the renderer kind's own.
    std::string shader;

    void SetFloat(std::string_view property, float value) {
        floats_.insert_or_assign(std::string(property), value);
    }
    // A float not set reads as 0, as an unset shader parameter does.
    float GetFloat(std::string_view property) const {
        auto found = floats_.find(property);
        return found == floats_.end() ? 0.0f : found->second;
    }
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "MaterialParams"; }

  private:
    std::map<std::string, float, std::less<>> floats_;
};

const StructFields& FieldsOf(const MaterialParams*);
inline const bool kMaterialParamsComponentType =
    ComponentTypes::Register<MaterialParams>(FieldsOf(static_cast<const MaterialParams*>(nullptr)));
