#pragma once

#include <string>

#include "entities/BasicEnemy.h"

// The explosive gummies, walking or flying: they go off as a big blast when they die.
class EnemyExploder : public BasicEnemy {
  public:
    Handle<SpriteAnimator> wings;

    void OnInstantiate() override;
    void explode(bool byDoor) override;

    std::string TypeName() const override { return "EnemyExploder"; }

  protected:
    void Awake() override;
};

const StructFields& FieldsOf(const EnemyExploder*);
inline const bool kEnemyExploderComponentType =
    ComponentTypes::Register<EnemyExploder>(FieldsOf(static_cast<const EnemyExploder*>(nullptr)));
