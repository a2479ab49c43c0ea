#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

// One picture of a sprite collection; its size is in world units at scale 1.
struct SpriteDefinition {
    std::string name;
    Vector2 size{1.0f, 1.0f};
};

// A named set of sprites, looked up by sprite name. Collections are asset data: they are
// registered once by name and shared by every sprite that shows one of their pictures.
class SpriteCollection {
  public:
    SpriteCollection(std::string name, std::vector<SpriteDefinition> sprites);

    const std::string& name() const { return name_; }
    int count() const { return static_cast<int>(sprites_.size()); }
    // The id of the named sprite, or -1 when the collection has no sprite of that name.
    int GetSpriteIdByName(std::string_view spriteName) const;
    bool HasSprite(std::string_view spriteName) const { return GetSpriteIdByName(spriteName) >= 0; }
    // The sprite of an id, or nullptr for an id out of range.
    const SpriteDefinition* Get(int spriteId) const;

    // Registers (or replaces) a collection under its name.
    static std::shared_ptr<const SpriteCollection> Register(std::string name,
                                                            std::vector<SpriteDefinition> sprites);
    // The collection of a name, or nullptr.
    static std::shared_ptr<const SpriteCollection> Find(std::string_view name);

  private:
    std::string name_;
    std::vector<SpriteDefinition> sprites_;
};

// Kit-wide settings. The platform names the atlas set the collections load: "" is the
// normal set, "2x" the double-resolution one picked for large screens with enough memory.
namespace SpriteKit {
void SetPlatform(std::string platform);
const std::string& platform();
inline bool IsDoubleResolution() {
    return platform() == "2x";
}
}  // namespace SpriteKit

// A sprite of the kit: one picture of a collection, with a colour and a scale of its own
// (separate from the transform's, as the kit keeps it).
class Sprite : public Renderer {
  public:
    const SpriteCollection* collection() const { return collection_.get(); }
    std::shared_ptr<const SpriteCollection> sharedCollection() const { return collection_; }
    int spriteId() const { return spriteId_; }
    // The name of the picture shown, or an empty view when none is set.
    std::string_view spriteName() const;

    // Shows the named picture of the current collection. A name the collection lacks is a
    // miss: the call returns false and the sprite keeps what it showed.
    bool SetSprite(std::string_view spriteName);
    // Switches to another collection and shows the named picture there (false on a miss,
    // and then neither the collection nor the picture changes).
    bool SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view spriteName);
    bool SetSprite(int spriteId);

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    Vector3 scale() const { return scale_; }
    void SetScale(Vector3 scale) { scale_ = scale; }

    Bounds localBounds() const override;

  protected:
    // The size of the shown picture in world units at scale 1; zero when none is shown.
    Vector2 pictureSize() const;

  private:
    std::shared_ptr<const SpriteCollection> collection_;
    int spriteId_ = -1;
    Color color_;
    Vector3 scale_{1.0f, 1.0f, 1.0f};
};

// ---- template types ----
const StructFields& FieldsOf(const Sprite*);
inline const bool kSpriteComponentType =
    ComponentTypes::Register<Sprite>(FieldsOf(static_cast<const Sprite*>(nullptr)));
