#pragma once

#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;
class ParticleSystem;

// The card special: the hero floats up with a wizard's sparkle while three cards (one prize, two
// bombs) are dealt, shuffled and sent at it; holding rises, a tap while sinking bursts down.
// Touching a card, the floor or the 300-tick timer ends it.
class MainCharStateGenie : public MainCharState {
  public:
    // 8 ticks after a burst tap: holding does not push.
    bool burst = false;
    Handle<ParticleSystem> keyWizardParticles;
    Handle<GameObject> keyWizardGO;
    Handle<GameObject> AnchorParticlesWizard;

    static constexpr int kDuration = 300;
    // Above this height neither holding nor a burst pushes the hero.
    static constexpr float kCeiling = 3000;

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
    void OnDoor() override {}

    void RegisterControls();
    void GoUp();
    void GoDownBurst();
    void ClickDown();
    void Finish();

  private:
    friend class MainCharState;
    MainCharStateGenie() = default;

    void UnBurst() { burst = false; }
    void lowerPriority() { priority = 1; }
};
