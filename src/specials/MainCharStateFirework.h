#pragma once

#include "engine/Audio.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class GameObject;

// The balloon firework: the hero rides a rising firework that slows down and then explodes into
// a lift and a push. A stomp during the ride cuts it short with a smaller reward.
class MainCharStateFirework : public MainCharState {
  public:
    // The firework's remaining thrust, added to vY each tick.
    float vF = 0;
    Handle<GameObject> smoke;
    // The ride was ended by a stomp.
    bool interrupt = false;
    float normalizeFireworkLevel = 0;
    PlayingSound aud;

    void OnUpdate() override;
    void OnClick() override;
    void OnLandOnGummy(BasicEnemy* enem) override;
    void OnStart() override;
    void OnFinish() override;
    void OnDoor() override;

    void Finish();

  protected:
    bool countsAsSpecial() const override { return false; }

  private:
    friend class MainCharState;
    MainCharStateFirework() = default;
};
