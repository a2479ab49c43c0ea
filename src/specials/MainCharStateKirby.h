#pragma once

#include <vector>

#include "engine/Object.h"
#include "specials/MainCharState.h"

class KirbyToCatch;
class TomatoCounter;

// The rocket: a rocket strapped to the hero keeps it hovering on a bobbing flame while a thrower
// rides in ahead and throws tomatoes at its mouth. A tap eats the first tomato in reach (the flame
// grows, the hero speeds up); a tap with nothing in reach jams the mouth. The first tomato that
// arrives uneaten makes the hero crash; the landing ends the special, and a counter pays a cash
// bag for every five tomatoes eaten.
class MainCharStateKirby : public MainCharState {
  public:
    // The hovering height; 0 until 40 ticks after the start.
    float myY = 0;
    // A tap may munch: false while the mouth is jammed and after a miss.
    bool canClick = true;
    // Taps are open (40 ticks after the start).
    bool canClick2 = false;
    // The state has asked the hero to quit it.
    bool finished = false;
    // The tomatoes within reach, oldest first.
    std::vector<Handle<KirbyToCatch>> myToCatches;
    float sinePhase1 = 0.5f;
    // The hero has reached the thrower's height.
    bool ready = false;
    // A tomato was missed: the hover has stopped.
    bool crashing = false;
    Handle<TomatoCounter> counter;
    // Tomatoes eaten.
    int number = 0;

    float flameSize() const { return _flameSize; }
    void flameSize(float size);

    bool IsAnimOk(std::string_view anim) override;
    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override;
    void OnLandOnGummy(BasicEnemy* /*enem*/) override {}
    void OnStart() override;
    void OnFinish() override;
    void receiveVerticalBoost(float /*boost*/, float /*minBounce*/, bool /*isBigBoost*/, bool /*forceBoost*/,
                              float /*bounceAbsorb*/) override {}
    void receiveHorizontalBoost(float /*horizontalBoost*/, float /*strugglHelpPercent*/,
                                bool /*forceBoost*/) override {}

    // Calls of the rocket's pieces.
    void GoToSameHeightAsCook(float y);
    void AddCanBeCaught(KirbyToCatch* item);
    void EatForReal(KirbyToCatch* item);
    void MissedOne(KirbyToCatch* item);

    void SetMyY();
    void SpawnThrower();
    void Ready() { ready = true; }
    void Munch();
    void SuccessMunch();
    void EmptyMunch();
    void Eat(KirbyToCatch* item);
    void Reenable();
    void CloseMouthEmpty();
    void CloseMouthFull();
    void CrashPhase2();
    void Finish();

  private:
    friend class MainCharState;
    MainCharStateKirby() = default;

    void CloseMouthAnim();
    void MakeCounter(float dz);

    float _flameSize = 5;
};
