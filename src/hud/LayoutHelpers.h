#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Math.h"
#include "engine/Object.h"

class CameraAnchor;
class PlanarCamera;
class Renderer;

// Keeps the object beside its parent's renderer: left of it, or right with `toRightInstead`.
class AddToLeft : public Component {
  public:
    Handle<Renderer> toFollow;
    bool toRightInstead = false;
    float offset = 50;
    std::string TypeName() const override { return "AddToLeft"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Grows the object a little on screens wider than 16:9.
class ScaleWithCamera : public Component {
  public:
    static Handle<PlanarCamera>& cam;
    float myCompensation = 1;

    // 16/9 over the UI camera's aspect; measured once for the whole program.
    static float GetRatio();
    std::string TypeName() const override { return "ScaleWithCamera"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    friend struct HudState;
    static float& ratio;
};

// Pushes a camera-anchored item clear of a screen cut-out. Only the side facing the cut-out
// moves: a left-anchored item while the device is held landscape left, any other item outside
// that orientation. Small insets (rounded corners) are ignored and large ones only partly
// followed, so the item stays near the screen's edge.
class OffsetIfIphoneX : public Component {
  public:
    ScreenRect totalScreen;
    Handle<CameraAnchor> anchor;
    Vector2 originalAnchor;
    bool isLeft = false;
    float diff = 0;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

    // Recomputes the push for the current safe area and orientation.
    void UpdateOffset();
    std::string TypeName() const override { return "OffsetIfIphoneX"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Moves both ends of the slide reaction on its object 200 to the right on wide screens.
class OffsetIfIphoneX2 : public Component {
  public:
    std::string TypeName() const override { return "OffsetIfIphoneX2"; }

  protected:
    void Awake() override;
};

// Follows the run's camera in x and y.
class FollowCam : public Component {
  public:
    Handle<GameObject> toFol;
    std::string TypeName() const override { return "FollowCam"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;
};

// Keeps the world rotation it had when created, whatever its parents do.
class LockChildRotation : public Component {
  public:
    Vector3 fixedRotation;
    std::string TypeName() const override { return "LockChildRotation"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;
};

// Grows once, the first time it stands left of local x 200.
class ScaleUpWhenBig : public Component {
  public:
    Handle<Renderer> rend;
    bool wasBig = false;
    std::string TypeName() const override { return "ScaleUpWhenBig"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
