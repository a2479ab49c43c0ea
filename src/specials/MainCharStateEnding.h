#pragma once

#include "specials/MainCharState.h"

// The hero past the last door: taps do nothing; it lands, slides along the ground losing speed,
// passes the end pedestal, and the story's end begins when it stops.
class MainCharStateEnding : public MainCharState {
  public:
    // Fixed ticks since the slide began.
    int numFrames = 0;
    // The end pedestal has been placed.
    bool spawnedAltar = false;

    void OnStart() override;
    void OnClick() override {}
    void OnLand() override;
    // One fixed tick of the slide.
    void Slide();

  private:
    friend class MainCharState;
    MainCharStateEnding() = default;
};
