#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "entities/BasicSimpleEntity.h"

class GameObject;

// A coin: it bursts out of where the money was earned, slows down, then homes onto the hero
// and adds its value to the run's cash when it arrives. Nothing reaches the run before that,
// so a coin that is taken away early pays what it carries on its way out.
class Currency : public BasicSimpleEntity {
  public:
    float pts = 0;            // value carried to the hero; negative pays nothing
    float resistance = 0.8f;  // friction of the burst
    float vT = 0.38f;         // homing step, world units per frame
    bool returning = false;
    bool spreadWide = false;
    float vR = 0;  // spin, degrees per frame

    // The burst away from the hero, within a cone of ±50° (±150° when spread wide).
    void init2();
    // Arrived: pays, and goes back to the pool.
    void finish();
    // Pays what it still carries and flies on empty (the debrief banks the run meanwhile).
    void falseFinish();
    void update() override;
    void gotoChar();
    static Vector2 rotateVector(Vector2 v, float angle);

    // Every coin still carrying value pays it now (the debrief, before it banks the run).
    static void PayEveryCoinInFlight();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Currency"; }

  protected:
    void OnDestroy() override;

  private:
    void Pay();
};

// A candy of the menus: it bursts out of a counter, homes onto an icon and runs the action
// its creator gave it. It ignores time scales, and gives up waiting after 120 ticks.
class CurrencyCandy : public BasicSimpleEntity {
  public:
    float pts = 0;
    float resistance = 0.8f;
    float vT = 0.38f;
    bool returning = false;
    bool spreadWide = false;
    float vR = 0;
    Handle<GameObject> target;  // where the candy goes
    std::function<void()> act;

    void init2();
    void finish();
    void updateNT() override;
    void gotoChar();
    static Vector2 rotateVector(Vector2 v, float angle) { return Currency::rotateVector(v, angle); }

    std::string TypeName() const override { return "CurrencyCandy"; }
};
