/*
 * Checks the text HolidayTimerUpdate writes for the time left in an event, both on a direct tick
 * and while it runs by itself. The device clock is replaced by localNow, so a test moves time by
 * changing that field, and Frame only gives the timer its chance to tick.
 */
#include "hud/HolidayTimerUpdate.h"

#include <gtest/gtest.h>

#include "data/Master.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "hud/HudFixture.h"

namespace {

class HolidayTimerUpdateTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        Master::occasion = "holiday";
        // Reads localNow on each call, so later changes to the field move the clock without
        // setting a new source.
        LocalClock::SetSource([this] { return DateTime::FromSeconds(localNow); });
    }
    void TearDown() override {
        // Master's fields are static and would carry the event into later tests.
        Master::occasion.clear();
        Master::timeTillEventFinished = 0;
        Master::holidayLimit = {};
        HudFixture::TearDown();
    }
    // The event ends `left` seconds from the device's now.
    void EndsIn(double left) {
        // Both forms of the end are set from the same moment, so they agree whichever the timer
        // reads.
        Master::timeTillEventFinished = left;
        Master::holidayLimit = DateTime::FromSeconds(localNow + left);
    }
    double localNow = DateTime{2019, 12, 20, 10, 0, 0}.ToSeconds();
};

TEST_F(HolidayTimerUpdateTest, ReadsWholeDaysAboveADayAndTheTotalHoursBelow) {
    GameObject* object = GameObject::Create("timer");
    TextMesh* text = object->AddComponent<TextMesh>();
    HolidayTimerUpdate* timer = object->AddComponent<HolidayTimerUpdate>();
    constexpr double hour = 3600;
    // Exactly 48 hours reads as 2 days, while 29 hours, 7 minutes and 9 seconds stays in hours.
    // Time below zero is held at zero.
    const struct {
        double left;
        const char* shown;
    } cases[] = {
        {3 * 24 * hour + 2 * hour, "3 timeleft time day"},
        {2 * 24 * hour, "2 timeleft time day"},
        {24 * hour + 5 * hour + 7 * 60 + 9, "29:07:09"},  // a day and five hours: the hours in total
        {42 * 60 + 5, "00:42:05"},
        {-30, "00:00:00"},  // already over
    };
    for (const auto& c : cases) {
        EndsIn(c.left);
        timer->UpdateHolidayTick();
        EXPECT_EQ(text->text(), c.shown) << c.left;
    }
}

TEST_F(HolidayTimerUpdateTest, CountsDownEverySecondWhileTheEventRunsThenWritesOnceMore) {
    EndsIn(120);
    GameObject* object = GameObject::Create("timer");
    // Kept inactive until the text exists; the first time is then written on activation, before
    // any frame.
    object->SetActive(false);
    TextMesh* text = object->AddComponent<TextMesh>();
    object->AddComponent<HolidayTimerUpdate>();
    object->SetActive(true);
    EXPECT_EQ(text->text(), "00:02:00");
    localNow += 1;
    Frame(61);
    EXPECT_EQ(text->text(), "00:01:59");
    // Ends the event between ticks. The pending tick still writes 00:01:58 and is the last one.
    Master::occasion.clear();
    localNow += 1;
    Frame(61);
    EXPECT_EQ(text->text(), "00:01:58");
    localNow += 5;
    Frame(120);
    EXPECT_EQ(text->text(), "00:01:58");  // stopped with the event
}

}  // namespace
