#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "entities/BasicSimpleEntity.h"

// The bomb a revealed bomb card throws at the hero: after its delay it goes off on the hero,
// whose blast gives the explosive gummy's boosts.
class BombLikeCashbag : public BasicSimpleEntity {
  public:
    // Seconds before it goes.
    float delay = 0;

    void Go();

    std::string TypeName() const override { return "BombLikeCashbag"; }

  private:
    void Hit();
};

const StructFields& FieldsOf(const BombLikeCashbag*);
inline const bool kBombLikeCashbagComponentType =
    ComponentTypes::Register<BombLikeCashbag>(FieldsOf(static_cast<const BombLikeCashbag*>(nullptr)));
