#pragma once

#include "engine/Component.h"

// Brings in the audio template the first time a scene asks for it. The boot splash sets
// `stubbing` so that loaders met later remove themselves without loading anything.
class LoadAudioController : public Component {
  public:
    static bool& stubbing;
    static bool& loaded;

    std::string TypeName() const override { return "LoadAudioController"; }

  protected:
    void OnEnable() override;
};
