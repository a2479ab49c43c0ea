#pragma once

#include "specials/MainCharState.h"

// A short drill boost: the hero shoots forward at 50 and eases down to 20 over two seconds,
// sinking while the pointer is held, and goes back to ordinary flight when the boost has run
// out or when it breaks out of a door. Only the hero's drill revival builds it.
class MainCharStateDoorDrill : public MainCharState {
  public:
    void OnUpdate() override;
    void OnStart() override;
    void OnFinish() override;
    // The held pointer pushes the hero down.
    void GoDown();

  private:
    friend class MainCharState;
    MainCharStateDoorDrill() = default;
};
