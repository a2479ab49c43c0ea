/*
 * Checks what an advert's outcome leaves behind in the shop: pinata counters, saved data, popups
 * and the multiplier screen's texts. The tests play the advert's part themselves, by firing stored
 * callbacks or calling the handler directly, then step frames where delayed work has to run before
 * they look. Much of the state sits in statics of PlexivaneGameObject, Loto and GameMaster, which
 * outlive a test, so the fixture puts them back to known values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopScreenFixture.h"
#include "data/PlayerStatsZF.h"
#include "data/PlexStats.h"
#include "data/RealTimeClock.h"
#include "data/Times.h"
#include "framework/PuppetMaster.h"
#include "run/GameMaster.h"
#include "services/PlexivaneGameObject.h"
#include "shop/Loto.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
class FPIAdvertsTest : public ShopScreenFixture {
  protected:
    // The base set-up runs first so that it cannot overwrite the values chosen here.
    void SetUp() override {
        ShopScreenFixture::SetUp();
        progress().firstLaunch = false;
        PlexivaneGameObject::focused = true;
        PlexivaneGameObject::nextFocusCallback = nullptr;
        PlexivaneGameObject::adsAvailable = true;
        Loto::pinataShown = false;
    }
    // isSuper and playerStats are reset only here, so a test that changes them relies on this to
    // keep them from the next one. It also runs after a failed ASSERT.
    void TearDown() override {
        PlexivaneGameObject::focused = true;
        PlexivaneGameObject::nextFocusCallback = nullptr;
        PlexivaneGameObject::adsAvailable = true;
        Loto::pinataShown = false;
        Loto::isSuper = false;
        GameMaster::playerStats.reset();
        ShopScreenFixture::TearDown();
    }
    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }
    static Times& times() { return *SaveObject::Get<Times>(); }
};
}  // namespace

TEST_F(FPIAdvertsTest, TheTimedPinataOfferPaysByTheAdvertsOutcome) {
    enum class Outcome { Watched, Failed, NoneAvailable };
    struct Case {
        const char* name;
        Outcome outcome;
        int pinatas;
        bool pinataReady;
        bool secondChance;
    };
    // Watching pays three pinatas and uses up the timed one, a missing advert still pays one and
    // uses it up, and a failure pays nothing but leaves it ready, with a second chance offered.
    const Case cases[] = {
        {"watched", Outcome::Watched, 3, false, false},
        {"failed", Outcome::Failed, 0, true, true},
        {"none available", Outcome::NoneAvailable, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one set of save data, so each starts again from the same values.
        plex().nP = 0;
        times().pinataReady = true;
        Loto::pinataShown = true;  // a pinata on screen: the grant only counts
        fpi().ThreePinatasAd(nullptr);
        switch (c.outcome) {
            case Outcome::Watched:
                PlexivaneGameObject::frontEnd.afterAdCallback();
                break;
            case Outcome::Failed:
                PlexivaneGameObject::frontEnd.afterAdCallbackFailed();
                break;
            case Outcome::NoneAvailable:
                fpi().afterAdUnavailable();
                break;
        }
        Frame(5);
        EXPECT_EQ(plex().nP, c.pinatas);
        EXPECT_EQ(times().pinataReady, c.pinataReady);
        EXPECT_EQ(Shown("pop_secondChance"), c.secondChance);
        // The failed row leaves this popup open, and the row after it expects none.
        if (UIPage* popup = UI::GetPage("pop_secondChance", false)) popup->Hide(true);
    }
}

TEST_F(FPIAdvertsTest, ARewardWhileTheAppIsAwayWaitsForTheFocusAndRunsOnce) {
    int paid = 0;
    fpi().afterAdCallback0 = [&] { ++paid; };
    RealTimeClock::stopDoublemoneyDecrease = true;
    PlexivaneGameObject::focused = false;
    fpi().afterAdCallback();
    // Without focus the reward is parked in nextFocusCallback, and the flag stays set until that
    // callback has run.
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(RealTimeClock::stopDoublemoneyDecrease);
    ASSERT_TRUE(static_cast<bool>(PlexivaneGameObject::nextFocusCallback));

    PlexivaneGameObject::focused = true;
    // The callback is taken out before it is called, and the static is cleared by hand because a
    // moved-from callable is not guaranteed to be empty.
    auto regained = std::move(PlexivaneGameObject::nextFocusCallback);
    PlexivaneGameObject::nextFocusCallback = nullptr;
    regained();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(RealTimeClock::stopDoublemoneyDecrease);
}

TEST_F(FPIAdvertsTest, AFailedAdvertOffersASecondChanceOnlyWhenAdvertsExist) {
    fpi().AdFailed();
    Frame(5);
    EXPECT_TRUE(Shown("pop_secondChance"));
    EXPECT_FALSE(Shown("pop_noAdavailable"));
    UI::GetPage("pop_secondChance")->Hide(true);

    PlexivaneGameObject::adsAvailable = false;
    fpi().AdFailed();
    Frame(5);
    EXPECT_FALSE(Shown("pop_secondChance"));
    EXPECT_TRUE(Shown("pop_noAdavailable"));
}

TEST_F(FPIAdvertsTest, TheSecondChanceSaysNoAdvertOnlyWhenNothingOpenedWithinSixtyTicks) {
    fpi().JustShowAd(nullptr);
    Frame(30);
    PuppetMaster::CancelWaitToDo(std::string("noAdLa"));  // what the glue does when the video opens
    // 30 + 40 = 70 frames go past the sixty ticks, so the popup would be up by now had the wait
    // not been cancelled; the second call is left alone and shows it within 65.
    Frame(40);
    EXPECT_FALSE(Shown("pop_noAdavailable"));
    fpi().JustShowAd(nullptr);
    Frame(65);
    EXPECT_TRUE(Shown("pop_noAdavailable"));
}

TEST_F(FPIAdvertsTest, GrantButtonsAddTheirPinatasAndANegativeCounterRestartsFromTheGrant) {
    struct Case {
        void (FPI::*button)(UIItem*);
        int nP0, nSP0;
        int nP, nSP;
    };
    // A counter at zero or above is added to: 1 plus three gives 4. One below zero is dropped
    // first: -7 plus three gives 3, not -4.
    const Case cases[] = {
        {&FPI::pinataPack1, 0, 0, 1, 0},  {&FPI::pinataPack2, 0, 1, 0, 4},  {&FPI::pinataPack3, 2, 0, 2, 5},
        {&FPI::pinataPack4, 0, 0, 0, 10}, {&FPI::pinataPack1, -2, 0, 1, 0}, {&FPI::pinataPack2, 0, -7, 0, 3},
    };
    Loto::pinataShown = true;
    for (const Case& c : cases) {
        plex().nP = c.nP0;
        plex().nSP = c.nSP0;
        fpi().blockNextDebrief = false;
        (fpi().*c.button)(nullptr);
        EXPECT_EQ(plex().nP, c.nP);
        EXPECT_EQ(plex().nSP, c.nSP);
        EXPECT_TRUE(fpi().blockNextDebrief);  // the next continue press is swallowed
    }
}

TEST_F(FPIAdvertsTest, AGrantOpensAPinataOnlyWhenNoneShowsAndTheTitleScreenWasReached) {
    struct Case {
        bool shown;
        bool ready;
        bool opens;
    };
    // Only the first row opens one: the second has a pinata showing already, and the third is not
    // ready.
    for (Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " ready " << c.ready);
        Loto::pinataShown = c.shown;
        fpi().ready = c.ready;
        Loto::isSuper = false;
        fpi().GetXPinatas(0, 3);
        // Opening a pinata puts it on screen, and every granted one opens as a super pinata.
        EXPECT_EQ(Loto::pinataShown, c.shown || c.opens);
        EXPECT_EQ(Loto::isSuper, c.opens);
        Frame(110);
        Loto::pinataShown = false;
    }
}

TEST_F(FPIAdvertsTest, AGrantOutsideADebriefedRunSavesTwoTicksLater) {
    Loto::pinataShown = true;
    GameMaster::playerStats = std::make_shared<PlayerStatsZF>();
    // Stats that carry an Ad event make the grant hold back its own save.
    GameMaster::playerStats->specialEvents.push_back(SpecialEvent::Ad);
    fpi().GetXPinatas(1, 0);
    Frame(4);
    // Loading replaces the values in memory with the saved ones, so the check reads what reached
    // the save. The first grant was not saved and is lost here, which is why the second one ends
    // at 1 and not 2.
    SaveObject::Load("player");
    EXPECT_EQ(plex().nP, 0);  // a run being debriefed saves when its debrief does

    GameMaster::playerStats.reset();
    fpi().GetXPinatas(1, 0);
    Frame(4);
    SaveObject::Load("player");
    EXPECT_EQ(plex().nP, 1);
}

TEST_F(FPIAdvertsTest, OnlyTheFirstTimedPinataAsksForNotificationsWhenItEnds) {
    Loto::pinataShown = true;
    progress().firstTimedPinata = false;
    fpi().GetSinglePinataFromTimed(nullptr);
    ASSERT_TRUE(static_cast<bool>(fpi().loto->finishPinataCallback));
    fpi().loto->finishPinataCallback();
    EXPECT_TRUE(Shown("pop_pushNotif"));
    EXPECT_TRUE(progress().firstTimedPinata);

    // Cleared so that an empty callback afterwards proves the second call set none.
    fpi().loto->finishPinataCallback = nullptr;
    fpi().GetSinglePinataFromTimed(nullptr);
    EXPECT_FALSE(static_cast<bool>(fpi().loto->finishPinataCallback));
}

// The multiplier screen of the game's own pages carries the texts and signs its countdown
// writes: the recharge instruction with nothing charged, the launches left while charged, the
// time to the next charge once they are spent.
TEST_F(FPIAdvertsTest, TheMultiplierScreensOwnPageShowsTheSignOfItsState) {
    UIPage* screen = UI::GetPage("sc_adMultScreen");
    ASSERT_NE(screen, nullptr);
    screen->Show(true);
    Frame(2);
    for (const char* name :
         {"numMoneyachisToGive", "numLaunchesInScreen", "timeLeftAdMultInScreen", "adMultMultiplierInScreen",
          "reloadInstruction", "hasLaunchesAdMultInScreen", "noLaunchesAdMultInScreen"}) {
        UIItem* item = UI::Get(name, false);
        ASSERT_NE(item, nullptr) << name << " is not on the screen's page";
        EXPECT_NE(item->gameObject()->GetComponentInChildren<TextMesh>(true), nullptr) << name;
    }
    struct Case {
        int launches;
        float multiplier;
        const char* sign;
    };
    const char* kSigns[] = {"reloadInstruction", "hasLaunchesAdMultInScreen", "noLaunchesAdMultInScreen"};
    // With no launches left the multiplier decides: 1.0 means nothing is charged, 1.5 means the
    // charge is spent and the countdown shows. With launches left, their own sign shows.
    for (const Case c : {Case{0, 1.0f, "reloadInstruction"}, Case{4, 3.0f, "hasLaunchesAdMultInScreen"},
                         Case{0, 1.5f, "noLaunchesAdMultInScreen"}}) {
        SCOPED_TRACE(c.sign);
        plex().NL = c.launches;
        plex().NLM = c.multiplier;
        fpi().OntimeUpdateInScreen();
        Frame(20);
        for (const char* sign : kSigns) EXPECT_EQ(Shown(sign), std::string(sign) == c.sign) << sign;
    }
    EXPECT_EQ(UI::Get("timeLeftAdMultInScreen", false)
                  ->gameObject()
                  ->GetComponentInChildren<TextMesh>(true)
                  ->text(),
              UI::Timify(static_cast<int>(times().adMultRechargeTimeLeft)));
}

TEST_F(FPIAdvertsTest, TheMultiplierScreenShowsWhatRunsOrWhatRecharges) {
    TextMesh* give = Text("numMoneyachisToGive");
    TextMesh* launches = Text("numLaunchesInScreen");
    TextMesh* left = Text("timeLeftAdMultInScreen");
    TextMesh* factor = Text("adMultMultiplierInScreen");
    plex().NL = 0;
    plex().NLM = 1.0f;
    fpi().OntimeUpdateInScreen();
    EXPECT_EQ(give->text(), "+15");

    plex().NL = 4;
    plex().NLM = 3.0f;
    fpi().OntimeUpdateInScreen();
    // 15 with no launches and 11 with four fit 15 - 4.
    EXPECT_EQ(give->text(), "+11");
    EXPECT_EQ(launches->text(), "4");
    EXPECT_EQ(factor->text(), "3.0");

    // A stale value, so that the +11 below must have been written by the call.
    plex().lastAdAdd = "+9";
    FPI::BeginADMultiplierTimer();
    EXPECT_EQ(plex().lastAdAdd, "+11");  // the count shown when the recharge began
    EXPECT_EQ(plex().NL, 0);
    EXPECT_FLOAT_EQ(plex().NLM, 1.5f);
    EXPECT_FLOAT_EQ(times().adMultRechargeTimeLeft, 3600.0f);
    times().adMultRechargeTimeLeft = 125.0f;
    fpi().OntimeUpdateInScreen();
    // The launches are now 0, which gave +15 at the start; during the recharge the stored text is
    // shown instead.
    EXPECT_EQ(give->text(), "+11");
    EXPECT_EQ(left->text(), UI::Timify(125));
    EXPECT_EQ(factor->text(), "1.5");
}
