/*
 * Keeps sprite collections by name and lets a sprite show one picture of one. Register stores a
 * collection in a map shared by the whole program, and Find hands out shared ownership of it. A
 * sprite holds its collection and an id, which is an index into that collection's list. The
 * SetSprite overloads check an id before storing it; spriteName and pictureSize resolve it again
 * through Get.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <map>
#include <utility>

namespace {
std::map<std::string, std::shared_ptr<const SpriteCollection>, std::less<>>& Collections() {
    // Built on first call, so it is ready even for a registration made during static
    // initialisation.
    static std::map<std::string, std::shared_ptr<const SpriteCollection>, std::less<>> collections;
    return collections;
}

std::string& Platform() {
    static std::string platform;
    return platform;
}
}  // namespace

SpriteCollection::SpriteCollection(std::string name, std::vector<SpriteDefinition> sprites)
    : name_(std::move(name)), sprites_(std::move(sprites)) {}

int SpriteCollection::GetSpriteIdByName(std::string_view spriteName) const {
    // Where two sprites share a name, the first one wins.
    for (size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == spriteName) return static_cast<int>(i);
    }
    return -1;
}

const SpriteDefinition* SpriteCollection::Get(int spriteId) const {
    if (spriteId < 0 || spriteId >= count()) return nullptr;
    return &sprites_[static_cast<size_t>(spriteId)];
}

std::shared_ptr<const SpriteCollection> SpriteCollection::Register(std::string name,
                                                                   std::vector<SpriteDefinition> sprites) {
    // The name is copied here because the next line moves it into the map key.
    auto collection = std::make_shared<const SpriteCollection>(name, std::move(sprites));
    // Replacing an entry leaves sprites that hold the old collection with it, still alive and with
    // valid ids.
    Collections().insert_or_assign(std::move(name), collection);
    return collection;
}

std::shared_ptr<const SpriteCollection> SpriteCollection::Find(std::string_view name) {
    auto it = Collections().find(name);
    return it == Collections().end() ? nullptr : it->second;
}

namespace SpriteKit {
void SetPlatform(std::string platform) {
    Platform() = std::move(platform);
}
const std::string& platform() {
    return Platform();
}
}  // namespace SpriteKit

std::string_view Sprite::spriteName() const {
    const SpriteDefinition* def = collection_ ? collection_->Get(spriteId_) : nullptr;
    return def != nullptr ? std::string_view(def->name) : std::string_view();
}

bool Sprite::SetSprite(std::string_view spriteName) {
    if (!collection_) return false;
    int id = collection_->GetSpriteIdByName(spriteName);
    if (id < 0) return false;
    spriteId_ = id;
    return true;
}

bool Sprite::SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view spriteName) {
    if (!collection) return false;
    int id = collection->GetSpriteIdByName(spriteName);
    // Checked before either member changes, since an id means nothing in another collection.
    if (id < 0) return false;
    collection_ = std::move(collection);
    spriteId_ = id;
    return true;
}

bool Sprite::SetSprite(int spriteId) {
    if (!collection_ || collection_->Get(spriteId) == nullptr) return false;
    spriteId_ = spriteId;
    return true;
}

Vector2 Sprite::pictureSize() const {
    const SpriteDefinition* def = collection_ ? collection_->Get(spriteId_) : nullptr;
    return def != nullptr ? def->size : Vector2{};
}

Bounds Sprite::localBounds() const {
    Vector2 size = pictureSize();
    // A negative scale mirrors the picture, so fabs keeps the half sizes positive: width 2 at
    // scale -3 gives 3.
    return {{}, {std::fabs(size.x * scale_.x) * 0.5f, std::fabs(size.y * scale_.y) * 0.5f, 0.0f}};
}
