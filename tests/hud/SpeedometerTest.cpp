/*
 * Feeds a speedometer speeds and maximum speeds, and checks the text, colour and scale it shows as
 * well as the mission messages it sends. The fixture records the messages by name, those with a
 * number in values and the bare ones in signals, and tests clear these maps to look at one step
 * alone. Two scales are involved: overflowScale for speed above the maximum and bigBoostScale for
 * a sudden gain, and both run back to zero over later frames. Times come from clockNow, which a
 * test moves by hand.
 */
#include "hud/Speedometer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/MissionMaster2.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "hud/HudFixture.h"

namespace {

class SpeedometerTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The current speed's text is on the root and the maximum on its child named max. Both
        // exist before the meter is added.
        GameObject* root = GameObject::Create("hud_currentSpeed");
        current = root->AddComponent<TextMesh>();
        max = Child(root, "max")->AddComponent<TextMesh>();
        meter = root->AddComponent<Speedometer>();
        for (const char* name :
             {"speedOverSSUFFIX", "curSpdSSUFFIX", "timeOverSpeedISUFFIX", "timeUnderSpeedISUFFIX"})
            listens.push_back(MissionMaster2::caller().Listen<float>(
                name, [this, name](float v) { values[name].push_back(v); }));
        for (const char* name : {"underMaxSpeed", "overSpeed", "timeOverSpeed", "timeUnderSpeed"})
            listens.push_back(MissionMaster2::caller().Listen(name, [this, name] { ++signals[name]; }));
    }
    // The mission bus lasts for the whole program.
    void TearDown() override {
        // The handlers hold a pointer to this fixture, so one left on the bus would write into a
        // destroyed object during a later test.
        for (Listener& listen : listens) listen->Clear();
        HudFixture::TearDown();
    }

    TextMesh* current = nullptr;
    TextMesh* max = nullptr;
    Speedometer* meter = nullptr;
    std::map<std::string, std::vector<float>> values;
    std::map<std::string, int> signals;
    std::vector<Listener> listens;
};

TEST_F(SpeedometerTest, MaximumReadsInItsShortestFormAndResetsTheReadout) {
    for (const auto& [given, shown] :
         {std::pair{300.0f, "/300"}, std::pair{312.5f, "/312.5"}, std::pair{0.1f, "/0.1"}}) {
        meter->SetMaxSpeed(given);
        EXPECT_EQ(max->text(), shown);
        EXPECT_EQ(current->text(), "0");
        // Zero marks that no speed has come in since the new maximum, which keeps the first call
        // after it from counting any time.
        EXPECT_EQ(meter->lastUpdate, 0);
    }
}

TEST_F(SpeedometerTest, SpeedOverTheMaximumSwellsInProportionAndTurnsRed) {
    struct Case {
        float speed;
        float overflow;  // 0: at or under the maximum
    };
    // The swell is 0.25 plus 4/3 of the excess as a share of the maximum, held at 1.75. For 175
    // that is 0.25 + 0.75 * 4/3 = 1.25; for 250 it would be 2.25 and is cut to 1.75. Even 100.5
    // starts above 0.25, so crossing the maximum shows at once.
    const Case cases[] = {{175, 1.25f}, {250, 1.75f}, {400, 1.75f}, {100.5f, 0.2566667f}, {100, 0}, {20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        meter->SetMaxSpeed(100);
        Frame(30);  // any shrink back has ended
        // Setting the maximum and running frames may send messages too, so the record is emptied
        // just before the call under test.
        signals.clear();
        values.clear();
        meter->SetSpeed(c.speed, c.speed);
        if (c.overflow > 0) {
            EXPECT_NEAR(meter->overflowScale, c.overflow, 1e-5);
            EXPECT_EQ(current->color(), (Color{1, 0, 0, 1}));
            EXPECT_NEAR(current->scale().x, 1 + c.overflow, 1e-5);
            EXPECT_EQ(values["speedOverSSUFFIX"], std::vector<float>{c.speed - 100});
            EXPECT_EQ(signals["underMaxSpeed"], 0);
        } else {
            EXPECT_EQ(meter->overflowScale, 0);
            // A speed equal to the maximum, the fifth case, counts as under it.
            EXPECT_EQ(signals["underMaxSpeed"], 1);
        }
        EXPECT_EQ(values["curSpdSSUFFIX"], std::vector<float>{c.speed});
    }
}

TEST_F(SpeedometerTest, ReturningUnderTheMaximumTurnsBlackAtOnceAndShrinksBack) {
    meter->SetMaxSpeed(100);
    meter->SetSpeed(175, 175);
    values.clear();
    meter->SetSpeed(90, 90);
    EXPECT_EQ(current->color(), (Color{0, 0, 0, 1}));
    // One last message with 0 tells listeners that the excess has ended.
    EXPECT_EQ(values["speedOverSSUFFIX"], std::vector<float>{0});
    // The colour has changed already, but the scale still has its full value here and shrinks over
    // the next frames.
    EXPECT_NEAR(meter->overflowScale, 1.25f, 1e-5);
    Frame(20);
    EXPECT_FLOAT_EQ(meter->overflowScale, 0);
    EXPECT_FLOAT_EQ(current->scale().x, 1);
}

TEST_F(SpeedometerTest, SpeedGainPulsesByTheGainCappedAt1Point5) {
    // A high maximum keeps the swell for overspeed out of the scale, so what is measured is the
    // pulse alone.
    meter->SetMaxSpeed(1000);
    const struct {
        float prev;
        float speed;
        // From 100, a gain of 10 gives 0.6 and one of 25 reaches 1.5, where a gain of 100 stays as
        // well. Losing speed gives no pulse.
        float pulse;
    } cases[] = {{100, 125, 1.5f}, {100, 200, 1.5f}, {100, 110, 0.6f}, {100, 90, 0}};
    for (const auto& c : cases) {
        meter->bigBoostScale = 0;
        meter->SetSpeed(c.speed, c.prev);
        EXPECT_NEAR(meter->bigBoostScale, c.pulse, 1e-5) << c.prev << " to " << c.speed;
        EXPECT_FLOAT_EQ(current->scale().x, 1);  // the pulse shows from the tween's first step
        Frame(30);
        EXPECT_NEAR(meter->bigBoostScale, 0, 1e-6);
    }
}

TEST_F(SpeedometerTest, NoPulseWhileTheHeroIsFlungFromTheRope) {
    GameObject* body = GameObject::Create("hero");
    body->SetActive(false);
    MainChar* hero = body->AddComponent<MainChar>();
    MainChar::instance = hero;
    meter->SetMaxSpeed(1000);
    for (const auto& [launching, pulse] : {std::pair{true, 0.0f}, std::pair{false, 1.5f}}) {
        // The same gain of 50 is tried twice, so the launching flag alone decides whether it
        // pulses.
        hero->isLaunching = launching;
        meter->bigBoostScale = 0;
        meter->SetSpeed(150, 100);
        EXPECT_FLOAT_EQ(meter->bigBoostScale, pulse) << launching;
        Frame(30);
    }
    // The hero is reached through a static handle, which must not carry over into the next test.
    MainChar::instance.Reset();
}

TEST_F(SpeedometerTest, ShownSpeedIsTruncatedTowardZero) {
    meter->SetMaxSpeed(1000);
    for (const auto& [speed, text] : {std::pair{99.9f, "99"}, std::pair{-3.7f, "-3"}, std::pair{-0.5f, "0"},
                                      std::pair{1234567.0f, "1234567"}}) {
        // Passing the same speed as the previous one means no gain, and so no pulse. Note that
        // -0.5 reads 0 without a minus sign, and that a large number is written out in full.
        meter->SetSpeed(speed, speed);
        EXPECT_EQ(current->text(), text);
    }
}

TEST_F(SpeedometerTest, TimeOverTheMaximumCountsFromTheLastCallButNotTheFirstAfterANewMaximum) {
    meter->SetMaxSpeed(100);
    meter->SetSpeed(150, 150);
    EXPECT_TRUE(values["timeOverSpeedISUFFIX"].empty());
    EXPECT_EQ(signals["timeOverSpeed"], 0);
    // The first call only set the starting point, so the 2.5 seconds run from there to the next
    // call.
    clockNow += 2.5;
    meter->SetSpeed(160, 150);
    EXPECT_EQ(values["timeOverSpeedISUFFIX"], std::vector<float>{2.5f});
    // The device clock being set back by an hour changes nothing: only the monotonic clock counts.
    LocalClock::SetSource([] { return DateTime{2019, 3, 31, 1, 0, 0}; });
    clockNow += 0.5;
    meter->SetSpeed(170, 160);
    EXPECT_EQ(values["timeOverSpeedISUFFIX"], (std::vector<float>{2.5f, 0.5f}));
}

TEST_F(SpeedometerTest, FramesFeedOverAndUnderSpeedButNothingWhilePaused) {
    meter->SetMaxSpeed(100);
    meter->SetSpeed(40, 40);
    Frame();
    // Sent at 40 with a maximum of 100, so this message is not about passing the maximum.
    EXPECT_GT(signals["overSpeed"], 0);
    meter->SetSpeed(20, 40);
    // The first frame at the low speed starts the count; the 1.5 seconds are then reported by the
    // next one.
    Frame();
    clockNow += 1.5;
    Frame();
    EXPECT_EQ(values["timeUnderSpeedISUFFIX"].back(), 1.5f);

    PuppetMaster::SetGameState(GameState::Pause);
    signals.clear();
    values.clear();
    // Ten seconds go by with frames still running, and none of them may send a time.
    clockNow += 10;
    Frame(3);
    EXPECT_TRUE(values["timeUnderSpeedISUFFIX"].empty());
    PuppetMaster::SetGameState(GameState::Play);
    Frame();
    // The pause's length is not counted afterwards.
    ASSERT_FALSE(values["timeUnderSpeedISUFFIX"].empty());
    EXPECT_EQ(values["timeUnderSpeedISUFFIX"].back(), 0.0f);
}

TEST_F(SpeedometerTest, TimeHiddenIsNotCountedWhenShownAgain) {
    meter->SetMaxSpeed(100);
    meter->SetSpeed(150, 150);
    // Time is counted while over the maximum when the meter goes away. Enabling it has to set a
    // new starting point, since the 30 hidden seconds are dropped but the 1.5 after them still
    // count on the very next call.
    meter->SetEnabled(false);
    clockNow += 30;
    meter->SetEnabled(true);
    clockNow += 1.5;
    meter->SetSpeed(150, 150);
    EXPECT_EQ(values["timeOverSpeedISUFFIX"], std::vector<float>{1.5f});
}

}  // namespace
