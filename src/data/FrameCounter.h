#pragma once

#include "engine/Component.h"

class TextMesh;

// A debug text of the frame rate: `fps` is refreshed `updateRate` times a second, the rest of
// the text every frame. Which objects carry it is scene data.
class FrameCounter : public Component {
  public:
    TextMesh* text = nullptr;
    int frameCount = 0;
    float dt = 0.0f;
    float fps = 0.0f;
    float updateRate = 4.0f;

    std::string TypeName() const override { return "FrameCounter"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
