#pragma once

#include <string>

#include "effects/Fairy.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class GameObject;

// The pepper photographer: it shoots the ring opponent with white flashes from the moment the
// opponent opens its stance until the launch, then stays on the stage; launched in
// photographer mode, it flies to the hero and explodes, spending the pepper.
class Tacorazzi : public Fairy {
  public:
    Handle<GameObject> targetToFlash;  // the ring opponent's collider
    // A photographer is in the field: the ring opponent calls for photographs only then. It
    // goes with the photographer, so a later session never finds it set without one.
    static bool& ready;

    void OnInstantiate() override;
    void OnDestroyFairies() override;
    void OnUseMe();
    void Flash();
    void ChangePosition();
    void faceTheOpponent();
    void OnLaunchOnStage();
    void OnPaparazzi();
    void ExplodeBoom();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Tacorazzi"; }

  protected:
    void OnDestroy() override;

  private:
    void ParkOnStage();
    Handle<GameObject> spot_;  // the point it follows while it shoots
};

// The money pals: a body with a pal on a rope behind it. They carry the double-money bonus
// to the debrief's card.
class PayPals : public Fairy {
  public:
    Handle<GameObject> thePal;        // the child "pal": the rope, turned toward the body
    float distance = 0;               // the rope's length
    Vector2 palSpeeds{0, 0};          // the pal's velocity at the rope's end
    float firstDistance = 0;          // the rope's length at scale 1
    Vector3 lastPos;                  // the body's place at the previous frame of the flight
    Handle<GameObject> thePalBehind;  // the child "palBehind": the pal itself

    void OnInstantiate() override;
    void OnLaunch() override;
    void FollowQuesoro() override;
    void followPal();
    void onMainDied();
    void OnRiftEnding() {}
    void OnCall();
    void Step2Call();
    void followPal2();
    void fajitaAtDestination();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "PayPals"; }

  protected:
    void OnDestroy() override;

  private:
    void DetachPal();
    void AttachPal();
    Connection callListen_;
    Handle<GameObject> edge_;  // where the pals drift once the run is over
    bool found_ = false;
};
