#pragma once

#include <string_view>

#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;
class ParticleSystem;

// The pinata suplex: the hero grabs the advert gummy's pinata and is thrown high; at its first
// floor contact the pinata bursts into a cash bag and the hero bounces off with a big boost.
class MainCharStatePinata : public MainCharState {
  public:
    Handle<ParticleSystem> pinataParticles;
    Handle<GameObject> pinataParticleGO;

    bool IsAnimOk(std::string_view anim) override;
    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override {}
    void OnLandOnGummy(BasicEnemy* enem) override;
    void OnStart() override;
    void OnFinish() override;
    void BounceOnGround() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void OnDoor() override {}

  private:
    friend class MainCharState;
    MainCharStatePinata() = default;
};
