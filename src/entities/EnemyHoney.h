#pragma once

#include <string>

#include "entities/BasicEnemy.h"

// The honey-pot gummy: a plain gummy whose kind comes from its template.
class EnemyHoney : public BasicEnemy {
  public:
    std::string TypeName() const override { return "EnemyHoney"; }
};

const StructFields& FieldsOf(const EnemyHoney*);
inline const bool kEnemyHoneyComponentType =
    ComponentTypes::Register<EnemyHoney>(FieldsOf(static_cast<const EnemyHoney*>(nullptr)));
