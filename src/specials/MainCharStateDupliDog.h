#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;
class Sprite;
class Transform;

// The pumpkin boot: the hero bounces on a pumpkin boot and stomps for free; every landing
// duplicates a bouncing dog and adds a little speed. At the end the hero is thrown up and the
// dogs leap and burst one after the other.
class MainCharStateDupliDog : public MainCharState {
  public:
    Handle<GameObject> balloonFlated;
    Handle<Sprite> balloon;
    Vector3 balloonScaleIn{1.3f, 0.7f, 1};
    Vector3 balloonScaleOut{1, 1, 1};
    bool wasIn = false;
    // The end has begun: no more dogs, taps ignored.
    bool finished = false;

    // Ticks between the end's start and the quit.
    static constexpr int kClosing = 15;

    bool IsAnimOk(std::string_view anim) override;
    void OnLand() override;
    void OnClick() override;
    void OnLandOnGummy(BasicEnemy* /*enem*/) override {}
    void OnStart() override;
    void OnFinish() override;
    void BounceOnGround() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void LandStomp() override;
    void Success() override {}
    void OnDoor() override;
    bool everyHeroStomps() const override { return true; }
    bool landsHookOnFloor() const override { return true; }

    void Finish();
    void SpawnDupliDog();
    void BeSureItHasCorrectScale();

  private:
    friend class MainCharState;
    MainCharStateDupliDog() = default;

    Transform* BootPicture() const;
    void QuitNow();
};
