#pragma once

#include <string>

#include "entities/BasicEnemy.h"

// The drill gummy: it hands the hero the drill special.
class EnemyDrill : public BasicEnemy {
  public:
    std::string TypeName() const override { return "EnemyDrill"; }

  protected:
    void Awake() override {
        specialEffect = SpecialEnemyType::drill;
        BasicEnemy::Awake();
    }
};

const StructFields& FieldsOf(const EnemyDrill*);
inline const bool kEnemyDrillComponentType =
    ComponentTypes::Register<EnemyDrill>(FieldsOf(static_cast<const EnemyDrill*>(nullptr)));
