#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Tween.h"

// A motion that loops for ever between two ends of a swing: after a first delay it sets the
// lower end, goes to the upper end and comes back, again and again. It plays while enabled and
// pauses while disabled, the first delay included.
class UILoopWiggle : public Component {
  public:
    float initialDelay = 0;
    float wiggleTime1 = 0.35f;
    float wiggleTime2 = 0.35f;
    Ease wiggleEase1 = Ease::InOutQuad;
    Ease wiggleEase2 = Ease::InOutQuad;
    Sequence twe;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Read when the loop starts: the swing is around where the object stands then.
    virtual void Capture() = 0;
    virtual void SetLower() = 0;
    virtual Tween ToUpper(float duration) = 0;
    virtual Tween ToLower(float duration) = 0;

  private:
    void BuildLoop();
};

// Local scale between s - (a, a, 1) and s + (a, a, 1).
class UILoopScaleWiggle : public UILoopWiggle {
  public:
    float wiggleAmp = 0.1f;
    std::string TypeName() const override { return "UILoopScaleWiggle"; }

  protected:
    void Capture() override;
    void SetLower() override;
    Tween ToUpper(float duration) override;
    Tween ToLower(float duration) override;

  private:
    Vector3 start_;
};

// Local position between p - d and p + d, d = (ampX / 2, ampY / 2, p.z): the local z swings
// between 0 and twice where it started.
class UILoopPositionWiggle : public UILoopWiggle {
  public:
    float wiggleAmpX = 0.1f;
    float wiggleAmpY = 0.1f;
    std::string TypeName() const override { return "UILoopPositionWiggle"; }

  protected:
    void Capture() override;
    void SetLower() override;
    Tween ToUpper(float duration) override;
    Tween ToLower(float duration) override;

  private:
    Vector3 start_;
};

// Rotation about z between r - a and r + a degrees.
class UILoopRotateWiggle : public UILoopWiggle {
  public:
    float wiggleAmp = 5;
    std::string TypeName() const override { return "UILoopRotateWiggle"; }

  protected:
    void Capture() override;
    void SetLower() override;
    Tween ToUpper(float duration) override;
    Tween ToLower(float duration) override;

  private:
    Vector3 start_;
};

// The sprite's colour between `color1` and `color2`.
class UILoopColorWiggle : public UILoopWiggle {
  public:
    Color color1;
    Color color2;
    std::string TypeName() const override { return "UILoopColorWiggle"; }

  protected:
    void Capture() override {}
    void SetLower() override;
    Tween ToUpper(float duration) override;
    Tween ToLower(float duration) override;
};

// A rocking icon: the local rotation swings between -wiggleAmp2 and +wiggleAmp2 degrees about
// z; a big one also pulses its scale like the scale wiggle.
class VisualWiggle : public Component {
  public:
    bool big = false;
    float wiggleTime1 = 0.3f;
    float wiggleTime2 = 1;
    float wiggleAmp = 0.25f;
    Ease wiggleEase1 = Ease::OutElastic;
    Ease wiggleEase2 = Ease::InOutQuad;
    Sequence twe;
    float initialDelay = 0;
    float wiggleTime12 = 0.35f;
    float wiggleTime22 = 0.35f;
    float wiggleAmp2 = 8;
    Ease wiggleEase12 = Ease::InOutQuad;
    Ease wiggleEase22 = Ease::InOutQuad;
    Sequence twe2;
    float initialDelay2 = 0;

    std::string TypeName() const override { return "VisualWiggle"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void BuildScaleLoop();
    void BuildRotationLoop();
    Vector3 scaleStart_;
};

// Keeps the scale wiggle on its object going only while the holiday event runs.
class StopWiggleIfNotInHoliday : public Component {
  public:
    std::string TypeName() const override { return "StopWiggleIfNotInHoliday"; }

  protected:
    void OnEnable() override;
};
