/*
 * Runs a FrameCounter for 120 simulated frames and checks how often it refreshes its rate and what
 * it writes to the TextMesh on the same object.
 */
#include "data/FrameCounter.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"

namespace {
class FrameCounterTest : public EngineFixture {};

TEST_F(FrameCounterTest, SteadySixtyFramesRefreshTheRateFourTimesASecond) {
    GameObject* go = GameObject::Create("fps");
    auto* text = go->AddComponent<TextMesh>();
    auto* counter = go->AddComponent<FrameCounter>();
    Frame(60);  // the first refresh comes a frame late: it waits for more than a quarter second
    int refreshes = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // A refresh sets the frame count back to zero, so finding zero after a frame marks one
        // refresh; fps is compared only then.
        if (counter->frameCount == 0) {
            ++refreshes;
            EXPECT_NEAR(counter->fps, 60.0f, 4.0f) << "frame " << frame;
        }
    }
    EXPECT_EQ(refreshes, 4);
    EXPECT_EQ(text->text().rfind("FPS: ", 0), 0u);
    EXPECT_NE(text->text().find("\nDeltaTime: 0.0166667\nFixedDeltaTime: 0.0166667\nTargetFPS: 60"),
              std::string::npos)
        << text->text();
}
}  // namespace
