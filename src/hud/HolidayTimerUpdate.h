#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

// Counts down the time left in the holiday event: whole days while more than a day remains,
// then a clock of the hours, minutes and seconds left.
class HolidayTimerUpdate : public Component {
  public:
    Handle<TextMesh> timerField;

    // Writes the time left once.
    void UpdateHolidayTick();

    std::string TypeName() const override { return "HolidayTimerUpdate"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
