#pragma once

#include "engine/Ease.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class FakeCollider;
class GameObject;

// The punch-glove pogo: a spring glove under the hero, a heavier fall and bounces on the glove.
// A tap punches the glove down; a tap within a few ticks of a bounce boosts that bounce, each
// boost stronger than the last. After three counted bounces the special is decided: three
// boosted bounces win a last explosive boost at the top of the jump, fewer end with a hop.
class MainCharStatePogo : public MainCharState {
  public:
    // The hero fell faster than 5 a tick since the last count: the next bounce counts.
    bool wasGoingDown = false;
    // True for 4 ticks after a bounce and after a punch.
    bool justBounced = false;
    bool justClicked = false;
    int numBounces = 3;
    // The current bounce has been boosted already.
    bool boosted = false;
    int numSuccess = 0;
    // Won, the reward pending.
    bool success = false;
    Handle<GameObject> punchGlove;
    float glovePosOut = 0;
    float glovePosIn = 0;
    bool canClick = true;
    // The hero's vY and speed at the last floor bounce, to undo that bounce's boosts.
    float prevvY = 0;
    float prevvX = 0;
    Handle<FakeCollider> col;
    bool alreadyFinished = false;

    bool IsAnimOk(std::string_view anim) override;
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
    void Success() override;
    void OnDoor() override;

    void updateCol();
    void OnClickOrBounce();
    void GloveBackIn();
    void bounceMore();
    void checkIfClickedAndBouncedUpdate();
    void BounceOnSomething(bool isGround);
    void DecreaseNumBounces();
    void checkOnPogoVY();

  private:
    friend class MainCharState;
    MainCharStatePogo() = default;

    void clearJustClicked() { justClicked = false; }
    void clearJustBounced() { justBounced = false; }
    void allowClick() { canClick = true; }
    void successLater();
    // The glove's local y and the hero's floor rise, tweened together.
    void MoveGlove(float gloveY, float gloveTime, Ease gloveEase, float floorRise, float floorTime,
                   bool backInAfter);
};
