#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"

// An off-screen picture a camera can draw into, as plain data: its size and formats. A window
// back end gives it pixels; headless, it is only its description.
class RenderTexture : public Object {
  public:
    int width = 0;
    int height = 0;
    int colorBits = 32;
    int depthBits = 0;
};

// The render textures in use. They are owned here and live until released.
namespace RenderTextures {
// A texture of that size (each side at least 1 pixel), or none for a non-positive size.
Handle<RenderTexture> Create(int width, int height, int depthBits = 0, int colorBits = 32);
void Release(Handle<RenderTexture> texture);
void ReleaseAll();
size_t count();
}  // namespace RenderTextures

// On a camera's object: the texture the camera draws into instead of the screen.
class CameraTarget : public Component {
  public:
    Handle<RenderTexture> targetTexture;
    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "CameraTarget"; }
};

// On a renderer's object: its material, as the textures and float values of its properties
// by name ("_MainTex", "_moveOffset").
class MaterialTextures : public Component {
  public:
    void SetTexture(std::string_view property, Handle<RenderTexture> texture);
    Handle<RenderTexture> GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "MaterialTextures"; }

  private:
    std::vector<std::pair<std::string, Handle<RenderTexture>>> textures_;
    std::vector<std::pair<std::string, float>> floats_;
};

inline const bool kCameraTargetComponentType = ComponentTypes::Register<CameraTarget>("CameraTarget");
inline const bool kMaterialTexturesComponentType =
    ComponentTypes::Register<MaterialTextures>("MaterialTextures");
