/*
 * Puts saved timers in a known state, moves a hand-driven wall clock and checks what the elapsed
 * time does to Times, Progress and PlexStats. RealTimeClock::Initialize catches up on the time
 * since the saved stamps, so a test fills the save and moves the clock before calling it. After
 * that UpdateTimeInside runs one tick on demand, and listeners on Master::caller() show which
 * events go out. Tests with several cases reload the save inside their loop.
 */
#include <string>
#include <vector>

#include "HeapProbe.h"
#include "StartUpFixture.h"
#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/RealTimeClock.h"
#include "data/Times.h"
#include "engine/Time.h"
#include "framework/Caller.h"

namespace {
constexpr double kHour = 3600.0;

class RealTimeClockTest : public StartUpFixture {
  protected:
    // Looked up on every call rather than kept, so they follow the save that a loop's SetUp has
    // just loaded.
    Times& times() { return *SaveObject::Get<Times>(); }
    Progress& progress() { return *SaveObject::Get<Progress>(); }
    PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }

    // The save as the last session left it: stamped at `t0`, the app closed since then.
    void LeftAt(double t0) {
        Times& t = times();
        t.now = t0;
        t.lastTotalTimeUpdate = t0;
        t.lastDoubleMoneyUpdate = t0;
        t.lastNextSaleUpdate = t0;
        t.lastSaleFinishUpdate = t0;
        t.lastAdMultRechargeUpdate = t0;
        // A refill stamp set beforehand survives, so tests with their own refill time must assign
        // it before calling LeftAt.
        if (t.lastPinataTick == 0.0) t.lastPinataTick = t0;
    }

    // Listeners append to `events` in order of arrival. They take no argument, so an event that
    // carries a value needs a listener of its own.
    std::vector<std::string> Record(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            Master::caller().Listen(n, [this, n] { events.push_back(n); });
        }
        return events;
    }

    std::vector<std::string> events;
};
}  // namespace

TEST_F(RealTimeClockTest, NewSaveResetsEveryStampAndGrantsThePinatasOnce) {
    progress().chestLevel = 2;
    // Taken before the new source is installed, because from then on reading the clock also
    // advances clockNow by a millisecond. The 0.01 tolerance leaves room for about ten reads.
    const double start = clockNow;
    // Real time moves on a little between two reads of the clock.
    WallClock::SetSource([this] { return clockNow += 0.001; });
    RealTimeClock::Initialize();
    EXPECT_TRUE(times().pinataReady);
    EXPECT_NEAR(times().lastDoubleMoneyUpdate, start, 0.01);
    EXPECT_NEAR(times().lastNextSaleUpdate, start, 0.01);
    EXPECT_NEAR(times().lastSaleFinishUpdate, start, 0.01);
    // The first tick found the refill due at the start, so the next one falls three hours later.
    EXPECT_NEAR(times().lastPinataTick, start, 0.01);
}

TEST_F(RealTimeClockTest, RefillKeepsItsGridAcrossALongAbsence) {
    const double t0 = clockNow;
    progress().chestLevel = 2;
    // Refills fall due at t0 + 1 h, + 4 h and + 7 h. On return at t0 + 8 h the stamp must be the +
    // 7 h one and not the moment of return, which leaves two hours until + 10 h.
    times().lastPinataTick = t0 - 2 * kHour;  // the refill was due an hour after leaving
    LeftAt(t0);
    clockNow = t0 + 8 * kHour;
    RealTimeClock::Initialize();
    EXPECT_TRUE(times().pinataReady);
    EXPECT_EQ(times().lastPinataTick, t0 + 7 * kHour);
    float reported = -1.0f;
    Master::caller().Listen<float>("UpdatePinataTime", [&](float left) { reported = left; });
    RealTimeClock::instance()->UpdateTimeInside();
    EXPECT_FLOAT_EQ(reported, 2 * kHour);
}

TEST_F(RealTimeClockTest, ThreeHoursAwayRefillOnlyFromChestLevelTwo) {
    struct Row {
        int chestLevel;
        bool refilled;
    };
    for (Row row : {Row{1, false}, Row{2, true}, Row{5, true}}) {
        // A row needs a save without the previous row's refill. SetUp also puts clockNow back, so
        // t0 is read after it.
        Engine::Reset();
        SetUp();
        const double t0 = clockNow;
        progress().chestLevel = row.chestLevel;
        times().lastPinataTick = t0;
        LeftAt(t0);
        clockNow = t0 + 3 * kHour + 1;
        RealTimeClock::Initialize();
        EXPECT_EQ(times().pinataReady, row.refilled) << "chest level " << row.chestLevel;
    }
}

// A week is 604800 seconds and a fortieth of it 15120, far more than the 600 second wait, so that
// wait stops at the floor of 180. A wait of 100 is already under the floor and must be neither
// shortened nor raised to it.
TEST_F(RealTimeClockTest, FlashSaleWaitCatchesUpAtAFortiethButNotBelowThreeMinutes) {
    for (float wait : {600.0f, 100.0f}) {
        Engine::Reset();
        SetUp();
        const double t0 = clockNow;
        progress().flashUnlocked = true;
        times().nextSale = wait;
        LeftAt(t0);
        clockNow = t0 + 7 * 24 * kHour;
        RealTimeClock::Initialize();
        EXPECT_FLOAT_EQ(times().nextSale, wait == 600.0f ? 180.0f : 100.0f);
    }
}

TEST_F(RealTimeClockTest, RechargedMultiplierGrantsLaunchesOnlyAboveOne) {
    for (float multiplier : {1.0f, 1.5f}) {
        Engine::Reset();
        SetUp();
        const double t0 = clockNow;
        plex().NL = 0;
        plex().NLM = multiplier;
        // Ten seconds of recharge against twenty away: it completes within Initialize, and only
        // the multiplier decides about the 15 launches.
        times().adMultRechargeTimeLeft = 10.0f;
        LeftAt(t0);
        clockNow = t0 + 20;
        RealTimeClock::Initialize();
        EXPECT_EQ(plex().NL, multiplier > 1.0f ? 15 : 0);
    }
}

TEST_F(RealTimeClockTest, FrozenDoubleMoneyIsNeverChargedAndFinishesOnce) {
    const double t0 = clockNow;
    times().doubleMoneyTimeLeft = 5.0f;
    LeftAt(t0);
    RealTimeClock::Initialize();
    RealTimeClock* clock = RealTimeClock::instance();
    int finished = 0;
    Master::caller().Listen("DoubleMoneyFinished", [&] { ++finished; });

    RealTimeClock::stopDoublemoneyDecrease = true;
    clockNow += 100;
    // The frozen tick must still move the stamp forward; otherwise the first tick after the freeze
    // would charge the 100 seconds at once and end the bonus.
    clock->UpdateTimeInside();
    EXPECT_FLOAT_EQ(times().doubleMoneyTimeLeft, 5.0f);
    RealTimeClock::stopDoublemoneyDecrease = false;
    clock->UpdateTimeInside();
    EXPECT_FLOAT_EQ(times().doubleMoneyTimeLeft, 5.0f);

    // Six seconds use up the five that are left. The second six start from an empty timer and must
    // not announce the end again.
    clockNow += 6;
    clock->UpdateTimeInside();
    clockNow += 6;
    clock->UpdateTimeInside();
    EXPECT_EQ(finished, 1);
}

TEST_F(RealTimeClockTest, TickRunsItsStepsInOrder) {
    const double t0 = clockNow;
    progress().chestLevel = 2;
    times().lastPinataTick = t0;
    times().doubleMoneyTimeLeft = 1.0f;
    plex().NL = 0;
    LeftAt(t0);
    RealTimeClock::Initialize();
    // Registered after Initialize, so the events of its own first tick stay out of the record.
    Record({"UpdateTimeAd", "UpdatePinataTime", "DoubleMoneyFinished", "UpdateTime"});
    // This event carries a float, so the plain listener from Record is replaced by one that
    // accepts it.
    Master::caller().CancelListen("UpdatePinataTime");
    Master::caller().Listen<float>("UpdatePinataTime",
                                   [this](float) { events.push_back("UpdatePinataTime"); });
    clockNow += 2;
    RealTimeClock::instance()->UpdateTimeInside();
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateTimeAd", "UpdatePinataTime", "DoubleMoneyFinished",
                                                "UpdateTime"}));
    // Two seconds at 0.0015 each take the bias from 1 to 0.997.
    EXPECT_NEAR(times().adBias, 1.0f - 2 * 0.0015f, 1e-6);
}

TEST_F(RealTimeClockTest, TicksOncePerSecondOfGameTimeAndStandsStillAtScaleZero) {
    RealTimeClock::Initialize();
    int ticks = 0;
    Master::caller().Listen("UpdateTime", [&] { ++ticks; });
    // clockNow stands still here, so the ticks come from frame time alone.
    Frame(125);  // two seconds and a hair of float rounding
    EXPECT_EQ(ticks, 2);
    Time::timeScale = 0.0f;
    Frame(240);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RealTimeClockTest, SaleThatRanOutWhileAwayEndsAtOnceButDuringPlayAtTheNextSession) {
    const double t0 = clockNow;
    progress().flashUnlocked = true;
    progress().wasInSale = true;
    progress().currentSale = "offer";
    times().nextSale = 10000.0f;
    times().saleFinish = 10.0f;
    LeftAt(t0);
    // The sale had ten seconds left and 100 pass while away, so Initialize itself ends it. Further
    // down the one remaining second runs out during play, where the sale stays until
    // newGameplaySession.
    clockNow = t0 + 100;
    RealTimeClock::Initialize();
    EXPECT_FALSE(progress().wasInSale);

    progress().wasInSale = true;
    progress().currentSale = "offer";
    times().saleFinish = 1.0f;
    clockNow += 5;
    RealTimeClock::instance()->UpdateTimeInside();
    EXPECT_TRUE(progress().wasInSale);  // waits for the next play session
    Master::caller().Call("newGameplaySession");
    EXPECT_FALSE(progress().wasInSale);
    EXPECT_TRUE(progress().currentSale.empty());
}

TEST_F(RealTimeClockTest, GoingToTheBackgroundTicksOnce) {
    RealTimeClock::Initialize();
    int ticks = 0;
    Master::caller().Listen("UpdateTime", [&] { ++ticks; });
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationPaused(false);
    EXPECT_EQ(ticks, 1);
}

// A sale is decided on a clock tick, often in flight, and its check adds two offers to the
// history: a history loaded full to its room must have made room for them by then.
TEST_F(RealTimeClockTest, SaleHistoryHasRoomForASaleCheckOnceTheClockRuns) {
    times().flashSold = {"sc_BuyWithMoneySection1", "sc_BuyWithMoneySection2"};
    // Asks for a capacity equal to the size, so without a reserve during Initialize the first
    // push_back would allocate. The names pushed are short enough for the string's internal buffer
    // in the usual standard libraries.
    times().flashSold.shrink_to_fit();
    RealTimeClock::Initialize();
    const uint64_t before = HeapProbe::Count();
    times().flashSold.push_back("allInOne");
    times().flashSold.push_back("pack");
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
}
