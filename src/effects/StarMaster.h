#pragma once

#include <string>

#include "engine/Component.h"

class LineCanvas;

// The star field: the shared line canvas, brought into the world under this object, with the
// dot lines the stars are drawn on and a first handful of stars scattered around its centre.
class StarMaster : public Component {
  public:
    static constexpr int kEmptyLines = 60;
    static constexpr int kStars = 10;
    static constexpr float kDotWidth = 71;
    static constexpr int kDrawEnd = 60;

    Handle<LineCanvas> can;
    // The dots' picture.
    std::string fullGraph;

    std::string TypeName() const override { return "StarMaster"; }

  protected:
    void Awake() override;
};
