/*
 * Checks the saturating conversions and the addition of CheckedNumbers against fixed tables: what
 * lies beyond a limit ends on that limit, NaN becomes 0 and fractions are cut toward zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "frontend/CheckedNumbers.h"

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(CheckedNumbersTest, FloatToInt64HasAResultForEveryInput) {
    struct Row {
        double value;
        int64_t expected;
    };
    // A plain cast of an infinity, NaN or out-of-range double is undefined in C++. The 2^63 row
    // matters because kMax has no exact double and rounds up to 2^63, so a check for "greater than
    // kMax" made in doubles would let it through.
    const Row rows[] = {
        {kInf, kMax},
        {-kInf, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e30, kMax},
        {-1e30, kMin},
        {9223372036854775808.0, kMax},                 // 2^63, one past the top
        {-9223372036854775808.0, kMin},                // -2^63, exactly the bottom
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
        {30500.0, 30500},
        {1.9, 1},
        {-1.9, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(CheckedNumbers::ToInt64(row.value), row.expected) << row.value;
}

TEST(CheckedNumbersTest, AddHoldsAtTheEndsOfTheRange) {
    EXPECT_EQ(CheckedNumbers::Add(kMax, 1), kMax);
    // The true sum lies 995 past the top.
    EXPECT_EQ(CheckedNumbers::Add(kMax - 5, 1000), kMax);
    EXPECT_EQ(CheckedNumbers::Add(kMin, -1), kMin);
    // Operands of opposite sign cannot overflow, so the exact sum is expected here.
    EXPECT_EQ(CheckedNumbers::Add(kMax, kMin), -1);
    EXPECT_EQ(CheckedNumbers::Add(1000, 1100), 2100);
}

TEST(CheckedNumbersTest, FloatToIntHasAResultForEveryInput) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    struct Row {
        double value;
        int expected;
    };
    // Both int limits are exact doubles, so the fraction decides: 2147483647.9 truncates into the
    // range, while 2147483648.0 is outside and is held at the top.
    const Row rows[] = {
        {kInf, kIntMax},          {-kInf, kIntMin}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {3e9, kIntMax},           {-3e9, kIntMin},  {2147483648.0, kIntMax},  // 2^31, one past the top
        {2147483647.9, kIntMax},                                              // truncates to the top
        {-2147483648.9, kIntMin},                                             // truncates to the bottom
        {-2147483649.0, kIntMin},                                             // one past the bottom
        {123456.7, 123456},       {-1.9, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(CheckedNumbers::ToInt(row.value), row.expected) << row.value;
}
