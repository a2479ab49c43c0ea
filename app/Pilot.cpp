#include "Pilot.h"

#include "BootScene.h"
#include "Census.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/SessionStats.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/TemplateFiles.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Pool.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "shop/Loto.h"
#include "shop/NewGamePlusShop.h"
#include "shop/PinataCard.h"
#include "shop/PinataGetButton.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The CPU time of the calling thread, which plays the whole game. It is a system call, and a
// dear one on a loaded virtual machine: read every frame, it cost a session a quarter of its CPU
// time (the call and the caches it leaves cold).
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
// The wall clock, read without entering the kernel. A thread cannot spend more CPU time than
// wall time passes, so it tells when the CPU clock needs reading.
double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
// The CPU clock is read at least this often (in wall time), or every quarter of the busiest
// frame so far when that is longer: a busy frame shares its reading with light frames worth no
// more than that. Once the session has had its first busy frames the clock is read a few times a
// millisecond instead of every few frames.
constexpr double kCpuReadEvery = 40e-6;
constexpr double kCpuReadEveryOfBusiest = 0.25;
// The pilot plays as the window's mouse does, as finger 0.
constexpr int kFinger = 0;
// Where a tap lands: right of the centre, clear of the HUD's buttons in the corners.
constexpr Vector2 kTapPoint{1200, 540};
// How long the menus may stand still before the pilot gives up on them.
constexpr long long kMenuMinute = 60 * 60;

// The button that moves each menu page on towards the next run.
struct MenuRow {
    std::string_view page;
    std::string_view button;
    // Pressed again and again while its page stays (the pinata takes hits, its cards a tap each).
    bool again = false;
    // It starts the next run.
    bool startsRun = false;
    // While its page is up nothing under it is pressed, even when its own button is not ready.
    bool holds = false;
};
constexpr std::array kMenuRows = {
    // The rating flow's pages stand over everything else: the player likes the game and will rate
    // it later, which never leaves the game for a store page. Each page's own button is pressed,
    // the inner pages first, as they lie over the popup's buttons.
    MenuRow{"sc_rateGamePop", "bt_rateLater"},
    MenuRow{"sc_rateGamePop2", "bt_rateLater2"},
    MenuRow{"sc_feedbackGamePop", "bt_feedbackNo"},
    MenuRow{"sc_feedbackGamePop2", "bt_feedbackNo2"},
    MenuRow{"sc_thanksRatingFlowEnd", "bt_thanksRating"},
    MenuRow{"pop_rateMe", "bt_rateMeYes"},
    MenuRow{"pop_rateMe2", "bt_rateMe2Yes"},
    // A pinata won in the run: hit it until it bursts, turn its cards over, then go on. It
    // shows over the debrief's buttons, so it comes first.
    MenuRow{"pinata", "pinataContinue", true},
    MenuRow{"sc_pinata", "bonusTicket1", true},
    MenuRow{"sc_pinata", "bonusTicket2", true},
    MenuRow{"sc_pinata", "bonusTicket3", true},
    MenuRow{"sc_pinata", "bonusTicket4", true},
    MenuRow{"sc_pinata", "bonusTicket5", true},
    MenuRow{"sc_pinata", "bonusTicket6", true},
    MenuRow{"sc_pinata", "bonusTicket7", true},
    MenuRow{"pinata", "pinataButton", true},
    MenuRow{"sc_titleScreen", "bt_start"},
    MenuRow{"comicStrip_begin1", "bt_comicNext1"},
    MenuRow{"comicStrip_begin2", "bt_comicNext2"},
    MenuRow{"comicStrip_begin3", "bt_comicPlay"},
    // The story's end comic: its second page comes over the first, and its button starts a new
    // game.
    MenuRow{"comicStrip_end2", "bt_comicEnd", false, true},
    MenuRow{"comicStrip_end1", "bt_comicNextEnd"},
    MenuRow{"sc_shop", "bt_play", false, true},
    // After a run: the mission page, the debrief's cards, then the debrief page's restart. The
    // first candies' popup stands over the mission page and holds its buttons: it goes first.
    MenuRow{"pop_candyReceived", "bt_candyReceived"},
    MenuRow{"sc_missionsInDebrief", "missionContinue"},
    // An unlocked hero's reveal stands over the debrief: a tap shows the hero, the next (once
    // the button takes taps again) closes the page.
    MenuRow{.page = "sc_dovadivuvReveal", .button = "bt_dovadivuvReveal", .again = true, .holds = true},
    MenuRow{.page = "sc_revizReveal", .button = "bt_revizReveal", .again = true, .holds = true},
    MenuRow{"pop_forDebrief", "bt_close_pop_forDebrief"},
    MenuRow{"sc_recipesPiecePopUp", "bt_close_sc_recipesPiecePopUp"},
    MenuRow{"allButtons", "bt_restartInDebrief", false, true},
    MenuRow{"allButtonsTimeAttack", "bt_restartInDebriefTimeAttack", false, true},
    // Only a run the frame cap cut short is paused: it restarts from there.
    MenuRow{"sc_pause", "bt_restartFromPause", false, true},
};

// The names the pilot asks the registry for by name, made once: most are too long to be kept
// inside a string, and a look-up by a literal would allocate on every frame that asks.
struct Names {
    std::string buyButton = "buyButton";
    std::string confirmNewGamePlusPage = "pop_confirmNewGamePlus";
    std::string confirmNewGamePlus = "bt_confirmNewGamePlus";
    std::string newGamePlusShop = "sc_newGamePlusShop";
    std::string yesNewGamePlus = "bt_yesNewGamePlus";
    std::string gotoNewGamePlus = "gotoNewGamePlus";
    std::string goToShopInDebrief = "bt_GoToShopInDebrief";
    std::string missionsPage = "sc_missionsInDebrief";
    std::string shopPage = "sc_shop";
};
const Names& Named() {
    static const Names names;
    return names;
}

const PlanarCamera* LevelCamera() {
    GameObject* camera = GameObject::Find("LevelCamera");
    return camera != nullptr ? camera->GetComponent<PlanarCamera>() : nullptr;
}

// The pages on screen, by name, for a pilot that lost its way.
std::string ShownPages() {
    std::vector<std::string> names;
    for (const auto& [name, item] : UI::items()) {
        const auto* page = dynamic_cast<const UIPage*>(item.Get());
        if (page != nullptr && page->isShown()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string shown;
    for (const std::string& name : names) shown += (shown.empty() ? "" : ", ") + name;
    return shown.empty() ? "no page" : shown;
}

bool PageShown(const std::string& name) {
    UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

bool Shown(const Handle<UIPage>& handle) {
    const UIPage* page = handle.Get();
    return page != nullptr && page->isShown();
}

// The run is over: the hero has handed it to the debrief (or the play session has ended). Its
// end reason alone is not the end, a chili bomb may still send it off again; and the pages are
// no guide, the debrief's buttons page stays up under the next run.
bool RunOver(const MainChar* hero) {
    return hero == nullptr || !GameMaster::ingame || hero->debriefing;
}

bool OnShownPage(const UIButton& button) {
    if (!button.gameObject()->activeInHierarchy()) return false;
    const UIPage* page = UI::GetParent<UIPage>(button.gameObject());
    return page != nullptr && page->isShown();
}

}  // namespace

void Pilot::LookUpMenus() {
    // Pages are built as they are first needed: the registry changes, and the look-up is redone.
    if (UI::itemsVersion() == lookedUpVersion_) return;
    lookedUpVersion_ = UI::itemsVersion();
    rowPages_.resize(kMenuRows.size());
    rowButtons_.resize(kMenuRows.size());
    // The rows' names as the registry's keys, made once.
    static const std::vector<std::pair<std::string, std::string>> kRowNames = [] {
        std::vector<std::pair<std::string, std::string>> names;
        for (const MenuRow& row : kMenuRows) names.emplace_back(row.page, row.button);
        return names;
    }();
    for (size_t i = 0; i < kMenuRows.size(); ++i) {
        rowPages_[i] = UI::GetPage(kRowNames[i].first, false);
        rowButtons_[i] = UI::Get(kRowNames[i].second, false);
    }
    missionsPage_ = UI::GetPage(Named().missionsPage, false);
    shopPage_ = UI::GetPage(Named().shopPage, false);
    // The popups go by name.
    popups_.clear();
    for (const auto& [name, item] : UI::popups()) {
        if (auto* page = dynamic_cast<UIPage*>(item.Get())) popups_.emplace_back(page);
    }
}

void Pilot::LookUpScreen() {
    if (UI::itemsVersion() == screenVersion_) return;
    screenVersion_ = UI::itemsVersion();
    screenPages_.clear();
    screenButtons_.clear();
    // Room for every element at once: the registry grew (a page was built), so the lists grow
    // once to its size rather than by steps as they fill.
    screenPages_.reserve(UI::items().size());
    screenButtons_.reserve(UI::items().size());
    for (const auto& [name, item] : UI::items()) {
        UIItem* element = item.Get();
        if (element == nullptr) continue;
        if (auto* page = dynamic_cast<UIPage*>(element)) {
            screenPages_.push_back({std::hash<std::string>{}(name), page, nullptr});
        } else if (auto* button = dynamic_cast<UIButton*>(element)) {
            screenButtons_.push_back({std::hash<std::string>{}(name), nullptr, button});
        }
    }
}

// The button the running tutorial wants pressed: of the buttons it left on screen, the one its
// finger points at (the nearest to the finger), or the only one when the finger is away. False
// when nothing on screen can be pressed.
bool Pilot::TutorialButton(std::string& name) const {
    const GameObject* finger = FPI::pointer.Get();
    const bool pointing = finger != nullptr && finger->activeInHierarchy();
    const Vector3 tip = pointing ? finger->transform().position() : Vector3{};
    const std::string* best = nullptr;
    float bestDistance = 0;
    int candidates = 0;
    for (const ScreenItem& entry : screenButtons_) {
        const UIButton* button = entry.button.Get();
        if (button == nullptr || !button->available() || !button->myCollider || !OnShownPage(*button))
            continue;
        ++candidates;
        const Vector3 at = button->transform().position();
        const float dx = at.x - tip.x;
        const float dy = at.y - tip.y;
        const float distance = pointing ? dx * dx + dy * dy : 0.0f;
        // Ties go by name: the registry's order is no order at all.
        const std::string& named = button->gameObject()->name();
        if (best == nullptr || distance < bestDistance || (distance == bestDistance && named < *best)) {
            best = &named;
            bestDistance = distance;
        }
    }
    if (!(pointing || candidates == 1) || best == nullptr) return false;
    name = *best;
    return true;
}

// What the menus look like, as one number: the pages shown and the buttons that can be
// pressed. It stays the same while nothing the pilot does moves the menus on.
size_t Pilot::ScreenPrint() const {
    size_t print = 0;
    for (const ScreenItem& entry : screenPages_) {
        const UIPage* page = entry.page.Get();
        if (page != nullptr && page->isShown()) print += entry.hash;
    }
    for (const ScreenItem& entry : screenButtons_) {
        const UIButton* button = entry.button.Get();
        if (button != nullptr && button->available() && OnShownPage(*button)) print += entry.hash * 31;
    }
    return print;
}

// A mission reward card dealt and not opened yet, if any, and whether it takes a tap now: the
// first that takes one in the world's order, else the last still landing. The cards are made
// as they are dealt, so they are looked for among the objects of their template's name.
UIButton* Pilot::MissionRewardCard(bool& tappable) const {
    tappable = false;
    PinataCard* first = nullptr;
    PinataCard* landing = nullptr;
    const std::vector<GameObject*>* named = World::Get().Named("bonusTicket");
    if (named == nullptr) return nullptr;
    for (const GameObject* owner : *named) {
        if (!owner->activeInHierarchy() || owner->destroyPending()) continue;
        auto* card = owner->GetComponent<PinataCard>();
        if (card == nullptr || !card->isMissionReward || card->alreadyOPenedOnAllCards) continue;
        const size_t place = owner->worldIndex();
        if (card->available() && card->myCollider && card->myCollider->enabled()) {
            if (first == nullptr || place < first->gameObject()->worldIndex()) first = card;
        } else if (!card->overriden && (landing == nullptr || place > landing->gameObject()->worldIndex())) {
            landing = card;
        }
    }
    tappable = first != nullptr;
    return first != nullptr ? first : landing;
}

// The first button on a shown popup, for the popups of the debrief's chain the table does not
// name: a player closes them to go on.
UIButton* Pilot::PopupButton() const {
    for (const Handle<UIPage>& handle : popups_) {
        const UIPage* page = handle.Get();
        if (page == nullptr || !page->isShown()) continue;
        if (UIButton* button = page->gameObject()->GetComponentInChildren<UIButton>()) return button;
    }
    return nullptr;
}

namespace {
// The shop's sections in the order the pilot shops them, each with the tab that shows it: the
// hero's own upgrades first, then the ring's opponents, the field's gummies, and last the
// consumables' upgrades.
struct ShopTab {
    std::string_view tab;
    std::string_view section;
};
constexpr std::array kShopTabs = {
    ShopTab{"tabMainchar", "mainShop"},
    ShopTab{"tabOpponent", "opponentShop"},
    ShopTab{"tabEnemy", "enemyShop"},
    ShopTab{"tabConsumables", "consumableShop"},
};
// How long a press may take to show what it should (a section, an item in the panel).
constexpr long long kPressTakes = 180;
// More cards than a shop section holds.
constexpr size_t kShopCardsRoom = 64;
}  // namespace

Pilot::Pilot(PilotOptions options, PilotHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)), random_(options_.seed) {
    // The menus write into these between runs; their room is made here, once.
    missed_.reserve(8);
    spareNotes_.reserve(2 * kNotesARun);
    tutorialButton_.reserve(kNoteRoom);
    pressedPage_.reserve(kNoteRoom);
    shopSections_.resize(kShopTabs.size());
    for (ShopSection& section : shopSections_) section.cards.reserve(kShopCardsRoom);
    shopItemsFound_.reserve(kShopCardsRoom);
}

void Pilot::MakeNoteRoom(PilotRun& run) {
    run.bought.reserve(kNotesARun);
    run.prizes.reserve(kNotesARun);
    while (spareNotes_.size() < 2 * kNotesARun) spareNotes_.emplace_back().reserve(kNoteRoom);
}

std::string& Pilot::NewNote(std::vector<std::string>& notes) {
    if (spareNotes_.empty()) return notes.emplace_back();
    std::string& note = notes.emplace_back(std::move(spareNotes_.back()));
    spareNotes_.pop_back();
    note.clear();
    return note;
}

int Pilot::Draw(int minInclusive, int maxExclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

void Pilot::FingerDown(Vector2 screen) {
    fingerAt_ = screen;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Down, screen);
        fingerDown_ = true;
        return;
    }
    Input::SetMousePosition(screen);
    Input::BeginTouch(kFinger, screen);
    Input::PressKey(KeyCode::Mouse0);
    fingerDown_ = true;
}

void Pilot::FingerMove(Vector2 screen) {
    fingerAt_ = screen;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Move, screen);
        return;
    }
    Input::MoveTouch(kFinger, screen);
    Input::SetMousePosition(screen);
}

void Pilot::FingerUp() {
    if (!fingerDown_) return;
    if (hooks_.finger) {
        hooks_.finger(FingerAction::Up, fingerAt_);
        fingerDown_ = false;
        return;
    }
    Input::EndTouch(kFinger);
    Input::ReleaseKey(KeyCode::Mouse0);
    fingerDown_ = false;
}

bool Pilot::PressButton(const std::string& name) {
    return PressItem(UI::Get(name, false));
}

bool Pilot::PressItem(UIItem* button) {
    const PlanarCamera* camera = UI::camera();
    if (button == nullptr || camera == nullptr || !button->gameObject()->activeInHierarchy()) return false;
    if (const auto* plain = dynamic_cast<const UIButton*>(button); plain != nullptr && !plain->available())
        return false;
    const Vector3 screen = camera->WorldToScreenPoint(button->transform().position());
    FingerDown({screen.x, screen.y});
    releaseIn_ = 1;
    return true;
}

void Pilot::LookUpShop() {
    if (shopSections_.size() == kShopTabs.size() &&
        std::all_of(shopSections_.begin(), shopSections_.end(),
                    [](const ShopSection& s) { return s.page.Get(); }))
        return;
    // The sections and their lists are refilled in place, keeping their room: the pack's pages
    // come a few a frame, and this looks again until they are all there.
    shopSections_.resize(kShopTabs.size());
    for (size_t i = 0; i < kShopTabs.size(); ++i) {
        ShopSection& section = shopSections_[i];
        section.tab = UI::Find(kShopTabs[i].tab);
        section.page = UI::FindPage(kShopTabs[i].section);
        section.cards.clear();
        if (const UIPage* page = section.page.Get()) {
            page->gameObject()->GetComponentsInChildren<ShopItem>(shopItemsFound_, true);
            section.cards.reserve(shopItemsFound_.size());
            for (ShopItem* item : shopItemsFound_) section.cards.emplace_back(item);
        }
    }
    UIItem* pinatas = UI::Get("bt_timedPinatas", false);
    timedPinatas_ = pinatas != nullptr ? pinatas->gameObject()->GetComponent<PinataGetButton>() : nullptr;
}

// The shopping rule: section by section in the tabs' order, of the upgrades on the section's
// cards the pilot can pay for, the cheapest, ties to the lower slot, until none is left; then
// the next tab. Consumables are left to the pinatas and missions that give them. One item at a
// time, by touch: its section's tab, its card, then the panel's buy button once the panel shows
// it. A card whose press does not bring its item up is passed over for the rest of the visit.
// Each purchase's key flies to the chest, which rises a level when its keys are enough, and the
// popups that say so are closed as any other. The timed pinatas come before any purchase: when
// the chest allows them (the lock is off their button) and the button offers them, it is pressed,
// and the pinata pages take over until every pinata held is opened.
bool Pilot::Shop() {
    if (!inShop_) {
        inShop_ = true;
        wanted_ = {};
        missed_.clear();
        shopSection_ = 0;
        tabPressedAt_ = -1;
        visitCheapest_ = -1;
    }
    // A purchase's key flies to the chest, and the menus take no touch until it lands.
    if (!UIControl::canControl) {
        wantedAt_ = frames_;
        return true;
    }
    LookUpShop();
    if (ShopItem* item = wanted_.Get()) {
        if (item->level > wantedLevel_) {
            if (!runs_.empty()) {
                // Written into a note made ready as the run ended.
                const std::string& section = item->sectionName();
                char level[16];
                const int digits = std::snprintf(level, sizeof level, " lv%d", item->level);
                std::string& entry = NewNote(runs_.back().bought);
                entry.append(section)
                    .append("/")
                    .append(item->stat)
                    .append(level, static_cast<size_t>(digits));
                const Progress* progress = GameHelper::prog();
                if (progress != nullptr) runs_.back().spent += goldBeforeBuy_ - progress->golds;
                if (progress != nullptr && progress->chestLevel > chestBeforeBuy_)
                    runs_.back().chestRaisedTo = progress->chestLevel;
            }
            wanted_ = {};
            waitFrames_ = 10;
            return true;
        }
        const ShopItemExtension* panel = ShopItemExtension::Find();
        if (!buyPressed_ && panel != nullptr && panel->item.Get() == item && PressButton(Named().buyButton)) {
            buyPressed_ = true;
            const Progress* progress = GameHelper::prog();
            goldBeforeBuy_ = progress != nullptr ? progress->golds : 0;
            chestBeforeBuy_ = progress != nullptr ? progress->chestLevel : 0;
            waitFrames_ = 10;
            return true;
        }
        if (frames_ - wantedAt_ < kPressTakes) return true;
        missed_.push_back(wanted_);
        wanted_ = {};
    }
    // A press that does not take is tried again a while later; the shopping goes on meanwhile.
    if (TimedPinatasOffered() && frames_ - pinatasPressedAt_ >= kPressTakes &&
        PressItem(timedPinatas_.Get())) {
        pinatasPressedAt_ = frames_;
        waitFrames_ = 20;
        return true;
    }
    for (; shopSection_ < shopSections_.size(); ++shopSection_, tabPressedAt_ = -1, missed_.clear()) {
        const ShopSection& section = shopSections_[shopSection_];
        const UIPage* page = section.page.Get();
        if (page == nullptr) continue;
        if (!page->isShown()) {
            // Its tab shows it; a tab that does not take is given up on for this visit.
            if (tabPressedAt_ >= 0 && frames_ - tabPressedAt_ >= kPressTakes) continue;
            if (tabPressedAt_ < 0 && PressItem(section.tab.Get())) {
                tabPressedAt_ = frames_;
                waitFrames_ = 20;
                return true;
            }
            if (tabPressedAt_ < 0) continue;
            return true;
        }
        if (missed_.size() >= 3) continue;
        ShopItem* best = nullptr;
        int64_t bestPrice = 0;
        for (const Handle<ShopItem>& handle : section.cards) {
            ShopItem* item = handle.Get();
            const UIButton* card = item != nullptr ? item->myButton.Get() : nullptr;
            if (card == nullptr || item->consumable || !item->isAvailable || item->isMaxMaxLevel() ||
                !OnShownPage(*card))
                continue;
            const int64_t price = item->neededMoney();
            if (!item->canBeBought() || !card->available() ||
                std::find(missed_.begin(), missed_.end(), handle) != missed_.end()) {
                if (visitCheapest_ < 0 || price < visitCheapest_) visitCheapest_ = price;
                continue;
            }
            if (best == nullptr || price < bestPrice ||
                (price == bestPrice && item->shopSlot < best->shopSlot)) {
                best = item;
                bestPrice = price;
            }
        }
        if (best == nullptr || !PressItem(best->myButton.Get())) continue;
        wanted_ = best;
        wantedLevel_ = best->level;
        wantedAt_ = frames_;
        buyPressed_ = false;
        waitFrames_ = 20;
        return true;
    }
    cheapestLeft_ = visitCheapest_ < 0 ? std::numeric_limits<int64_t>::max() : visitCheapest_;
    return false;
}

bool Pilot::TimedPinatasOffered() const {
    const PinataGetButton* pinatas = timedPinatas_.Get();
    if (pinatas == nullptr || !pinatas->available()) return false;
    const GameObject* lock = pinatas->notEnoughContent.Get();
    return lock == nullptr || !lock->activeSelf();
}

bool Pilot::ShopWorthAVisit() const {
    if (ShopItem::somethingCanBeBought() || TimedPinatasOffered() || TimeTravelDue()) return true;
    const Progress* progress = GameHelper::prog();
    return progress != nullptr && progress->golds >= cheapestLeft_;
}

// The time-travel rule: once the story is finished (the bag reached) and the rift level has
// passed 5 (time travel unlocked, or travelled before), the pilot travels at its next visit to
// the hub, before buying anything, since the gold does not survive the journey. By touch: the
// hub's time-travel entry, the travel button to bring the candies in, then each candy in the
// pool on the stripe with the fewest candies that takes one (ties in the page's order: overclock,
// money multiplier, starting money, token multiplier; the overclock waits for the shop to have
// been bought out), and once every candy has landed and is placed, the travel button and the
// confirmation.
bool Pilot::TimeTravelDue() {
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    return progress != nullptr && progress->reachedBag && progress->rift > 5 &&
           (progress->timeTravelUnlocked || progress->ngp > 0);
}

bool Pilot::TimeTravel(bool overShop) {
    if (!TimeTravelDue()) return false;
    if (PageShown(Named().confirmNewGamePlusPage)) {
        if (PressButton(Named().confirmNewGamePlus)) {
            pressedPage_ = "pop_confirmNewGamePlus";
            pressedAt_ = frames_;
        }
        return true;
    }
    if (PageShown(Named().newGamePlusShop)) {
        // A popup over the page (an unlock told on its first show) is answered first.
        if (overShop) return false;
        NewGamePlusShop* shop = NewGamePlusShop::inst.Get();
        // Candies in flight hold the page's touches.
        if (shop == nullptr || !UIControl::canControl) return true;
        if (!shop->readyToShop) {
            if (PressButton(Named().yesNewGamePlus)) waitFrames_ = 10;
            return true;
        }
        if (shop->numAvailableCandies > 0) {
            constexpr std::array<std::string_view, NewGamePlusShop::kStripes> kStripes = {
                "newGameOverclock", "newGameMoneyMult", "newGameStartMoney", "newGameTokenMult"};
            UIItem* best = nullptr;
            int fewest = 0;
            for (size_t i = 0; i < kStripes.size(); ++i) {
                Transform* raise = shop->transform().Find(std::string(kStripes[i]) + "/raise");
                auto* button = raise != nullptr ? raise->gameObject()->GetComponent<UIButton>() : nullptr;
                if (button == nullptr || !button->available()) continue;
                const int count = shop->Count(static_cast<NewGamePlusShop::Stripe>(i));
                if (best == nullptr || count < fewest) {
                    best = button;
                    fewest = count;
                }
            }
            if (best != nullptr && PressItem(best)) {
                candyPlacedAt_ = frames_;
                waitFrames_ = 5;
            }
            return true;
        }
        // The last candy lands well within this after it leaves the candy bar.
        if (NewGamePlusShop::numFreeCandies > 0 || frames_ - candyPlacedAt_ < 45) return true;
        if (PressButton(Named().yesNewGamePlus)) waitFrames_ = 20;
        return true;
    }
    if (overShop || !Shown(shopPage_) || frames_ - travelPressedAt_ < kPressTakes) return false;
    if (!PressButton(Named().gotoNewGamePlus)) return false;
    travelPressedAt_ = frames_;
    waitFrames_ = 20;
    return true;
}

void Pilot::Frame() {
    if (done_) return;
    if (focusLost_) {
        Engine::SetApplicationFocus(true);
        focusLost_ = false;
    }
    // A timed release comes before anything else reads the screen.
    if (releaseIn_ > 0 && --releaseIn_ == 0) FingerUp();
    if (waitFrames_ > 0) {
        --waitFrames_;
    } else if (!fingerDown_ || phase_ == Phase::Pulling || phase_ == Phase::Flying) {
        switch (phase_) {
            case Phase::Menus:
                Menus();
                break;
            case Phase::Ring:
                Ring();
                break;
            case Phase::Pulling:
                Pulling();
                break;
            case Phase::Flying:
                Flying();
                break;
            case Phase::Down:
                Down();
                break;
            case Phase::Ending:
                Ending();
                break;
        }
    }
    Engine::Step(kFrameSeconds);
    // A step that built pages changes the registry: the menus' look-ups follow it in the same
    // frame, so a later frame that builds nothing has nothing to look up again.
    if (inMenus()) {
        LookUpMenus();
        LookUpScreen();
    }
    ++frames_;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
}

void Pilot::Menus(bool mayStartRun) {
    // The chosen hero stands in for the one the save would pick.
    if (SessionStats* stats = GameMaster::sessionStats.Get(); stats != nullptr && !options_.hero.empty()) {
        stats->overrideWithMe = true;
        stats->currentChar = options_.hero;
    }
    MainChar* hero = MainChar::instance.Get();
    if (mayStartRun && GameMaster::ingame && hero != nullptr && hero->isLaunching) {
        BeginRun();
        return;
    }
    LookUpMenus();
    // The menus must move on: a minute of presses that change nothing on screen, or of nothing
    // to press, and the pilot has lost its way. A look twice a second is enough for that.
    if (frames_ - screenLook_ >= 30) {
        screenLook_ = frames_;
        LookUpScreen();
        if (const size_t print = ScreenPrint(); print != screenPrint_) {
            screenPrint_ = print;
            screenSince_ = frames_;
        }
    }
    if (frames_ - screenSince_ >= kMenuMinute) {
        Log::Warning("pilot: a minute in the menus with nothing to press; on screen: " + ShownPages());
        lost_ = true;
        return;
    }
    // The opponent tutorial leads the way (it switches off every button but the ones it wants
    // pressed): press what it allows, in its order, as a player follows its finger. Its next
    // step (and the finger) comes a moment after each press.
    if (FPI::InFirstOpponentTuto()) {
        LookUpScreen();
        if (TutorialButton(tutorialButton_) && !tutorialButton_.empty() && PressButton(tutorialButton_)) {
            pressedPage_.clear();
            waitFrames_ = 30;
            return;
        }
    }
    // A page pressed once is left alone while it goes away (its transition takes a while),
    // unless it is still there much later: then the press was lost and it is pressed again.
    if (!pressedPage_.empty()) {
        if (PageShown(pressedPage_) && frames_ - pressedAt_ < 180) return;
        pressedPage_.clear();
    }
    // Between runs the shop comes before the next run: from the debrief when there is gold for
    // something, and in the shop as long as the rule finds something to buy.
    const bool tutorial = FPI::InFirstOpponentTuto();
    // A finished mission's reward cards are dealt over the mission page, in front of it: each
    // is turned over with a tap before the page offers its continue, and nothing else is
    // touched while one is still landing (continuing then would leave it behind, and a
    // pinata's cards would wait for it).
    // The cards are dealt only while that page is up, so no other frame looks for them.
    bool tappable = false;
    if (UIButton* card = Shown(missionsPage_) ? MissionRewardCard(tappable) : nullptr; card != nullptr) {
        if (tappable && PressItem(card)) waitFrames_ = 10;
        return;
    }
    // A pinata or a popup over the shop takes the touches: it is answered before the shop's own
    // buttons are touched again.
    const bool overShop = Loto::pinataShown || PopupButton() != nullptr;
    if (options_.shops && !tutorial && TimeTravel(overShop)) return;
    if (Shown(shopPage_) && !tutorial && !overShop) {
        shopVisited_ = true;
        if (Shop()) return;
    } else if (!Shown(shopPage_)) {
        inShop_ = false;
    }
    for (size_t i = 0; i < kMenuRows.size(); ++i) {
        const MenuRow& row = kMenuRows[i];
        if (row.startsRun && !mayStartRun) continue;
        if (overShop && row.page == "sc_shop") continue;
        const UIPage* page = rowPages_[i].Get();
        if (page == nullptr || !page->isShown()) continue;
        // The debrief leads to the shop before the next run when there is gold for something.
        // The shop's button takes a touch only a while after the page comes up: it is touched
        // once a second until the shop shows, and the restart waits for it, up to a limit.
        if (row.page == "allButtons" && options_.shops && !tutorial && !shopVisited_ && ShopWorthAVisit() &&
            frames_ - endingStart_ < 60 * 40) {
            if (frames_ - shopPressedAt_ >= 60 && PressButton(Named().goToShopInDebrief))
                shopPressedAt_ = frames_;
            return;
        }
        if (PressItem(rowButtons_[i].Get())) {
            // Each pinata's cards are all turned over by the time it can be left.
            if (row.button == "pinataButton") pinataNoted_ = false;
            if (row.button == "pinataContinue") NotePinataPrizes();
            if (row.again) {
                waitFrames_ = 20;
                return;
            }
            pressedPage_.assign(row.page);
            pressedAt_ = frames_;
            return;
        }
        if (row.holds) return;
    }
    if (UIButton* button = PopupButton(); button != nullptr && PressItem(button)) {
        pressedPage_ = UI::GetParent(button->gameObject())->gameObject()->name();
        pressedAt_ = frames_;
    }
}

void Pilot::NotePinataPrizes() {
    const FPI* controller = FPI::inst.Get();
    if (pinataNoted_ || runs_.empty() || controller == nullptr || controller->loto == nullptr) return;
    pinataNoted_ = true;
    PilotRun& run = runs_.back();
    ++run.pinatasOpened;
    for (const Handle<PinataCard>& handle : controller->loto->bonusTickets) {
        const PinataCard* card = handle.Get();
        if (card == nullptr || !card->gameObject()->activeSelf()) continue;
        switch (card->face) {
            case PinataCard::Face::cash:
                run.prizeCash += card->value;
                break;
            case PinataCard::Face::candyShards:
                NewNote(run.prizes).append("shards");
                break;
            case PinataCard::Face::discount:
                NewNote(run.prizes).append("discount ").append(card->itemName);
                break;
            case PinataCard::Face::consumable:
                NewNote(run.prizes).append(card->itemName);
                break;
            case PinataCard::Face::none:
                break;
        }
    }
}

void Pilot::BeginRun() {
    current_ = PilotRun{};
    if (SessionStats* stats = GameMaster::sessionStats.Get()) current_.hero = stats->currentChar;
    if (SaveObject::instance() != nullptr)
        if (const Progress* progress = SaveObject::Get<Progress>()) current_.timeTravels = progress->ngp;
    runStart_ = frames_;
    bagTouched_ = false;
    bagWaits_ = 0;
    phase_ = Phase::Ring;
    launchListener_ = GameMaster::caller().Listen(
        "launch", Handler<void(float)>([this](float) { current_.launched = true; }));
    doorListener_ = GameMaster::caller().Listen("ThroughDoor", [this] { ++current_.doorsBroken; });
    specialListener_ =
        MissionMaster2::caller().Listen("touchAnySpecial", [this] { ++current_.specialsEntered; });
    if (hooks_.runBegins) hooks_.runBegins(static_cast<int>(runs_.size()));
    // The rope takes the finger a moment after the run starts.
    waitFrames_ = 40 + Draw(0, 20);
}

void Pilot::Ring() {
    MainChar* hero = MainChar::instance.Get();
    const PlanarCamera* camera = LevelCamera();
    if (hero == nullptr || camera == nullptr) return;
    if (!hero->isLaunching) {
        phase_ = Phase::Flying;
        flightStart_ = frames_;
        return;
    }
    // Past the story's end the game goes on in the rift: before the pull, the bag by the ring
    // opens the portal the run then flies through, once a run and while it is closed.
    if (!bagTouched_ && TouchTheBag(*camera)) return;
    const Vector3 world = hero->transform().position();
    const Vector3 screen = camera->WorldToScreenPoint(world);
    pullFrom_ = {screen.x, screen.y};
    // Back and down, far enough to launch (the rope ignores a short pull).
    pullOffset_ = {-static_cast<float>(Draw(180, 420)), -static_cast<float>(Draw(0, 160))};
    pullFrames_ = Draw(8, 30);
    pullFrame_ = 0;
    FingerDown(pullFrom_);
    phase_ = Phase::Pulling;
}

bool Pilot::TouchTheBag(const PlanarCamera& camera) {
    const Progress* progress = GameHelper::prog();
    GameObject* bag = GameObject::Find("Bag");
    const UIButton* button = bag != nullptr ? bag->GetComponent<UIButton>() : nullptr;
    const Collider2D* collider = button != nullptr ? button->myCollider.Get() : nullptr;
    // After a time travel the bag stands by the ring from the new game's start, but the pilot
    // plays the story again first and goes into the rift once it has reached the bag anew. A time
    // attack switched on is played as it is (opening the portal would close it).
    if (progress == nullptr || progress->portalOpen || !progress->reachedBag || progress->timeAttackOpen ||
        button == nullptr || collider == nullptr || !bag->activeInHierarchy() || bagWaits_ > 600) {
        bagTouched_ = true;
        return false;
    }
    // The portal lands by the bag the first time (the bag takes no touch meanwhile), and the
    // camera settles on the ring: a touch aimed while it moves lands beside the bag. The camera
    // eases in and may creep on by fractions of a pixel for ever, so the bag counts as still
    // once it moves less than a pixel's quarter on screen between two frames.
    const Vector3 screen = camera.WorldToScreenPoint(bag->transform().position());
    constexpr float kStillPixels = 0.25f;
    const bool still = bagWaits_ > 0 && std::abs(screen.x - bagSeenAt_.x) < kStillPixels &&
                       std::abs(screen.y - bagSeenAt_.y) < kStillPixels;
    bagSeenAt_ = screen;
    ++bagWaits_;
    if (!still || !collider->enabled() || !button->available()) return true;
    FingerDown({screen.x, screen.y});
    releaseIn_ = 1;
    bagTouched_ = true;
    // The portal opens (and the toggle cools down) before the pull.
    waitFrames_ = 70;
    return true;
}

void Pilot::Pulling() {
    ++pullFrame_;
    const float t = std::min(1.0f, static_cast<float>(pullFrame_) / static_cast<float>(pullFrames_));
    FingerMove({pullFrom_.x + pullOffset_.x * t, pullFrom_.y + pullOffset_.y * t});
    if (pullFrame_ < pullFrames_ + 2) return;
    FingerUp();
    phase_ = Phase::Flying;
    flightStart_ = frames_;
    // A pull the rope refused sends the hero back to the ring: try again from there.
    waitFrames_ = 30;
}

void Pilot::Flying() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) {
        FinishRun("");
        return;
    }
    if (hero->isLaunching && !fingerDown_) {
        phase_ = Phase::Ring;
        return;
    }
    // A run may end in flight (a rift, the finish, the stopwatch) as well as on the ground.
    if (RunOver(hero)) {
        FingerUp();
        FinishRun(hero->endReason);
        return;
    }
    if (hero->isDead) {
        // Down, but the run may still be rescued; it is over once it is handed to the debrief.
        FingerUp();
        phase_ = Phase::Down;
        return;
    }
    if (frames_ - runStart_ >= options_.frameCapPerRun) {
        FingerUp();
        FinishRun("");
        // As a phone put aside: the game loses the focus and pauses, and the pause page
        // restarts the run.
        Engine::SetApplicationFocus(false);
        focusLost_ = true;
        return;
    }
    if (fingerDown_) {
        if (releaseIn_ == 0) FingerUp();
        return;
    }
    // A popup over the field (a special's first-time tutorial) is closed as a player would, or
    // it would stay up over every run after.
    LookUpMenus();
    if (UIButton* button = PopupButton(); button != nullptr && PressItem(button)) return;
    if (options_.style == PilotStyle::Random) {
        if (stretchLeft_-- <= 0) {
            stretch_ = Draw(0, 3);
            stretchLeft_ = Draw(30, 600);
        }
        switch (stretch_) {
            case 0:  // a tap on every tick
                FingerDown(kTapPoint);
                releaseIn_ = 1;
                break;
            case 1:  // long holds
                FingerDown(kTapPoint);
                releaseIn_ = Draw(60, 400);
                break;
            default:  // hands off
                break;
        }
        return;
    }
    // About two taps a second; the flapping heroes hold, the others tap.
    if (Draw(0, 30) != 0) return;
    FingerDown(kTapPoint);
    releaseIn_ = hero->isReviz || hero->isFauvo ? Draw(10, 50) : Draw(1, 4);
}

void Pilot::Down() {
    MainChar* hero = MainChar::instance.Get();
    if (hero != nullptr) NoteStop(current_, hero->endReason);
    if (RunOver(hero)) {
        FinishRun(hero != nullptr ? hero->endReason : "");
        return;
    }
    if (!hero->isDead) phase_ = Phase::Flying;  // a rescue relaunched it
}

void Pilot::NoteStop(PilotRun& run, std::string_view reason) {
    if (!reason.starts_with("lastBoss")) return;
    run.metBoss = true;
    if (reason.find("Killed") != std::string_view::npos) run.beatBoss = true;
}

void Pilot::FinishRun(std::string reason) {
    NoteStop(current_, reason);
    launchListener_.Clear();
    doorListener_.Clear();
    specialListener_.Clear();
    current_.endReason = std::move(reason);
    current_.frames = frames_ - runStart_;
    if (const GameHelper* run = GameHelper::instance.Get()) current_.distance = run->distance;
    runs_.push_back(current_);
    MakeNoteRoom(runs_.back());
    if (hooks_.runEnded) hooks_.runEnded(runs_.back());
    if (hooks_.lastRun && hooks_.lastRun()) options_.runs = static_cast<int>(runs_.size());
    phase_ = Phase::Ending;
    endingStart_ = frames_;
    debriefSeen_ = false;
    shopVisited_ = false;
    screenSince_ = frames_;
}

void Pilot::Ending() {
    // The debrief banks the run's cash as it goes; a run the frame cap cut short has none.
    const bool capped = runs_.back().endReason.empty();
    if (!capped) runs_.back().cash = Debrief::totalCompiledCashThisRun;
    // The end of the run sets the debrief's chain back to its first step; the chain moves on only
    // after the page has banked this run. Its "in the debrief" flag is no guide: a debrief left
    // for the next run keeps it up into the next run's end.
    debriefSeen_ = debriefSeen_ || Debrief::debriefStep > 0;
    if (static_cast<int>(runs_.size()) >= options_.runs) {
        // The last run: done once its debrief has banked it (or, without one, after a minute).
        if (capped || debriefSeen_ || frames_ - endingStart_ > 60 * 60) {
            settled_ = runs_.size();
            done_ = true;
            return;
        }
        // The pages that lead to the debrief (the missions, the popups) are answered as after
        // any run, but nothing starts another.
        Menus(false);
        return;
    }
    // Back through the after-run pages to the next run.
    if (GameMaster::ingame && MainChar::instance.Get() != nullptr && MainChar::instance->isLaunching) {
        settled_ = runs_.size();
        BeginRun();
        return;
    }
    Menus();
}

std::string Pilot::Line(int number, const PilotRun& run) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "run %d: hero %s, distance %.1f, cash %lld, end %s, doors %d, specials %d, frames %lld",
                  number, run.hero.empty() ? "?" : run.hero.c_str(), static_cast<double>(run.distance),
                  static_cast<long long>(run.cash),
                  run.endReason.empty() ? "(frame cap)" : run.endReason.c_str(), run.doorsBroken,
                  run.specialsEntered, run.frames);
    std::string line = text;
    if (run.bought.empty()) {
        line += ", bought nothing";
    } else {
        line += ", spent " + std::to_string(run.spent) + " on:";
        for (size_t i = 0; i < run.bought.size(); ++i) line += (i == 0 ? " " : ", ") + run.bought[i];
    }
    if (run.chestRaisedTo > 0) line += ", chest up to level " + std::to_string(run.chestRaisedTo);
    if (run.pinatasOpened == 0) return line;
    line += ", opened " + std::to_string(run.pinatasOpened) +
            (run.pinatasOpened == 1 ? " pinata" : " pinatas") + ": cash " + std::to_string(run.prizeCash);
    // The other cards by kind, each with its count, in the order they first came.
    std::vector<std::pair<std::string, int>> kinds;
    for (const std::string& prize : run.prizes) {
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == prize; });
        if (kind == kinds.end())
            kinds.emplace_back(prize, 1);
        else
            ++kind->second;
    }
    for (const auto& [prize, count] : kinds) line += ", " + prize + " x" + std::to_string(count);
    return line;
}

std::string Pilot::Summary() const {
    std::map<std::string, int> reasons;
    double distance = 0;
    long long cash = 0;
    for (const PilotRun& run : runs_) {
        ++reasons[run.endReason.empty() ? "(frame cap)" : run.endReason];
        distance += run.distance;
        cash += run.cash;
    }
    std::string ends;
    for (const auto& [reason, count] : reasons) {
        if (!ends.empty()) ends += ", ";
        ends += reason + " " + std::to_string(count);
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "pilot: %zu runs, seed %u, frames %lld, mean distance %.1f, cash %lld, ends: %s",
                  runs_.size(), options_.seed, frames_,
                  runs_.empty() ? 0.0 : distance / static_cast<double>(runs_.size()), cash, ends.c_str());
    return text;
}

std::string Pilot::Milestones(const std::vector<PilotRun>& runs) {
    // The first run that did it, counted from 1 as the lines are.
    const auto first = [&runs](auto&& reached) -> std::string {
        for (size_t i = 0; i < runs.size(); ++i)
            if (reached(runs[i])) return std::to_string(i + 1);
        return "-";
    };
    // Every count of doors broken in one run, up to the most any run broke (three at least,
    // so a session that broke none still says so).
    int mostDoors = 3;
    for (const PilotRun& run : runs) mostDoors = std::max(mostDoors, run.doorsBroken);
    std::string text = "pilot: milestones by run: doors broken in one run:";
    for (int count = 1; count <= mostDoors; ++count) {
        text += (count == 1 ? " " : ", ") + std::to_string(count) + " in run " +
                first([count](const PilotRun& run) { return run.doorsBroken >= count; });
    }
    const std::string boss = first([](const PilotRun& run) { return run.metBoss; });
    const std::string bossDown = first([](const PilotRun& run) { return run.beatBoss; });
    const std::string end = first([](const PilotRun& run) { return run.endReason == "finished"; });
    const std::string rift = first([](const PilotRun& run) { return run.endReason == "rift"; });
    const std::string travelled = first([](const PilotRun& run) { return run.timeTravels > 0; });
    text += "; boss " + boss + ", boss beaten " + bossDown + ", story's end " + end + ", rift's end " + rift +
            ", time travel " + travelled;
    // Each new game a time travel starts has its own story's end and rift's end to reach.
    int travels = 0;
    for (const PilotRun& run : runs) travels = std::max(travels, run.timeTravels);
    for (int t = 1; t <= travels; ++t) {
        const auto since = [t](const char* reason) {
            return
                [t, reason](const PilotRun& run) { return run.timeTravels == t && run.endReason == reason; };
        };
        text += "; after time travel " + std::to_string(t) + " (run " +
                first([t](const PilotRun& run) { return run.timeTravels == t; }) + "): story's end " +
                first(since("finished")) + ", rift's end " + first(since("rift"));
    }
    return text;
}

int Pilot::ObjectsInPlay() {
    int count = 0;
    for (const auto& object : World::Get().objects()) {
        if (Census::PlayRoot(*object) != nullptr) ++count;
    }
    return count;
}

std::string Pilot::Times() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "pilot: %.0f frames per CPU second (%.3f CPU s)\nbusiest frame %.3f ms (frame %lld; "
                  "template files read in %d frames, %.1f ms)",
                  cpuSeconds_ > 0 ? static_cast<double>(frames_) / cpuSeconds_ : 0.0, cpuSeconds_,
                  busiestSeconds_ * 1000.0, busiestFrame_, warmUpFrames_, warmUpSeconds_ * 1000.0);
    return text;
}

const std::vector<PilotRun>& Pilot::Play(std::FILE* out) {
    size_t printed = 0;
    // The menus between runs take seconds; a pilot that cannot find its way for far longer
    // than a whole session stops rather than spin.
    const long long limit = static_cast<long long>(options_.runs) * (options_.frameCapPerRun + 60LL * 60 * 3);
    // The CPU clock is read when the wall time since its last reading could hold a frame
    // busier than the busiest so far, when a frame read template files, and every
    // kCpuReadEvery or quarter of the busiest frame: a reading gives the CPU time since the last
    // one, and the frame that ends it spent no more than that, nor more than its own wall time.
    // The session's CPU time is exact; the busiest frame is exact when its frame alone lies
    // between two readings, and otherwise over by no more than the CPU time of the frames before
    // it since the last reading (at most that period) and no more than the time the thread was
    // off the CPU in its own frame; never under.
    double mark = CpuSeconds();
    double wallMark = WallSeconds();
    double frameStart = wallMark;
    const double sessionStart = mark;
    while (!done_ && !Engine::quitRequested()) {
        if (frames_ >= limit || lost_) {
            static constexpr std::array<const char*, 6> kPhases = {"menus",  "ring", "pull",
                                                                   "flight", "down", "after the run"};
            std::fprintf(
                stderr,
                "gummyslam: the pilot lost its way after %lld frames (%zu of %d runs played), in %s; on "
                "screen: %s\n",
                frames_, runs_.size(), options_.runs, kPhases[static_cast<size_t>(phase_)],
                ShownPages().c_str());
            break;
        }
        const uint64_t filesBefore = TemplateFiles::FilesRead();
        Frame();
        const double wallNow = WallSeconds();
        const double frameWall = wallNow - frameStart;
        frameStart = wallNow;
        const bool readFiles = TemplateFiles::FilesRead() != filesBefore;
        const double readEvery = std::max(kCpuReadEvery, busiestSeconds_ * kCpuReadEveryOfBusiest);
        if (readFiles || wallNow - wallMark >= readEvery || frameWall > busiestSeconds_) {
            const double now = CpuSeconds();
            const double spent = now - mark;
            mark = now;
            wallMark = wallNow;
            cpuSeconds_ = now - sessionStart;
            if (readFiles) {
                warmUpSeconds_ += spent;
                ++warmUpFrames_;
            } else if (std::min(spent, frameWall) > busiestSeconds_) {
                busiestSeconds_ = std::min(spent, frameWall);
                busiestFrame_ = frames_;
            }
        }
        for (; printed < settled_; ++printed) {
            if (out != nullptr)
                std::fprintf(out, "%s\n", Line(static_cast<int>(printed) + 1, runs_[printed]).c_str());
        }
    }
    cpuSeconds_ = CpuSeconds() - sessionStart;
    for (; printed < runs_.size(); ++printed) {
        if (out != nullptr)
            std::fprintf(out, "%s\n", Line(static_cast<int>(printed) + 1, runs_[printed]).c_str());
    }
    if (out != nullptr) std::fprintf(out, "%s\n%s\n", Summary().c_str(), Milestones().c_str());
    if (out != nullptr && options_.reportTimes) std::fprintf(out, "%s\n", Times().c_str());
    return runs_;
}

namespace {
constexpr std::array<std::string_view, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};
}  // namespace

bool Pilot::IsHero(std::string_view name) {
    return std::find(kHeroes.begin(), kHeroes.end(), name) != kHeroes.end();
}

std::string Pilot::HeroNames() {
    std::string names;
    for (std::string_view hero : kHeroes) {
        if (!names.empty()) names += ", ";
        names += hero;
    }
    return names;
}

int Pilot::PlaySession(const PilotOptions& options, std::FILE* out, PilotHooks hooks) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : base) / "gummyslam-pilot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "gummyslam: the pilot cannot make a folder for its game in %s\n",
                     pattern.c_str());
        return 1;
    }
    const std::string previousDirectory = Preferences::Directory();
    Preferences::SetDirectory(pattern);
    // The games platform's saved games sit beside the save: in the pilot's folder too.
    InstallDesktopGamesServices();
    Random::InitState(options.seed);

    Pilot pilot(options, std::move(hooks));
    // Real time follows the frames, from one fixed day, so timers and dates repeat.
    const DateTime day{2026, 1, 1, 12, 0, 0};
    const double start = day.ToSeconds();
    WallClock::SetSource(
        [&pilot, start] { return start + static_cast<double>(pilot.frames()) * kFrameSeconds; });
    LocalClock::SetSource([&pilot, start] {
        return DateTime::FromSeconds(start + static_cast<double>(pilot.frames()) * kFrameSeconds);
    });

    SceneManager::LoadScene("Boot");
    pilot.Play(out);
    Engine::Reset();

    WallClock::SetSource(nullptr);
    LocalClock::SetSource(nullptr);
    Preferences::SetDirectory(previousDirectory);
    std::filesystem::remove_all(pattern, error);
    return pilot.runs().size() == static_cast<size_t>(pilot.runsToPlay()) ? 0 : 1;
}
