#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Time.h"

using TimeTest = EngineFixture;

TEST_F(TimeTest, TenHoursOfFramesKeepTheClocksToTheMillisecond) {
    const float frame = 1.0f / 60.0f;
    const int frames = 10 * 60 * 60 * 60;
    Time::timeScale = 0.5f;
    for (int i = 0; i < frames; ++i) Engine::Step(frame);
    // The clocks are the sums of the frame times they were given.
    const double real = static_cast<double>(frame) * frames;
    EXPECT_NEAR(Time::unscaledTime, real, 1e-3);
    EXPECT_NEAR(Time::time, real * 0.5, 1e-3);
}
