#pragma once

#include <string>
#include "engine/ComponentTypes.h"

#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

// The HUD's speed readout: the hero's speed beside "/" and the maximum. Over the maximum the
// number turns red and swells with the excess; a sudden gain makes it pulse. It also feeds the
// missions with the speed, the excess and the time spent over and under given speeds.
class Speedometer : public Component {
  public:
    Handle<TextMesh> curSpdT;
    Handle<TextMesh> maxSpdT;  // the child "max"
    float originalScale = 1;
    float maxSpeed = 0;
    float overflowScale = 0;
    float bigBoostScale = 0;
    // Moments on the monotonic clock (seconds); 0 means none. The device clock is not used:
    // a daylight-saving change or a clock set by hand would count an hour, or a negative time.
    double lastUpdate = 0;
    float speed = 0;
    double lastUpdate2 = 0;

    void SetMaxSpeed(float max);
    void SetSpeed(float newSpeed, float prevSpeed);
    void UpdateSpdScale();

    std::string TypeName() const override { return "Speedometer"; }

  protected:
    void Awake() override;
    // The hero hands over its maximum while the HUD's page is still hidden, before the widget
    // has woken: the texts are found on first use too.
    void FindTexts();
    void OnEnable() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

inline const bool kSpeedometerComponentType = ComponentTypes::Register<Speedometer>("Speedometer");
