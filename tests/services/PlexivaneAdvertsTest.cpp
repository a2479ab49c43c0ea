/*
 * Checks what follows a request for a rewarded video, from the glue's ShowAd through the advert
 * network's notifications to the front end's callbacks. A recording backend plays the network: it
 * notes the placements asked for and answers with the outcome a test has chosen. The reward is
 * noted when the network reports it and paid out when the video closes, while music volume,
 * analytics events and the no-advert text change along the way. The front end is static, so the
 * fixture ties its callbacks to counters for each test.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/Audio.h"
#include "framework/PuppetMaster.h"

namespace {
// The glue started with the network up, and the front end's side of the adverts counted.
class PlexivaneAdvertsTest : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        glue = StartGlue();
        AdvertFrontEnd& frontEnd = PlexivaneGameObject::frontEnd;
        frontEnd.afterAdCallback = [this] { ++successes; };
        frontEnd.afterAdCallbackFailed = [this] { ++failures; };
        // Reads the flag at the moment of the call, so a test can take the failure action away or
        // give it back halfway through.
        frontEnd.hasFailureAction = [this] { return holdsFailureAction; };
        frontEnd.NoAdAvailable = [this] { ++noAds; };
    }

    PlexivaneGameObject* glue = nullptr;
    int successes = 0;
    int failures = 0;
    int noAds = 0;
    bool holdsFailureAction = true;
};
}  // namespace

TEST_F(PlexivaneAdvertsTest, AnAdvertPaysOnlyWhenItWasWatched) {
    using Outcome = RecordingAdvertsBackend::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        int failCode;
        bool holdsFailureAction;
        int successes;
        int failures;
        float music;
        const char* term;
    };
    // An abandoned video runs neither path. A failed one runs the failure path only if the front
    // end holds an action for it, but the text for the popup is set either way, and code 520
    // selects a different text from code 3.
    const Case cases[] = {
        {"watched", Outcome::Watched, 0, true, 1, 0, 0.0f, ""},
        {"abandoned", Outcome::Abandoned, 0, true, 0, 0, 1.0f, ""},
        // The video was available and still did not play: no reward.
        {"show failed", Outcome::Failed, 3, true, 0, 1, 1.0f, "ads unavailable"},
        {"show failed, no store", Outcome::Failed, 520, true, 0, 1, 1.0f, "pop no store"},
        {"show failed, no failure action", Outcome::Failed, 3, false, 0, 0, 1.0f, "ads unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        PlexivaneGameObject::noAdAvailableTerm.clear();
        // Half volume is a value no case expects, so a volume left untouched fails the check.
        Audio::SetCategoryVolume("BGM", 0.5f);
        holdsFailureAction = c.holdsFailureAction;
        adverts().SetAvailable(true);
        adverts().outcome = c.outcome;
        adverts().failCode = c.failCode;
        glue->ShowAd("retry");
        EXPECT_EQ(adverts().placements.back(), "retry");
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), c.music);
        EXPECT_EQ(PlexivaneGameObject::noAdAvailableTerm, c.term);
        // The noted reward has to be cleared after each advert, or the next one would pay without
        // being watched.
        EXPECT_FALSE(glue->rewarded);
    }
}

TEST_F(PlexivaneAdvertsTest, RequestWithoutAVideoSendsNothingAndTakesTheNoAdvertPath) {
    adverts().SetAvailable(false);
    glue->ShowAd("enhance_daily");
    EXPECT_EQ(noAds, 1);
    EXPECT_TRUE(adverts().placements.empty());
    // The event belongs to a video that really starts, so it is not sent when none is available.
    EXPECT_TRUE(EventsNamed("ad_start").empty());
}

TEST_F(PlexivaneAdvertsTest, AdStartNamesTheReasonAndAlwaysThePinataOffer) {
    adverts().SetAvailable(true);
    for (const char* reason : {"Rewarded Video", "retry", "stackable_money_multiplier"}) {
        glue->ShowAd(reason);
        EXPECT_EQ(EventsNamed("ad_start").back(), std::string(R"({"is_optional":true,"ad_type":")") + reason +
                                                      R"(","context_of_offer":"Pinata offer"})");
    }
}

TEST_F(PlexivaneAdvertsTest, ExpoModePaysAtOnceWithoutAVideo) {
    PlexivaneGameObject::isExpoMode = true;
    // The network has no video, yet the check below still answers yes, because expo mode does not
    // ask it.
    adverts().SetAvailable(false);
    EXPECT_TRUE(glue->CheckIfVideoAvailable());
    glue->ShowAd("retry");
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(adverts().placements.empty());
    EXPECT_EQ(EventsNamed("ad_start").size(), 1u);
}

TEST_F(PlexivaneAdvertsTest, StoragePermissionsAreAskedBeforeTheVideoOfTheSameReason) {
    Permissions::Recording()->states["android.permission.WRITE_EXTERNAL_STORAGE"] =
        PermissionState::ShouldAsk;
    // Keeps the popup's action instead of running it, so the test can look at the state while the
    // player has not answered yet.
    std::function<void()> asked;
    PlexivaneGameObject::frontEnd.AskPermissionPopup = [&](std::function<void()> action) {
        asked = std::move(action);
    };
    adverts().SetAvailable(true);
    glue->ShowAd("pinata_opportunity");
    ASSERT_TRUE(asked);
    EXPECT_TRUE(adverts().placements.empty());
    // Running the action makes one permission request and then goes on to the video, still under
    // the reason first given.
    asked();
    EXPECT_EQ(Permissions::Recording()->requests.size(), 1u);
    EXPECT_EQ(adverts().placements, (std::vector<std::string>{"pinata_opportunity"}));
    EXPECT_EQ(successes, 1);
}

TEST_F(PlexivaneAdvertsTest, TwoRewardsBeforeOneCloseRunTheSuccessPathOnce) {
    const AdvertListener& network = adverts().listener();
    network.opened();
    network.rewarded();
    network.rewarded();
    // The first close pays once for both rewards and uses them up, so the second close finds
    // nothing to pay.
    network.closed();
    network.closed();
    EXPECT_EQ(successes, 1);
}

TEST_F(PlexivaneAdvertsTest, AvailabilityFollowsTheNetworksNotifications) {
    adverts().SetAvailable(true);
    EXPECT_TRUE(glue->rewardedVideoAvailability);
    adverts().listener().unavailable();
    EXPECT_FALSE(glue->rewardedVideoAvailability);
}

TEST_F(PlexivaneAdvertsTest, PublishersOwnNotificationsArriveByName) {
    int noAdLaRuns = 0;
    // A waiting job under the name of the no-advert popup; opening an advert has to cancel it by
    // that name.
    PuppetMaster::WaitToDo([&] { ++noAdLaRuns; }, 60, std::string("noAdLa"), GameState::Generic);
    GameObject& object = *glue->gameObject();
    object.SendMessage("PlexivaneAdsUnavailable", std::string("ignored"));
    EXPECT_FALSE(PlexivaneGameObject::adsAvailable);
    object.SendMessage("PlexivaneAdOpened", std::string("ignored"));
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 0.0f);
    object.SendMessage("PlexivaneAdCompleted", std::string("ignored"));
    EXPECT_EQ(successes, 1);
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 1.0f);
    // By this route an abandoned advert does run the failure path when an action is held, unlike
    // the abandoned video of the ShowAd cases.
    holdsFailureAction = false;
    object.SendMessage("PlexivaneAdAbandoned", std::string("ignored"));
    EXPECT_EQ(failures, 0);
    holdsFailureAction = true;
    object.SendMessage("PlexivaneAdAbandoned", std::string("ignored"));
    EXPECT_EQ(failures, 1);
    object.SendMessage("PlexivaneAdsAvailable", std::string("ignored"));
    EXPECT_TRUE(PlexivaneGameObject::adsAvailable);
    // Runs well past the wait of 60, so a job that had not been cancelled would have counted by
    // now.
    Frame(70);
    // The opened advert called off the no-advert popup.
    EXPECT_EQ(noAdLaRuns, 0);
}
