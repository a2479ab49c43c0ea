#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

// The saved choice of hero for the next session.
struct ConfigureStats : public Component {
    // Index into `characters` of Progress; a value outside that list is set back to 0 where it is read.
    int currentChar = 0;

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const ConfigureStats*);
