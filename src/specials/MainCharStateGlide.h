#pragma once

#include "specials/MainCharState.h"

class BasicEnemy;

// An umbrella glide: the hero is thrown up, and once it falls fast enough its fall is slowed
// every tick until a tap, a landing or two seconds end it.
class MainCharStateGlide : public MainCharState {
  public:
    // The slowed fall has begun.
    bool gliding = false;

    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override;
    // Landing on a gummy ends a glide that has begun.
    void OnLandOnGummy(BasicEnemy* enem);
    void OnStart() override;
    void OnFinish() override;
    void Finish();

  private:
    friend class MainCharState;
    MainCharStateGlide() = default;
};
