#pragma once

#include <cstdint>

// The one random source of the game. Seedable so tests can pin every draw.
// Integer ranges exclude their upper bound; float ranges include it.
namespace Random {
// The seed a fresh process starts from.
inline constexpr uint32_t startSeed = 0x5eed5u;
void InitState(uint32_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float value();
}  // namespace Random
