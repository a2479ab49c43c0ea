#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

// The burglar gummy: a hopper that mostly makes small hops and now and then a big one. The
// burglar special reads its spin.
class EnemyManboy : public BasicEnemy {
  public:
    float groundLevelModif = 20;
    float groundLevel = 0;
    // The spin the burglar special gives it.
    float myvR = 0;

    void OnInstantiate() override;
    void update() override;
    void updateEscape() override;
    void init2(float percentOne) override;
    void GiveSpecial() override;

    std::string TypeName() const override { return "EnemyManboy"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  private:
    void myUpdate();
    void jump();
};

const StructFields& FieldsOf(const EnemyManboy*);
inline const bool kEnemyManboyComponentType =
    ComponentTypes::Register<EnemyManboy>(FieldsOf(static_cast<const EnemyManboy*>(nullptr)));
