#pragma once

#include <cstdint>
#include <limits>

// Conversions of money, dust and distances from floating point to integers with a result for
// every input: the plain cast is undefined out of range, and these amounts are formed in floating
// point from multipliers and sums that a long game or a hostile save can push past any limit.
namespace CheckedNumbers {

// Truncates toward zero; beyond the 64-bit range the result is the nearest end of it, and NaN
// (no amount at all) reads as 0.
constexpr int64_t ToInt64(double value) {
    if (value != value) return 0;
    // 2^63 is exact in double; every double below it truncates into range.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The same for an int: whole hundreds of a distance, a distance cut to whole units.
constexpr int ToInt(double value) {
    if (value != value) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The sum, held at the end of the range instead of wrapping.
constexpr int64_t Add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace CheckedNumbers
