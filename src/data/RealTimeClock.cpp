/*
 * Turns wall-clock time into progress of the saved timers. Initialize links the Times and Progress
 * components and repairs far-off stamps, then adds the component, whose Awake settles the time
 * away and starts the ticking routine. A tick sets one shared `now`, and the timer methods charge
 * the gap since their own saved stamp, then move it, so a late tick loses nothing. Results leave
 * as calls on the Master bus or through gameLinks. Replaced save components must be linked again
 * before the next tick.
 */
#include "data/RealTimeClock.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/GameLinks.h"
#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Notifications.h"
#include "engine/Random.h"
#include "framework/Caller.h"
#include "framework/SaveObject.h"

namespace {
// Elapsed real time never runs backwards: a clock that went back counts as no time.
double Elapsed(double now, double since) {
    return std::max(0.0, now - since);
}

}  // namespace

RealTimeClock* RealTimeClock::instance() {
    if (!_instance) Initialize();
    return _instance.Get();
}

int RealTimeClock::chestMax() {
    Progress* p = prog.Get();
    if (p == nullptr) return 0;
    // The clamp keeps a saved level inside the eleven entries: level 2 gives 5000, and a level of
    // 12 would read the last entry.
    return chestMaxStats[static_cast<size_t>(std::clamp(p->chestLevel, 0, 10))];
}

void RealTimeClock::UpdateLinkToSaveObject() {
    times = SaveObject::Get<Times>();
    prog = SaveObject::Get<Progress>();
}

void RealTimeClock::Initialize() {
    if (initialized) return;
    // Set before the object is made, so a nested call during the setup returns at once instead of
    // building a second clock.
    initialized = true;
    GameObject* go = GameObject::Create("RTClock");
    Master::caller().Listen("SaveUpdated", Bind<&RealTimeClock::UpdateLinkToSaveObject>());
    UpdateLinkToSaveObject();
    if (Times* t = times.Get()) {
        double now = WallClock::Now();
        // Stamps 2000 hours off the clock belong to a new save or a clock that jumped.
        if (std::fabs(static_cast<float>(t->lastPinataTick - now)) > 7200000.0f) {
            t->now = now;
            // Backdated by a full period of 10800 seconds, which makes the refill due now and
            // matches the ready flag below.
            t->lastPinataTick = now - hoursToFillPinatas * 3600.0;
            t->pinataReady = true;
            t->lastDoubleMoneyUpdate = now;
            t->lastNextSaleUpdate = now;
            t->lastSaleFinishUpdate = now;
            t->lastTotalTimeUpdate = now;
        }
    }
    _instance = go->AddComponent<RealTimeClock>();
}

void RealTimeClock::Awake() {
    // The catch-up tick comes first, so the sale check below sees a `saleFinish` that already
    // counts the time away.
    newSession();
    Routines::Start(this, TickEverySecond());
    gameObject()->DontDestroyOnLoad();
    Times* t = times.Get();
    Progress* p = prog.Get();
    if (t != nullptr && p != nullptr && t->saleFinish <= 0.0f && p->wasInSale) gameLinks.finishSaleForReal();
    // A sale is decided on a tick, in flight as often as not, and its check adds the all-in-one
    // offer and the chosen one to the history: their room is made here.
    if (t != nullptr) t->flashSold.reserve(t->flashSold.size() + 2);
}

Routine RealTimeClock::TickEverySecond() {
    while (true) {
        co_await WaitForSeconds{1.0f};
        // A tick can fail while the save is being replaced; the next one tries again.
        try {
            UpdateTimeInside();
        } catch (const std::exception&) {
        }
    }
}

void RealTimeClock::OnApplicationPause(bool paused) {
    // Only leaving is handled; after a return, the next tick charges the gap from the saved
    // stamps.
    if (!paused) return;
    try {
        UpdateTimeInside();
    } catch (const std::exception&) {
    }
}

void RealTimeClock::newSession() {
    initialUpdate = true;
    if (Times* t = times.Get()) {
        // Stamped ahead of the tick, whose `previous` then starts from here, so time away hardly
        // moves `adBias`.
        t->now = WallClock::Now();
        t->lastTotalTimeUpdate = t->now;
        Progress* p = prog.Get();
        if (p != nullptr && p->flashUnlocked) {
            // Time away counts at a fortieth and cannot bring the wait below three minutes.
            double away = Elapsed(t->now, t->lastNextSaleUpdate);
            // Moved before the tick below, or FlashSale would charge the same absence again at the
            // full rate.
            t->lastNextSaleUpdate = t->now;
            // With 600 seconds to wait, 4000 away leave 500, while 40000 away stop at 180. A wait
            // already at 100 stays at 100.
            t->nextSale =
                std::max(t->nextSale - 0.025f * static_cast<float>(away), std::min(t->nextSale, 180.0f));
        }
    }
    UpdateTimeInside();
    Master::caller().Call("TimeHasPassed");
    initialUpdate = false;
}

void RealTimeClock::UpdateTimeInside() {
    Times* t = times.Get();
    if (t == nullptr || !prog) return;
    double previous = t->now;
    t->now = WallClock::Now();
    doNotNewSession = false;
    t->adBias += static_cast<float>(t->now - previous) * -0.0015f;
    MoneyMultiplierRecharge();
    PinataTick();
    DoubleMoneyCountdown();
    FlashSale();
    t->lastTotalTimeUpdate = t->now;
    Master::caller().Call("UpdateTime");
}

void RealTimeClock::MoneyMultiplierRecharge() {
    PlexStats* plex = SaveObject::Get<PlexStats>();
    Times* t = times.Get();
    if (plex == nullptr || plex->NL > 0) return;
    double e = Elapsed(t->now, t->lastAdMultRechargeUpdate);
    t->lastAdMultRechargeUpdate = t->now;
    t->adMultRechargeTimeLeft -= static_cast<float>(e);
    if (t->adMultRechargeTimeLeft <= 0.0f && plex->NLM > 1.0f) plex->NL = Master::numLaunchesMoneyachiGives;
    Master::caller().Call("UpdateTimeAd");
}

void RealTimeClock::PinataTick() {
    Times* t = times.Get();
    if (prog->chestLevel < 2) return;
    const double period = hoursToFillPinatas * 3600.0;
    // A stamp this small counts as unset; it is placed so that the first refill falls due in five
    // seconds.
    if (t->lastPinataTick < 100.0) t->lastPinataTick = t->now - period + 5.0;
    double due = t->lastPinataTick + period;
    double left = due - t->now;
    // If the refill is 25000 seconds late, two whole periods have passed: the stamp lands 3400
    // seconds ago and the next refill is 7400 ahead.
    double periodsPassed = std::trunc((t->now - due) / period);
    // The negated test also catches NaN, which a plain `< 0.0` would let through into the saved
    // stamp.
    if (!(periodsPassed >= 0.0) || std::isinf(periodsPassed)) periodsPassed = 0.0;
    // Runs once per refill cycle, as the flag is set again only when a refill comes due.
    if (canCancelNotification && left < 5.0) {
        canCancelNotification = false;
        Notifications::CancelAll();
    }
    if (left >= 0.0) {
        Master::caller().Call("UpdatePinataTime", static_cast<float>(left));
        return;
    }
    // The refill grid keeps its phase; refills missed while away are not counted up.
    t->pinataReady = true;
    canCancelNotification = true;
    t->lastPinataTick = due + periodsPassed * period;
}

void RealTimeClock::DoubleMoneyCountdown() {
    Times* t = times.Get();
    if (t->doubleMoneyTimeLeft <= 0.0f) return;
    // A zero stamp means no earlier update; charging from it would use up the bonus at once.
    if (t->lastDoubleMoneyUpdate > 0.0 && !stopDoublemoneyDecrease) {
        t->doubleMoneyTimeLeft -= static_cast<float>(Elapsed(t->now, t->lastDoubleMoneyUpdate));
    }
    gameLinks.consumablesTicked();
    // Stamped while frozen too, so a frozen stretch is never charged later.
    t->lastDoubleMoneyUpdate = t->now;
    // The early return above keeps this to the tick on which the time runs out.
    if (t->doubleMoneyTimeLeft <= 0.0f) Master::caller().Call("DoubleMoneyFinished");
}

void RealTimeClock::FlashSale() {
    Times* t = times.Get();
    if (!prog->flashUnlocked) return;
    if (t->lastNextSaleUpdate > 0.0)
        t->nextSale -= static_cast<float>(Elapsed(t->now, t->lastNextSaleUpdate));
    t->lastNextSaleUpdate = t->now;
    if (t->nextSale <= 0.0f) {
        // Replaces the wait instead of adding to it, so a long gap starts one sale at most; a draw
        // of 55 gives 3300 seconds.
        t->nextSale = static_cast<float>(Random::Range(50, 70) * 60);
        gameLinks.enterFlashSale();
    }
    if (!prog->wasInSale) return;
    if (t->lastSaleFinishUpdate > 0.0)
        t->saleFinish -= static_cast<float>(Elapsed(t->now, t->lastSaleFinishUpdate));
    t->lastSaleFinishUpdate = t->now;
    if (t->saleFinish <= 0.0f) {
        // True only during the catch-up tick of newSession, which separates a sale that ran out
        // while away from one ending in play.
        if (initialUpdate) {
            gameLinks.finishSaleForReal();
        } else {
            gameLinks.finishSale();
        }
    }
}
