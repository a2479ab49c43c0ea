#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class Renderer;

// Holds the local scale at `wantedScale`.
class Bigger : public Component {
  public:
    Vector3 wantedScale{1, 1, 1};
    std::string TypeName() const override { return "Bigger"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Blinks its renderer: on for `upTime` passes, off for `downTime`, while enabled.
class FlashOnOff : public Component {
  public:
    Handle<Renderer> rend;
    std::string twe;  // the wait's tag, unique to the object
    int upTime = 45;
    int downTime = 15;
    std::string TypeName() const override { return "FlashOnOff"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void On();
    void Off();
};

// Bobs from side to side, kept between -150 and 100.
class MoveLeftNRight : public Component {
  public:
    float amplitude = 16;
    float frequency = 0.18f;
    float floatDiff = 0;
    float phase = 0.5f;
    std::string TypeName() const override { return "MoveLeftNRight"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Bounces up and down on a floor at local y 0.
class MoveUpNDown : public Component {
  public:
    float amplitude = 16;
    float frequency = 0.18f;
    float floatDiff = 0;
    float phase = 1;
    std::string TypeName() const override { return "MoveUpNDown"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Turns about z by `rotateSpeed` degrees a frame.
class Rotate : public Component {
  public:
    float rotateSpeed = 2;
    std::string TypeName() const override { return "Rotate"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
// The hero reveal pages turn their rays with it.
const StructFields& FieldsOf(const Rotate*);
inline const bool kRotateComponentType =
    ComponentTypes::Register<Rotate>(FieldsOf(static_cast<const Rotate*>(nullptr)));

// Turns by a fixed angle, pauses, and turns again, for as long as it is enabled.
class RotateTween : public Component {
  public:
    float angle = 180;
    float duration = 0.66666f;
    float stop = 0.33333f;
    Ease ease = Ease::InOutQuad;
    Sequence twe;
    std::string TypeName() const override { return "RotateTween"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A card's shadow: it takes the card's world rotation, mirrored when the card is flipped.
class CardShadow : public Component {
  public:
    Handle<GameObject> toFollow;
    std::string TypeName() const override { return "CardShadow"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Rocks back and forth with the hero's time.
class RotateBackAndForth : public Component {
  public:
    float time = 0.5f;
    float spd = -2;
    float frequency = 1;
    float amplitude = 1;
    std::string TypeName() const override { return "RotateBackAndForth"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// A hand that shows a press and a drag, looping for ever on its parent's puppet.
class ClickAndDragDisplay : public Component {
  public:
    std::string TypeName() const override { return "ClickAndDragDisplay"; }

  protected:
    void Awake() override;

  private:
    void LoopY();
    void LoopX();
};

// Components the chest screens carry; they hold nothing and do nothing.
class ChestGaugeForPoster : public Component {
  public:
    std::string TypeName() const override { return "ChestGaugeForPoster"; }
};
class ChestInfos : public Component {
  public:
    std::string TypeName() const override { return "ChestInfos"; }
};
class ChestMaster : public Component {
  public:
    std::string TypeName() const override { return "ChestMaster"; }
};
