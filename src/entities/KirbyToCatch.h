#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

// A tomato of the rocket special: thrown in an arc to land at the hero's mouth. It is within
// reach from 6 ticks before it lands and missed 6 ticks after, a window that a catch of another
// tomato stretches; after a miss or the end of the special it drops away.
class KirbyToCatch : public BasicSimpleEntity {
  public:
    // Spin, degrees per frame.
    float vR = 0;
    // Its flight time is over.
    bool canBeEatenYet = false;
    bool eaten = false;
    bool canBeCaught = false;
    bool falling = false;
    Vector2 lastPos;
    Vector2 speed;
    // The height of the hero's mouth, where tomatoes land.
    static float& yToAim;

    // Ticks before and after its landing during which it may be eaten.
    static constexpr int kReach = 6;

    void OnInstantiate() override;
    void update() override;
    void GetThrownToArriveIn(float timeThrow);
    void BeginCanBeCaught();
    void GetEatenIfAlreadyEaten();
    void GetEaten();
    void Missed();
    void OnMissed();
    void GravityUpdate();
    void StayLonger();
    void GetDestroyed();

    std::string TypeName() const override { return "KirbyToCatch"; }
};

const StructFields& FieldsOf(const KirbyToCatch*);
inline const bool kKirbyToCatchComponentType =
    ComponentTypes::Register<KirbyToCatch>(FieldsOf(static_cast<const KirbyToCatch*>(nullptr)));
