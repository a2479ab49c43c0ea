#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class EnemyVictim;
class FakeCollider;
class GameObject;

// The honey pot: the hero rolls along the ground inside a sticky ball. Every gummy it meets is
// smashed and plain gummies' bodies stick to the ball, which grows; flying victims and loose
// particles stick too. From the first touch of the ground the ball gains speed for 320 ticks;
// then, or at the next cake door, it bursts and throws the hero up. Taps do nothing.
class MainCharStateHoneyPot : public MainCharState {
  public:
    // The ball's roll, degrees per 1/60 s; the hero turns by -vR.
    float vR = 0;
    int numEnemiesInCollection = 0;
    Handle<FakeCollider> circ;
    // Turns with the hero and carries what sticks to the ball.
    Handle<GameObject> honeyPot;
    // At the hero's position, parent of the hero and of `honeyPot`; squashed on bounces.
    Handle<GameObject> honeyPotParent;
    int powerUpDuration = 320;
    int onIncreaseSpdTimeLeft = 0;
    bool firstTimeHitGround = false;
    bool tweening = false;
    bool beginCheckParticles = false;
    // Ending: boosts pass at full strength.
    bool finishing = false;
    Handle<GameObject> honeyReal;
    // The bodies made from smashed gummies, in order.
    std::vector<Handle<EnemyVictim>> allEnemies;
    PlayingSound aud;

    bool IsAnimOk(std::string_view anim) override;
    void OnLand() override;
    void OnClick() override {}
    void OnStart() override;
    void OnFinish() override;
    void OnCollideWithEnemy(BasicEnemy* enem, const std::string& colIdentity, bool victimProxy) override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void OnDoor() override;
    bool TakeVictim(EnemyVictim* victim) override;

    void AddToCollection(BasicEnemy* enem);
    void AddToCollection(EnemyVictim* victim);
    // The next place on the ball, in `honeyPot`'s space; also sizes the hero's circle.
    Vector3 getPositionInCollection();
    void update();
    void OnIncreaseSpd();
    void AddSpeedOverTime(int nbFrame);
    void SendEverythingFlying();

  private:
    friend class MainCharState;
    MainCharStateHoneyPot() = default;

    void OnNextDoor();
    void FocusBeforeTheEnd();
    void QuitNow();
    void clearTweening() { tweening = false; }
    void allowParticles() { beginCheckParticles = true; }
    // Draws the bodies already stuck toward the ball's centre a little, then sticks the new one.
    void Stick(EnemyVictim& body, BasicEnemy* enem, bool keepInList);
};
