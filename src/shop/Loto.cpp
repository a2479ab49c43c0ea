/*
 * Runs a pinata from its first hit to its last prize and draws a weighted prize for each card.
 * BeginPinata clears the hits and gathers the cards and places, HitPinata counts up to the burst,
 * FinishPinata takes the pinata off the waiting count and deals, and FinishFinishPinata closes the
 * pages, then opens the next waiting pinata or ends the queue. Each dealt card passes through
 * DealCard, which draws a code, shifts the live weights and has SetSpriteAndPrize turn the code
 * into a prize. Consumables are counted in the saved Progress, the waiting pinatas in PlexStats.
 */
#include "shop/Loto.h"

#include <algorithm>
#include <cmath>

#include "data/CharacterStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Times.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "run/GameMaster.h"
#include "shop/LotoDiscount.h"
#include "shop/PinataCard.h"
#include "shop/PinataPage.h"
#include "shop/PinataSmacks.h"
#include "shop/PrizeComponentTypes.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

namespace {
constexpr float kCardFlight = 0.35f;

void ShowPage(const char* name) {
    if (UIPage* page = UI::GetPage(name)) page->Show();
}
void HidePage(const char* name) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide();
}
void SetButtonAvailable(const char* name, bool available) {
    if (UIButton* button = UI::GetButton(name, false)) button->available(available);
}
PinataPage* Page() {
    UIPage* page = UI::GetPage("pop_getPinata", false);
    return page != nullptr ? page->gameObject()->GetComponent<PinataPage>() : nullptr;
}
}  // namespace

Loto::Loto() {
    // Every item of the shop may answer that it can take a discount.
    discountOffers_.reserve(kShopItemsRoom);
}

// Decides whether a table entry takes part in a draw. With noDiscount the limit of 0.9 cuts the
// cash codes as well as the discount, which leaves shards and consumables. Shards also need a
// candiesTotal above zero, and a first launch gets no code above 1. Without saved progress only
// the noDiscount rule applies.
bool Loto::Eligible(float code, bool noDiscount) {
    if (noDiscount && code < 0.9f) return false;
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return true;
    if (code > 0.9f && code < 0.99999f && progress->candiesTotal <= 0) return false;
    if (progress->firstLaunch && code > 1.0f) return false;
    return true;
}

Vector2 Loto::GetAPrize(bool noDiscount) {
    std::vector<Vector2>& live = live_;
    FPI::bonusPercentAppear(live);
    // The first draw of a save finds no live weights, so the base table is copied and stored as
    // the starting point.
    if (live.empty()) {
        live.assign(bonusPercentAppear.begin(), bonusPercentAppear.end());
        FPI::SetBonusPercentAppear(live);
    }
    float total = 0.0f;
    for (const Vector2& entry : live)
        if (Eligible(entry.x, noDiscount)) total += entry.y;
    // Only eligible entries count towards the total, and the walk below must skip the same ones or
    // the odds would shift. It runs from the last entry: with the base weights, whose total is
    // 100, r = 30 passes 12 and 24 and stops at 36, which is code 3.
    const float r = Random::Range(0.0f, total);
    float sum = 0.0f;
    for (size_t i = live.size(); i-- > 0;) {
        if (!Eligible(live[i].x, noDiscount)) continue;
        sum += live[i].y;
        if (sum >= r) return live[i];
    }
    // Reached when no entry is eligible, or when rounding leaves the backward sum a hair below r.
    // The first entry of the base table is cash, code 0.1, so a caller gets a usable prize even
    // then.
    return live.front();
}

Vector2 Loto::GetPrizeAndIncrementOthers(bool noDiscount) {
    const Vector2 drawn = GetAPrize(noDiscount);
    std::vector<Vector2>& live = live_;
    FPI::bonusPercentAppear(live);
    // The draw returns a copy, so its place is found again by exact code and weight in a fresh
    // reading of the same table. If nothing matched, the index would equal the size and every
    // entry in reach would be raised.
    const auto found = std::find_if(live.begin(), live.end(),
                                    [&](const Vector2& e) { return e.x == drawn.x && e.y == drawn.y; });
    const size_t drawnIndex = static_cast<size_t>(found - live.begin());
    // A save may carry a table longer than ours; its extra entries keep their weights.
    for (size_t i = std::min(live.size(), bonusPercentAppear.size()); i-- > 0;) {
        const float base = bonusPercentAppear[i].y;
        // The drawn weight drops to three quarters and never stays above its base: 28 becomes 21,
        // while one grown to 40 becomes 28 and not 30. Another entry with base 20 goes from 20 to
        // 21.65, so a prize long undrawn keeps gaining.
        if (i == drawnIndex)
            live[i].y = std::min(base, 0.75f * live[i].y);
        else
            live[i].y = live[i].y + 0.075f * base + 0.15f;
    }
    FPI::SetBonusPercentAppear(live);
    return drawn;
}

void Loto::SetSpriteAndPrize(PinataCard* card, float code) {
    if (card == nullptr) return;
    // A second pass happens only when a discount finds no item. GetAPrize(true) then gives a code
    // of at least 0.9 or the first table entry, and with the base order both end the loop.
    for (;;) {
        if (code >= 1.0f) {
            const int kind = static_cast<int>(code);
            SetPrize(kind);
            static constexpr std::array<const char*, 7> names = {
                "discount", "chest", "twiceMoney", "chiliBomb", "fuelFajita", "paparazziPepper", "drill"};
            card->ShowConsumable(kind >= 0 && kind < 7 ? names[static_cast<size_t>(kind)] : "");
            return;
        }
        if (code < 0.5f) {
            // The cash code becomes a whole step from 1 to 3: 0.2 gives 2.
            card->ShowGetMoney(static_cast<int>(code * 10.0f));
            return;
        }
        if (code >= 0.9f) {
            card->ShowGetShard();
            return;
        }
        if (LotoDiscount::DiscountARandomItem(card, code, discountOffers_)) return;
        // The replacement is drawn without touching the weights, so the table and prevPrizes still
        // record the discount that was first drawn.
        code = GetAPrize(true).x;
    }
}

// Adds a won consumable to the saved counts. A double-money win is only counted here;
// BeginTwiceMoneyForRealReal turns it into time later. Discount, chest and drill codes change
// nothing.
void Loto::SetPrize(int code) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    switch (code) {
        case static_cast<int>(LotoRewards::twiceMoney):
            RealTimeClock::instance();
            progress->willDoubleMoney += 1;
            break;
        case static_cast<int>(LotoRewards::chiliBomb):
            progress->chiliBomb += 1;
            break;
        case static_cast<int>(LotoRewards::fuelFajita):
            progress->fuelFajita += 1;
            break;
        case static_cast<int>(LotoRewards::paparazziPepper):
            progress->paparazziPepper += 1;
            break;
        default:
            break;
    }
}

void Loto::BeginTwiceMoneyForRealReal() {
    Progress* progress = SaveObject::Get<Progress>();
    Times* times = SaveObject::Get<Times>();
    if (progress == nullptr || times == nullptr) return;
    while (progress->willDoubleMoney > 0) {
        progress->willDoubleMoney -= 1;
        times->lastDoubleMoneyUpdate = times->now;
        // A negative remainder is raised to zero first, so it can't eat into the new period. With
        // a doubler time of 2, a remainder of -5 becomes 120, and a second win makes it 240.
        times->doubleMoneyTimeLeft =
            std::max(times->doubleMoneyTimeLeft, 0.0f) + CharacterStats::cashDoublerTime() * 60.0f;
        PuppetMaster::caller().Call("doubleMoneyBegin");
    }
}

void Loto::BeginPinata(bool /*forceSuper*/) {
    // Every pinata of a queue deals the super set, asked for or not.
    if (!isSuper) isSuper = true;
    PinataPage::isSuper = isSuper;
    UIPage* stage = UI::GetPage("sc_pinata");
    if (stage == nullptr) return;
    // On a hidden stage this call does no more than show it. The set-up below needs a call made
    // while the stage is shown.
    if (!stage->isShown()) {
        stage->Show();
        return;
    }
    prevPrizes.clear();
    SetButtonAvailable("pinataButton", true);
    if (UIButton* resume = UI::GetButton("pinataContinue", false)) resume->gameObject()->SetActive(false);
    ShowPage("pinata");
    numHits = 0;
    Transform& root = stage->transform();
    // Cards are named from 1 but stored from 0, so bonusTicket1 is entry 0. A missing card is
    // stored as null and skipped when dealing; the others stay hidden until FinishPinata.
    for (int i = 0; i < kCards; ++i) {
        Transform* child = root.Find("bonusTicket" + std::to_string(i + 1));
        PinataCard* card = child != nullptr ? child->gameObject()->GetComponent<PinataCard>() : nullptr;
        bonusTickets[static_cast<size_t>(i)] = card;
        if (card != nullptr) card->gameObject()->SetActive(false);
    }
    auto placeObject = [&](const std::string& name) -> GameObject* {
        Transform* t = root.Find(name);
        return t != nullptr ? t->gameObject() : nullptr;
    };
    bonusPlaceStart = placeObject("bonusPlaceStart");
    for (size_t i = 0; i < bonusPlaces.size(); ++i)
        bonusPlaces[i] = placeObject("bonusPlace" + std::to_string(i));
    UI::PreloadPage("sc_shop");
}

void Loto::HitPinata() {
    // Once burst, further hits are ignored until BeginPinata sets the count back to zero.
    if (numHits >= kHitsToBurst) return;
    Audio::Play("PinataHit");
    Vector3 at = Input::mousePosition();
    if (PlanarCamera* camera = UI::camera()) at = camera->ScreenToWorldPoint(at);
    // The depth is fixed after the conversion to world space, which would otherwise overwrite it.
    at.z = -1400.0f;
    PinataSmacks::Strike(smacks_, at);
    numHits += 1;
    PinataPage* page = Page();
    if (page == nullptr) return;
    if (numHits == kHitsToBurst)
        page->PinataBusted();
    else
        page->HitPinata();
}

// Sends a card from where it stands to the target and draws its prize. The caller must place the
// card first. A null card returns before the draw, so no weight moves for a card that isn't there.
void Loto::DealCard(PinataCard* card, Vector3 target) {
    if (card == nullptr) return;
    TransformTweens::Move(card->transform(), target, kCardFlight).SetEase(Ease::OutQuad).SetLink(card);
    const float code = GetPrizeAndIncrementOthers(false).x;
    prevPrizes.push_back(code);
    SetSpriteAndPrize(card, code);
}

void Loto::FinishPinata() {
    Audio::Play("QM3_SFX_Card_Stack");
    UI::PreloadPage("sc_BuyWithMoney");
    SetButtonAvailable("pinataButton", false);
    if (FPI* fpi = FPI::inst.Get()) fpi->blockNextDebrief = false;
    MissionMaster2::Increment("pinataOpened", 1.0f);
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) {
        // A pinata opened with none waiting (after its advert) takes nothing below zero.
        if (plex->nSP > 0)
            plex->nSP -= 1;
        else
            plex->nP = std::max(plex->nP - 1, 0);
    }
    // Places 4 to 10 receive cards 1 to 7.
    for (int i = 0; i < kCards; ++i) {
        PinataCard* card = bonusTickets[static_cast<size_t>(i)].Get();
        if (card == nullptr) continue;
        card->gameObject()->SetActive(true);
        if (GameObject* start = bonusPlaceStart.Get())
            card->transform().SetPosition(start->transform().position());
        GameObject* place = bonusPlaces[static_cast<size_t>(i + 4)].Get();
        // Without its place the card flies to its own position, so it still gets a prize.
        DealCard(card, place != nullptr ? place->transform().position() : card->transform().position());
    }
    const auto& stats = GameMaster::playerStats;
    // The prizes are saved at once unless the player stats list special events.
    if (stats == nullptr || stats->specialEvents.empty()) SaveObject::Save();
}

void Loto::ShowPrizeModular(PinataCard* card, Vector3 target) {
    DealCard(card, target);
}

void Loto::FinishFinishPinata() {
    HidePage("sc_pinata");
    HidePage("pinata");
    PuppetMaster::caller().Call("shopUpdated");
    UIControl::canControl = false;
    if (FPI::shopShown) FPI::UpdateConsumableDisplay();
    RealTimeClock::stopDoublemoneyDecrease = false;
    PuppetMaster::WaitToDo(
        [] {
            // The draw lives as long as the controller; reach it through it, not through a
            // pointer that a reset could leave behind.
            FPI* fpi = FPI::inst.Get();
            if (fpi == nullptr || fpi->loto == nullptr) return;
            Loto& self = *fpi->loto;
            pinataShown = false;
            UIControl::canControl = true;
            const PlexStats* plex = SaveObject::Get<PlexStats>();
            const int normal = plex != nullptr ? plex->nP : 0;
            const int super = plex != nullptr ? plex->nSP : 0;
            if (normal <= 0 && super <= 0) {
                Audio::SetCategoryVolume("BGM", 1.0f);
                // The callback is moved out and cleared, and the flags reset, before it runs. It
                // can then start another queue and set a new callback without having either wiped
                // afterwards.
                std::function<void()> done = std::move(self.finishPinataCallback);
                self.finishPinataCallback = nullptr;
                isSuper = false;
                bigBunch = false;
                if (done) done();
                return;
            }
            // The next pinata is marked super only when no normal one waits: nP = 2 with nSP = 1
            // gives false, nP = 0 with nSP = 1 gives true.
            PinataPage::isSuper = normal <= 0;
            if (PinataPage* page = Page()) page->ShowPinataDirect();
            pinataShown = true;
        },
        20, std::nullopt, GameState::Generic);
}
