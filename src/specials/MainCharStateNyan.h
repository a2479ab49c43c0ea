#pragma once

#include <string_view>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;

// The nyan flight: trailing a rainbow of juice, the hero levels off and bobs up and down for a
// while, gaining speed to its own music, then falls and bursts on the ground into a boost and a
// reward bag. The seasons dress it in their own clips, trails, gummies and bags.
class MainCharStateNyan : public MainCharState {
  public:
    bool fallToFinish = false;
    bool startUpDownAnim = false;
    // Flight time in fixed ticks.
    int timeNyan = 210;
    Handle<GameObject> nyan;
    PlayingSound nyanMusic;
    bool pausedRunMusic = false;  // whether the run's music was paused by this flight

    // The rank the flight takes whatever gummy started it.
    static constexpr int kPriority = 4;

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
    void OnDoor() override;

    void NyanDown();
    void NyanUp();

  private:
    friend class MainCharState;
    MainCharStateNyan() = default;

    // The next step is a template argument, so the tween's completion holds only the state's
    // id and fits in its callable's own room.
    template <void (MainCharStateNyan::*Next)()>
    void Bob(float to);
};
