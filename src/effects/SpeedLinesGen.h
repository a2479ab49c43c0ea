#pragma once

#include <memory>

#include "engine/Component.h"
#include "framework/Caller.h"

// Streams speed lines past the screen's right edge while the hero runs fast: the faster, the
// more often.
class SpeedLinesGen : public Component {
  public:
    float genFrequency = 26;  // fixed ticks between lines
    bool generatingLines = false;

    // Fixed ticks to wait before the next lines at the hero's time scale, or -1 while the
    // hero's time stands still (nothing is scheduled then). Capped so that a tiny time scale
    // cannot overflow the tick count.
    static int LineWait(float genFrequency, float heroTimeScale);
    // The line frequency for the hero's speed over its shake threshold; false when too slow.
    static bool FrequencyFor(float heroSpeed, float shakeThreshold, float& frequency);

    void MakeLines();

    std::string TypeName() const override { return "SpeedLinesGen"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    Connection noGravityListen_;
    void ScheduleNext();
};

// One speed line: drifts left, shrinks and fades, then goes back to its pool.
class SpeedLine : public Component {
  public:
    float randOpaciDown = 0.1f;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "SpeedLine"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
