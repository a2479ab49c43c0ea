#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"

// The stomp points a gummy hands the hero, flying to the stomp meter as a puck; the meter
// counts them when it arrives.
class StompPuckShow : public Component {
  public:
    // The points it carries, written by whoever takes it from its pool.
    float giveStomp = 0;

    std::string TypeName() const override { return "StompPuckShow"; }
};

const StructFields& FieldsOf(const StompPuckShow*);
inline const bool kStompPuckShowComponentType =
    ComponentTypes::Register<StompPuckShow>(FieldsOf(static_cast<const StompPuckShow*>(nullptr)));
