#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ClippedSprite;
class GameObject;
class TextMesh;

// The scroll that unrolls over the time-attack portal while the time-attack mode is on, with a
// text shown once it is open.
class TimeAttackPortalDisplay : public Component {
  public:
    Handle<GameObject> myChild;    // the root's first child: the whole banner
    Handle<GameObject> scrollTop;  // "banner/scrollTop" under it: the scroll's rolled top
    Handle<ClippedSprite> banner;  // its top clip edge shows how far the scroll is unrolled
    Handle<TextMesh> text;
    Vector3 origPos{9.177368f, -422, -0.1f};

    void Enable();
    void Disable();
    void EnableInstant();
    void DisableInstant();

    std::string TypeName() const override { return "TimeAttackPortalDisplay"; }

  protected:
    void Awake() override;

  private:
    void SetTextOn(bool on);
};

// A marker the banner's scene carries; it does nothing.
class TimeAttackBugfixBizarre : public Component {
  public:
    std::string TypeName() const override { return "TimeAttackBugfixBizarre"; }
};
