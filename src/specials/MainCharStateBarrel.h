#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class BarrelBonus;

// The barrel cannon: the hero spins in a barrel, two barrels (an ordinary and a golden one) are
// thrown ahead, and each tap fires the hero along its barrel's up direction. A barrel the shot
// meets catches the hero; the golden one fires by itself, further and harder. It ends on
// landing, when a shot that caught nothing stops rising after its slowing, or on replacement.
class MainCharStateBarrel : public MainCharState {
  public:
    bool inBarrel = false;
    // Spin, degrees per tick about the view axis.
    float vR = 0;
    // The current shot: x the forward speed it adds, y the vertical speed it gives.
    Vector3 dir;
    bool isLastShoot = false;
    // Thrown barrels not yet aimed at, in throwing order; the first is the next target.
    std::vector<Handle<BarrelBonus>> barrels;
    float totalSpeedToRemove = 0;
    float remainingSpeedToRemove = 0;
    int slowingSpan = 26;
    int timeBeforeSlowing = 22;
    // Shots fired by tapping in the current barrel special.
    static int& numShot;
    bool endThisShoot = false;
    Handle<BarrelBonus> myBarrel;
    bool justShot = false;
    float firstShotPower = 0;
    float secondShotPower = 0;
    float lastShotPower = 0;
    bool lastExplosion = false;

    ~MainCharStateBarrel() override;
    // Makes the kept room for the barrels of a shot, before the flight that throws them.
    static void ReserveBarrels();

    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override;
    void OnLandOnGummy(BasicEnemy* enem) override;
    void OnStart() override;
    void OnFinish() override;
    void BounceOnGround() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void OnDoor() override;

    void TouchBarrel(BarrelBonus* barrel);
    void SpawnBarrel(int number);
    float calcSpdToRemove() const;
    void lastShoot();
    void stopShoot();
    void stopShootUpdate();
    void increaseGravity();
    void endMode();
    void startCameraFollow();

  private:
    friend class MainCharState;
    // The barrel list's room is kept between specials: each borrows it and gives it back.
    MainCharStateBarrel();
    static std::vector<Handle<BarrelBonus>>& spareBarrels;

    // The invisible barrel the camera follows for a moment after a shot.
    void PlaceMarker();
    Handle<BarrelBonus> marker_;
};
