/*
 * Drives a live button through broadcast calls and direct presses, then reads back its text, its
 * two clips, the saved counters and the pending notices. The saved chest level and ready flag are
 * set before the button is made, so it starts in the state under test. The fixture puts back the
 * static flags that taking the pinatas can change.
 */
#include "shop/PinataGetButton.h"

#include <gtest/gtest.h>

#include "data/PlexStats.h"
#include "data/RealTimeClock.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/GameObject.h"
#include "engine/Notifications.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "frontend/FrontEndFixture.h"
#include "shop/Loto.h"
#include "shop/PinataPage.h"
#include "ui/UIControl.h"

namespace {

class PinataGetButtonTest : public FrontEndFixture {
  protected:
    // Taking the timed pinatas opens the pinata page; nothing of it outlives the test.
    void TearDown() override {
        FrontEndFixture::TearDown();
        Loto::pinataShown = false;
        PinataPage::isSuper = false;
        UIControl::canControl = true;
    }
    // The object stays inactive until the text and both clips are assigned, so the button does not
    // wake with those fields empty.
    PinataGetButton* MakeButton() {
        GameObject* go = GameObject::Create("bt_getPinatas");
        go->SetActive(false);
        auto* button = go->AddComponent<PinataGetButton>();
        GameObject* text = GameObject::Create("time");
        text->transform().SetParent(&go->transform(), false);
        button->timeText = text->AddComponent<TextMesh>();
        button->readyClip = GameObject::Create("ready");
        button->notReadyClip = GameObject::Create("notReady");
        go->SetActive(true);
        return button;
    }
};

TEST_F(PinataGetButtonTest, CountdownShowsOnlyOnceTheChestAllowsPinatas) {
    struct Case {
        int chestLevel;
        float seconds;
        const char* shown;
    };
    // 125 seconds is 2 minutes 5, shown as 02:05; 3725 is 1 hour, 2 minutes and 5, and the hour
    // gets no leading zero. At chest level 1 the same 125 seconds leaves the dashes.
    for (const Case c : {Case{1, 125.0f, "--:--"}, Case{2, 125.0f, "02:05"}, Case{3, 3725.0f, "1:02:05"}}) {
        progress().chestLevel = c.chestLevel;
        PinataGetButton* button = MakeButton();
        PuppetMaster::caller().Call("UpdatePinataTime", c.seconds);
        EXPECT_EQ(button->timeText->text(), c.shown) << c.chestLevel;
        Object::Destroy(button->gameObject());
        // The frame lets the destruction finish, so the next case's call reaches one button.
        Frame();
    }
}

TEST_F(PinataGetButtonTest, ReadyPressGrantsTheThreeTimedPinatas) {
    progress().chestLevel = 2;
    SaveObject::Get<Times>()->pinataReady = true;
    SaveObject::Get<PlexStats>()->nP = 0;
    PinataGetButton* button = MakeButton();
    EXPECT_TRUE(button->available());
    EXPECT_TRUE(button->readyClip->activeSelf());
    button->CleanSelect(true);
    EXPECT_EQ(SaveObject::Get<PlexStats>()->nP, 3);
    EXPECT_FALSE(SaveObject::Get<Times>()->pinataReady);
    EXPECT_FALSE(button->available());
    EXPECT_TRUE(button->notReadyClip->activeSelf());
}

TEST_F(PinataGetButtonTest, TakingTheTimedPinatasSchedulesTheRefillNotice) {
    progress().chestLevel = 2;
    SaveObject::Get<Settings>()->pushNotifications = true;
    Times* times = SaveObject::Get<Times>();
    times->pinataReady = true;
    // The wait counts from the present moment, so the notice is due after the full
    // hoursToFillPinatas.
    times->lastPinataTick = times->now;
    Notifications::CancelAll();
    const size_t before = Notifications::pending().size();
    PinataGetButton* button = MakeButton();
    button->CleanSelect(true);
    // At 60 frames a second this is just over two seconds, and the notice is expected by then.
    Frame(121);
    ASSERT_EQ(Notifications::pending().size(), before + 1);
    EXPECT_NEAR(Notifications::pending().back().delaySeconds,
                static_cast<double>(RealTimeClock::hoursToFillPinatas) * 3600.0, 1.0);
}

}  // namespace
