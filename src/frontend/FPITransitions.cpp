/*
 * Moves the player between the title, shop, comic strips and gameplay. A handler that needs cover
 * hands its change to TransitTo as a callable, which runs at once or behind the "Transition" page;
 * lighter ones just show a page. Both routes end in TransitionStep, which runs the change and then
 * saves or reloads according to saveMe, resetMe and realReset. A handler therefore sets those
 * flags before the step finishes, and the step clears them for the next one. Deferred callables
 * reach the FPI through a Handle, since it may be gone by the time they run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Settings.h"
#include "data/ShopStats.h"
#include "data/Times.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/Stub.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
void ShowPage(const std::string& name, bool instant = false) {
    if (UIPage* page = UI::GetPage(name)) page->Show(instant);
}

void HidePage(const std::string& name, bool instant = false) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide(instant);
}

bool HasMod(const Progress& progress, const std::string& mod) {
    return std::find(progress.activeMods.begin(), progress.activeMods.end(), mod) !=
           progress.activeMods.end();
}

// What a reload at the end of a transition keeps of the session it throws away: the timers,
// the player's settings and what was spent, none of which a quit should undo.
struct CarryOver {
    // The first three counts are dropped on a reload with realReset set; everything else here is
    // written back either way.
    int paparazziPepper = 0;
    int fuelFajita = 0;
    int chiliBomb = 0;
    int willDoubleMoney = 0;
    Times times;
    float BGMVol = 0.0f;
    float SFXVol = 0.0f;
    int language = 0;
    int quality = 0;
};

// Used in both directions: from the session into CarryOver before the load, then from CarryOver
// into the loaded Times. A field of Times that is not listed here takes whatever value the load
// gives it, so a new timer that must survive a reload has to be added.
void CopyCarriedTimes(const Times& from, Times& to) {
    to.now = from.now;
    to.adTime = from.adTime;
    to.adBias = from.adBias;
    to.cwTime = from.cwTime;
    to.cwBias = from.cwBias;
    to.lastDoubleMoneyUpdate = from.lastDoubleMoneyUpdate;
    to.doubleMoneyTimeLeft = from.doubleMoneyTimeLeft;
    to.lastPinataTick = from.lastPinataTick;
    to.nextSale = from.nextSale;
    to.lastNextSaleUpdate = from.lastNextSaleUpdate;
    to.saleFinish = from.saleFinish;
    to.lastSaleFinishUpdate = from.lastSaleFinishUpdate;
    to.inSale = from.inSale;
    to.lastTotalTimeUpdate = from.lastTotalTimeUpdate;
    to.pinataReady = from.pinataReady;
}
}  // namespace

// ---- the transition ------------------------------------------------------------------------

bool FPI::transitionAvailable() {
    UIPage* transition = UI::GetPage("Transition", false);
    // A missing page counts as available, in line with TransitTo, which then runs the step at
    // once.
    return transition == nullptr || !transition->isShown();
}

void FPI::TransitTo(std::function<void()> act) {
    if (immediate) {
        // The flag serves one transition. It is cleared before the step runs, so a transition
        // started from inside the act goes through the page again.
        immediate = false;
        TransitionStep(act);
        return;
    }
    auto* transition = UI::Get<Transition>("Transition");
    if (transition == nullptr) {
        // Without the page there is nothing to hide the change behind; the change itself must
        // still happen, or the button that asked for it would do nothing.
        Log::Warning("No transition page \"Transition\"; the step runs at once");
        TransitionStep(act);
        return;
    }
    // Input is locked only when the page is not up yet. TransitionStep schedules the unlock, so
    // the lock relies on the page reaching its callback.
    if (!transition->isShown()) UIControl::canControl = false;
    // The page holds only the way back here and the act waits in its own member, so a
    // transition copies and wraps no callable: both fit in their functions' own room.
    transitAct_ = std::move(act);
    Handle<FPI> self(this);
    transition->TransitTo([self] {
        if (FPI* fpi = self.Get()) fpi->RunTransitAct();
    });
}

void FPI::RunTransitAct() {
    // Run it out of the member: the act may start the next transition, which replaces it. The
    // page runs its stored step again when it is shown once more without a new one, so the
    // act goes back unless a new one took its place.
    std::function<void()> act = std::move(transitAct_);
    transitAct_ = nullptr;
    Handle<FPI> self(this);
    TransitionStep(act);
    // The act can destroy this object, so the handle is tested before the member is touched.
    if (self && !transitAct_) transitAct_ = std::move(act);
}

// The common end of both routes through TransitTo. The flags are read after the act has run, so
// the act itself can still ask for a save or a reload.
void FPI::TransitionStep(const std::function<void()>& act) {
    if (Progress* progress = SaveObject::Get<Progress>()) progress->timeAttackOpen = false;
    HidePage("pop_youCanClick");
    // Scheduled before the act and without using the FPI, so control comes back even if the act
    // destroys this object and the function returns early.
    PuppetMaster::WaitToDo([] { UIControl::canControl = true; }, 30);
    Handle<FPI> self(this);
    if (act) act();
    if (!self) return;
    // A save takes precedence over a reload. During the first opponent tutorial saveMe is ignored:
    // with resetMe also set the reload runs, and with saveMe alone nothing is written here.
    if (saveMe && !firstOpponentTuto) {
        SaveWithProgress();
    } else if (resetMe) {
        ReloadKeepingCarryOvers();
    }
    resetMe = false;
    realReset = false;
    saveMe = false;
}

// Copies the values to keep, loads the save over the session, then writes them back. Every pointer
// is fetched anew after the load rather than reused from before it. OnSaveRefresh comes last so
// that it sees the merged state, not the bare loaded one.
void FPI::ReloadKeepingCarryOvers() {
    if (RealTimeClock* clock = RealTimeClock::instance()) clock->doNotNewSession = true;
    CarryOver kept;
    if (Progress* progress = SaveObject::Get<Progress>()) {
        kept.paparazziPepper = progress->paparazziPepper;
        kept.fuelFajita = progress->fuelFajita;
        kept.chiliBomb = progress->chiliBomb;
        kept.willDoubleMoney = progress->willDoubleMoney;
    }
    if (Times* times = SaveObject::Get<Times>()) CopyCarriedTimes(*times, kept.times);
    if (Settings* settings = SaveObject::Get<Settings>()) {
        kept.BGMVol = settings->BGMVol;
        kept.SFXVol = settings->SFXVol;
        kept.language = settings->language;
        kept.quality = settings->quality;
    }
    SaveObject::Load("");
    if (Times* times = SaveObject::Get<Times>()) CopyCarriedTimes(kept.times, *times);
    if (Settings* settings = SaveObject::Get<Settings>()) {
        // Compared before the assignment below overwrites the loaded value. If the save holds
        // language 0 and the session had 2, this is true, and SetLanguage runs once the setting is
        // 2 again.
        const bool languageChanged = settings->language != kept.language;
        settings->BGMVol = kept.BGMVol;
        settings->SFXVol = kept.SFXVol;
        settings->language = kept.language;
        settings->quality = kept.quality;
        if (languageChanged) SetLanguage();
    }
    if (Progress* progress = SaveObject::Get<Progress>()) {
        progress->willDoubleMoney = kept.willDoubleMoney;
        if (!realReset) {
            progress->paparazziPepper = kept.paparazziPepper;
            progress->fuelFajita = kept.fuelFajita;
            progress->chiliBomb = kept.chiliBomb;
        }
    }
    OnSaveRefresh();
}

// ---- the title screen ----------------------------------------------------------------------

void FPI::GotoTitleScreen(UIItem* /*item*/, bool first) {
    // Cleared on the way to the title and set again by OnHideTitleScreen when the title is left.
    if (RealTimeClock* clock = RealTimeClock::instance()) clock->fartherThanFirstScreen = false;
    Handle<FPI> self(this);
    TransitTo([self, first] {
        if (FPI* fpi = self.Get()) fpi->TitleStep(first);
    });
}

void FPI::TitleStep(bool first) {
    if (first) FirstStart();
    Progress* progress = SaveObject::Get<Progress>();
    // Consumed on first use, so the chest upgrade and the save below happen once per request, not
    // on every visit to the title.
    if (newGamePlussing2) {
        newGamePlussing2 = false;
        if (progress != nullptr && HasMod(*progress, "autoUpgradeAllBasics")) {
            progress->buffedOut = true;
            // The levels the shop items gain when raised to their maximum come with the shop
            // items themselves; the chest follows the keys held.
            const int lastLevel = static_cast<int>(ShopStats::keysForChest.size()) - 1;
            // Raises the chest one level at a time while the keys held cover the next entry. With
            // five entries and chestLevel 2, numKeys is compared with entry 3, then entry 4, and
            // the loop stops at level 4 without reading past the table. Keys are compared, not
            // spent.
            while (progress->chestLevel < lastLevel &&
                   progress->numKeys >=
                       ShopStats::keysForChest[static_cast<size_t>(progress->chestLevel + 1)])
                ++progress->chestLevel;
            progress->buffedOut = true;
        }
        SaveWithProgress();
    }
    ready = true;
    UI::caller().Call("hideEverything");
    if (GameMaster::ingame) GameMaster::EndSession();
    Audio::PlayMusic("gameplay1");
    ShowPage("sc_titleScreen");
    Master::caller().Call("Transition");
    Audio::SetCategoryVolume("BGM", 1.0f);
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) {
        // Caps what can be waiting: an nP of 5 becomes 3, while an nP of 2 stays as it is.
        plex->nSP = std::min(plex->nSP, 15);
        plex->nP = std::min(plex->nP, 3);
        if (plex->nP > 0 || plex->nSP > 0) {
            // A pinata won and not opened yet opens once the title has settled.
            UIControl::canControl = false;
            Handle<FPI> self(this);
            PuppetMaster::WaitToDo(
                [self] {
                    UIControl::canControl = true;
                    FPI* fpi = self.Get();
                    // Looked up again instead of capturing plex, because TransitionStep may reload
                    // the save after this step returns and before the wait ends.
                    const PlexStats* waiting = SaveObject::Get<PlexStats>();
                    // The argument is true only when no nP is left. With nP 1 and nSP 2 it is
                    // false; with nP 0 and nSP 2 it is true.
                    if (fpi != nullptr && waiting != nullptr) fpi->BeginPinataBought(waiting->nP <= 0);
                },
                10);
        }
    }
    if (Stub::lowMemory) ShowPage("pop_lowMemoryDevice");
}

void FPI::OnShowTitleScreen(UIItem* /*item*/) {
    if (UIItem* text = UI::Get("text_to_play", false)) {
        if (auto* mesh = text->gameObject()->GetComponentInChildren<TextMesh>(true))
            mesh->SetText(Localization::Translate("button start touch"));
    }
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    if (progress->ngp > 0) {
        // The sticker appears instantly on an ordinary visit and with its normal show only while
        // newGamePlussing is set.
        ShowPage("newNewGameSticker", !newGamePlussing);
        if (newGamePlussing) willShowPinataThanks = true;
    }
    // Each update flag is cleared before its page is shown, so the news appears once. The flags
    // are independent, and one visit can show several pages.
    if (updated3) {
        updated3 = false;
        HalfRecipes();
    }
    if (updated) {
        updated = false;
        if (Mission2* achievement = MissionMaster2::Get("achiev_15_title")) {
            achievement->setState(Mission2State::achievement);
            achievement->setProgress(0.0f);
        }
        ShowPage("sc_contentUpdate1");
    }
    // The time-attack unlock card needs the card popup, which comes with the debrief's cards;
    // the news is consumed here so it does not wait for ever.
    updated2 = false;
    // The mark lives in Progress, so the welcome is shown once per save rather than once per
    // launch.
    if (Master::occasion == "halloween" && !progress->halev) {
        progress->halev = true;
        ShowHalloweenWelcome(nullptr);
    }
    if (Master::occasion == "holiday" && !progress->holev) {
        progress->holev = true;
        ShowHolidayWelcome(nullptr);
    }
}

void FPI::ShowHalloweenWelcome(UIItem* /*item*/) {
    ShowPage("sc_halloweenUpdateNews");
}

void FPI::ShowHolidayWelcome(UIItem* /*item*/) {
    ShowPage("sc_holidayUpdateNews");
}

void FPI::HalfRecipes() {
    if (Progress* progress = SaveObject::Get<Progress>()) progress->kirbyLevel = 1;
    ShowPage("pop_cookinatorUnlocked");
    Audio::Play("yay");
}

void FPI::OnHideTitleScreen(UIItem* item) {
    if (RealTimeClock* clock = RealTimeClock::instance()) clock->fartherThanFirstScreen = true;
    if (item != nullptr) {
        // The item may be the page itself or something inside it, so its own object is tried first
        // and its parents after that. With a null item no page is destroyed, but the mod fixes
        // still run.
        UIPage* page = item->gameObject()->GetComponent<UIPage>();
        if (page == nullptr) page = UI::GetParent<UIPage>(item->gameObject());
        if (page != nullptr) Object::Destroy(page->gameObject());
    }
    modsCheckupsFix();
}

// Applies what the active mods grant. The unlocks come before FillMissionLineup so that the
// line-up is built with them in place.
void FPI::modsCheckupsFix() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    if (HasMod(*progress, "autoCompleteStory")) {
        progress->lastBossHealth = 0.0f;
        progress->reachedBag = true;
        MissionMaster2::Unlock(std::string_view("tutoMission"));
        MissionMaster2::Unlock(std::string_view("newGamePlus"));
    }
    if (HasMod(*progress, "autoUpgradeAllBasics")) {
        for (int level = 1; level <= 8; ++level)
            MissionMaster2::Unlock(std::string_view("ChestLvl" + std::to_string(level)));
    }
    MissionPicker2::FillMissionLineup();
    // The save is delayed, so it runs after the erase below and stores the mod list without that
    // entry.
    PuppetMaster::WaitToDo([] { FPI::SaveWithProgress(); }, 5);
    // That glitch lasts until the title screen is left once.
    std::erase(progress->activeMods, std::string("strawberryGummies"));
}

void FPI::TitleScreenStart(UIItem* /*item*/) {
    // Music is left alone when a transition is already on screen, as on a repeated press.
    if (transitionAvailable()) Audio::StopMusic();
    Progress* progress = SaveObject::Get<Progress>();
    // Read at the press, not in the step, so the route is fixed before the transition begins.
    // Missing progress counts as a later launch and leads to the hub.
    const bool firstLaunch = progress != nullptr && progress->firstLaunch;
    Handle<FPI> self(this);
    if (firstLaunch) {
        TransitTo([self] {
            FPI* fpi = self.Get();
            if (fpi == nullptr) return;
            fpi->UpdateMissionScreens();
            UI::PreloadPage("sc_shop");
            Audio::PlayMusic("shop");
            ShowPage("comicStrip_begin1", true);
            HidePage("sc_titleScreen");
        });
    } else {
        TransitTo([self] {
            if (FPI* fpi = self.Get()) fpi->GoToHub();
        });
    }
}

void FPI::GoToHub() {
    UpdateMissionScreens();
    Audio::PlayMusic("shop");
    ShowPage("sc_mainBG");
    ShowPage("sc_shop", true);
}

void FPI::showComicStripBegin2(UIItem* /*item*/) {
    Audio::Play("QM3_SFX_Comic_Page_Flip");
    ShowPage("comicStrip_begin2");
}

void FPI::showComicStripBegin3(UIItem* /*item*/) {
    Audio::Play("QM3_SFX_Comic_Page_Flip");
    ShowPage("comicStrip_begin3");
}

void FPI::showComicStripEnd2(UIItem* /*item*/) {
    Audio::Play("QM3_SFX_Comic_Page_Flip");
    ShowPage("comicStrip_end2");
}

void FPI::endComicEnd(UIItem* item) {
    RestartGame(item);
}

// ---- the play flow -------------------------------------------------------------------------

void FPI::PlayGame(UIItem* /*item*/) {
    Audio::StopMusic();
    TransitTo([] { GameMaster::BeginSession(); });
}

void FPI::RestartGame(UIItem* /*item*/) {
    TransitTo([] { GameMaster::Restart(); });
}

void FPI::RestartGame2(UIItem* item) {
    // Makes TransitionStep reload the save after GameMaster::Restart has run, which discards the
    // session's unsaved progress except the carried values.
    resetMe = true;
    RestartGame(item);
}

void FPI::RestartGameFromPause(UIItem* /*item*/) {
    resetMe = true;
    // The pause page goes with the run it paused: left up, it would stand over the next run, and
    // its buttons would still take a touch there (a restart that skips the debrief's banking).
    TransitTo([] {
        HidePage("sc_pause", true);
        GameMaster::Restart();
    });
}

void FPI::RestartGameInDebrief(UIItem* item) {
    // Leaves resetMe alone, unlike the restart from the pause page, so this path asks for no
    // rollback of what the run earned.
    RestartGame(item);
}

void FPI::RestartGameDebrief(UIItem* /*item*/) {}

void FPI::EndGame(UIItem* /*item*/) {
    GameMaster::EndSession();
}

void FPI::GotoShopFromPause(UIItem* /*item*/) {
    resetMe = true;
    Audio::StopMusic();
    Handle<FPI> self(this);
    TransitTo([self] {
        HidePage("sc_pause", true);
        if (FPI* fpi = self.Get()) fpi->GotoShopFromGameplayT();
    });
}

void FPI::GotoShopFromGameplay(UIItem* /*item*/) {
    Handle<FPI> self(this);
    // Captured by value at the press, so a change to the flag while the page closes cannot switch
    // the route.
    const bool tutorial = firstOpponentTuto;
    TransitTo([self, tutorial] {
        FPI* fpi = self.Get();
        if (fpi == nullptr) return;
        if (tutorial) {
            fpi->GotoShopFromGameplayTuto();
        } else {
            fpi->GotoShopFromGameplayT();
        }
    });
}

void FPI::GotoShopFromGameplayInDebrief(UIItem* item) {
    GotoShopFromGameplay(item);
}

void FPI::GotoShopFromHub(UIItem* /*item*/) {
    ShowPage("sc_shop");
}

void FPI::GotoMainScreen(UIItem* /*item*/) {
    UIPage* hub = UI::GetPage("sc_hub");
    if (hub == nullptr) return;
    hub->transform().SetLocalPosition({-2020, 0, 0});
    hub->Show();
}

// Meant to run inside a transition step: it ends the session and shows the shop instantly, with no
// cover of its own.
void FPI::GotoShopFromGameplayT() {
    Audio::PlayMusic("shop");
    EndGame(nullptr);
    ShowPage("sc_mainBG");
    ShowPage("sc_shop", true);
}

void FPI::GotoShopFromGameplayTuto() {
    Audio::PlayMusic("shop");
    GotoShopFromGameplayT();
    // If the finger object is gone only the pointing is skipped; the buttons are still limited to
    // the three named below.
    if (GameObject* finger = pointer.Get()) UI::PointTo("tabOpponent", finger);
    UIButton::DisableAllBut({"tabOpponent", "bt_yesQuit", "bt_noQuit"});
}

void FPI::FinishedGameRestart(UIItem* item) {
    HideMe(item);
    if (Progress* progress = SaveObject::Get<Progress>()) {
        progress->riftGummyColor1 = Random::Range(5, 14);
        progress->riftGummyColor3 = Random::Range(5, 20);
        // Draws again until the second colour differs from the first: with colour 1 at 7, a draw
        // of 7 is rejected and a following 9 is kept. Colour 3 is not checked and may match
        // either.
        do {
            progress->riftGummyColor2 = Random::Range(5, 14);
        } while (progress->riftGummyColor2 == progress->riftGummyColor1);
    }
    Handle<FPI> self(this);
    // The item can be destroyed during the wait. RestartGame ignores its argument, so a null from
    // the handle does no harm.
    Handle<UIItem> pressed(item);
    PuppetMaster::WaitToDo(
        [self, pressed] {
            if (FPI* fpi = self.Get()) fpi->RestartGame(pressed.Get());
        },
        60);
}

void FPI::OnEndGameplay() {
    MissionMaster2::EndGameplaySession();
    Progress* progress = SaveObject::Get<Progress>();
    // Only one of the two debrief pages is hidden, chosen by ngp: 1 or more picks "sc_debrief2",
    // while 0 or missing progress picks "sc_debrief".
    HidePage(progress != nullptr && progress->ngp > 0 ? "sc_debrief2" : "sc_debrief", true);
    HidePage("sc_debriefTimeAttack", true);
    for (const char* group : {"hud", "pauseHud", "battleGroup"}) UI::HideGroup(group, true);
    HidePage("bossHealth", true);
    HidePage("hud_debriefCash", true);
}
