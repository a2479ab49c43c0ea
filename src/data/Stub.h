#pragma once

#include "engine/Component.h"

class ClipPlayer;
class GameObject;

// The boot splash: fades the studio logo in and out, plays the studio's bumper, then starts the
// game (Master::MandatoryInitialize) and shows the page "black".
class Stub : public Component {
  public:
    // The device reports less than 500 MB of system memory.
    static inline bool lowMemory = false;

    void OnFinish(ClipPlayer* clip);

    // Our stand-in splash: the studio logo sprite and a bumper clip of the given length.
    static GameObject* MakeStandInSplash(float bumperSeconds);

    std::string TypeName() const override { return "Stub"; }

  protected:
    void Start() override;
};

// A debug text of the frame rate.
class TextMesh;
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
