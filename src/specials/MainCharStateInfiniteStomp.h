#pragma once

#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class FakeCollider;
class GameObject;
class Sprite;
class Transform;

// The cactus boot: the hero bounces on an inflated boot and stomps for free, trying to land 25
// stomps before the running cactus (the stomp goal) gives up. Each stomp landing pulls the
// cactus closer; after the 25th it rushes under the hero, and touching it deflates the boot into
// a wobbling, thrusting ride forward whose length grows with the special's level.
class MainCharStateInfiniteStomp : public MainCharState {
  public:
    // Read by the stomp goal.
    static constexpr float numStompToWin = 25;
    static float& curNumStomp;

    // The reward ride is under way.
    bool midAnim = false;
    // The 25th stomp was made and "lastStomp" not raised yet.
    bool lastStomp = false;
    int cooldownChangeRot = 0;
    Handle<GameObject> balloonDeflate;
    Handle<GameObject> balloonFlated;
    Handle<Sprite> balloon;
    Vector3 balloonScaleIn{1.3f, 0.7f, 1};
    Vector3 balloonScaleOut{1, 1, 1};
    bool succeeded = false;
    // Spin of the hero and of the deflating balloon during the ride, degrees per tick.
    float vR = 0;
    float vRot = 0;
    Handle<FakeCollider> balloonCol;
    PlayingSound aud;
    bool hasAud = false;
    bool wasIn = false;

    bool IsAnimOk(std::string_view anim) override;
    void OnUpdate() override;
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
    void Success() override;
    void OnDoor() override;
    void OnStomp() override;
    bool everyHeroStomps() const override { return true; }
    bool landsHookOnFloor() const override { return true; }
    float smallStompShare() const override { return 0.66f; }

    void Finish();
    void sound2();
    void Spprrrrrrrrt();

    // The ride's length after success, in fixed ticks, at the special's level.
    static int RideTicks(int level) { return 85 + 18 * level; }

  protected:
    int lockOnLeave() const override { return 35; }

  private:
    friend class MainCharState;
    MainCharStateInfiniteStomp() = default;

    void PoolBoot();
    // The boot's sprite, or the boot itself when it has none.
    Transform* BootPicture() const;
    void TweenBoot(Vector3 to, float seconds, Ease ease);
    void raisePriority() { priority = 6; }
    void lowerPriority() { priority = 1; }
    void groundHeightBack();
    void SpawnGoal();
};
