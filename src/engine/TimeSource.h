#pragma once

// Gives an object a time scale of its own (a timeline of the time-scale package). The
// scheduler's waits and limited updates subtract it once per pass, so slow motion stretches them.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual float CurrentTimeScale() const = 0;
};
