#pragma once

#include "engine/Component.h"
#include "engine/RenderTexture.h"

// A secondary camera that draws into a texture shown on its display quad (its first child).
// Its object's name says what it shows: the cake door's inside ("cakeCam"), the ground's
// shadow ("shadowCam"), the underground ("undergroundCam"), or a blob of the field.
class BlobDisplay : public Component {
  public:
    Handle<RenderTexture> texture;

    std::string TypeName() const override { return "BlobDisplay"; }

  protected:
    void Start() override;
};
