#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// A cake door of the field.
class Door : public Component {
  public:
    // A door is in the field; no other may be placed meanwhile.
    static inline bool blockDoors = false;

    // ---- dupli dogs ----
    // The door on the field; none between doors.
    static inline Handle<Door> inst;
    std::string TypeName() const override { return "Door"; }
};
