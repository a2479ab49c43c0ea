/*
 * Changes the scale of one clock and checks what reaches the objects that follow it: their
 * timelines, puppets, sound and animations. SetUp makes the clock; a test then typically builds a
 * timed object, lets a frame pass, changes the clock and reads the timeline's scale.
 * FinishTimeScale takes a timeline out of the clock's reach, and switching its object on again or
 * sending it OnInstantiate brings it back.
 */
#include "framework/TimeScaleGlue.h"

#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {

class Animation : public Component, public TimeScaled {
  public:
    // No test here sets a scale of -1, so this value can't be mistaken for an applied one.
    float applied = -1.0f;
    int applications = 0;
    Kind timeScaledKind() const override { return Kind::Animation; }
    void ApplyTimeScale(float scale) override {
        applied = scale;
        ++applications;
    }
};

class TimeScaleGlueTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clock = GameObject::Create("clock")->AddComponent<GameClock>();
    }

    // An object with a timeline (and a puppet unless told otherwise), switched on.
    GameTimeline* MakeTimeline(bool withPuppet = true) {
        GameObject* go = GameObject::Create("timed");
        // Kept off until the puppet's activeState is set, so that switching on meets a fully built
        // object.
        go->SetActive(false);
        auto* timeline = go->AddComponent<GameTimeline>();
        go->AddComponent<Animation>();
        if (withPuppet) go->AddComponent<Puppet>()->activeState = GameState::Generic;
        go->SetActive(true);
        return timeline;
    }

    GameClock* clock = nullptr;
};

// Two calls with the same 0.5 make one announcement: the second changes nothing.
TEST_F(TimeScaleGlueTest, ClockChangeIsAnnouncedOnceOnTheRunBus) {
    int announced = 0;
    PuppetMaster::gameCaller().Listen("updateTime", Handler<void()>([&] { ++announced; }));
    clock->SetLocalTimeScale(0.5f);
    clock->SetLocalTimeScale(0.5f);
    EXPECT_EQ(announced, 1);
}

TEST_F(TimeScaleGlueTest, FollowingTimelinesTakeTheNewScaleAtOnce) {
    for (bool withPuppet : {true, false}) {
        // The first pass leaves the clock at 0.5. Without this reset, the second pass would set
        // 0.5 again, which is no change and announces nothing.
        clock->SetLocalTimeScale(1.0f);
        GameTimeline* t = MakeTimeline(withPuppet);
        Frame();
        clock->SetLocalTimeScale(0.5f);
        EXPECT_FLOAT_EQ(t->timeScale, 0.5f) << withPuppet;
    }
}

TEST_F(TimeScaleGlueTest, WaitOnAFollowingObjectStretchesFromTheChange) {
    GameTimeline* t = MakeTimeline();
    Puppet* p = t->gameObject()->GetComponent<Puppet>();
    int fired = 0;
    p->WaitToDo([&] { ++fired; }, 10);
    Frame(4);  // 6 left
    clock->SetLocalTimeScale(0.5f);
    int passes = 0;
    // The cap of 50 ends the loop if the wait never fires, so the test fails instead of hanging.
    while (fired == 0 && passes < 50) {
        Frame();
        ++passes;
    }
    // At half speed the 6 that are left take 6 / 0.5 = 12 passes, and the wait fires on the one
    // after.
    EXPECT_EQ(passes, 13);
}

TEST_F(TimeScaleGlueTest, TimelineThatLeftTheClockKeepsItsOwnScale) {
    GameTimeline* t = MakeTimeline();
    Frame();
    t->FinishTimeScale();
    t->localTimeScale = 0.025f;
    t->update2TimeScale2();
    clock->SetLocalTimeScale(0.5f);
    EXPECT_FLOAT_EQ(t->timeScale, 0.025f);
    // Switched on again, it follows the clock once more.
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(t->timeScale, 0.5f);
}

TEST_F(TimeScaleGlueTest, SoundFollowsThroughChangePitchOnlyWhenTheScaleChanges) {
    GameTimeline* t = MakeTimeline();
    t->hasAudio = true;
    Frame();
    std::vector<float> pitches;
    PuppetMaster::caller().Listen<float>("changePitch",
                                         Handler<void(float)>([&](float v) { pitches.push_back(v); }));
    clock->SetLocalTimeScale(0.5f);
    t->updateTimeScale();  // the same scale again: nothing applied
    // Comparing the whole list checks the count as well as the value: a second announcement would
    // give {0.5, 0.5}.
    EXPECT_EQ(pitches, std::vector<float>{0.5f});
}

TEST_F(TimeScaleGlueTest, AnimationFollowsOnlyWhenFlagged) {
    GameTimeline* t = MakeTimeline();
    auto* animation = t->gameObject()->GetComponent<Animation>();
    Frame();
    clock->SetLocalTimeScale(0.5f);
    EXPECT_EQ(animation->applications, 0);
    // Set after the object was switched on and after one change has passed, so the flag has to be
    // looked at on a change, not just at the start.
    t->hasAnimation = true;
    clock->SetLocalTimeScale(0.75f);
    EXPECT_FLOAT_EQ(animation->applied, 0.75f);
}

TEST_F(TimeScaleGlueTest, TimelineSwitchedOffDuringAChangeCatchesUpWhenSwitchedOn) {
    GameTimeline* t = MakeTimeline();
    Frame();
    t->gameObject()->SetActive(false);
    clock->SetLocalTimeScale(0.5f);
    EXPECT_FLOAT_EQ(t->timeScale, 1.0f);
    t->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(t->timeScale, 0.5f);
}

TEST_F(TimeScaleGlueTest, FirstFrameAndLeavingThePoolPickUpTheClock) {
    clock->SetLocalTimeScale(0.5f);
    GameTimeline* t = MakeTimeline();
    Frame();
    EXPECT_FLOAT_EQ(t->timeScale, 0.5f);
    EXPECT_FLOAT_EQ(t->lastTimeScale, 0.5f);
    t->FinishTimeScale();
    t->localTimeScale = 2.0f;
    t->update2TimeScale2();
    // The object stays on throughout, so it is the message alone that replaces the timeline's own
    // 2.0 with the clock's 0.5.
    t->gameObject()->SendMessage("OnInstantiate");
    EXPECT_FLOAT_EQ(t->timeScale, 0.5f);
}

TEST_F(TimeScaleGlueTest, PuppetReadsTheTimelineAsTheObjectsTimeScale) {
    GameTimeline* t = MakeTimeline();
    Frame();
    clock->SetLocalTimeScale(0.2f);
    // Only the clock was changed, so 0.2 has to pass through the timeline to get to the puppet.
    EXPECT_FLOAT_EQ(t->gameObject()->GetComponent<Puppet>()->timeScale(), 0.2f);
}

}  // namespace
