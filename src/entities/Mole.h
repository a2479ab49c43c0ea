#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Ease.h"
#include "entities/BasicEnemy.h"

class ParticleSystem;

// The gummy under the ground in the drill special: it bobs toward the worm at its own pace
// whatever the run's speed and is eaten when the worm touches it. The golden mole ends the ride
// with success when eaten and as missed when it gets past.
class Mole : public BasicEnemy {
  public:
    Handle<ParticleSystem> part;
    // The child "inside", the body that bobs.
    Handle<GameObject> insideShake;
    // Set by the drill special after placing it and never cleared.
    bool isGolden = false;
    // The slow-motion focus for this golden mole has started.
    bool slowed = false;
    Ease easeType = Ease::InOutQuad;
    float tweenTime = 0.15f;
    Handle<GameObject> diamondMole;

    // Ordinary moles close in at 30 a tick, the golden one at 18.
    static constexpr float kApproach = -30;
    static constexpr float kGoldenApproach = -18;
    // The golden mole counts as missed once it is this far left.
    static constexpr float kMissedX = -450;

    void OnInstantiate() override;
    void update() override;
    void getSmashed() override;
    void die() override;
    void startWaving();
    void startWavingAgain();

    std::string TypeName() const override { return "Mole"; }

  protected:
    void Awake() override;

  private:
    // The next step is a template argument, not a captured member pointer: the completion then
    // holds only the mole's handle, which fits in its callable's own room, so a waving mole
    // allocates nothing at each bob.
    template <void (Mole::*Next)()>
    void Bob(float toY, float toAngle);
    bool particlesLookedFor_ = false;
};

const StructFields& FieldsOf(const Mole*);
inline const bool kMoleComponentType =
    ComponentTypes::Register<Mole>(FieldsOf(static_cast<const Mole*>(nullptr)));
