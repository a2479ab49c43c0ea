#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

// The engine's plain sprite: a named picture with a tint, outside any collection.
class SpriteRenderer : public Renderer {
  public:
    std::string sprite;        // the picture's name; empty shows nothing
    Vector2 size{1.0f, 1.0f};  // world units at scale 1
    Color color;
    bool flipX = false;
    bool flipY = false;

    Bounds localBounds() const override;
};

// ---- template types ----
const StructFields& FieldsOf(const SpriteRenderer*);
inline const bool kSpriteRendererComponentType =
    ComponentTypes::Register<SpriteRenderer>(FieldsOf(static_cast<const SpriteRenderer*>(nullptr)));
