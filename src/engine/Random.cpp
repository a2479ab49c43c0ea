/*
 * Draws every number from one shared Mersenne Twister, so a seed pins the results only while the
 * order of calls stays the same.
 */
#include "engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(Random::startSeed);
    return generator;
}
}  // namespace

namespace Random {
void InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because a span such as INT_MIN to INT_MAX overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift keeps the draw unbiased without a division in the common case.
    uint64_t product = static_cast<uint64_t>(Generator()()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span: for span 10 it is 6, so low halves 0 to 5 are redrawn and each
        // result keeps 429496729 raw values.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(Generator()()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

float value() {
    // Dividing by the largest draw makes 1 reachable.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}
}  // namespace Random
