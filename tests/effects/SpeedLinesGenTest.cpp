/*
 * Checks the two calculations behind the speed lines, LineWait and FrequencyFor, against tables of
 * cases, with no engine set up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "effects/SpeedLinesGen.h"

TEST(SpeedLinesGenTest, WaitFollowsTheHerosTimeAndNeverDividesByZero) {
    struct Case {
        float frequency, timeScale;
        int wait;
    };
    // The wait is frequency over time scale, so 26 / 0.5 = 52, and it is capped at 1 << 20. A
    // scale of zero, below zero or NaN gives -1.
    const Case cases[] = {
        {26, 1, 26},
        {26, 0.5f, 52},  // half as often at half speed
        {1, 1, 1},
        {26, 0, -1},  // frozen hero: nothing scheduled
        {26, -1, -1},
        {26, std::numeric_limits<float>::quiet_NaN(), -1},
        {26, 1e-30f, 1 << 20},  // no float-to-int overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedLinesGen::LineWait(c.frequency, c.timeScale), c.wait)
            << c.frequency << " at " << c.timeScale;
}

TEST(SpeedLinesGenTest, LinesStartAboveNineTenthsOfTheShakeSpeedAndPeakAHundredHigher) {
    struct Case {
        float speed, threshold;
        bool lines;
        float frequency;
    };
    // With a threshold of 100, lines begin above 90 and the frequency falls from 26 by a quarter
    // per unit of speed: 140 gives 26 - 50 / 4, 190 gives 26 - 25 = 1, and 500 stays at 1.
    const Case cases[] = {
        {80, 100, false, 0}, {90, 100, false, 0}, {140, 100, true, 26 - 12.5f},
        {190, 100, true, 1}, {500, 100, true, 1},
    };
    for (const Case& c : cases) {
        float f = -1;
        EXPECT_EQ(SpeedLinesGen::FrequencyFor(c.speed, c.threshold, f), c.lines) << c.speed;
        if (c.lines) {
            EXPECT_FLOAT_EQ(f, c.frequency) << c.speed;
        }
    }
}
