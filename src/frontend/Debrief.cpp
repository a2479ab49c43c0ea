/*
 * Leads from the end of a run through its unlock popups to the page that counts up and banks its
 * money. DecideNextDebriefScreen makes one pass: it handles an event of the run and waits to be
 * called again, until no event is left and a closing page is shown. OnShowDebrief then banks the
 * run and starts the scenario, whose steps NextDebrief runs in order with debriefStep as the
 * position. CompileCash is the other way to bank, for a finished rift that goes straight to the
 * shop. Both record the run in bankedRun_, so it is not paid twice.
 */
#include "frontend/Debrief.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ConfigureStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "data/PlayerStatsZF.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "effects/Currency.h"
#include "effects/HiDistance.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/DebriefComponentTypes.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/UIQMPopup.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "services/PlexivaneAPI.h"
#include "services/PlexivaneGameObject.h"
#include "shop/FlashSale.h"
#include "shop/Loto.h"
#include "shop/ShopItemPart.h"
#include "shop/StoreCards.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

using namespace DebriefUI;

namespace {

// How a row of the dispatch order handles its kind.
enum class Handling {
    Card,         // remove; set the flags; the card
    CardOnce,     // remove; when the flag is already set go on with the next kind, else set it and the card
    Remove,       // remove and go on with the next kind
    Page,         // remove; set the flags; show the page
    DelayedPage,  // 60 ticks later: remove; set the flag; the page and the unlock animation
    Special,      // its own routine
};

using Flag = bool Progress::*;

// One kind of event and what its handling needs; null marks a field the row does not use. Card and
// Page rows may leave a flag null, but CardOnce and DelayedPage use flag1 without a test, so their
// rows must name one. Special rows set their flags in DispatchEvent itself, whatever stands here.
struct EventRow {
    SpecialEvent kind;
    Handling how;
    Flag flag1;
    Flag flag2;
    const char* event;  // raised on the run bus
    const char* title;
    const char* card;
    const char* description;
    const char* image;
    const char* page;
};

// The order in which a pass looks for the run's events: the first kind present is handled, the
// others wait for the next pass, whatever order they happened in.
// clang-format off
constexpr EventRow kEventOrder[] = {
    {SpecialEvent::UnlockPinata, Handling::Special, &Progress::adGummy, nullptr, "natureUnlockPinata", "unlock pinatas title", "unlock pinatas card title", "unlock pinatas desc", "ui_icon_large_premium_piniatapack1", nullptr},
    {SpecialEvent::UnlockPinata2, Handling::Special, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "pop_getPinata"},
    {SpecialEvent::Ad, Handling::Special, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::OpponentDefeated, Handling::Special, &Progress::opponentsAvailable, nullptr, "natureOpponentDefeated", "unlock opponents title", "unlock opponents card title", "unlock opponents desc", "ui_icon_large_newopponent", nullptr},
    {SpecialEvent::FirstRealOpponentDefeated, Handling::Card, &Progress::isBodyBuildingUnlocked, &Progress::isBodyBuildingUnlockedNew, "natureFirstRealOpponentDefeated", "unlock bodybuilding title", "qm bodubuilding title", "unlock bodybuilding desc", "ui_icon_large_qm_bodybuilding", nullptr},
    {SpecialEvent::Opponent2Defeated, Handling::CardOnce, &Progress::opponents3Available, nullptr, "natureOpponent2Defeated", "unlock opponents 3 title", "unlock opponents 3 card title", "unlock opponents 3 desc", "ui_icon_large_opponent_bunny", nullptr},
    {SpecialEvent::Opponent3Defeated, Handling::CardOnce, &Progress::opponents4Available, nullptr, "natureOpponent3Defeated", "unlock opponents 4 title", "unlock opponents 4 card title", "unlock opponents 4 desc", "ui_icon_large_opponent_wizard", nullptr},
    {SpecialEvent::Opponent4Defeated, Handling::CardOnce, &Progress::opponents5Available, nullptr, "natureOpponent4Defeated", "unlock opponents 5 title", "unlock opponents 5 card title", "unlock opponents 5 desc", "ui_icon_large_opponent_robot", nullptr},
    {SpecialEvent::FirstPogoHit, Handling::Card, &Progress::isBarrelUnlocked, &Progress::isBarrelUnlockedNew, "natureFirstPogoHit", "unlock barrel title", "sp lauching barrel title", "unlock barrel desc", "ui_icon_large_gummy_barrels", nullptr},
    {SpecialEvent::FirstBarrelHit, Handling::Card, &Progress::isCorruptedCopsUnlocked, &Progress::isCorruptedCopsUnlockedNew, "natureFirstBarrelHit", "unlock escalator title", "sp cop corruption title", "unlock escalator desc", "ui_icon_large_gummy_luchafans", nullptr},
    {SpecialEvent::FirstCorruptedCopHit, Handling::Card, &Progress::isFlappyUnlocked, &Progress::isFlappyUnlockedNew, "natureFirstCorruptedCopHit", "unlock flappy title", "sp flappy title", "unlock flappy desc", "ui_icon_large_gummy_wizard", nullptr},
    {SpecialEvent::FirstFlappyHit, Handling::Card, &Progress::isCactusUnlocked, &Progress::isCactusUnlockedNew, "natureFirstFlappyHit", "unlock cactus title", "sp cactus title", "unlock cactus desc", "ui_icon_large_gummy_cactus", nullptr},
    {SpecialEvent::FirstCactusHit, Handling::Card, &Progress::isDrillUnlocked, &Progress::isDrillUnlockedNew, "natureFirstCactusHit", "unlock worm title", "sp worm title", "unlock worm desc", "ui_icon_large_gummy_worm", nullptr},
    {SpecialEvent::Dovadivuv, Handling::Special, &Progress::flashUnlocked, nullptr, "natureDovadivuv", nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::CakeCarver, Handling::Card, &Progress::isCakeCarverUnlocked, &Progress::isCakeCarverUnlockedNew, "natureCakeCarver", "unlock cake carving title", "qm cake carver title", "unlock cake carving desc", "ui_icon_large_qm_cakeeater", nullptr},
    {SpecialEvent::Reviz, Handling::Special, nullptr, nullptr, "natureReviz", nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::ThirdDoorPassed, Handling::Card, &Progress::consumablesAvailable, nullptr, "natureThirdDoorPassed", "unlock consumables title", "unlock consumables card title", "unlock consumables desc", "ui_icon_large_consumables", nullptr},
    {SpecialEvent::UnlockCopControl, Handling::Card, &Progress::isCopControlUnlocked, &Progress::isCopControlUnlockedNew, "natureUnlockCopControl", "unlock cop control title", "qm police control title", "unlock cop control desc", "ui_icon_large_qm_policecontrol", nullptr},
    {SpecialEvent::UnlockLuckyGummy, Handling::Card, &Progress::isLuckyGummyUnlocked, &Progress::isLuckyGummyUnlockedNew, "natureUnlockLuckyGummy", "unlock honey title", "sp honey title", "unlock honey desc", "ui_icon_large_gummy_honeypot", nullptr},
    {SpecialEvent::UnlockStrength, Handling::Card, &Progress::isStrengthUnlocked, &Progress::isStrengthUnlockedNew, "natureUnlockStrength", "unlock strength title", "qm strength title", "unlock strength desc", "ui_icon_large_qm_doordestroyer", nullptr},
    {SpecialEvent::UnlockLuck, Handling::Card, &Progress::isLuckUnlocked, &Progress::isLuckUnlockedNew, "natureUnlockLuck", "unlock luck title", "qm luck title", "unlock luck desc", "ui_icon_large_qm_luck", nullptr},
    {SpecialEvent::RecipesUnlocked, Handling::DelayedPage, &Progress::recipesUnlocked, nullptr, "natureRecipe", nullptr, nullptr, nullptr, nullptr, "pop_restoredRecipeBook"},
    {SpecialEvent::GlitchUnlocked, Handling::DelayedPage, &Progress::glitchUnlocked, nullptr, "natureGlitch", nullptr, nullptr, nullptr, nullptr, "pop_glitchShopUnlocked"},
    {SpecialEvent::TimeTravelUnlocked, Handling::DelayedPage, &Progress::timeTravelUnlocked, nullptr, "natureTimeTravel", nullptr, nullptr, nullptr, nullptr, "pop_timeTravelUnlocked"},
    {SpecialEvent::RewardChest, Handling::Remove, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::RewardPinata, Handling::Remove, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::UnlockPepper, Handling::Remove, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::NewChest, Handling::Remove, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::NewRift, Handling::Special, &Progress::newRift, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "sc_recipesPiecePopUp"},
    {SpecialEvent::NewRift2, Handling::Page, &Progress::newRift, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "sc_recipesPiecePopUp"},
    {SpecialEvent::FinishedGame, Handling::Special, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {SpecialEvent::RatingFlowBeginning, Handling::Page, &Progress::isRatingFlowUnlocked, &Progress::isRatingFlowUnlocked2, nullptr, nullptr, nullptr, nullptr, nullptr, "pop_rateMe"},
    {SpecialEvent::UnlockTimeAttack, Handling::Card, &Progress::reachedTimeAttack, nullptr, "natureUnlockTimeAttack", "qm timeAttack title", "unlock timeAttack title", "unlock timeAttack desc", "ui_fx_icon_stopwatch_big", nullptr},
    {SpecialEvent::RatingFlowBeginning2, Handling::Page, &Progress::isRatingFlowUnlocked2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "pop_rateMe2"},
};
// clang-format on
static_assert(std::size(kEventOrder) == 34);

constexpr int kDelayedPageTicks = 60;
// Shared by the waits between cards, so that FinishDebrief can find the one pending and run it
// early.
constexpr const char* kStepTag = "stepDebrief";
constexpr float kDistanceLineX = -482.2574f;

// For code that cannot go on without a save. Inside a pass the throw is caught and ends in the
// plain debrief page; the small readers below return a neutral value instead.
Progress& Prog() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) throw std::runtime_error("no save loaded");
    return *progress;
}

bool TimeAttackOpen() {
    const Progress* progress = SaveObject::Get<Progress>();
    return progress != nullptr && progress->timeAttackOpen;
}

int NewGamePlus() {
    const Progress* progress = SaveObject::Get<Progress>();
    return progress != nullptr ? progress->ngp : 0;
}

// The pointer is borrowed: it holds only as long as GameMaster::playerStats keeps the same run, so
// delayed callbacks ask again instead of capturing it.
PlayerStatsZF* RunStats() {
    return GameMaster::playerStats.get();
}

int64_t KillMoney() {
    const PlayerStatsZF* stats = RunStats();
    return stats != nullptr ? stats->killMoney() : 0;
}

bool DoubleMoney() {
    const PlayerStatsZF* stats = RunStats();
    return stats != nullptr && stats->doubleMoney;
}

// The base of every money multiplier. Without a hero it is 0, and as the other factors only
// multiply it, the run then pays nothing.
float Pickpocket() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? hero->pickpocket : 0.0f;
}

bool HeroInRift() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->inRift;
}

// Every coin still flying pays at once, so the run's cash is complete before it is banked.
void PayFlyingCoins() {
    // Reused from debrief to debrief; emptied again after the walk, so it holds no coin between.
    static std::vector<Currency*> coins;
    World::Get().FindObjectsOfType(coins);
    for (size_t i = coins.size(); i-- > 0;) coins[i]->falseFinish();
    coins.clear();
}

// A page the chain needs: its absence is a failure of the pass.
void ShowRequiredPage(std::string_view name) {
    UIPage* page = UI::GetPage(name);
    if (page == nullptr) throw std::runtime_error("page " + std::string(name) + " not found");
    page->Show();
}

// The popup is looked up before the event is raised, so listeners hear nothing when it is missing.
// The callers have removed their event and set their flags by then, so a throw from here does not
// bring the same card back in the next pass.
void ShowCard(const EventRow& row) {
    auto* popup = UI::Get<UIQMPopup>("pop_forDebrief");
    if (popup == nullptr) throw std::runtime_error("page pop_forDebrief not found");
    GameMaster::caller().Call(row.event);
    popup->Show(row.title, row.card, row.description, row.image);
    if (FPI* fpi = FPI::inst.Get()) fpi->ShowUnlockPopup();
}

// Takes out one entry only. A kind that happened twice stays in the list once more and is met
// again by a later pass.
void RemoveFirst(std::vector<SpecialEvent>& events, SpecialEvent kind) {
    auto it = std::find(events.begin(), events.end(), kind);
    if (it != events.end()) events.erase(it);
}

// Holds the save back only while firstOpponentTuto is set, which the first OpponentDefeated card
// does. When there is no FPI at all, the save goes ahead.
void SaveUnlessTutorial() {
    const FPI* fpi = FPI::inst.Get();
    if (fpi != nullptr && fpi->firstOpponentTuto) return;
    FPI::SaveWithProgress();
}

// The store has the sale's offer and still sells it.
bool SaleSellable(const std::string& sale) {
    // An offer missing from the map, a handle that no longer leads to a button and an offer
    // already bought all count as not sellable.
    auto& offers = BuyWithMoneyButton::buyWithMoneyItems();
    auto it = offers.find(sale);
    const BuyWithMoneyButton* offer = it != offers.end() ? it->second.Get() : nullptr;
    return offer != nullptr && !offer->bought();
}

// The row must be an element of kEventOrder itself, not a copy, since the index comes from its
// address. With 34 rows the result is 0 to 33, which fits the 64-bit mask of pendingDelayed_.
size_t RowIndex(const EventRow& row) {
    return static_cast<size_t>(&row - kEventOrder);
}

}  // namespace

Debrief::Debrief() {
    // The order is the order of the cards. A step returns true when it has taken over, which halts
    // the walk until NextDebrief is called again, and false when the next step may run at once.
    // The lambdas hold this object's address, so the list works for this object only.
    debriefScenario = {
        [this] { return NewHiDistance(); },
        [this] { return ShowDebriefShowPickpocket(); },
        [this] { return ShowDebriefShowDoubleNewGame(); },
        [this] { return ShowDebriefShowDoublePerma(); },
        [this] { return ShowDebriefShowHighScore(); },
    };
}

// The chain's two guards look at debriefStep and bankedRun_, so clearing both is what lets a new
// chain begin.
void Debrief::Reset() {
    twe1.Kill();
    twe2.Kill();
    twe3.Kill();
    multiplierStep1 = multiplierStep2 = multiplierStep3 = multiplierStep4 = 0.0f;
    debriefStep = 0;
    willShowBestDist = false;
    InDebrief = false;
    fastForward = false;
    shownAmount = 0;
    updateTime = curUpdateTime = 0;
    tonality = 0.6f;
    canFastForward = false;
    finishedGolds = false;
    shownLeaderboards = false;
    totalCompiledCashThisRun = 0;
    bankedRun_.reset();
    facebookFriends.clear();
    pendingDelayed_ = 0;
    listensToTime_ = false;
}

// ---- the popup chain ---------------------------------------------------------------------------

void Debrief::ShowDebrief() {
    // Only noted here: the mission page comes when a pass finds no event left, and that pass
    // clears the flag, so the one after it goes on to a closing page.
    MissionPicker2::showMissions =
        MissionPicker2::hasMission() || GameMaster::caller().Echo("businessInMissionScreen");
    shownLeaderboards = true;
    DecideNextDebriefScreen();
}

void Debrief::DecideNextDebriefScreen() {
    // Once the debrief page has begun banking this run, the chain is over: a stray call from a
    // popup closing late must not show the page, and bank, a second time.
    if (debriefStep > 0) return;
    // Covers what debriefStep cannot. The page banks about 20 ticks before its first step raises
    // the counter, and CompileCash banks without touching the counter at all. Before any banking
    // the lock gives null, and the chain stays open.
    const std::shared_ptr<PlayerStatsZF> banked = bankedRun_.lock();
    if (banked != nullptr && banked == GameMaster::playerStats) return;

    Guard::Call("Debrief::DecideNextDebriefScreen", [this] {
        try {
            canFastForward = false;
            UI::HideGroup("hud");
            UI::HideGroup("pauseHud");
            const GameHelper* run = GameHelper::instance.Get();
            if (!(run != nullptr && run->isEnding) && !HeroInRift())
                ShowPage("hud_lengthThisRun", true, true);
            Progress& progress = Prog();
            // Raised again by every pass that gets this far outside time attack, and once more by
            // HiDistance2, so listeners have to accept repeats.
            if (!progress.timeAttackOpen) GameMaster::caller().Call("beginDebrief");

            // A sale whose offer the store cannot sell any more is drawn again, which ends it. A
            // draw that still leaves an unsellable offer (one the shops answer for but the store
            // lacks) ends the sale here, or the pass would start over for ever.
            if (!progress.wasInSale && !progress.currentSale.empty() && !SaleSellable(progress.currentSale)) {
                UI::PreloadPage("sc_BuyWithMoney");
                FlashSale::checkSale();
                // Tested again because checkSale may have ended the sale or drawn another one that
                // does sell.
                if (!progress.wasInSale && !progress.currentSale.empty() &&
                    !SaleSellable(progress.currentSale)) {
                    Log::Warning("Flash sale " + progress.currentSale + " cannot be sold; it ends");
                    progress.currentSale.clear();
                }
                // By now the sale is over, empty or sellable, so the nested pass skips this block
                // and the restart does not repeat itself.
                DecideNextDebriefScreen();
                return;
            }

            PlayerStatsZF* stats = RunStats();
            // True means that a popup, a timer or a nested pass has taken over, and going on would
            // put a closing page on top of it.
            if (stats != nullptr && DispatchEvent(stats->specialEvents)) return;

            if (MissionPicker2::showMissions) {
                MissionPicker2::showMissions = false;
                Master::caller().Call("ShowMissionStrips");
                ShowRequiredPage("sc_missionsInDebrief");
            } else if (progress.justFinishedRift) {
                // This way leads to the shop without the debrief page, so the run is banked here.
                // It has to come before the save below, or the saved gold would lack this run.
                CompileCash();
                if (FPI* fpi = FPI::inst.Get()) fpi->GotoShopFromGameplayInDebrief(nullptr);
                FPI::SaveWithProgress();
            } else if (progress.timeAttackOpen && !shownLeaderboards) {
                NewHiDistance();
                shownLeaderboards = true;
                ShowRequiredPage("leaderboardContinue");
                PuppetMaster::WaitToDo([] { ShowPage("sc_timeAttackDebrief"); }, 80);
            } else if (progress.timeAttackOpen) {
                ShowRequiredPage("sc_debriefTimeAttack");
            } else {
                ShowRequiredPage(progress.ngp < 1 ? "sc_debrief" : "sc_debrief2");
            }
        } catch (const std::exception& failure) {
            Log::Error(std::string("ERROR IN DEBRIEF: ") + failure.what() + "\n\n" + StackTrace());
            // A failed pass still has to leave the player with a page. This one works even when
            // the failure was a missing save, because NewGamePlus then answers 0 and picks
            // sc_debrief.
            ShowDebriefPage();
        }
    });
}

void Debrief::ShowDebriefPage() {
    ShowPage(NewGamePlus() < 1 ? "sc_debrief" : "sc_debrief2");
}

// Handles at most one event itself and returns true; false means no row matched, and a kind
// without a row stays in the list. The list is the run's own, and nested passes change it too, so
// a branch that starts one must return right after it.
bool Debrief::DispatchEvent(std::vector<SpecialEvent>& events) {
    Progress& progress = Prog();
    // Walks the table, not the list, so the row's place decides. With FirstPogoHit and then
    // Opponent2Defeated in the list, the opponent's card comes first, and the pogo card waits for
    // the next pass.
    for (const EventRow& row : kEventOrder) {
        if (std::find(events.begin(), events.end(), row.kind) == events.end()) continue;
        switch (row.how) {
            case Handling::Card:
                RemoveFirst(events, row.kind);
                if (row.flag1 != nullptr) progress.*row.flag1 = true;
                if (row.flag2 != nullptr) progress.*row.flag2 = true;
                ShowCard(row);
                return true;
            case Handling::CardOnce:
                RemoveFirst(events, row.kind);
                // A later defeat of the same kind has nothing left to unlock, so it is dropped and
                // the search starts over.
                if (progress.*row.flag1) {
                    DecideNextDebriefScreen();
                    return true;
                }
                progress.*row.flag1 = true;
                ShowCard(row);
                return true;
            case Handling::Remove:
                // The removal must come before the nested pass: each call then has one entry fewer
                // to deal with, which is what ends the recursion.
                RemoveFirst(events, row.kind);
                DecideNextDebriefScreen();
                return true;
            case Handling::Page:
                RemoveFirst(events, row.kind);
                if (row.flag1 != nullptr) progress.*row.flag1 = true;
                if (row.flag2 != nullptr) progress.*row.flag2 = true;
                ShowRequiredPage(row.page);
                return true;
            case Handling::DelayedPage: {
                // The page comes after the screen has settled; a pass meanwhile must not send a
                // second one.
                const uint64_t bit = uint64_t{1} << RowIndex(row);
                // The event stays in the list until the timer fires, so passes in between land on
                // this row again. They stop here without a second timer, and kinds further down
                // the table keep waiting.
                if ((pendingDelayed_ & bit) != 0) return true;
                pendingDelayed_ |= bit;
                PuppetMaster::WaitToDo(
                    [this, &row, bit] {
                        // Sixty ticks later the run or the save may be another one or gone, so
                        // both are fetched anew. Holding the row by reference is fine, as the
                        // table lives as long as the program. The callback runs outside the pass's
                        // try block, so a throw from here would not reach its fallback page.
                        pendingDelayed_ &= ~bit;
                        if (PlayerStatsZF* stats = RunStats()) RemoveFirst(stats->specialEvents, row.kind);
                        if (Progress* p = SaveObject::Get<Progress>()) p->*row.flag1 = true;
                        GameMaster::caller().Call(row.event);
                        ShowPage(row.page);
                        if (FPI* fpi = FPI::inst.Get()) fpi->ShowUnlockPopup();
                    },
                    kDelayedPageTicks);
                return true;
            }
            case Handling::Special:
                break;
        }
        switch (row.kind) {
            case SpecialEvent::UnlockPinata:
                // Queues the pinata itself behind its card. Its row comes straight after this one,
                // so the next pass gives it out before the other kinds. The growing list cannot
                // disturb row.kind, which belongs to the table.
                events.push_back(SpecialEvent::UnlockPinata2);
                RemoveFirst(events, row.kind);
                progress.adGummy = true;
                GameHelper::SetAddGummySpawnTime();
                ShowCard(row);
                return true;
            case SpecialEvent::UnlockPinata2: {
                RemoveFirst(events, row.kind);
                FPI* fpi = FPI::inst.Get();
                if (fpi == nullptr || !fpi->loto) throw std::runtime_error("no pinata draw in the front end");
                // Set before the draw begins, so that it is in place however soon the draw ends.
                // The chain rests until the callback runs, then goes on 10 ticks later.
                fpi->loto->finishPinataCallback = [this] {
                    PuppetMaster::WaitToDo([this] { DecideNextDebriefScreen(); }, 10);
                };
                fpi->BeginPinataBought(false);
                return true;
            }
            case SpecialEvent::Ad:
                // If nobody answers usePinata, the chain moves on at once; if somebody does, no
                // page is shown here and the chain waits to be resumed.
                RemoveFirst(events, row.kind);
                // The pinata follower answers, flies in and asks for its pinata itself.
                if (!GameMaster::caller().Echo("usePinata")) DecideNextDebriefScreen();
                return true;
            case SpecialEvent::OpponentDefeated:
                RemoveFirst(events, row.kind);
                if (progress.opponentsAvailable) {
                    DecideNextDebriefScreen();
                    return true;
                }
                progress.opponentsAvailable = true;
                // Raised before the page is shown: OnShowDebrief reads it to leave only the shop
                // button usable, and SaveUnlessTutorial reads it to hold back saves.
                if (FPI* fpi = FPI::inst.Get()) fpi->firstOpponentTuto = true;
                FPI::ResetSelectionInShop();
                ShowCard(row);
                return true;
            case SpecialEvent::Dovadivuv:
                RemoveFirst(events, row.kind);
                progress.flashUnlocked = true;
                // A draw of 20, for example, sets nextSale to 1200.
                if (Times* times = SaveObject::Get<Times>())
                    times->nextSale = 60.0f * static_cast<float>(Random::Range(15, 45));
                HeroUnlock("dovadivuv", row.kind, row.event);
                return true;
            case SpecialEvent::Reviz:
                RemoveFirst(events, row.kind);
                HeroUnlock("reviz", row.kind, row.event);
                return true;
            // Does more than NewRift2, which only sets the flag and shows the same page: this kind
            // also gives a recipe piece, asks for new checks of recipes and glitch, and opens the
            // rift through NewRiftNow.
            case SpecialEvent::NewRift: {
                progress.newRift = true;
                progress.recipePieces += 1;
                progress.checkedRecipesForStuff = false;
                progress.checkedGlitchForStuff = false;
                NewRiftNow();
                RemoveFirst(events, row.kind);
                ShowRequiredPage(row.page);
                Audio::Play("QM3_SFX_Flash_Sale_Alert");
                return true;
            }
            case SpecialEvent::FinishedGame:
                RemoveFirst(events, row.kind);
                FinishedGame();
                return true;
            // Each Special row now in the table has a case above. One added without a case would
            // come here, stay in the list and end the search, hiding the rows below it on every
            // pass.
            default:
                return false;
        }
    }
    return false;
}

void Debrief::HeroUnlock(const char* hero, SpecialEvent kind, const char* event) {
    ConfigureStats* config = SaveObject::Get<ConfigureStats>();
    Progress& progress = Prog();
    // Points at the place a new hero is about to take, so that listeners of the event already see
    // the choice. With two heroes owned this is 2, the index of the third. If the hero was owned
    // already at index 1, the search at the end puts 1 here instead.
    if (config != nullptr) config->currentChar = static_cast<int>(progress.characters.size());
    GameMaster::caller().Call(event);
    if (kind == SpecialEvent::Dovadivuv) {
        ShowDovadivuv();
    } else {
        ShowReviz();
    }
    // A hero the save already owned is not appended: the choice points at it, not one past the
    // last hero.
    if (config != nullptr) {
        const auto& heroes = progress.characters;
        config->currentChar =
            static_cast<int>(std::find(heroes.begin(), heroes.end(), hero) - heroes.begin());
    }
}

namespace {
// Adds the hero once, however often it is unlocked. The mission value is set to the caller's fixed
// number, 1 or 2, and is not counted from the list. The hero is added before the popup is looked
// up, so a missing page costs the popup and not the hero.
void UnlockHero(const char* hero, float missionValue, const char* card, const char* description,
                const char* image) {
    Progress& progress = Prog();
    auto& heroes = progress.characters;
    if (std::find(heroes.begin(), heroes.end(), hero) == heroes.end()) heroes.emplace_back(hero);
    MissionMaster2::Set("numHurlazador", missionValue);
    auto* popup = UI::Get<UIQMPopup>("pop_forDebrief");
    if (popup == nullptr) throw std::runtime_error("page pop_forDebrief not found");
    // For these pictures the popup opens the hero's reveal page, whose reaction resumes the chain.
    popup->Show("unlock luchador title", card, description, image);
}
}  // namespace

void Debrief::ShowDovadivuv() {
    UnlockHero("dovadivuv", 1.0f, "unlock luchador mango card title", "unlock luchador mango desc",
               "ui_icon_large_qm_dovadivuv");
}

void Debrief::ShowReviz() {
    UnlockHero("reviz", 2.0f, "unlock luchador chicken card title", "unlock luchador chicken desc",
               "ui_icon_large_qm_reviz");
}

// Not repeatable without effect: each call adds the run's distance to the running sum, and raises
// the rift number unless this is a content update. The message goes out last, when listeners can
// read the finished values.
void Debrief::NewRiftNow() {
    Progress& progress = Prog();
    if (!Master::isContentUpdate) progress.rift += 1;
    if (const FPI* fpi = FPI::inst.Get()) progress.bestDistanceCumulated += fpi->totalDistance;
    progress.riftGummyColor3 = Random::Range(1, 20);
    progress.riftGummyColor1 = Random::Range(1, 14);
    // Draws again until the second colour differs from the first. The third comes from its own
    // range and may equal either.
    do {
        progress.riftGummyColor2 = Random::Range(1, 14);
    } while (progress.riftGummyColor2 == progress.riftGummyColor1);
    Master::caller().Call("NewRift");
}

// The lineup is filled before the mission screens are refreshed, so they show the new missions. No
// page is opened here; the pass ends with the cutscene.
void Debrief::FinishedGame() {
    NewRiftNow();
    NewMissions();
    if (GameHelper* run = GameHelper::instance.Get()) run->GameEndCutscene();
    if (FPI* fpi = FPI::inst.Get()) fpi->UpdateMissionScreens();
}

// The counterpart to the rift number in NewRiftNow: a finished game raises the rift outside a
// content update, and the mission allowance by 3 during one. The allowance has to grow before the
// lineup is filled from it.
void Debrief::NewMissions() {
    if (!Master::isContentUpdate) return;
    if (MissionSave* missions = SaveObject::Get<MissionSave>()) missions->numMissionsAllowed += 3;
    MissionPicker2::FillMissionLineup();
}

void Debrief::ShowAdFromGummy() {
    // Control comes back by timer after 15 ticks, whether or not an ad appears.
    UIControl::canControl = false;
    PuppetMaster::WaitToDo([] { UIControl::canControl = true; }, 15);
    // Counted before the save below, so that the save includes it.
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) plex->nP += 1;
    SaveUnlessTutorial();
    PuppetMaster::WaitToDo(
        [] {
            if (PlexivaneGameObject* glue = PlexivaneGameObject::instance.Get())
                glue->ShowAd("pinata_opportunity");
        },
        2);
    FPI* fpi = FPI::inst.Get();
    // Replaces any callback set by UnlockPinata2, and resumes the chain directly, without that
    // one's 10-tick wait.
    if (fpi != nullptr && fpi->loto) fpi->loto->finishPinataCallback = [this] { DecideNextDebriefScreen(); };
}

// ---- banking and the debrief page's steps ---------------------------------------------------------

float Debrief::R(float x) {
    // Rounds to one decimal place: 1.25 becomes 12.5, then 12, and returns 1.2, while 1.75 becomes
    // 17.5, then 18, and returns 1.8. The test below looks at the product, so a finite x that
    // overflows when multiplied gives 0 as well.
    const float tenfold = x * 10.0f;
    if (!std::isfinite(tenfold)) return 0.0f;
    // The default rounding mode sends halves to the even neighbour.
    const float rounded = std::nearbyint(tenfold);
    constexpr float kIntLimit = 2147483520.0f;  // the largest float below 2^31
    // Clamped first, because casting a float outside the int range is undefined.
    const int whole = static_cast<int>(std::clamp(rounded, -kIntLimit, kIntLimit));
    return static_cast<float>(whole) / 10.0f;
}

int64_t Debrief::TimesMoney(float multiplier, int64_t money) {
    // The fraction is cut off: 1.5 times 3 gives 4. Money passes through a float, which holds
    // whole numbers exactly up to 16777216; above that the last digits can shift, so 16777217
    // counts as 16777216.
    const float product = multiplier * static_cast<float>(money);
    return CheckedNumbers::ToInt64(static_cast<double>(product));
}

// An amount of 0 or less changes nothing and skips CheckEarn too. Gold stops at kMaxGold, but the
// two earned totals do not: they go on growing when the purse is full, up to the end of the 64-bit
// range.
void Debrief::BankGold(int64_t amount) {
    if (amount <= 0) return;
    if (Progress* progress = SaveObject::Get<Progress>())
        progress->golds = std::min(CheckedNumbers::Add(progress->golds, amount), ShopMoneyField::kMaxGold);
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) {
        plex->earn2 = CheckedNumbers::Add(plex->earn2, amount);
        plex->earn = CheckedNumbers::Add(plex->earn, amount);
    }
    FPI::CheckEarn();
}

void Debrief::OnShowDebrief() {
    // One banking per run, however often the page is shown.
    const std::shared_ptr<PlayerStatsZF> banked = bankedRun_.lock();
    // Returns before debriefStep is reset, so showing the page again leaves a running tally where
    // it is.
    if (banked != nullptr && banked == GameMaster::playerStats) return;
    // Marked before any money moves. The reference is weak: it does not keep the run's stats
    // alive, and once they are gone it gives null, so a new run is not mistaken for the banked one
    // even at the same address.
    bankedRun_ = GameMaster::playerStats;

    debriefStep = 0;
    const PlexStats* plex = SaveObject::Get<PlexStats>();
    const bool adRemoval = plex == nullptr || plex->na;
    PlexivaneGameObject::AddEvent("delta.cross_promo1", {{"adremoval", adRemoval ? "True" : "False"}});
    Progress& progress = Prog();
    // The candy bar here is the time attack's, filled by its points: it has nothing to show after
    // another run.
    SetActive("CandyBarInDebrief", progress.timeAttackOpen);
    if (progress.timeAttackOpen) {
        debriefStep = 1;
        HidePage("allButtonsTimeAttack", true);
        SetActive("fieldTotalPoints", true);
        RefreshCandyGauge("CandyBarInDebrief", progress.timeAttackTotalPoints, true);
        // Time attack needs two calls of NextDebrief. The one from ShowDebriefStep14 comes after
        // 20 ticks and gets as far as TimeAttackPointsTally, which halts the walk; this one, after
        // 30, takes it on to the save in the last step.
        PuppetMaster::WaitToDo([this] { NextDebrief(); }, 30, kStepTag);
        MoveX("hud_lengthThisRun", kDistanceLineX, 0.5f);
        ScrollToAmount2(RunDistancePoints());
        // The scenario skips the record step in time attack; the time-attack record goes to its
        // stat, its leaderboard and its mission here instead.
        NewHiDistance();
        ShowDebriefStep1();
        return;
    }
    ShowDebriefStep1();
    if (Times* times = SaveObject::Get<Times>()) {
        times->adTime -= 20.0f;
        times->cwTime -= 20.0f;
    }
    const FPI* fpi = FPI::inst.Get();
    // The flag comes from the first OpponentDefeated card. With every other button disabled, the
    // player can only go on to the shop.
    if (fpi != nullptr && fpi->firstOpponentTuto) {
        UI::PointTo("bt_GoToShopInDebrief", FPI::pointer.Get());
        UIButton::DisableAllBut({"bt_GoToShopInDebrief"});
    }
}

void Debrief::ShowDebriefStep1() {
    if (GameHelper* run = GameHelper::instance.Get()) FadeOut(run->portalLoop, 0.5f);
    Audio::PlayMusic("QM3 - Debrief", 0.5f);
    tonality = 0.6f;
    MoveX("hud_lengthThisRun", kDistanceLineX, 0.5f);
    InDebrief = true;
    // Cleared before the first step, or the cards would turn without their waits after a run whose
    // tally was skipped.
    fastForward = false;
    SetText("pickpocketMultiplier", DecimalText(Pickpocket()));
    SetText("fieldTotalMultiplier", "0");
    if (NewGamePlus() > 0) SetText("newGameMultiplier", DecimalText(FPI::moneyMultWithNewGame()));
    UpdateMoneyachiCard();
    ShowDebriefStep12();
}

// Builds the multiplier up factor by factor and keeps a rounded copy for each card; the copies are
// numbered 1, 4, 2, 3 in order of growth. With pickpocket 1.5, a new-game factor of 2, doubled
// money and a multiplier of 2 they are 1.5, 3, 6 and 12. Kill money of 100 then banks 1200.
void Debrief::ShowDebriefStep12() {
    finishedGolds = false;
    float p = Pickpocket();
    multiplierStep1 = R(p);
    if (NewGamePlus() > 0) p = p * FPI::moneyMultWithNewGame();
    multiplierStep4 = R(p);
    float f = DoubleMoney() ? p + p : p;
    multiplierStep2 = R(f);
    if (GameMaster::multiplier > 1.0f) f = f * GameMaster::multiplier;
    multiplierStep3 = R(f);
    PayFlyingCoins();
    // Uses the unrounded factor; the rounded steps serve only the page. KillMoney is read after
    // the flying coins have paid, so they are included.
    const int64_t total = TimesMoney(f, KillMoney());
    totalCompiledCashThisRun = total;
    ShowDebriefStep13(total);
}

void Debrief::ShowDebriefStep13(int64_t total) {
    SetText("fieldCashThisRun", UI::spacify(KillMoney()));
    SetText("fieldTotalCashThisRun", "0");
    shownAmount = 0;
    // Written before BankGold, so the page starts from the balance without this run. The money is
    // in the save before the first card turns, so skipping the tally or leaving it cannot change
    // the sum.
    SetText("fieldTotalCash", UI::spacify(Prog().golds));
    BankGold(total);
    ShowDebriefStep14();
}

void Debrief::ShowDebriefStep14() {
    SetActive("fieldTotalCash", true);
    SetActive("TotalCashThisRun", true);
    HidePage("allButtons", true);
    HidePage("allButtonsTimeAttack", true);
    SetActive("startingCashField", true);
    const Progress& progress = Prog();
    if (progress.portalOpen) SetActive("riftLevel", true);
    SetText("fieldRiftLevel", std::to_string(progress.rift));
    // Carries no tag, and FinishDebrief cannot need it: skipping is refused until the first card
    // has set canFastForward.
    PuppetMaster::WaitToDo([this] { NextDebrief(); }, 20);
}

void Debrief::NextDebrief() {
    while (debriefStep < static_cast<int>(debriefScenario.size())) {
        const auto& step = debriefScenario[static_cast<size_t>(debriefStep)];
        // Moved on before the step runs. In fast forward a step turns its card at once and calls
        // NextDebrief from inside, and that nested call would otherwise start the same step again.
        debriefStep += 1;
        if (step()) return;
    }
    // Reached when the steps run out. A further call finds the position at the end and comes
    // straight here.
    InDebrief = false;
}

void Debrief::StepAfter(int ticks, std::function<void()> step) {
    // With fast forward on, the card turns inside this call, and so do the cards after it, since
    // each one calls NextDebrief.
    if (fastForward) {
        step();
    } else {
        PuppetMaster::WaitToDo(std::move(step), ticks, kStepTag);
    }
}

void Debrief::ShowMultiplier(float multiplier) {
    SetText("fieldTotalMultiplier", DecimalText(multiplier));
    if (UIItem* field = UI::Find("fieldTotalMultiplier")) BumpPop(field->transform());
    // Passes the whole amount at this multiplier, not the gain since the last card: with kill
    // money of 100, 1.5 and then 3 give 150 and then 300.
    ScrollToAmount(TimesMoney(multiplier, KillMoney()));
}

// Reports the best distance from the save, not this run's own, so a repeated call sends the same
// value. It returns false in every case, so the scenario goes straight on to the first card.
bool Debrief::NewHiDistance() {
    const Progress& progress = Prog();
    PlexivaneAPI* sdk = PlexivaneGameObject::plexivane;
    std::string key;
    int64_t value = 0;
    if (progress.timeAttackOpen) {
        value = CheckedNumbers::ToInt64(static_cast<double>(progress.bestDistanceTA / 100.0f));
        if (sdk != nullptr) sdk->Stats().Submit("stopwatchdistance", value);
        // The mission gets the fraction that the stat loses: a best of 123456 submits 1234 to the
        // stat but sets about 1234.56 here.
        MissionMaster2::Set("timeAttackHiScore", progress.bestDistanceTA / 100.0f);
        key = "leaderboard_02";
    } else {
        const GameHelper* run = GameHelper::instance.Get();
        // With no run to ask, the normal record is used, not the rift's.
        const float best =
            run == nullptr || run->riftLevel <= 0 ? progress.bestDistance : progress.bestDistanceRift;
        value = CheckedNumbers::ToInt64(static_cast<double>(best / 100.0f));
        if (sdk != nullptr) sdk->Stats().Submit("maxdistance", value);
        key = "leaderboard_01";
    }
    GamesServices& services = GamesServices::Get();
    const FPI* fpi = FPI::inst.Get();
    if (services.IsSignedIn() && fpi != nullptr) {
        const auto id = fpi->androidLeaderboardDictionairy.find(key);
        if (id != fpi->androidLeaderboardDictionairy.end())
            services.ReportScore(value, id->second, [](bool) {});
    }
    if (willShowBestDist && !HeroInRift()) HiDistance2();
    return false;
}

void Debrief::HiDistance2() {
    GameMaster::caller().Call("beginDebrief");
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // Parked, so the record's marker below is the same object handed out again.
    hero->DestroyBestDist();
    const Vector3 at = hero->transform().position();
    // Placed relative to the hero: one at (50, 200, 0) gets the marker at (50, 1000, -100).
    GameObject* marker =
        Puppet::instantiate("Backgrounds/HiDistanceField", {at.x, at.y + 800.0f, at.z - 100.0f});
    if (marker == nullptr) return;
    if (GameHelper* run = GameHelper::instance.Get()) {
        if (Transform* container = run->levelContainer()) marker->transform().SetParent(container, true);
    }
    if (auto* record = marker->GetComponent<HiDistance>()) record->ShowNewRecord();
}

bool Debrief::ShowDebriefShowPickpocket() {
    if (TimeAttackOpen()) return false;
    StepAfter(30, [this] { ShowDebriefShowPickpocket2(); });
    // The doubling is announced once per debrief: here without new game plus, and by the new-game
    // step with it, so that it follows the last card before it.
    if (NewGamePlus() <= 0) ShowDebriefShowDoubleTimed();
    return true;
}

void Debrief::ShowDebriefShowPickpocket2() {
    // From the first card on the player may skip; before it FinishDebrief does nothing.
    canFastForward = true;
    SetActive("TotalCashThisRun", true);
    TurnCard("pickpocketCard", true);
    if (finishedGolds) return;
    ShowMultiplier(multiplierStep1);
    NextDebrief();
}

void Debrief::ShowDebriefShowDoubleTimed() {
    if (!TimeAttackOpen() && DoubleMoney()) Master::caller().Call("callPaypals");
}

void Debrief::ShowDebriefShowDoubleTimed2() {
    TurnCard("timedDoubleCard", true);
    // This card is not a step of the scenario, so it does not call NextDebrief and may turn late.
    // Once the final amount is up, finishedGolds keeps this smaller one from replacing it.
    if (finishedGolds) return;
    ShowMultiplier(multiplierStep2);
}

bool Debrief::ShowDebriefShowDoubleNewGame() {
    // Time attack has no new-game card, so its points are counted in this step's place.
    if (TimeAttackOpen()) return TimeAttackPointsTally();
    if (NewGamePlus() <= 0) return false;
    StepAfter(30, [this] { ShowDebriefShowDoubleNewGame2(); });
    ShowDebriefShowDoubleTimed();
    return true;
}

void Debrief::ShowDebriefShowDoubleNewGame2() {
    TurnCard("newGameCard", true);
    if (finishedGolds) return;
    ShowMultiplier(multiplierStep4);
    NextDebrief();
}

bool Debrief::ShowDebriefShowDoublePerma() {
    if (TimeAttackOpen()) return false;
    if (GameMaster::multiplier < 1.1f) return false;
    StepAfter(60, [this] { ShowDebriefShowDoublePerma2(); });
    return true;
}

void Debrief::ShowDebriefShowDoublePerma2() {
    // Set before the amount is shown, so that a card turning after this one leaves the final
    // amount alone.
    finishedGolds = true;
    TurnCard("permaDoubleCard", GameMaster::multiplier > 1.1f);
    ShowMultiplier(multiplierStep3);
    NextDebrief();
}

// The last step, reached in time attack as well, so the save takes in the banked gold and the
// points added by the tally. Returning false lets NextDebrief run off the end and clear InDebrief.
bool Debrief::ShowDebriefShowHighScore() {
    SaveUnlessTutorial();
    return false;
}

bool Debrief::TimeAttackPointsTally() {
    // Starts again from 0, because OnShowDebrief has already sent the same points to the scroll.
    shownAmount = 0;
    tonality = 0.6f;
    SetActive("fieldTotalPoints", true);
    SetText("fieldTotalPoints", "0");
    const int64_t amount = RunDistancePoints();
    Progress& progress = Prog();
    // Added once per debrief, since debriefStep has moved past this step. The gauge was first
    // filled with the old total in OnShowDebrief and now gets the new one.
    progress.timeAttackTotalPoints = CheckedNumbers::Add(progress.timeAttackTotalPoints, amount);
    ScrollToAmount2(amount);
    RefreshCandyGauge("CandyBarInDebrief", progress.timeAttackTotalPoints, false);
    return true;
}

void Debrief::FinishDebrief() {
    if (!canFastForward || TimeAttackOpen()) return;
    // Must be set before the pending card runs: that card calls NextDebrief, and only with the
    // flag up do the remaining cards follow at once, without new waits.
    fastForward = true;
    Puppet* generic = PuppetMaster::GetStaticPuppet(GameState::Generic);
    if (Delay* pending = generic != nullptr ? generic->GetWaitToDo(kStepTag) : nullptr) {
        pending->ExecuteNow();
    } else {
        // Nothing is waiting, so the walk is pushed on directly; if it is already over, this only
        // clears InDebrief again.
        NextDebrief();
    }
    // Completed last, so that tweens the cards above have put here are finished too.
    twe1.Complete();
    twe2.Complete();
}

void Debrief::CompileCash() {
    // The run is banked once: neither a second call, a later pass nor a debrief page banks it
    // again.
    const std::shared_ptr<PlayerStatsZF> banked = inst().bankedRun_.lock();
    if (banked != nullptr && banked == GameMaster::playerStats) return;
    inst().bankedRun_ = GameMaster::playerStats;
    float p = Pickpocket();
    if (NewGamePlus() > 0) p = p * FPI::moneyMultWithNewGame();
    const float doubled = DoubleMoney() ? p * 2.0f : p;
    PayFlyingCoins();
    // The same factors as in ShowDebriefStep12, taken in one go: 1.5 with a new-game factor of 2,
    // doubled money and a multiplier of 2 gives 12 again. The rounded steps are left alone, as no
    // cards turn on this way.
    const float f = doubled * GameMaster::multiplier;
    const int64_t total = TimesMoney(f, KillMoney());
    totalCompiledCashThisRun = total;
    SetText("fieldCashThisRun", UI::spacify(KillMoney()));
    SetText("fieldTotalCashThisRun", "0");
    // Read before BankGold, so the field shows the balance without this run. A missing save only
    // leaves the field as it was.
    if (const Progress* progress = SaveObject::Get<Progress>())
        SetText("fieldTotalCash", UI::spacify(progress->golds));
    BankGold(total);
}

void Debrief::OnCloseDebrief() {
    if (!listensToTime_) return;
    // Lowered first, so a second close does nothing. The cancel names the same method and object
    // as the listen it ends.
    listensToTime_ = false;
    Master::caller().CancelListen("UpdateTime", Bind<&Debrief::OntimeUpdate>(this));
}
