/*
 * Owns the render textures in one list and hands out handles to them, and stores a material's
 * properties as name and value pairs. The list is the sole owner, so a handle held by a material
 * does not keep its texture alive after a release. Property lookups scan in order, and the setters
 * overwrite a name already present, so each name appears once.
 */
#include "engine/RenderTexture.h"

#include <algorithm>

namespace {
std::vector<std::unique_ptr<RenderTexture>>& Owned() {
    static std::vector<std::unique_ptr<RenderTexture>> owned;
    return owned;
}
}  // namespace

namespace RenderTextures {
Handle<RenderTexture> Create(int width, int height, int depthBits, int colorBits) {
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_unique<RenderTexture>();
    texture->width = width;
    texture->height = height;
    texture->depthBits = depthBits;
    texture->colorBits = colorBits;
    // Taken before the move below, which leaves the local pointer null.
    Handle<RenderTexture> handle = texture.get();
    Owned().push_back(std::move(texture));
    return handle;
}

void Release(Handle<RenderTexture> texture) {
    auto& owned = Owned();
    RenderTexture* t = texture.Get();
    // Matches by address; a pointer that is not in the list, null included, erases nothing.
    owned.erase(std::remove_if(owned.begin(), owned.end(), [t](const auto& p) { return p.get() == t; }),
                owned.end());
}

void ReleaseAll() {
    Owned().clear();
}

size_t count() {
    return Owned().size();
}
}  // namespace RenderTextures

void MaterialTextures::SetTexture(std::string_view property, Handle<RenderTexture> texture) {
    for (auto& [name, held] : textures_) {
        if (name == property) {
            held = texture;
            return;
        }
    }
    // The name is copied, since the view's characters may not outlive the call.
    textures_.emplace_back(std::string(property), texture);
}

Handle<RenderTexture> MaterialTextures::GetTexture(std::string_view property) const {
    for (const auto& [name, held] : textures_)
        if (name == property) return held;
    // An absent property reads the same as one set to an empty handle.
    return nullptr;
}

void MaterialTextures::SetFloat(std::string_view property, float value) {
    for (auto& [name, held] : floats_) {
        if (name == property) {
            held = value;
            return;
        }
    }
    floats_.emplace_back(std::string(property), value);
}

float MaterialTextures::GetFloat(std::string_view property) const {
    for (const auto& [name, held] : floats_)
        if (name == property) return held;
    return 0.0f;
}
