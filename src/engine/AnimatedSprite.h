#pragma once

#include <algorithm>

#include "engine/ComponentTypes.h"
#include "engine/Sprite.h"

// A flip-book: a sprite that shows one frame of its current clip at a time. Which frame is
// shown is the state that matters; the pictures of the frames are the clip's, drawn by a window.
class AnimatedSprite : public Sprite {
  public:
    // Frames of the current clip; at least one.
    int frameCount() const { return frameCount_; }
    void SetFrameCount(int count) {
        frameCount_ = std::max(1, count);
        SetFrame(frame_);
    }
    int frame() const { return frame_; }
    // Held within the clip's frames.
    void SetFrame(int frame) { frame_ = std::clamp(frame, 0, frameCount_ - 1); }

  private:
    int frameCount_ = 1;
    int frame_ = 0;
};

const StructFields& FieldsOf(const AnimatedSprite*);
inline const bool kAnimatedSpriteComponentType =
    ComponentTypes::Register<AnimatedSprite>(FieldsOf(static_cast<const AnimatedSprite*>(nullptr)));
