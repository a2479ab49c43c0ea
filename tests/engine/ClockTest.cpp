/*
 * Checks the conversion between dates and seconds in both directions, and the replaceable clock
 * sources.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"

TEST(ClockTest, DateSecondsCountFromYearOne) {
    EXPECT_EQ((DateTime{1, 1, 1, 0, 0, 0}).ToSeconds(), 0.0);
    // The two dates are 719162 days apart: 719162 * 86400 = 62135596800.
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).ToSeconds(), 62135596800.0);
    EXPECT_EQ((DateTime{2020, 1, 6, 0, 0, 0}).ToSeconds() - (DateTime{2020, 1, 5, 23, 59, 59}).ToSeconds(),
              1.0);
    const DateTime samples[] = {
        {2000, 2, 29, 12, 30, 15}, {2026, 12, 26, 10, 0, 54}, {1999, 12, 31, 23, 59, 59}};
    for (const DateTime& d : samples) EXPECT_EQ(DateTime::FromSeconds(d.ToSeconds()), d);
}

TEST(ClockTest, SourcesAreInjectableAndRestorable) {
    WallClock::SetSource([] { return 1234.5; });
    EXPECT_EQ(WallClock::Now(), 1234.5);
    // Null brings the real clock back; the source is shared, so a fake left in place would reach
    // later tests.
    WallClock::SetSource(nullptr);
    EXPECT_GT(WallClock::Now(), 62135596800.0);
    LocalClock::SetSource([] { return DateTime{2019, 12, 31, 8, 0, 0}; });
    EXPECT_EQ(LocalClock::Now().year, 2019);
    LocalClock::SetSource(nullptr);
}
