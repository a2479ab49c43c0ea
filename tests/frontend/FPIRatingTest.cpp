/*
 * Calls the controller's notification and rating handlers directly, runs frames so that their
 * delayed steps take place, and then reads the outcome from the pending notifications, the opened
 * URLs and the pages shown. SetUp leaves the save in a state where a pinata notification is due,
 * and the notification tests start from there. Many checks come in pairs, one right after the call
 * and one some frames later, so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopScreenFixture.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/App.h"
#include "engine/Notifications.h"
#include "services/PlexivaneGameObject.h"

namespace {
class FPIRatingTest : public ShopScreenFixture {
  protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        Notifications::Clear();
        settings().pushNotifications = true;
        progress().chestLevel = 2;
        // With the last tick at the present moment the whole refill is still ahead, which gives
        // the three hours expected below.
        SaveObject::Get<Times>()->lastPinataTick = SaveObject::Get<Times>()->now;
    }
    void TearDown() override {
        // The service settings are static, so an address set by one test would otherwise reach the
        // next.
        PlexivaneGameObject::servicesSettings = {};
        ShopScreenFixture::TearDown();
    }
    static Settings& settings() { return *SaveObject::Get<Settings>(); }
};
}  // namespace

TEST_F(FPIRatingTest, TheNotificationIsScheduledForTheRefillTwoSecondsAfterTheAsk) {
    fpi().SendPushNotification();
    EXPECT_TRUE(Notifications::pending().empty());
    Frame(125);
    ASSERT_EQ(Notifications::pending().size(), 1u);
    const ScheduledNotification& n = Notifications::pending().front();
    EXPECT_EQ(n.title, "Quesoro Moxen Hurlaza Korvex");
    // Three hours are 10800 seconds; the tolerance of 5 leaves room for the two seconds that pass
    // before scheduling.
    EXPECT_NEAR(n.delaySeconds, 3 * 3600.0, 5.0);
}

TEST_F(FPIRatingTest, NoNotificationBeforeTheTimedPinatasOrWhenSwitchedOff) {
    progress().chestLevel = 1;
    fpi().SendPushNotification();
    settings().pushNotifications = false;
    // The first ask had the switch on but level 1; this one has a sufficient level but the switch
    // off.
    progress().chestLevel = 3;
    fpi().SendPushNotification();
    Frame(125);
    EXPECT_TRUE(Notifications::pending().empty());
}

TEST_F(FPIRatingTest, SwitchingOffThenOnWithinFiftyTicksEndsOnTheLastChoice) {
    fpi().NoPushNotif(nullptr);
    // Ten frames are fewer than the fifty ticks the switch-off waits, so it is still pending when
    // the player changes back.
    Frame(10);
    fpi().YesPushNotif(nullptr);
    Frame(130);
    EXPECT_TRUE(settings().pushNotifications);
    EXPECT_EQ(Notifications::pending().size(), 1u);  // what the "on" scheduled survives

    fpi().TooglePushNotifications(nullptr);  // and off for good
    Frame(55);
    EXPECT_FALSE(settings().pushNotifications);
    EXPECT_TRUE(Notifications::pending().empty());
}

TEST_F(FPIRatingTest, RatingOnlineOpensTheStorePageAndThanks) {
    PlexivaneGameObject::servicesSettings.storeAddress = "market://details?id=";
    PlexivaneGameObject::servicesSettings.appIdentifier = "game.id";
    App::Clear();
    fpi().startRatingFlowTest(nullptr);
    Frame(2);
    Press("bt_rateMeYes");
    Frame(2);
    EXPECT_TRUE(Shown("sc_rateGamePop"));
    Frame(20);
    Press("bt_rateOnline");
    ASSERT_EQ(App::openedUrls().size(), 1u);
    // The page address is storeAddress with appIdentifier appended directly, so the prefix has to
    // end in "id=".
    EXPECT_EQ(App::openedUrls().front(), "market://details?id=game.id");
    Frame(8);
    EXPECT_TRUE(Shown("sc_thanksRatingFlowEnd"));
    fpi().GoRateOnlineAfterThanks(nullptr);
    Frame(10);
    EXPECT_FALSE(Shown("sc_thanksRatingFlowEnd"));
    EXPECT_FALSE(Shown("sc_rateGamePop"));
    EXPECT_FALSE(Shown("pop_rateMe"));
}

TEST_F(FPIRatingTest, ASadEndClosesTheSecondFlowStepByStep) {
    fpi().startRatingFlowTest2(nullptr);
    fpi().GoFeedbackPop2(nullptr);
    Frame(2);
    fpi().HideRatingFlow2(nullptr);
    Frame(2);
    // The flow closes from the top down: the sad page appears first, then it goes together with
    // the feedback page, and pop_rateMe2 goes last.
    EXPECT_TRUE(Shown("sc_sadRatingFlowEnd"));
    Frame(20);
    EXPECT_FALSE(Shown("sc_sadRatingFlowEnd"));
    EXPECT_FALSE(Shown("sc_feedbackGamePop2"));
    Frame(10);
    EXPECT_FALSE(Shown("pop_rateMe2"));
}

TEST_F(FPIRatingTest, ThanksWithNeitherPopupShownDoesNothing) {
    fpi().GoRateOnlineAfterThanks(nullptr);
    Frame(10);
    EXPECT_FALSE(Shown("pop_rateMe"));
}
