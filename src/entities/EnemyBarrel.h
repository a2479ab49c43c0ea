#pragma once

#include <string>

#include "entities/BasicEnemy.h"

// The barrel gummy: it hands the hero the barrel special and pops with a medium blast.
class EnemyBarrel : public BasicEnemy {
  public:
    void die() override;
    std::string TypeName() const override { return "EnemyBarrel"; }

  protected:
    void Awake() override;
};

const StructFields& FieldsOf(const EnemyBarrel*);
inline const bool kEnemyBarrelComponentType =
    ComponentTypes::Register<EnemyBarrel>(FieldsOf(static_cast<const EnemyBarrel*>(nullptr)));
