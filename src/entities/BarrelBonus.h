#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "entities/BasicSimpleEntity.h"

// A barrel of the barrel special: thrown spinning ahead of the hero, it falls, bounces on the
// ground, hangs in the air while the hero flies from a shot, smashes what it meets and catches
// the hero on contact (the hero's own test finds it by its identity "barrel"). The special steers
// it only through the run's bus.
class BarrelBonus : public BasicSimpleEntity {
  public:
    // Spin in degrees per Late pass.
    float vR = 0;
    // The hero is in flight from a shot: the barrel holds its height.
    bool launched = false;
    // The golden barrel.
    bool lastBarrel = false;
    // It has touched the ground once, or the special has ended.
    bool landed = false;

    // The floor the barrels bounce on.
    static constexpr float kGround = -570;
    // The x behind the screen where a barrel goes back to its pool.
    static constexpr float kGone = -1000;

    void OnInstantiate() override;
    void update() override;
    void update2();
    using BasicSimpleEntity::Attack;
    void Attack(Base* colliding, const std::string& identity) override;
    // A cake door swept over it.
    void dieForNothing();
    void GetDestroyed();
    void OnPool();
    void OnFinishState();

    void onUnfreezeBarrelY() { launched = false; }
    void onLaunch() { launched = true; }
    void onUnBarrel() { landed = true; }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "BarrelBonus"; }
};

const StructFields& FieldsOf(const BarrelBonus*);
inline const bool kBarrelBonusComponentType =
    ComponentTypes::Register<BarrelBonus>(FieldsOf(static_cast<const BarrelBonus*>(nullptr)));
