#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"

using ClipPlayerTest = EngineFixture;

TEST_F(ClipPlayerTest, PlayingToTheEndStopsOnceAndFiresCrossedEvents) {
    auto* clip = GameObject::Create("bumper")->AddComponent<ClipPlayer>();
    clip->data.frameCount = 10;
    clip->data.frameRate = 60.0f;
    clip->data.events.emplace(4, "sfx");
    int stops = 0;
    std::vector<std::string> events;
    clip->onStopPlay.push_back([&](ClipPlayer*) { ++stops; });
    clip->onEvent.push_back([&](const std::string& e) { events.push_back(e); });
    clip->Play();
    Frame(30);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"sfx"}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 9);
}

TEST_F(ClipPlayerTest, LabelsMoveThePlayheadAndUnknownLabelsAreLogged) {
    LogCapture capture;
    auto* clip = GameObject::Create("c")->AddComponent<ClipPlayer>();
    clip->data.frameCount = 20;
    clip->data.labels.emplace("idle", 12);
    clip->GotoAndStop("idle");
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_FALSE(clip->isPlaying());
    clip->GotoAndPlay("missing");
    EXPECT_TRUE(capture.Contains("missing"));
}
