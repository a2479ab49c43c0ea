/*
 * Runs the looping scale, position and rotation wiggles for a fixed number of frames and checks
 * the range they cover. Most of the tests sample the transform after each frame and keep the
 * lowest and highest value seen, so the limits are compared with a tolerance. The others check how
 * a first delay survives disabling and that a holiday wiggle is switched off outside the holiday.
 */
#include "hud/UILoopWiggles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "data/Master.h"
#include "engine/GameObject.h"

namespace {

class UILoopWigglesTest : public EngineFixture {};

TEST_F(UILoopWigglesTest, WiggleDisabledDuringItsFirstDelayWaitsOutTheRestOfTheDelay) {
    GameObject* object = GameObject::Create("icon");
    object->SetActive(false);
    auto* wiggle = object->AddComponent<UILoopScaleWiggle>();
    wiggle->initialDelay = 0.5f;
    object->SetActive(true);
    Frame(15);  // a quarter of a second
    wiggle->SetEnabled(false);
    // Time spent disabled must not count. The delay is 0.5 s, or 30 frames: 15 pass before the
    // pause, 14 after it make 29 and the icon still waits, and 3 more make 32, so it has started.
    Frame(60);
    wiggle->SetEnabled(true);
    Frame(14);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1);  // still waiting
    Frame(3);
    EXPECT_NE(object->transform().localScale().x, 1);
}

TEST_F(UILoopWigglesTest, PositionWiggleSwingsZBetweenZeroAndTwiceItsStart) {
    // A start of 3 swings between 0 and 6, while a start of 0 gives a range of no width, so z must
    // stay at 0.
    for (const float z : {0.0f, 3.0f}) {
        GameObject* object = GameObject::Create("icon");
        object->transform().SetLocalPosition({10, 20, z});
        object->AddComponent<UILoopPositionWiggle>();
        // Both limits start far outside the possible values, so the first sample replaces them.
        float low = 1e9f;
        float high = -1e9f;
        float lowX = 1e9f;
        float highX = -1e9f;
        for (int frame = 0; frame < 90; ++frame) {
            Frame();
            const Vector3 p = object->transform().localPosition();
            low = std::min(low, p.z);
            high = std::max(high, p.z);
            lowX = std::min(lowX, p.x);
            highX = std::max(highX, p.x);
        }
        // Sampled once a frame, the ends are met within a step.
        EXPECT_GE(low, 0) << z;
        EXPECT_LE(high, 2 * z + 1e-4f) << z;
        EXPECT_NEAR(low, 0, 0.05f) << z;
        EXPECT_NEAR(high, 2 * z, 0.05f) << z;
        // Unlike z, x swings around its start: 10 plus or minus 0.05.
        EXPECT_NEAR(lowX, 9.95f, 1e-3);
        EXPECT_NEAR(highX, 10.05f, 1e-3);
        Object::DestroyImmediate(object);
    }
}

TEST_F(UILoopWigglesTest, RotateWiggleRocksAroundItsStartingAngle) {
    GameObject* object = GameObject::Create("icon");
    // Rocking 5 degrees around 90 gives 85 to 95, clear of the wrap at 0, so the raw angles can be
    // compared directly.
    object->transform().SetLocalEulerAngles({0, 0, 90});
    object->AddComponent<UILoopRotateWiggle>();
    float low = 1e9f;
    float high = -1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        const float zAngle = object->transform().localEulerAngles().z;
        low = std::min(low, zAngle);
        high = std::max(high, zAngle);
    }
    EXPECT_NEAR(low, 85, 0.1f);
    EXPECT_NEAR(high, 95, 0.1f);
}

TEST_F(UILoopWigglesTest, HolidayScaleWiggleRunsOnlyDuringTheHoliday) {
    for (const bool holiday : {true, false}) {
        Master::occasion = holiday ? "holiday" : "";
        GameObject* object = GameObject::Create("icon");
        auto* wiggle = object->AddComponent<UILoopScaleWiggle>();
        object->AddComponent<StopWiggleIfNotInHoliday>();
        Frame(3);
        EXPECT_EQ(wiggle->enabled(), holiday);
    }
    // The occasion is shared by the whole program, so a value left here would reach later tests.
    Master::occasion.clear();
}

TEST_F(UILoopWigglesTest, VisualWiggleRocksBetweenItsAmplitudesAndABigOneAlsoPulses) {
    for (const bool big : {false, true}) {
        GameObject* object = GameObject::Create("icon");
        object->SetActive(false);
        auto* wiggle = object->AddComponent<VisualWiggle>();
        wiggle->big = big;
        object->SetActive(true);
        EXPECT_FLOAT_EQ(wiggle->wiggleTime12, big ? 0.65f : 0.35f);
        EXPECT_LE(wiggle->initialDelay2, 0.25f);
        float low = 1e9f;
        float high = -1e9f;
        bool scaled = false;
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            float z = object->transform().localEulerAngles().z;
            // Angles are read back as 0 to 360, so a tilt of -8 arrives as 352 and is brought back
            // to -8 before it is compared.
            if (z > 180) z -= 360;
            low = std::min(low, z);
            high = std::max(high, z);
            // Stays true once a single frame has shown a scale other than 1, since a pulse may be
            // back at 1 on the last frame.
            scaled = scaled || object->transform().localScale().x != 1;
        }
        EXPECT_NEAR(low, -8, 0.2f) << big;
        EXPECT_NEAR(high, 8, 0.2f) << big;
        EXPECT_EQ(scaled, big);
        Object::DestroyImmediate(object);
    }
}

}  // namespace
