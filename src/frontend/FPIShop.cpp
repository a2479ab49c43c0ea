// The shop page, which is also the hub: what its show and hide do, the counters and badges it
// keeps up to date, the section locks and their one-at-a-time unlock popups, the feedback after
// a finished rift, the tabs and the recipe buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Times.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "services/PlexivaneGameObject.h"
#include "shop/Loto.h"
#include "shop/RecipeThumb.h"
#include "shop/ShopItemPart.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

using namespace FPIPages;

namespace {
// Looks for an exact match of the whole name in the active mods.
bool HasMod(const Progress& progress, const std::string& mod) {
    return std::find(progress.activeMods.begin(), progress.activeMods.end(), mod) !=
           progress.activeMods.end();
}

// The three sections the hub opens as the story goes on, with their locked and open buttons.
struct SectionLock {
    const char* locked;
    const char* open;
    // Compared with a strict "greater than", so 1 here means the section opens at rift 2. That is
    // the same rift at which the matching popup and finger start, since their tables use "at
    // least".
    int riftAbove;  // with the bag reached, the section opens past this rift level
    // A pointer to a member of Progress, which lets one loop read a different saved flag for each
    // row.
    bool Progress::*seen;
};
// The three limits 1, 2 and 5 correspond to 2, 3 and 6 in the popup and finger tables below;
// changing one table alone would make a section open before or after its announcement.
constexpr SectionLock kSectionLocks[] = {
    {"recipeSectionLocked", "recipeSection", 1, &Progress::recipesSeen},
    {"gotoGlitchShopLocked", "gotoGlitchShop", 2, &Progress::glitchSeen},
    {"gotoNewGamePlusLocked", "gotoNewGamePlus", 5, &Progress::timeTravelSeen},
};

// The unlock popups, one per check, in this order; each sets its saved flag once shown.
struct UnlockPopup {
    int riftAtLeast;
    bool Progress::*unlocked;
    const char* popup;
};
// The order matters: PopupCheck stops at the first row that is due, so an earlier row is announced
// first when several are due together.
constexpr UnlockPopup kUnlockPopups[] = {
    {2, &Progress::recipesUnlocked, "pop_restoredRecipeBook"},
    {3, &Progress::glitchUnlocked, "pop_glitchShopUnlocked"},
    {6, &Progress::timeTravelUnlocked, "pop_timeTravelUnlocked"},
};

// The fingers pointing at a section nobody has opened yet.
struct Finger {
    const char* name;
    int riftAtLeast;
    // The finger goes away once this flag is set. It is the same flag that keeps the section open
    // in UpdateRecipeButton.
    bool Progress::*seen;
};
// The shop's sections, each shown by its tab.
constexpr std::array<const char*, 4> kShopSections = {"mainShop", "enemyShop", "opponentShop",
                                                      "consumableShop"};

constexpr Finger kFingers[] = {
    {"pointerRecipeSection", 2, &Progress::recipesSeen},
    {"pointerGlitchShop", 3, &Progress::glitchSeen},
    {"pointerNewGamePlus", 6, &Progress::timeTravelSeen},
};
}  // namespace

// ---- the page's reactions ------------------------------------------------------------------

void FPI::OnShowShop(UIItem* /*item*/) {
    Caller& bus = Master::caller();
    // Cancelling first keeps a single registration when the page is shown twice without a hide in
    // between; otherwise OntimeUpdate would be called twice per event.
    bus.CancelListen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(this));
    bus.Listen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(this));
    // Called once directly so that the display does not wait for the next event.
    OntimeUpdate();
    shopShown = true;
    UpdateConsumableDisplay();
    UpdateShop(nullptr);
    ShowChestKeyStats();
    Loto::BeginTwiceMoneyForRealReal();
    if (RealTimeClock* clock = RealTimeClock::instance()) clock->UpdateTimeInside();
    UpdateRecipeNumber();
    UpdateRecipeButton();
    Audio::SetCategoryVolume("BGM", 1.0f);
    // This merely queues the checks; they run on later ticks, after the rest of this method.
    CheckForPopupsAndFingers();
    // One section shows at a time and stays chosen from one visit to the next; a shop that has
    // shown none yet opens on the hero's.
    if (std::none_of(kShopSections.begin(), kShopSections.end(), [](const char* name) {
            const UIPage* section = UI::GetPage(name, false);
            return section != nullptr && section->isShown();
        }))
        ShowShopMainInstant(nullptr);
    Progress* progress = SaveObject::Get<Progress>();
    if (progress != nullptr && progress->justFinishedRift) {
        // The flag is consumed before the mod is tested, so with "buffedOut+++" active the
        // feedback is skipped for good and not put off to the next visit.
        progress->justFinishedRift = false;
        if (!HasMod(*progress, "buffedOut+++")) JustFinishedRiftFeedback();
    }
    if (willShowPinataThanks) {
        // The page gets 50 ticks before the thanks appear. The handle is resolved when the wait
        // ends, so nothing happens if the controller has gone by then.
        Handle<FPI> self(this);
        Later(
            [self] {
                if (FPI* fpi = self.Get()) fpi->ShowPinataThanks();
            },
            50);
    }
}

void FPI::OnHideShop(UIItem* /*item*/) {
    // Undoes what OnShowShop set up: the flag and the time listener. DestroyShopScreen cancels the
    // same listener for a controller that goes away while its shop is still showing.
    shopShown = false;
    Master::caller().CancelListen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(this));
}

void FPI::OnShowHub(UIItem* /*item*/) {
    const Progress* progress = SaveObject::Get<Progress>();
    // Missing progress counts as the bag not being reached, which leaves the "no recipe" poster
    // up.
    const bool reachedBag = progress != nullptr && progress->reachedBag;
    SetActive("showChestPoster", true);
    SetActive("noChestPoster", false);
    SetActive("showRecipePoster", reachedBag);
    SetActive("noRecipePoster", !reachedBag);
    UpdateRecipeNumber();
    // The chest's poster carries a key counter of its own, which the shop's showing refreshes
    // only when the shop comes first.
    ShowChestKeyStats();
}

// ---- counters and badges -------------------------------------------------------------------

void FPI::UpdateConsumableDisplay() {
    Times* times = SaveObject::Get<Times>();
    Progress* progress = SaveObject::Get<Progress>();
    if (times == nullptr || progress == nullptr) return;
    // Adds the running doubler's time to that of the doublers still waiting to be used. The
    // doubler time is multiplied by 60 to give seconds: with 45.9 s left, a doubler time of 2 and
    // 3 waiting, the sum is 45 + 360 = 405. A negative remainder is raised to 0 first so that it
    // cannot eat into the waiting ones.
    int seconds = std::max(0, static_cast<int>(times->doubleMoneyTimeLeft)) +
                  static_cast<int>(CharacterStats::cashDoublerTime() *
                                   static_cast<float>(progress->willDoubleMoney) * 60.0f);
    // The placeholder stands for no time at all, running or waiting.
    SetText("doubleMoneyText", seconds <= 0 ? "--:--" : UI::Timify(seconds));
    SetText("tacoText", std::to_string(progress->paparazziPepper));
    SetText("bombText", std::to_string(progress->chiliBomb));
    SetText("rocketText", std::to_string(progress->fuelFajita));
}

void FPI::UpdateRecipeNumber() {
    // Without the main counter the whole refresh is skipped, including the second counter and both
    // badges.
    if (UI::Get("numRecipesInMain", false) == nullptr) return;
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // The piece count stays hidden as "--" until the bag is reached in a first game; any later
    // game shows it from the start.
    const bool known = progress->reachedBag || progress->ngp > 0;
    const std::string pieces = known ? std::to_string(progress->recipePieces) : std::string("--");
    SetText("numRecipesInMain", pieces);
    SetText("nbPieces", pieces);
    Caller& bus = Master::caller();
    // A badge needs something available and a section not yet looked into. OnRecipesOpen and
    // ShowGlitchShop set the checked flags and then call this method, which turns their badge off.
    SetActive("buyableRecipes", bus.Echo("ArecipeIsAvailable") && !progress->checkedRecipesForStuff);
    SetActive("buyableGlitch", bus.Echo("AglitchIsAvailable") && !progress->checkedGlitchForStuff);
}

void FPI::UpdateRecipeButton() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    for (const SectionLock& lock : kSectionLocks) {
        // Any one of three reasons opens a section: the bag together with a high enough rift, a
        // later game, or having been seen before. With the bag reached at rift 3 in a first game
        // and nothing seen, recipes (above 1) and glitch (above 2) are open while new game plus
        // (above 5) stays locked.
        const bool open = (progress->reachedBag && progress->rift > lock.riftAbove) || progress->ngp > 0 ||
                          progress->*lock.seen;
        // Both buttons are set on each pass, so exactly one of the pair is asked to be active.
        SetActive(lock.locked, !open);
        SetActive(lock.open, open);
    }
}

bool FPI::HasPopTarts() {
    const Progress* progress = SaveObject::Get<Progress>();
    // Missing progress reads as owning none.
    return progress != nullptr && progress->popTarts > 0;
}

// The pop tarts take turns with the money counter, 60 ticks each, while any are owned.
void FPI::UpdatePopTarts() {
    // Progress is read when the wait ends, not now, so the display reflects purchases or uses made
    // in the meantime.
    Handle<FPI> self(this);
    Later(
        [self] {
            FPI* fpi = self.Get();
            const Progress* progress = SaveObject::Get<Progress>();
            if (fpi == nullptr || progress == nullptr) return;
            const bool owned = progress->popTarts > 0;
            // With none left, the pending swap has to be cancelled; otherwise it would bring the
            // pop tart counter back after the call below has settled on money.
            if (!owned) PuppetMaster::CancelWaitToDo("flashPoptarts");
            // Restarts the alternation with money first. Passing false shows money and queues
            // nothing further, which is how the cycle ends.
            fpi->PopTartFlashMoney(owned);
            SetActive("poptartNotif", owned);
            SetActive("poptartNotif2", owned);
            SetText("poptarts", UI::spacify(progress->popTarts));
        },
        2, "overrideBecuzItsHard");
}

// One half of a two-step loop: with repeat set, this method queues PopTartFlashPopTart, which in
// turn queues this one. Both waits share the name "flashPoptarts", so a single cancel stops the
// loop in either half.
void FPI::PopTartFlashMoney(bool repeat) {
    SetParentActive("poptarts", false);
    SetParentActive("money", true);
    if (!repeat) return;
    Handle<FPI> self(this);
    Later(
        [self] {
            if (FPI* fpi = self.Get()) fpi->PopTartFlashPopTart(true);
        },
        60, "flashPoptarts");
}

void FPI::PopTartFlashPopTart(bool repeat) {
    // The reverse swap of PopTartFlashMoney: the old counter is hidden before the new one appears,
    // as both take the same turn-based display.
    SetParentActive("money", false);
    SetParentActive("poptarts", true);
    if (!repeat) return;
    Handle<FPI> self(this);
    Later(
        [self] {
            if (FPI* fpi = self.Get()) fpi->PopTartFlashMoney(true);
        },
        60, "flashPoptarts");
}

// ---- unlock popups and fingers -------------------------------------------------------------

void FPI::CheckForPopupsAndFingers() {
    // Two waits in a row: popups are checked after 1 tick and fingers 2 ticks after that, so the
    // fingers are judged on the state the popup check leaves behind. The inner wait has a handle
    // check of its own because the controller may go away between the two.
    Handle<FPI> self(this);
    Later(
        [self] {
            FPI* fpi = self.Get();
            if (fpi == nullptr) return;
            fpi->PopupCheck();
            Later(
                [self] {
                    if (FPI* later = self.Get()) later->FingerCheck();
                },
                2);
        },
        1, "CheckForPopupsAndFingers");
}

void FPI::PopupCheck() {
    Progress* progress = SaveObject::Get<Progress>();
    // Later games announce nothing, since UpdateRecipeButton already opens the sections for them.
    if (progress == nullptr || progress->ngp > 0) return;
    // Shows at most one popup per call. A save at rift 6 with no flag set gets the recipe popup,
    // then on closing it the glitch popup, then the time travel one; the following check finds
    // nothing due and queues no further action, which ends the chain.
    for (const UnlockPopup& unlock : kUnlockPopups) {
        if (progress->rift < unlock.riftAtLeast || progress->*unlock.unlocked) continue;
        Show(unlock.popup);
        // Set as soon as the popup is asked for, so the check that follows its closing moves on to
        // the next row instead of repeating this one.
        progress->*unlock.unlocked = true;
        Handle<FPI> self(this);
        // The popup's close button asks again, so the next unlock waits for this one.
        theNextAction = [self] {
            if (FPI* fpi = self.Get()) fpi->CheckForPopupsAndFingers();
        };
        return;
    }
}

void FPI::FingerCheck() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // Sets every finger on or off, so this also removes one whose section has been opened since
    // the last check.
    for (const Finger& finger : kFingers) {
        SetActive(finger.name,
                  progress->rift >= finger.riftAtLeast && !(progress->*finger.seen) && progress->ngp <= 0);
    }
}

void FPI::CheckIfAnythingElse(UIItem* /*item*/) {
    if (!theNextAction) return;
    // Cleared before it runs: the action may queue the next one.
    std::function<void()> next = std::move(theNextAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the test
    // above relies on an empty function meaning that nothing waits.
    theNextAction = nullptr;
    next();
}

// ---- after a finished rift -----------------------------------------------------------------

void FPI::JustFinishedRiftFeedback() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    Handle<FPI> self(this);
    // The explanation popup is for the first finished rift. Once it has been shown, later rifts go
    // straight to the second step.
    if (progress->shownRiftReset) {
        JustFinishedRiftFeedback2();
        return;
    }
    progress->shownRiftReset = true;
    // The reset waits for the popup to be closed: CheckIfAnythingElse runs this action, which
    // starts the second step.
    theNextAction = [self] {
        if (FPI* fpi = self.Get()) fpi->JustFinishedRiftFeedback2();
    };
    Later([] { Show("pop_ResetOver"); }, 30);
}

void FPI::JustFinishedRiftFeedback2() {
    // The resets come first, then the shop's refresh, and the save last, so that what is written
    // already contains the new rift's state. Nothing is captured, so this runs even if the
    // controller has gone.
    Later(
        [] {
            Caller& bus = Master::caller();
            bus.Call("ResetOnNewRift2");
            bus.Call("ResetOnNewRift");
            bus.Call("shopUpdated");
            SaveWithProgress();
        },
        30);
}

// ---- tabs and sections ---------------------------------------------------------------------

void FPI::UpdateShop(UIItem* /*item*/) {
    // Announces the change on the bus; whoever listens for "shopUpdated" redraws itself.
    Master::caller().Call("shopUpdated");
}

void FPI::ShowShopMain(UIItem* /*item*/) {
    Show("mainShop");
}

void FPI::ShowShopMainInstant(UIItem* /*item*/) {
    // The extra argument asks for the instant variant, which OnShowShop uses when no section is
    // showing yet.
    Show("mainShop", true);
}

void FPI::ShowShopEnemies(UIItem* /*item*/) {
    Show("enemyShop");
}

void FPI::ShowTabConsumables(UIItem* /*item*/) {
    Show("consumableShop");
}

void FPI::ShowConsumableBuy(UIItem* /*item*/) {
    Show("pop_consumableBuy");
}

void FPI::ShowAchievements(UIItem* /*item*/) {
    Show("sc_achievements");
}

void FPI::ShowRecipes(UIItem* /*item*/) {
    Show("sc_recipes");
}

void FPI::ShowRecipesLocked(UIItem* /*item*/) {
    Show("pop_missingRecipeBook");
}

void FPI::ShowGlitchShopLocked(UIItem* /*item*/) {
    Show("pop_glitchShopLocked");
}

void FPI::ShowNewGamePlusScreenLocked(UIItem* /*item*/) {
    Show("pop_timeTravelLocked");
}

void FPI::ShowTabOpponents(UIItem* /*item*/) {
    Show("opponentShop");
    // Outside the first opponent tutorial, the tab simply shows its section.
    if (!firstOpponentTuto) return;
    if (GameObject* slot = GameObject::Find("Slot2")) {
        Transform* inside = slot->transform().Find("inside");
        // The finger needs both the slot's inner object and the pointer. Should either be missing,
        // no finger is placed, but the buttons below are still restricted.
        if (GameObject* finger = pointer.Get(); finger != nullptr && inside != nullptr)
            UI::PointTo(inside->gameObject(), finger);
    }
    // The tutorial leaves one opponent to press, plus the two quit answers so that a quit question
    // can still be answered.
    UIButton::DisableAllBut({"OpponentUnknown1", "bt_yesQuit", "bt_noQuit"});
}

void FPI::OnShowShopSection(UIItem* item) {
    // A null item leaves the previous section recorded, yet the change is still announced. The
    // immediate variant below differs in the event it sends.
    if (item != nullptr) currentSection = item->gameObject();
    Master::caller().Call("changedShopSection");
}

void FPI::OnShowShopSectionImmediate(UIItem* item) {
    if (item != nullptr) currentSection = item->gameObject();
    Master::caller().Call("changedShopSectionImmediate");
}

void FPI::ResetSelectionInShop() {
    UIPage* shop = UI::GetPage("sc_shop");
    if (shop == nullptr) return;
    // The page is brought up instantly just for the two deselections and hidden instantly again
    // within the same call.
    shop->Show(true);
    for (const char* name : {"tabMainchar", "launch"}) {
        if (UIButton* button = UI::GetButton(name, false)) button->Select(false);
    }
    shop->Hide(true);
}

ShopItemExtension* FPI::shopItemExtension() {
    // The handle gives null once the object it held is gone, so a rebuilt shop page leads to a new
    // search instead of a stale pointer.
    if (ShopItemExtension* cached = _shopItemExtension.Get()) return cached;
    UIPage* shop = UI::GetPage("sc_shop");
    if (shop == nullptr) return nullptr;
    _shopItemExtension = shop->gameObject()->GetComponentInChildren<ShopItemExtension>(true);
    return _shopItemExtension.Get();
}

// ---- recipes -------------------------------------------------------------------------------

void FPI::OnRecipesOpen(UIItem* /*item*/) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // Has to be set before the refresh below, which reads it to decide whether the recipe badge
    // still shows.
    progress->checkedRecipesForStuff = true;
    UpdateRecipeNumber();
    Master::caller().Call("UpdateRecipesUnlocked");
    // From now on the section counts as seen: it stays open whatever the rift, and the finger
    // check queued below hides its finger.
    progress->recipesSeen = true;
    CheckForPopupsAndFingers();
}

void FPI::unlockRecipe(UIItem* item) {
    if (item == nullptr) return;
    // The pressed item sits inside the thumb, so the search goes up through its parents.
    if (RecipeThumb* thumb = item->gameObject()->GetComponentInParent<RecipeThumb>()) thumb->UnlockMe();
}

void FPI::openRecipe(UIItem* item) {
    if (item == nullptr) return;
    // The page name is built from the thumb's recipe, so a page "sc_" plus that name has to exist
    // for each recipe that can be opened.
    if (RecipeThumb* thumb = item->gameObject()->GetComponentInParent<RecipeThumb>())
        Show("sc_" + thumb->myRecipe);
}

// ---- starting consumables after a time travel ----------------------------------------------

void FPI::ShowPinataThanks() {
    // Cleared before the tests, so the thanks are used up even when there is nothing to give.
    willShowPinataThanks = false;
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    Progress* progress = SaveObject::Get<Progress>();
    if (stats == nullptr || progress == nullptr || stats->pb <= 0) return;
    Show("pop_pinatasForStart");
    for (const char* buddy : {"buddy1", "buddy2", "buddy3", "buddy4"})
        SetText(buddy, std::to_string(stats->pb));
    // A gift on top of what the player holds: it must never take away consumables already owned.
    progress->chiliBomb += stats->pb;
    progress->fuelFajita += stats->pb;
    progress->willDoubleMoney += stats->pb;
    progress->paparazziPepper += stats->pb;
    UpdateConsumableDisplay();
}

// ---- what the shop screen's families hook up when the controller wakes ---------------------

void FPI::AwakeShopScreen() {
    Master::caller().Listen("updateUpgradeChest", Bind<&FPI::ShowChestKeyStats>(this));
    // The advert hooks are stored outside this object and can outlive it. They hold a handle
    // instead of "this", and each one does nothing once the controller has gone.
    Handle<FPI> self(this);
    AdvertFrontEnd& adverts = PlexivaneGameObject::frontEnd;
    adverts.afterAdCallback = [self] {
        if (FPI* fpi = self.Get()) fpi->afterAdCallback();
    };
    adverts.afterAdCallbackFailed = [self] {
        if (FPI* fpi = self.Get()) fpi->afterAdCallbackFailed();
    };
    // Answers whether a failure action is currently set, without running it; a controller that has
    // gone counts as having none.
    adverts.hasFailureAction = [self] {
        FPI* fpi = self.Get();
        return fpi != nullptr && static_cast<bool>(fpi->afterAdCallbackFailed0);
    };
    adverts.NoAdAvailable = [self] {
        if (FPI* fpi = self.Get()) fpi->NoAdAvailable();
    };
    adverts.AskPermissionPopup = [self](std::function<void()> action) {
        // The action is handed over to the popup. Without a controller nobody is left to ask, and
        // the action is dropped without running.
        if (FPI* fpi = self.Get()) fpi->AskPermissionPopup(std::move(action));
    };
    androidLeaderboardDictionairy = PlexivaneGameObject::servicesSettings.leaderboards;
}

void FPI::DestroyShopScreen() {
    Caller& bus = Master::caller();
    // These must name the same handler and object as the Listen calls, since that pair is what
    // identifies the registration to remove.
    bus.CancelListen("updateUpgradeChest", Bind<&FPI::ShowChestKeyStats>(this));
    bus.CancelListen("UpdateTimeAd", Bind<&FPI::OntimeUpdate>(this));
    // A second controller that removes itself leaves the live one's advert hooks alone.
    if (inst.Get() == this) PlexivaneGameObject::frontEnd = {};
}
