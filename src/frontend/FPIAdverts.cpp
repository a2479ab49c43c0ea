// Where a rewarded advert's outcome lands, the pinata offers and grants, and the advert money
// multiplier's card.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/Master.h"
#include "data/PlayerStatsZF.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/SpecialEvent.h"
#include "data/Times.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "hero/MainChar.h"
#include "hud/MovieClip.h"
#include "run/GameMaster.h"
#include "services/PlexivaneGameObject.h"
#include "shop/Loto.h"
#include "shop/PinataPage.h"
#include "shop/PinataSmacks.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"

using namespace FPIPages;

namespace {
// The page may sit inactive between pinatas; it is found all the same. What its hits bring is
// made along with it (the first call builds the page), so a hit only takes it from its pool:
// the super pack, the confetti and the hits' flashes.
PinataPage* ThePinataPage() {
    PinataPage* page = UI::Get<PinataPage>("pop_getPinata");
    if (page == nullptr) return nullptr;
    Puppet::preload("ui/SuperPack", 1);
    Puppet::preload("ui/ConfettisForBigPinata", 1);
    PinataSmacks::MakeAhead();
    return page;
}

void ShowAdvert(const std::string& reason) {
    if (PlexivaneGameObject* glue = PlexivaneGameObject::instance.Get()) glue->ShowAd(reason);
}

// Taps are locked at once and given back by a timer. The release sets the flag to true outright
// and not to its earlier value, so it also ends a lock taken by other code in the meantime.
void HoldControlFor(int ticks) {
    UIControl::canControl = false;
    Later([] { UIControl::canControl = true; }, ticks);
}

// A shown multiplier: one decimal, halves to even.
std::string OneDecimal(float value) {
    // With the default rounding mode, 1.25 gives 12.5, which rounds to 12 and reads "1.2", while
    // 1.75 gives 17.5, then 18, and reads "1.8". Rounding first leaves snprintf no second digit to
    // round in its own way.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
    return text;
}

void RefreshClock() {
    if (RealTimeClock* clock = RealTimeClock::instance()) clock->UpdateTimeInside();
}
}  // namespace

// ---- after an advert -----------------------------------------------------------------------

void FPI::afterAdCallback() {
    if (!PlexivaneGameObject::focused) {
        // The reward waits for the player to come back, then runs once.
        Handle<FPI> self(this);
        // There is one slot for this callback, so a later assignment replaces an outcome still
        // waiting. The handle is looked up again on return, and if the FPI is gone by then nothing
        // runs.
        PlexivaneGameObject::nextFocusCallback = [self] {
            if (FPI* fpi = self.Get()) fpi->afterAdCallback();
        };
        return;
    }
    // The flag is cleared on success and on failure alike, but only once the player is back, and
    // before the armed function runs.
    RealTimeClock::stopDoublemoneyDecrease = false;
    // The armed function is not emptied here, so another call would run it again until ArmAfterAd
    // puts a new one in its place.
    if (afterAdCallback0) afterAdCallback0();
}

// Mirrors afterAdCallback for an advert that brought no reward, with the same wait for focus. It
// uses the same nextFocusCallback slot, so whichever outcome is stored last is the one that runs.
void FPI::afterAdCallbackFailed() {
    if (!PlexivaneGameObject::focused) {
        Handle<FPI> self(this);
        PlexivaneGameObject::nextFocusCallback = [self] {
            if (FPI* fpi = self.Get()) fpi->afterAdCallbackFailed();
        };
        return;
    }
    RealTimeClock::stopDoublemoneyDecrease = false;
    if (afterAdCallbackFailed0) afterAdCallbackFailed0();
}

// Must be called before the advert is requested, since the outcome handlers run whatever is armed
// at that moment. All three are replaced together, so none is left from an earlier offer. The
// third does not belong to a failed advert: NegativeSecondChance runs it when the player turns the
// second chance down.
void FPI::ArmAfterAd(std::function<void()> success, std::function<void()> failure,
                     std::function<void()> unavailable) {
    afterAdCallback0 = std::move(success);
    afterAdCallbackFailed0 = std::move(failure);
    afterAdUnavailable = std::move(unavailable);
}

void FPI::AdFailed() {
    Hide("FocusLost");
    Handle<FPI> self(this);
    // The choice between a retry and the "no advert" popup is made three ticks later, from the
    // value adsAvailable has then and not from the one at the time of the failure.
    Later(
        [self] {
            FPI* fpi = self.Get();
            if (fpi == nullptr) return;
            if (PlexivaneGameObject::adsAvailable) {
                Show("pop_secondChance", false, true);
            } else {
                fpi->NoAdAvailable();
            }
        },
        3);
}

void FPI::NoAdAvailable() {
    Hide("pop_secondChance");
    Show("pop_noAdavailable");
}

void FPI::ShowFocusLost() {
    Show("FocusLost");
}

void FPI::HideFocusLost() {
    Hide("FocusLost");
}

// Asks nothing itself: the action runs straight away, and an empty one is skipped.
void FPI::AskPermissionPopup(std::function<void()> action) {
    if (action) action();
}

void FPI::AskPermissions(UIItem* /*item*/) {
    if (AskPermissionAction) AskPermissionAction();
}

// ---- advert buttons ------------------------------------------------------------------------

void FPI::ShowAd(UIItem* /*item*/) {
    UI::HideGroup("hud");
    ShowAdvert("Rewarded Video");
}

// The retry from the second-chance popup. It arms nothing, so the functions given to ArmAfterAd
// for the first attempt also decide the outcome of this one.
void FPI::JustShowAd(UIItem* /*item*/) {
    ShowAdvert("retry");
    Hide("pop_secondChance");
    // The glue cancels this when the advert opens: only a video that never came says so.
    Handle<FPI> self(this);
    Later(
        [self] {
            if (FPI* fpi = self.Get()) fpi->NoAdAvailable();
        },
        60, "noAdLa");
}

// Wires a whole advert round: success opens the pinata and reports the event, failure leads to the
// second-chance popup, and declining that goes to NoPinata. Both the outcomes and
// finishPinataCallback are set before ShowAd, so they are in place however soon the advert
// answers.
void FPI::ShowAdTest(UIItem* item) {
    Handle<FPI> self(this);
    ArmAfterAd(
        [self] {
            if (FPI* fpi = self.Get()) fpi->ShowPinata2(nullptr, false);
        },
        [self] {
            if (FPI* fpi = self.Get()) fpi->AdFailed();
        },
        [self] {
            if (FPI* fpi = self.Get()) fpi->NoPinata(nullptr);
        });
    loto->finishPinataCallback = [self] {
        if (FPI* fpi = self.Get()) fpi->GotoTitleScreen(nullptr, false);
    };
    ShowAd(item);
}

void FPI::ContinueToAfterAd(UIItem* /*item*/) {
    // Takes the same route as a finished advert, so it too waits for focus and then runs whatever
    // success function is armed.
    afterAdCallback();
}

void FPI::ShowAdIntro(UIItem* item) {
    // Set before the pinata opens, so that finishing it leads on to the next debrief screen.
    loto->finishPinataCallback = [] { Debrief::inst().DecideNextDebriefScreen(); };
    ShowPinata2(item, true);
}

void FPI::ShowPinata2(UIItem* /*item*/, bool forIntro) {
    if (GameObject* cube = Templates::Instantiate("PinataCubedTexture", Vector3{})) {
        Handle<GameObject> made(cube);
        // The cube is only kept for five ticks. The handle covers the case where it has been
        // destroyed by something else before then.
        Later(
            [made] {
                if (GameObject* go = made.Get()) Object::Destroy(go);
            },
            5);
    }
    Hide("pop_secondChance");
    if (PinataPage* page = ThePinataPage()) page->continueAfterAd();
    // The intro's pinata comes without this report; the event is sent only for a pinata that
    // followed the advert offer.
    if (!forIntro) {
        PlexivaneGameObject::AddEvent("ad_end", {{"reward", "Pinata cards"},
                                                 {"ad_type", "Rewarded Video"},
                                                 {"context_of_offer", "Pinata offer"}});
    }
}

// ---- pinata offers -------------------------------------------------------------------------

void FPI::ShowPinataAsk(UIItem* /*item*/) {
    // Unlike the intro's callback, this one lets ten ticks pass between the end of the pinata and
    // the next debrief screen.
    loto->finishPinataCallback = [] { Later([] { Debrief::inst().DecideNextDebriefScreen(); }, 10); };
    BeginPinataBought(true);
}

void FPI::BeginPinataBought(bool /*isSuper*/) {
    // Every pinata opened this way is a super one, whatever the caller asked for.
    PinataPage::isSuper = true;
    if (PinataPage* page = ThePinataPage()) page->ShowPinataDirect();
}

void FPI::ShowPinata(UIItem* /*item*/) {
    HoldControlFor(15);
    Debrief::inst().ShowAdFromGummy();
}

void FPI::ShowPinataAfter(UIItem* item) {
    ShowPinata(item);
    HideMe(item);
}

void FPI::NegativeSecondChance(UIItem* item) {
    if (UIPage* page = PageOf(item)) page->Hide();
    Hide("pop_getPinata");
    Hide("pop_secondChance");
    // Runs after the popups are hidden, so a page the armed function opens is not closed again
    // here. After ThreePinatasAd this is the step that grants the single consolation pinata.
    if (afterAdUnavailable) afterAdUnavailable();
}

// Outside a run there is no debrief to move on to, so only the pages are closed. During a run taps
// are held for 15 ticks and the next debrief screen is chosen after 45. The item may be null, as
// it is when ShowAdTest's declined offer ends here.
void FPI::NoPinata(UIItem* item) {
    if (!GameMaster::ingame) {
        if (UIPage* page = PageOf(item)) page->Hide();
        Hide("sc_timedPinatas");
        return;
    }
    HoldControlFor(15);
    if (UIPage* page = PageOf(item)) page->Hide();
    Hide("pop_getPinata");
    Hide("pop_secondChance");
    Later([] { Debrief::inst().DecideNextDebriefScreen(); }, 45, "nextDebriefOnPinata");
}

void FPI::BeginPinata(UIItem* /*item*/) {
    loto->BeginPinata(false);
    if (TextMesh* text = TextOf(UI::Get("pinataContinue")))
        text->SetText(Localization::Translate("click to continue mobile"));
}

void FPI::BeginSuperPinata(UIItem* /*item*/) {
    loto->BeginPinata(true);
}

void FPI::HitPinata(UIItem* /*item*/) {
    loto->HitPinata();
}

void FPI::PressFinishPinataButton(UIItem* /*item*/) {
    // Loto closes its side of the pinata first, and only then is the page told that it is
    // finished.
    loto->FinishFinishPinata();
    if (PinataPage* page = ThePinataPage()) page->FinishedPinata();
}

void FPI::ShowPinataAskTest(UIItem* /*item*/) {
    Hide("sc_settings");
    if (PlayerStatsZF* run = GameMaster::playerStats.get()) run->specialEvents.push_back(SpecialEvent::Ad);
    if (MainChar* hero = MainChar::instance.Get()) hero->SpawnPinataFairy();
}

void FPI::ShowPinataTest(UIItem* item) {
    if (UIPage* page = PageOf(item)) page->Hide();
    Show("sc_pinata");
}

void FPI::PutMeInPinataAnim(UIItem* item) {
    UIPage* page = UI::GetPage("sc_pinataEntity");
    if (page == nullptr) return;
    page->Show();
    if (MovieClip* clip = page->gameObject()->GetComponentInChildren<MovieClip>(true))
        clip->gotoAndPlay("show");
    Transform* holder = page->transform().Find("popuptest/popup");
    if (item == nullptr || holder == nullptr) return;
    // The item is moved without keeping its world placement; the scale and position set next put
    // it at the holder's origin at normal size, whatever it had under its old parent.
    item->transform().SetParent(holder, false);
    item->transform().SetLocalScale({1, 1, 1});
    item->transform().SetLocalPosition({0, 0, 0});
}

// ---- granting pinatas ----------------------------------------------------------------------

void FPI::GetXPinatas(int numPinatas, int numSuperPinatas) {
    // Set before the null check, so the next debrief is blocked even when there are no stats to
    // credit.
    blockNextDebrief = true;
    PlexStats* stats = SaveObject::Get<PlexStats>();
    if (stats == nullptr) return;
    // A counter that went negative restarts from the grant.
    stats->nP = std::max(stats->nP + numPinatas, numPinatas);
    stats->nSP = std::max(stats->nSP + numSuperPinatas, numSuperPinatas);
    const PlayerStatsZF* run = GameMaster::playerStats.get();
    // While a run has special events pending, neither the cloud progress nor the save is touched
    // here. Otherwise the progress figure is refreshed first, so that the save two ticks later
    // includes it.
    if (run == nullptr || run->specialEvents.empty()) {
        SaveObject::progressCloud = RealProgress();
        Later([] { SaveObject::Save(); }, 2);
    }
    // A pinata opens by itself only if none is on show, the menus are ready and the grant holds at
    // least one. In the other cases the new ones just stay in the counters.
    if (!Loto::pinataShown && ready && numPinatas + numSuperPinatas > 0) BeginPinataBought(numPinatas <= 0);
    // Sent last, so listeners read the counters with the grant already added.
    Master::caller().Call("updateNewPurchase");
}

void FPI::pinataPack1(UIItem* /*item*/) {
    GetXPinatas(1, 0);
}

void FPI::pinataPack2(UIItem* /*item*/) {
    GetXPinatas(0, 3);
}

void FPI::pinataPack3(UIItem* /*item*/) {
    GetXPinatas(0, 5);
}

void FPI::pinataPack4(UIItem* /*item*/) {
    GetXPinatas(0, 10);
}

// The first timed pinata ever asks, once it is finished, whether notifications are wanted.
void FPI::FirstTimedPinataNotice() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr || progress->firstTimedPinata) return;
    progress->firstTimedPinata = true;
    // Replaces whatever finishPinataCallback held. The saved flag above is set at once, so later
    // timed pinatas leave the callback alone.
    loto->finishPinataCallback = [] { Show("pop_pushNotif"); };
}

void FPI::GetSinglePinataFromTimed(UIItem* /*item*/) {
    GetXPinatas(1, 0);
    FirstTimedPinataNotice();
    Hide("sc_timedPinatas");
    // Cleared before RefreshClock, so that the clock's update already sees this timed pinata as
    // taken.
    if (Times* times = SaveObject::Get<Times>()) times->pinataReady = false;
    RefreshClock();
}

void FPI::ThreePinatasNoAd() {
    Hide("sc_timedPinatas");
    if (Times* times = SaveObject::Get<Times>()) times->pinataReady = false;
    GetXPinatas(3, 0);
    RefreshClock();
}

void FPI::ThreePinatasAd(UIItem* /*item*/) {
    Handle<FPI> self(this);
    // Shared by two outcomes: a watched advert grants 3 and a declined second chance grants 1. The
    // timed pinata is marked as taken only in here, so a failed advert leaves it ready while the
    // player decides whether to retry.
    auto grant = [self](int pinatas) {
        FPI* fpi = self.Get();
        if (fpi == nullptr) return;
        Hide("sc_timedPinatas");
        fpi->GetXPinatas(pinatas, 0);
        if (Times* times = SaveObject::Get<Times>()) times->pinataReady = false;
    };
    ArmAfterAd([grant] { grant(3); },
               [self] {
                   Hide("sc_timedPinatas");
                   if (FPI* fpi = self.Get()) fpi->AdFailed();
               },
               [grant] { grant(1); });
    ShowAdvert("enhance_daily");
    FirstTimedPinataNotice();
    RefreshClock();
}

// ---- the advert money multiplier -----------------------------------------------------------

void FPI::OntimeUpdate() {
    // Heard every second, in flight as in the menus: the names are made once, not every time.
    static const std::string kBought = "MoneyachiBought";
    static const std::string kBoughtBackdrop = "MoneyachiBoughtBG";
    static const std::string kRefresh = "AdMultRefresh";
    static const std::string kLaunches = "hasLaunchesAdMult2";
    static const std::string kMultiplier = "adMultMultiplier2";
    static const std::string kButton = "bt_adMult";
    // Neither the launches left nor the time is looked at: each call puts the HUD into the same
    // bought state, so repeating it does no harm.
    Show(kBought);
    Show(kBoughtBackdrop);
    Hide(kRefresh);
    Hide(kLaunches);
    Hide(kMultiplier);
    if (UIItem* button = UI::Get(kButton)) button->gameObject()->SetActive(false);
}

// Picks one of three states. No launches and a multiplier up to 1.1 shows the reload instruction;
// no launches and a higher one, such as the 1.5 set by BeginADMultiplierTimer, shows the
// countdown; with launches left, their number is shown.
void FPI::OntimeUpdateInScreen() {
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    const Times* times = SaveObject::Get<Times>();
    if (stats == nullptr || times == nullptr) return;
    const int launches = Master::numLaunchesMoneyachiGives;
    if (stats->NL <= 0 && stats->NLM <= 1.1f) {
        SetText("numMoneyachisToGive", "+" + std::to_string(launches));
        Hide("noLaunchesAdMultInScreen");
        Hide("hasLaunchesAdMultInScreen");
        Hide("adMultMultiplierInScreen");
        Show("reloadInstruction");
        return;
    }
    Hide("reloadInstruction");
    Show("adMultMultiplierInScreen");
    if (stats->NL <= 0) {
        // The text BeginADMultiplierTimer saved is put back, so the label keeps its last offer
        // during the recharge.
        SetText("numMoneyachisToGive", stats->lastAdAdd);
        Show("noLaunchesAdMultInScreen");
        Hide("hasLaunchesAdMultInScreen");
        // The cast drops the fraction, so 59.9 is passed on as 59.
        SetText("timeLeftAdMultInScreen", UI::Timify(static_cast<int>(times->adMultRechargeTimeLeft)));
    } else {
        // Shows only what is missing to a full set: with launches at 10 and NL at 4 the label
        // reads "+6".
        SetText("numMoneyachisToGive", "+" + std::to_string(launches - stats->NL));
        Hide("noLaunchesAdMultInScreen");
        Show("hasLaunchesAdMultInScreen");
        SetText("numLaunchesInScreen", std::to_string(stats->NL));
    }
    SetText("adMultMultiplierInScreen", OneDecimal(stats->NLM));
}

void FPI::BeginADMultiplierTimer() {
    PlexStats* stats = SaveObject::Get<PlexStats>();
    Times* times = SaveObject::Get<Times>();
    if (stats == nullptr || times == nullptr) return;
    // The label on screen is the source here, so it has to be read before anything redraws it for
    // the new state.
    stats->lastAdAdd = TextOf("numMoneyachisToGive");
    stats->NLM = 1.5f;
    // Zero launches together with the 1.5 above is what sends OntimeUpdateInScreen to its
    // countdown branch.
    stats->NL = 0;
    times->adMultRechargeTimeLeft = 3600.0f;
    times->lastAdMultRechargeUpdate = times->now;
    // The saved values are already changed by now, so the recharge starts even when there is no
    // FPI to show it.
    FPI* fpi = inst.Get();
    if (fpi == nullptr) return;
    Caller& bus = Master::caller();
    // Dropping the old registration first keeps a single one; without this, each new timer would
    // add another call of OntimeUpdate per event.
    bus.CancelListen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(fpi));
    bus.Listen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(fpi));
    // Called once directly, so the HUD changes now and not at the next "UpdateTimeAd".
    fpi->OntimeUpdate();
}
