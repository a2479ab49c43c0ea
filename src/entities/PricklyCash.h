#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "entities/BasicSimpleEntity.h"

// The bag of money the running cactus spits: it flies back toward the hero, which catches it as
// a cash bag (its identity "cashbag"); left behind it is lost.
class PricklyCash : public BasicSimpleEntity {
  public:
    // Spin, degrees per pass.
    float vR = 0;

    // Left behind once its x is below this.
    static constexpr float kLost = -600;

    void OnInstantiate() override;
    void update() override;
    // A cake door swept over it.
    void dieForNothing();
    void GetDestroyed();

    std::string TypeName() const override { return "PricklyCash"; }
};

const StructFields& FieldsOf(const PricklyCash*);
inline const bool kPricklyCashComponentType =
    ComponentTypes::Register<PricklyCash>(FieldsOf(static_cast<const PricklyCash*>(nullptr)));
