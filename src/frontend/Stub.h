#pragma once

#include "engine/Component.h"

class ClipPlayer;
class GameObject;

// The boot splash: fades the studio logo in and out, plays the studio's bumper, then starts the
// game (Master::MandatoryInitialize) and shows the page "black".
class Stub : public Component {
  public:
    // The device reports less than 500 MB of system memory.
    static bool& lowMemory;

    void OnFinish(ClipPlayer* clip);

    // Our stand-in splash: the studio logo sprite and a bumper clip of the given length.
    static GameObject* MakeStandInSplash(float bumperSeconds);

    std::string TypeName() const override { return "Stub"; }

  protected:
    void Start() override;
};
