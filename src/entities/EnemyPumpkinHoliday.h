#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

class Rotate;

// The holiday pumpkin: a spinning hopper that squashes before each jump and hops high.
class EnemyPumpkinHoliday : public BasicEnemy {
  public:
    float groundLevelModif = 5;
    float groundLevel = 0;
    Handle<Rotate> rotateMe;
    // Squashing for a jump that has not left the ground yet.
    bool aboutToJump = false;

    void OnInstantiate() override;
    void update() override;
    void updateEscape() override;
    void init2(float percentOne) override;
    void GiveSpecial() override;
    void JumpForReal();

    std::string TypeName() const override { return "EnemyPumpkinHoliday"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void myUpdate();
    void jump();
};

const StructFields& FieldsOf(const EnemyPumpkinHoliday*);
inline const bool kEnemyPumpkinHolidayComponentType =
    ComponentTypes::Register<EnemyPumpkinHoliday>(FieldsOf(static_cast<const EnemyPumpkinHoliday*>(nullptr)));
