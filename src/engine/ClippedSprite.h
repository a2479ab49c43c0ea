#pragma once

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

// A sprite that shows only a rectangle of its picture. The rectangle is given by its
// bottom-left and top-right corners as fractions of the picture (0,0 to 1,1 shows all of it).
// Corners are stored as written, also outside 0..1 (a fill bar may be driven past its ends);
// only the drawn area is limited to the picture.
class ClippedSprite : public Sprite {
  public:
    Vector2 clipBottomLeft() const { return clipBottomLeft_; }
    void SetClipBottomLeft(Vector2 corner) { clipBottomLeft_ = corner; }
    Vector2 clipTopRight() const { return clipTopRight_; }
    void SetClipTopRight(Vector2 corner) { clipTopRight_ = corner; }

    Bounds localBounds() const override;

  private:
    Vector2 clipBottomLeft_{0.0f, 0.0f};
    Vector2 clipTopRight_{1.0f, 1.0f};
};

// ---- template types ----
const StructFields& FieldsOf(const ClippedSprite*);
inline const bool kClippedSpriteComponentType =
    ComponentTypes::Register<ClippedSprite>(FieldsOf(static_cast<const ClippedSprite*>(nullptr)));
