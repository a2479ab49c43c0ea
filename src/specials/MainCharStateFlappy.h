#pragma once

#include <string_view>

#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;
class ParticleSystem;

// The wizard chase: a wizard knocked off the hero flies ahead with his chest and comes back;
// each tap flaps the hero up, and three strikes in the air win the chest. Missing the wizard,
// landing or being replaced ends the game without it.
class MainCharStateFlappy : public MainCharState {
  public:
    // A tap may flap; false during the flap cooldown high up.
    bool canClick = true;
    // The flappy game's finish has run; it runs once.
    bool finished = false;
    bool succeeded = false;
    Handle<ParticleSystem> keyWizardParticles;
    Handle<GameObject> keyWizardGO;
    Handle<GameObject> AnchorParticlesWizard;

    // Above this height a flap lifts less and needs a cooldown.
    static constexpr float kHighFlap = 2000;

    bool IsAnimOk(std::string_view anim) override;
    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override;
    void OnLandOnGummy(BasicEnemy* enem) override;
    void OnStart() override;
    void OnFinish() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void Success() override;
    void OnDoor() override;

    void Flap();
    void OnFinishFlappyGame();
    void Finish();

  protected:
    int lockOnLeave() const override { return 22; }

  private:
    friend class MainCharState;
    MainCharStateFlappy() = default;

    // The game's finish is running inside the state's own end: the special is being left
    // already and must not be left a second time.
    bool ending_ = false;
};
