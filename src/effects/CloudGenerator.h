#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// Drops clouds ahead of the camera as the level scrolls left under it: one every random
// distance, 2000 units to the right.
class CloudGenerator : public Component {
  public:
    std::string myCloud = "1";  // the cloud set
    std::string myCloudPath = "Backgrounds/clouds/cloud";
    float minDistForCloud = 400;
    float maxDistForCloud = 900;
    float curDistForCloud = 0;
    float minCloudHeight = 0;
    float maxCloudHeight = 600;
    Color color{1, 1, 1, 0.6f};
    float minScale = 1;
    float maxScale = 1;
    float lPosX = 0;
    float offset = 0;

    // One cloud 2000 units right of the offset, or at the x given.
    void CreateCloud();
    void CreateCloud(float x);

    std::string TypeName() const override { return "CloudGenerator"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// On each cloud: back to its pool far behind.
class Cloud : public Component {
  public:
    std::string TypeName() const override { return "Cloud"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Drops foreground props ahead of the camera as the level scrolls.
class GroundAssetsGenerator : public Component {
  public:
    std::string myAssets = "1";
    std::string myGroundPath = "Backgrounds/bgSoClose/bgAssetSoClose";
    float minDistForAsset = 600;
    float maxDistForAsset = 1400;
    float curDistForAsset = 0;
    float lPosX = 0;

    void CreateAsset();

    std::string TypeName() const override { return "GroundAssetsGenerator"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Anchors its object to an edge of the screen, and puts the run's shake container at rest.
class BGPaneAdjust : public Component {
  public:
    bool anchorsLeft = true;
    float offset = 0;  // pixels from the edge

    std::string TypeName() const override { return "BGPaneAdjust"; }

  protected:
    void Start() override;
};
