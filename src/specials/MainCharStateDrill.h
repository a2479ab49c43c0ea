#pragma once

#include "engine/Audio.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class Worm;

// The worm ride: the hero becomes a worm that dives into the ground, floats back up and leaps
// out again. Under the ground the player holds to dive and taps for a burst down; moles stream
// toward the worm, each eaten one pushes it forward and counts a diamond, and the golden mole
// after 27 of them ends the ride with a big diamond that pays for them all.
class MainCharStateDrill : public MainCharState {
  public:
    bool firstTimeUnderground = false;
    bool finishing = false;
    bool succeeded = false;
    float previousMoleYPos = 0;
    // The countdown of the mole stream; the golden mole comes at 0, ordinary ones go on after.
    int numMolesToSpawn = 27;
    int maxMolesToSpawn = 27;
    // The band moles are placed in: minMoleY is the upper bound.
    float minMoleY = -880;
    float maxMoleY = -1300;
    bool burst = false;
    Handle<Worm> worm;
    int numDiamonds = 0;
    int numMoles = 0;
    PlayingSound aud;
    bool audStarted = false;

    // The hero is under the ground below this height.
    static constexpr float kGround = -575;
    // Where the mole stream enters.
    static constexpr float kMoleX = 3000;

    void OnUpdate() override;
    void OnLandOnGummy(BasicEnemy* enem) override;
    void OnStart() override;
    void OnFinish() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void Success() override;
    void OnDoor() override;

    void receiveMole();
    // Ends the ride: the worm rises out of the ground and the special ends there. Idempotent.
    void Finish();
    void FillUndergroundWithMoles();
    void SpawnTHAMOLES();
    float FindNewSpawnY() const;
    void SpawnMole();
    void SpawnGoldenMole();
    void SpawnBigDiamond();
    void WormAppears();
    void RegisterControls();
    void GoDown();
    void GoDownBurst();
    void ClickDown();
    void UndergroundUpdate();
    void OnDoorSpawned();

  private:
    friend class MainCharState;
    MainCharStateDrill() = default;

    bool Underground() const;
    void PauseEating();
};
