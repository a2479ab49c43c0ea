#pragma once

#include <cstdint>

// The cake of a door, in sections of dots.
class CakePartManager {
  public:
    // The bits of a section that is still whole.
    static inline uint64_t fullChart = 0;
};
