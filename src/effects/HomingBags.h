#pragma once

#include <string>

#include "effects/CashBag.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class TextMesh;

// The genie card's bomb: the card flies onto the screen, drops its bomb, and the bomb homes
// onto the hero and bursts there.
class BombLikeCashbag : public CashBag {
  public:
    float timeDelay = 0.2f;  // seconds until the bomb drops; the creator overwrites it
    Handle<GameObject> bomb;
    Vector3 startPos;
    float vT = 0;

    void OnInstantiate() override;
    void Go() override;
    void Go2();
    void PopMe() override;
    void PopMe2() override;
    std::string TypeName() const override { return "BombLikeCashbag"; }

  private:
    void Homing();
    void Explode();

  protected:
    void Awake() override;
};

// The worm special's diamond: one coin burst per diamond collected, then it homes onto the
// hero and bursts.
class WormDiamond : public CashBag {
  public:
    bool isImportant = false;  // only an important diamond pays and homes
    int numDiamonds = 0;
    float vR = 0;
    float leaveIt = 0;
    float vT = 0;

    void Go() override;
    void PopMe() override;
    void PopMe2() override;
    std::string TypeName() const override { return "WormDiamond"; }

  private:
    void SpinOut();
    void SpinDown();
    void Homing();
    void Burst();
    int bursts_ = 0;  // diamonds at the pop: the total is shared among their bursts
};

// The rocket special's counter: every five items caught become a cash bag.
class TomatoCounter : public CashBag {
  public:
    Handle<TextMesh> text;
    Handle<GameObject> xGO;
    float number = 0;
    bool finished = false;
    bool finished2 = false;
    bool ready = false;

    void Set(int num);
    void Prepare() override {}
    void Go() override;
    void PopMe2() override;
    void GiveCash();
    void FinishGiveCash();
    std::string TypeName() const override { return "TomatoCounter"; }

  protected:
    void Awake() override;
};
