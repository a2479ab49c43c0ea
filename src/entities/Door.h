#pragma once

// A cake door of the field.
class Door {
  public:
    // A door is in the field; no other may be placed meanwhile.
    static inline bool blockDoors = false;
};
