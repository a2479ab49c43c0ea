#pragma once

#include <string>

#include "engine/Object.h"
#include "entities/Base.h"
#include "framework/Caller.h"

class GameObject;

// The base of the hero's followers: small companions that float after the hero on a damped
// spring, with a slowly wandering float on top, each waiting for one event of the run to do
// its job.
class Fairy : public Base {
  public:
    Handle<GameObject> toFollow;  // the hero's object when created
    float dist = 200;             // how far short of `toFollow` it aims
    float vX = 0;
    float vY = 0;
    float followForce = 0.01f;
    float followFrict = 0.83f;
    float floatPhase = 0;
    float floatPhaseSpd = 0;
    float floatStr = 15;
    float floatPhaseSpdTarget = 0;
    float floatPhasePhaseTime = 0;
    float floatStrTarget = 0;
    float floatMult = 1;
    bool launched = false;

    virtual void OnInstantiate();
    virtual void OnDestroyFairies();
    virtual void OnLaunch();
    virtual void onTranslate(float val);
    virtual void FollowQuesoro();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Fairy"; }

  protected:
    void Awake() override;
    // The follower's object goes back to its pool (its job is done).
    void PoolMe();
    float TimeScale();
};

// The fuel fajita: at the start of the run it flies to the stomp meter and enlarges it.
class FuelFajita : public Fairy {
  public:
    void OnInstantiate() override;
    void OnLaunch() override;
    void onTranslate(float /*val*/) override {}
    void OnCallFuel();
    void fajitaAtDestination();
    std::string TypeName() const override { return "FuelFajita"; }

  protected:
    void OnDestroy() override;

  private:
    Handle<GameObject> anchor_;  // the point it follows once launched, under the camera
};

// The chili bomb: rescues a hero that has stopped, answering the hero's question first.
class ChiliBomb : public Fairy {
  public:
    float spdX = 0;
    bool returning = false;

    void OnInstantiate() override;
    void OnLaunch() override;
    void OnUseBomb();
    void BeginCharge();
    void Homein();
    void atDestination();
    bool isThereAChiliHere() { return true; }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ChiliBomb"; }

  protected:
  private:
    Connection chiliAnswer_;
};

// The pinata: flies into the interface and opens the pinata offer when the debrief asks.
class Pinata : public Fairy {
  public:
    void Awake() override;
    void OnInstantiate() override;
    void OnLaunch() override;
    bool alreadyPinata() { return true; }
    bool OnUseBomb();
    void atDestination();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Pinata"; }

  protected:
  private:
    void WithdrawAnswers();
    Connection alreadyAnswer_;
    Connection useAnswer_;
    // The look it is made with. Its flight into the interface grows it and lifts it to the
    // interface's layer; one handed out again from its pool starts from this look.
    Vector3 restingScale_{1, 1, 1};
    int restingLayer_ = 0;
};
