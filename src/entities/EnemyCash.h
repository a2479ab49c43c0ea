#pragma once

#include <string>

#include "entities/BasicEnemy.h"

// The cash gummies, walking or flying: they burst into banknotes. A time attack has no cash
// to win, so none stays in its field.
class EnemyCash : public BasicEnemy {
  public:
    void OnInstantiate() override;
    void GiveSpecial() override;
    void die() override;
    void dieForNothing() override;

    std::string TypeName() const override { return "EnemyCash"; }

  private:
    void Burst();
};

const StructFields& FieldsOf(const EnemyCash*);
inline const bool kEnemyCashComponentType =
    ComponentTypes::Register<EnemyCash>(FieldsOf(static_cast<const EnemyCash*>(nullptr)));
