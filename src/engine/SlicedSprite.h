#pragma once

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

// A sprite stretched to given dimensions with its borders kept (a panel, a bar). The
// dimensions are in world units at scale 1 and replace the picture's own size.
class SlicedSprite : public Sprite {
  public:
    Vector2 dimensions() const { return dimensions_; }
    void SetDimensions(Vector2 dimensions) { dimensions_ = dimensions; }

    Bounds localBounds() const override;

  private:
    Vector2 dimensions_{1.0f, 1.0f};
};

// ---- template types ----
const StructFields& FieldsOf(const SlicedSprite*);
inline const bool kSlicedSpriteComponentType =
    ComponentTypes::Register<SlicedSprite>(FieldsOf(static_cast<const SlicedSprite*>(nullptr)));
