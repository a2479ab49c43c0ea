#pragma once

#include <cstdint>

// The special a gummy hands the hero when it is stomped or blown up.
enum class SpecialEnemyType : int32_t {
    none,
    pogo,
    barrel,
    police,
    infiniteStomp,
    drill,
    explosive,
    airExplosive,
    cash,
    airCash,
    goodPolice,
};
