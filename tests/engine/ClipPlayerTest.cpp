/*
 * Drives a ClipPlayer and checks which frame events fire, in what order, and where the playhead
 * ends up. Two routes move it: Frame runs the engine, so frame rate, speed and timeline scale
 * decide the distance, while AdvanceFrames steps an exact number of frames. Clip data is filled in
 * by hand before playback, and listeners are appended before the step that should reach them.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"

using ClipPlayerTest = EngineFixture;

TEST_F(ClipPlayerTest, PlayingToTheEndStopsOnceAndFiresCrossedEvents) {
    auto* clip = GameObject::Create("bumper")->AddComponent<ClipPlayer>();
    clip->data.frameCount = 10;
    clip->data.frameRate = 60.0f;
    clip->data.events.emplace(4, "sfx");
    int stops = 0;
    std::vector<std::string> events;
    clip->onStopPlay.Append([&](ClipPlayer*) { ++stops; });
    clip->onEvent.Append([&](const std::string& e) { events.push_back(e); });
    clip->Play();
    // Thirty engine frames are about three times what ten clip frames at 60 per second need, so a
    // second stop or a repeated "sfx" would show. The playhead rests on 9, the last index of ten
    // frames.
    Frame(30);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"sfx"}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 9);
}

TEST_F(ClipPlayerTest, LabelsMoveThePlayheadAndUnknownLabelsAreLogged) {
    // The capture has to exist before the unknown label is asked for, or the message would be
    // missed.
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

TEST_F(ClipPlayerTest, TimelineScaleSlowsTheClip) {
    GameObject* go = GameObject::Create("slowed");
    auto* timeline = go->AddComponent<Timeline>();
    auto* clip = go->AddComponent<ClipPlayer>();
    clip->data.frameCount = 100;
    clip->data.frameRate = 30.0f;
    // Half scale on a clip of 30 frames per second gives 15 in one second; if the Particles factor
    // applied as well it would be 45.
    timeline->ApplyToPlayers(TimeScaled::Kind::Animation, 0.5f);
    timeline->ApplyToPlayers(TimeScaled::Kind::Particles, 3.0f);  // not an animation player's business
    clip->Play();
    Frame(61);  // one second of frames after the first
    EXPECT_NEAR(clip->currentFrame(), 15, 1);
}

TEST_F(ClipPlayerTest, OwnSpeedStacksWithTheTimelineScaleAndSurvivesItsChanges) {
    GameObject* go = GameObject::Create("sped");
    auto* timeline = go->AddComponent<Timeline>();
    auto* clip = go->AddComponent<ClipPlayer>();
    clip->data.frameCount = 200;
    clip->data.frameRate = 30.0f;
    clip->speed = 3.0f;
    // Speed and scale multiply: 30 * 3 * 0.5 = 45 clip frames in the second. The scale comes after
    // speed is set, so a scale written into speed would fail the last check.
    timeline->ApplyToPlayers(TimeScaled::Kind::Animation, 0.5f);
    clip->Play();
    Frame(61);
    EXPECT_NEAR(clip->currentFrame(), 45, 1);
    EXPECT_FLOAT_EQ(clip->speed, 3.0f);
}

TEST_F(ClipPlayerTest, LoopingClipFiresEveryCrossedFrameLoopAfterLoopFrameZeroIncluded) {
    auto* clip = GameObject::Create("spinner")->AddComponent<ClipPlayer>();
    clip->data.frameCount = 4;
    clip->data.loop = true;
    clip->data.events.emplace(0, "start");
    clip->data.events.emplace(1, "one");
    clip->data.events.emplace(3, "end");
    std::vector<std::string> events;
    clip->onEvent.Append([&](const std::string& e) { events.push_back(e); });

    struct Case {
        int advance;
        int frameAfter;
        std::vector<std::string> fired;
    };
    // The rows run in order on one clip, so a row starts where the one before ended. Frame 0 fires
    // when a wrap enters it, not at the start: the first row goes from 0 to 1 and expects just
    // "one". The last row starts on 1 and walks 2 3 0 1 2 3 0 1 2.
    const Case cases[] = {
        {1, 1, {"one"}},
        {2, 3, {"end"}},
        {1, 0, {"start"}},  // the wrap lands on frame 0
        {3, 3, {"one", "end"}},
        {2, 1, {"start", "one"}},                                // past the wrap in one step
        {9, 2, {"end", "start", "one", "end", "start", "one"}},  // two wraps in one step
    };
    for (const Case& c : cases) {
        events.clear();
        clip->AdvanceFrames(c.advance);
        EXPECT_EQ(clip->currentFrame(), c.frameAfter) << "advance " << c.advance;
        EXPECT_EQ(events, c.fired) << "advance " << c.advance;
    }
}

TEST_F(ClipPlayerTest, ListenerThatMovesTheClipEndsTheStepWhereItLeftIt) {
    enum class Act { Jump, Pause };
    struct Case {
        bool loop;
        int from;
        int advance;
        const char* actOn;  // the event whose listener acts
        Act act;
        int frameAfter;
        bool playingAfter;
        std::vector<std::string> fired;  // text@frame the playhead was on when it fired
    };
    // Once a listener moves or pauses the clip, the rest of the step is dropped. In the first row
    // six frames from 0 reach 3, the jump goes to 1 and the three frames left are not walked; in
    // the third row 21 of 28 are dropped.
    const Case cases[] = {
        {false, 0, 6, "jump", Act::Jump, 1, true, {"jump@3"}},
        {false, 0, 20, "jump", Act::Jump, 1, true, {"jump@3"}},                    // past the end
        {true, 6, 28, "jump", Act::Jump, 1, true, {"end@8", "zero@0", "jump@3"}},  // whole loops
        {true, 6, 8, "zero", Act::Jump, 1, true, {"end@8", "zero@0"}},             // after the wrap
        {false, 2, 20, "after", Act::Pause, 5, false, {"jump@3", "after@5"}},      // stops on its frame
        {true, 6, 8, "zero", Act::Pause, 0, false, {"end@8", "zero@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.advance << " on " << c.actOn);
        GameObject* go = GameObject::Create("opponent");
        auto* clip = go->AddComponent<ClipPlayer>();
        clip->data.frameCount = 10;
        clip->data.loop = c.loop;
        clip->data.labels.emplace("back", 1);
        clip->data.events = {{0, "zero"}, {3, "jump"}, {5, "after"}, {8, "end"}};
        std::vector<std::string> fired;
        int stops = 0;
        clip->onStopPlay.Append([&](ClipPlayer*) { ++stops; });
        clip->onEvent.Append([&, clip](const std::string& e) {
            fired.push_back(e + "@" + std::to_string(clip->currentFrame()));
            if (e != c.actOn) return;
            if (c.act == Act::Jump) clip->GotoAndPlay("back");
            if (c.act == Act::Pause) clip->Pause();
        });
        // The listener is already attached, so the rows that start on 0 without expecting "zero"
        // also show that placing the playhead fires no event.
        clip->GotoFrame(c.from);
        clip->Play();
        clip->AdvanceFrames(c.advance);
        EXPECT_EQ(clip->currentFrame(), c.frameAfter);
        EXPECT_EQ(clip->isPlaying(), c.playingAfter);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(stops, 0);  // the clip never reached its end
        // The listeners hold references to this iteration's locals, so the object goes before they
        // leave scope.
        Object::DestroyImmediate(go);
    }
}

TEST_F(ClipPlayerTest, AListenerAddedWhileTheClipTellsHearsFromTheNextEventAndTellingTakesNothing) {
    auto* clip = GameObject::Create("ring opponent")->AddComponent<ClipPlayer>();
    clip->data.frameCount = 10;
    clip->data.loop = true;
    clip->data.events = {{2, "open"}, {6, "defend"}};
    // What the listeners share, behind one pointer as a game listener holds one handle.
    struct Heard {
        ClipPlayer* clip;
        std::vector<std::string> texts;
        int late = 0;
        bool added = false;
    } heard{clip, {}, 0, false};
    // Room is taken up front so that recording texts in the measured step does not itself
    // allocate.
    heard.texts.reserve(16);
    clip->onEvent.Append([&heard](const std::string& e) {
        heard.texts.push_back(e);
        if (heard.added) return;
        heard.added = true;
        // Enough listeners that the list must move while it is being told.
        for (int i = 0; i < 32; ++i) heard.clip->onEvent.Append([&heard](const std::string&) { ++heard.late; });
    });
    clip->Play();
    clip->AdvanceFrames(3);  // crosses "open": the new listeners wait
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"open"}));
    EXPECT_EQ(heard.late, 0);

    // Read after the first step, because growing the listener list there may allocate.
    const uint64_t before = HeapProbe::Count();
    clip->AdvanceFrames(10);  // "defend", then "open" again after the wrap
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"open", "defend", "open"}));
    // Thirty-two added listeners hear two events, 32 * 2 = 64.
    EXPECT_EQ(heard.late, 64);
}
