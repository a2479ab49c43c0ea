/*
 * Plays the debrief's mission page as a chain of star flights: candies, then rifts, then missions,
 * after which the page verifies its missions. A stage collects its stars by a broadcast and flies
 * them one at a time; dust, a rift or three more allowed missions are credited when a star lands,
 * and the landing launches the next star or the stage's finish callback. The star list and
 * callback live in the StarFlight of that kind, so a kind has one flight at a time. The remaining
 * code writes the dust sum and queue signs here and on the pause page, and pools the reward cards.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "data/Progress.h"
#include "effects/NotificationStar.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlanarCamera.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "frontend/MissionPageForDebrief.h"
#include "hud/CandyBar.h"
#include "run/GameMaster.h"
#include "shop/Loto.h"
#include "shop/PinataCard.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

using namespace DebriefUI;

namespace {
// The dust sum (base, multiplier, product) on the missions page and on the pause page's copy.
constexpr std::array<std::array<std::string_view, 3>, 2> kDustSumTexts = {{
    {"candyBaseInMission", "candyMultiplierInMission", "candyProductInMission"},
    {"candyBaseInPause", "candyMultiplierInPause", "candyProductInPause"},
}};

// Looked up afresh at each use, because delayed callbacks may run when the page is gone; callers
// must take null as "nothing to do".
MissionPageForDebrief* MissionPage() {
    UIItem* page = UI::Get("sc_missionsInDebrief", false);
    return page != nullptr ? page->gameObject()->GetComponentInChildren<MissionPageForDebrief>(true)
                           : nullptr;
}

// A missing element gives the origin, moved by the same -10 in z, so a star still has somewhere to
// fly and its landing still carries the sequence on.
Vector3 TargetOf(std::string_view name) {
    UIItem* item = UI::Get(name, false);
    Vector3 at = item != nullptr ? item->transform().position() : Vector3{};
    at.z -= 10.0f;
    return at;
}

// The action runs ticks later, when the FPI may no longer exist. Callbacks that need it therefore
// capture a Handle<FPI> and test it, not a bare this.
void Later(std::function<void()> act, int ticks) {
    PuppetMaster::WaitToDo(std::move(act), ticks);
}

// Scales the icon's parent, not the icon, from 1.5 back to 1. The tween is kept in FPI::twe so
// that the next landing can kill it; callers do that before calling here.
void PopIcon(std::string_view name) {
    UIItem* icon = UI::Get(name, false);
    Transform* parent = icon != nullptr ? icon->transform().parent() : nullptr;
    if (parent == nullptr) return;
    parent->SetLocalScale({1.5f, 1.5f, 1.0f});
    FPI::twe = TransformTweens::Scale(*parent, 1.0f, 0.15f);
}

// The mission reward card and the cards parked for it, apart from the genie's cards of the
// same template. A dealt card goes back among the parked ones when its rewards are taken.
constexpr std::string_view kRewardCard = "ui/bonusTicket";
constexpr std::string_view kRewardCardPool = "missionRewardCards";
// Parked ahead: the cards of a mission of the highest tiers.
constexpr int kParkedRewardCards = 5;

// Out of sight under the pool's container and switched off, so nothing of it ticks or hears
// the bus until it is dealt.
void ParkRewardCard(GameObject& card) {
    card.SetActive(false);
    card.transform().SetParent(&Puppet::pooledGOs()->transform());
    card.transform().SetPosition(kPoolParkingPosition);
}

// The top of the stack is dealt first: the card earliest in the world's order, as cards built
// one after another would be (the player's taps go by that order when several wait).
void DealInWorldOrder(PoolStack& stack) {
    // Sorted by falling world index, since the back of the vector is the top of the stack: indices
    // 7, 3, 5 become 7, 5, 3 and card 3 is dealt first. An emptied handle counts as index 0, which
    // keeps the comparison consistent.
    std::sort(stack.begin(), stack.end(), [](const Handle<GameObject>& a, const Handle<GameObject>& b) {
        const GameObject* x = a.Get();
        const GameObject* y = b.Get();
        const size_t ax = x != nullptr ? x->worldIndex() : 0;
        const size_t by = y != nullptr ? y->worldIndex() : 0;
        return ax > by;
    });
}

// All three must hold: the achievement is accomplished or finished, at least 104 missions have
// been picked, and no mission is still in a slot. An achievement that is not found counts as not
// done.
bool AllMissionsClear(int picks) {
    Mission2* achievement = MissionMaster2::Get("achiev_15_title");
    const bool done = achievement != nullptr && (achievement->state() == Mission2State::accomplished ||
                                                 achievement->state() == Mission2State::finished);
    return done && picks >= 104 && !MissionPicker2::hasMission();
}

// "+3 missions queued", written into kept storage: the queue sign is rewritten every time the
// mission page shows or a star lands, and keeps its room from one writing to the next.
std::string_view QueueText(int queued, std::string& into) {
    // The longest int, with its minus sign, takes 11 characters, so twelve are enough and the
    // error code of to_chars needs no check.
    std::array<char, 12> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), queued);
    into.assign("+");
    into.append(digits.data(), written.ptr);
    into.push_back(' ');
    into.append(
        Localization::TranslateView(queued < 2 ? "missions queued desc" : "missions queued plural desc"));
    // The view points into the caller's string and holds only until that string is written again.
    // Both queue signs share queueText_, so use the view before asking for the next text.
    return into;
}

}  // namespace

// Broadcasts the question and stores the answering stars as handles, since a star may disappear
// before its turn comes. The returned span looks into the flight's own list: the next CallStars of
// the same kind refills that list and makes the span stale.
std::span<const Handle<NotificationStar>> FPI::CallStars(FlightKind kind, const char* question) {
    GameMaster::caller().Echo<NotificationStar*>(question, starAnswers_);
    std::vector<Handle<NotificationStar>>& stars = FlightOf(kind).stars;
    stars.clear();
    for (NotificationStar* star : starAnswers_) stars.emplace_back(star);
    return stars;
}

void FPI::StartFlight(FlightKind kind, std::span<const Handle<NotificationStar>> stars,
                      std::function<void()> finish) {
    StarFlight& flight = FlightOf(kind);
    // Between stars the flight's own list is passed back in. Assigning a vector from its own
    // elements is undefined, so the copy is made only for a list from elsewhere.
    if (stars.data() != flight.stars.data()) flight.stars.assign(stars.begin(), stars.end());
    flight.finish = std::move(finish);
}

// The same star flight for candies, rifts and missions: the last star of the list first.
void FPI::FlyStar(FlightKind kind, int p, std::string_view target) {
    // p is the number of stars left, counting this one. With three stars, p = 3 flies index 2 and
    // lands with 2 left, and p = 1 flies index 0 and lands with 0 left, which ends the stage. A p
    // outside 1 to the list's size flies nothing and does not call finish.
    const std::vector<Handle<NotificationStar>>& stars = FlightOf(kind).stars;
    p -= 1;
    if (p < 0 || p >= static_cast<int>(stars.size())) return;
    Audio::Play("QM3_SFX_Cash_Bag");
    NotificationStar* star = stars[static_cast<size_t>(p)].Get();
    // A star that has vanished counts as landed at once, so its reward is still credited and the
    // chain does not stall waiting for a callback.
    if (star == nullptr) {
        StarLanded(kind, p);
        return;
    }
    const Vector3 to = TargetOf(target);
    Handle<FPI> self(this);
    star->gotoTarget(
        [self, kind, p] {
            if (FPI* fpi = self.Get()) fpi->StarLanded(kind, p);
        },
        to.x, to.y, to.z);
}

// The finish callback travels with the chain: it is moved out of the flight here and StartFlight
// puts it back for the next star. After the last star it is moved into the delayed call, so it
// runs once. The pause applies only then; earlier stars follow without a wait.
void FPI::FlyNextOrFinish(FlightKind kind, int left, int pause) {
    StarFlight& flight = FlightOf(kind);
    if (left <= 0) {
        Later(std::move(flight.finish), pause);
        return;
    }
    // Goes through the PopNext functions rather than straight to FlyStar, because PopNextMission
    // must rearm the page's fallback and check the mission slots again for each star.
    switch (kind) {
        case FlightKind::candies:
            PopNextStar(flight.stars, left, std::move(flight.finish));
            return;
        case FlightKind::rifts:
            PopNextRift(flight.stars, left, std::move(flight.finish));
            return;
        case FlightKind::missions:
            PopNextMission(flight.stars, left, std::move(flight.finish));
            return;
    }
}

// Credits the reward first and only then moves on, so the finish callback finds the save holding
// the rewards of all the stars that landed.
void FPI::StarLanded(FlightKind kind, int left) {
    switch (kind) {
        case FlightKind::candies:
            Audio::Play("Tiko_CoinGet_2");
            AddDustInMissionPage();
            FlyNextOrFinish(kind, left, 25);
            return;
        case FlightKind::rifts:
            AddRiftInMissionPage();
            FlyNextOrFinish(kind, left, 40);
            return;
        case FlightKind::missions:
            Audio::Play("Tiko_env_targetimpact_000");
            // Uses the answer recorded at launch, so the landing matches the sign the star was
            // aimed at even if a mission was slotted or removed during the flight.
            if (FlightOf(kind).slotted) {
                ShowMissionsInQueue();
                FlyNextOrFinish(kind, left, 40);
                return;
            }
            ShowMissionsInQueue2();
            // With no mission slotted the page verifies and refills on its own; the sequence
            // ends here.
            if (left > 0) {
                // Five ticks fall after the three-tick verify started by ShowMissionsInQueue2, so
                // the next star checks for a slotted mission once the page has had its chance to
                // refill.
                Handle<FPI> self(this);
                Later(
                    [self, left] {
                        if (FPI* f = self.Get()) f->FlyNextOrFinish(FlightKind::missions, left, 0);
                    },
                    5);
            }
            return;
    }
}

// Entry point of the sequence. The page is filled before any star flies, so it shows the amounts
// from before the landings and each landing raises them. Without candy stars the rift stage starts
// immediately instead of after 30 ticks.
void FPI::VerifyIfMissionsCompleted(UIItem* /*item*/) {
    UI::PreloadPage("sc_BuyWithMoney");
    UI::PreloadPage("sc_shop");
    const int p = static_cast<int>(CallStars(FlightKind::candies, "callCandy").size());
    SetupMissionDebriefPage();
    Handle<FPI> self(this);
    if (p > 0) {
        Later(
            [self, p] {
                // Only the count is captured; the list is read from the flight when the delay
                // ends. Nothing may refill the candy flight in between, or p would no longer match
                // it.
                if (FPI* fpi = self.Get())
                    fpi->PopNextStar(fpi->FlightOf(FlightKind::candies).stars, p, [self] {
                        if (FPI* f = self.Get()) f->MissionScreen2();
                    });
            },
            30);
    } else {
        MissionScreen2();
    }
    SetActive("buyDoubleCandiesInMissions", false);
}

void FPI::PopNextStar(std::span<const Handle<NotificationStar>> stars, int p, std::function<void()> finish) {
    StartFlight(FlightKind::candies, stars, std::move(finish));
    FlyStar(FlightKind::candies, p, "candyIconInMissions");
}

void FPI::PopNextRift(std::span<const Handle<NotificationStar>> stars, int p, std::function<void()> finish) {
    StartFlight(FlightKind::rifts, stars, std::move(finish));
    FlyStar(FlightKind::rifts, p, "vortexIconMission");
}

void FPI::PopNextMission(std::span<const Handle<NotificationStar>> stars, int p,
                         std::function<void()> finish) {
    MissionPageForDebrief* page = MissionPage();
    if (page != nullptr) {
        page->ArmFallback();
        // True only for the last star of the list, when this flight leaves none to follow.
        if (p - 1 == 0) page->somethingMoved = true;
    }
    StartFlight(FlightKind::missions, stars, std::move(finish));
    StarFlight& flight = FlightOf(FlightKind::missions);
    // Asked anew for each star, because an earlier landing may have let the page slot a mission.
    // It picks both the target sign and the branch StarLanded takes.
    flight.slotted = MissionPicker2::hasMission();
    FlyStar(FlightKind::missions, p, flight.slotted ? "descriptionForMissionQueue" : "NoMoreMissions");
}

// The rift stars are asked for only now, after the candy stage is over. With none, the mission
// stage follows at once.
void FPI::MissionScreen2() {
    const int p = static_cast<int>(CallStars(FlightKind::rifts, "callRiftAdd").size());
    if (p == 0) {
        MissionScreen3();
        return;
    }
    Handle<FPI> self(this);
    Later(
        [self, p] {
            if (FPI* fpi = self.Get())
                fpi->PopNextRift(fpi->FlightOf(FlightKind::rifts).stars, p, [self] {
                    if (FPI* f = self.Get()) f->MissionScreen3();
                });
        },
        30);
}

// The finish callback given here runs only if the last star was launched with a mission slotted;
// otherwise StarLanded leaves the rest to the page's own verification.
void FPI::MissionScreen3() {
    const int p = static_cast<int>(CallStars(FlightKind::missions, "callRiftStar").size());
    if (p == 0) {
        MissionScreen4();
        return;
    }
    Handle<FPI> self(this);
    Later(
        [self, p] {
            if (FPI* fpi = self.Get())
                fpi->PopNextMission(fpi->FlightOf(FlightKind::missions).stars, p, [self] {
                    if (FPI* f = self.Get()) f->MissionScreen4();
                });
        },
        30);
}

void FPI::MissionScreen4() {
    // The two delays swap the order. With an accomplished mission the broadcast at 30 ticks comes
    // before the verification at 60; without one the verification runs after 1 tick and the
    // broadcast follows.
    Later(
        [] {
            if (MissionPageForDebrief* page = MissionPage()) page->VerifyIfMissionsCompleted();
        },
        MissionPicker2::hasMissionAccomplished() ? 60 : 1);
    Later([] { Master::caller().Call("ShowCompletedMissions"); }, 30);
}

void FPI::ShowMissionsInQueue() {
    // The save must be raised before the sign is redrawn, as the sign shows allowed minus picked:
    // with 6 allowed and 4 picked, the star turns 2 queued into 5.
    if (MissionSave* save = SaveObject::Get<MissionSave>()) save->numMissionsAllowed += 3;
    UpdateMissionQueueShown(false, true);
    willUpdateMissions = true;
}

// The landing for a star launched with no mission slotted: it raises the same allowance, but lets
// the page verify after three ticks instead of highlighting the queue sign.
void FPI::ShowMissionsInQueue2() {
    if (MissionSave* save = SaveObject::Get<MissionSave>()) save->numMissionsAllowed += 3;
    Later(
        [] {
            if (MissionPageForDebrief* page = MissionPage()) page->VerifyIfMissionsCompleted();
        },
        3);
    HidePage("NoMoreMissions");
}

void FPI::UpdateMissionQueueShown(bool instant, bool onStar) {
    UIItem* pageItem = UI::Get("sc_missionsInDebrief", false);
    // While the page is not showing, nothing is drawn. The counts stay in the save, so the next
    // call on a visible page catches up.
    if (pageItem == nullptr || !pageItem->gameObject()->activeInHierarchy()) return;
    const MissionSave* save = SaveObject::Get<MissionSave>();
    const int queued = save != nullptr ? save->numMissionsAllowed - save->numMissionsPicked : 0;
    if (queued >= 1) {
        ShowPage("nextmissions", instant);
    } else {
        HidePage("nextmissions", instant);
    }
    if (onStar) {
        if (MissionPageForDebrief* page = MissionPage()) page->ArmFallback();
        if (UIItem* sign = UI::Get("nextmissions", false)) {
            auto* sprite = sign->gameObject()->GetComponentInChildren<SlicedSprite>(true);
            auto* text = sign->gameObject()->GetComponentInChildren<TextMesh>(true);
            const Color c = colnextmissions;
            // A stored colour with all four parts near zero means none has been stored yet. The
            // resting colours are read only then: a second star can land while the sign is still
            // white, and reading again would keep white as the resting colour.
            if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f) {
                if (sprite != nullptr) colnextmissions = sprite->color();
                if (text != nullptr) colnextmissions2 = text->color();
            }
            if (sprite != nullptr) sprite->SetColor({1, 1, 1, 1});
            if (text != nullptr) {
                text->SetColor({1, 1, 1, 1});
                text->transform().SetLocalScale({2, 2, 1});
                TransformTweens::Scale(text->transform(), 1.0f, 0.2f).SetEase(Ease::OutQuad);
            }
        }
    }
    SetText("descriptionForMissionQueue", QueueText(queued, queueText_));
    if (MissionPicker2::hasMission()) {
        HidePage("NoMoreMissions", instant);
    } else {
        ShowPage("NoMoreMissions", instant);
    }
    if (AllMissionsClear(save != nullptr ? save->numMissionsPicked : 0)) {
        // Keeps the sound, the control lock and the black starting colour to the first showing;
        // later refreshes find the page already shown and skip them.
        if (!PageShown("allMissionsClear")) {
            ShowPage("allMissionsClear", instant);
            if (!instant) {
                UIControl::canControl = false;
                Audio::Play("PercussionStinger_1");
            }
            if (UIItem* clear = UI::Get("allMissionsClear", false)) {
                if (auto* sprite = clear->gameObject()->GetComponentInChildren<Sprite>(true))
                    sprite->SetColor(instant ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
            }
        }
        // The code above has just shown or hidden these two signs, and with no mission slotted it
        // shows NoMoreMissions. Hiding them a tick later lets the all-clear page win.
        Later(
            [] {
                HidePage("nextmissions", true);
                HidePage("NoMoreMissions", true);
            },
            1);
    }
}

void FPI::UpdateMissionQueueShownPause() {
    const MissionSave* save = SaveObject::Get<MissionSave>();
    const int picks = save != nullptr ? save->numMissionsPicked : 0;
    // Checked first, unlike on the debrief page: here the all-clear sign replaces the other two at
    // once and the queue text is left as it was.
    if (AllMissionsClear(picks)) {
        ShowPage("allMissionsClearPause", true);
        HidePage("nextmissionsPause", true);
        HidePage("NoMoreMissionsPause", true);
        return;
    }
    const int queued = save != nullptr ? save->numMissionsAllowed - picks : 0;
    if (queued <= 0) {
        HidePage("nextmissionsPause", true);
    } else {
        ShowPage("nextmissionsPause", true);
    }
    SetText("descriptionForMissionQueuePause", QueueText(queued, queueText_));
    if (MissionPicker2::hasMission()) {
        HidePage("NoMoreMissionsPause", true);
    } else {
        ShowPage("NoMoreMissionsPause", true);
    }
}

void FPI::SetupMissionDebriefPage() {
    if (auto* bar = UI::Get<CandyBar>("CandyBarInMissions", false)) {
        const Progress* progress = SaveObject::Get<Progress>();
        const int64_t dust = progress != nullptr ? progress->candyDust : 0;
        bar->UpdateGauge(GetAmountOfCandiesRaw(), amountOfAssignedCandies(), dust, true);
        // Nested on purpose of order: the pause bar is updated only when the missions bar exists,
        // and UpdateAllDustsectionInMission has the same condition for the pause texts.
        if (auto* pause = UI::Get<CandyBar>("CandyBarInPause", false))
            pause->UpdateGauge(GetAmountOfCandiesRaw(), amountOfAssignedCandies(), dust, true);
    }
    UpdateAllDustsectionInMission();
    UpdateMissionQueueShown(true, false);
}

void FPI::ClickContinueMissionDebrief(UIItem* /*item*/) {
    Later(
        [] {
            if (MissionPageForDebrief* page = MissionPage()) page->Continue();
        },
        1);
}

void FPI::UpdatePauseScreen(UIItem* /*item*/) {
    // Fills the pause page's bar and dust texts as well as the debrief's. Its queue part does
    // nothing while the debrief page is hidden, so the pause signs need their own call.
    SetupMissionDebriefPage();
    UpdateMissionQueueShownPause();
}

void FPI::ShowMissionsInHud(UIItem* /*item*/) {
    // The same button opens and closes the panel. The click is recorded in the progress only on
    // opening.
    if (missionsShown) {
        HideMissionsInHud();
        return;
    }
    missionsShown = true;
    PuppetMaster::CancelTween("tweenMissionPage", GameState::Play);
    if (UIItem* page = UI::Get("missionInHudPage", false))
        TransformTweens::LocalMoveX(page->transform(), -370.0f, 0.3f);
    if (Progress* progress = SaveObject::Get<Progress>()) progress->clickedMissions = true;
}

void FPI::HideMissionsInHud() {
    missionsShown = false;
    if (UIItem* page = UI::Get("missionInHudPage", false))
        TransformTweens::LocalMoveX(page->transform(), 369.4663f, 0.3f);
}

// Numbers start at 1. Up to four cards form one row, 450 apart: three stand at -450, 0 and 450
// from the centre. From five on there are two rows, 380 apart: of six, cards 1 to 3 go 220 above
// the centre and cards 4 to 6 become places 1 to 3 of the row 200 below, at -380, 0 and 380.
Vector3 FPI::RewardCardPlace(Vector3 centre, int number, int total) {
    float spacing = 450.0f;
    int count = total;
    int k = number;
    float y = centre.y;
    if (total >= 5) {
        spacing = 380.0f;
        count = total / 2;
        if (static_cast<float>(number) > static_cast<float>(total) / 2.0f) {
            k = number - total / 2;
            y = centre.y - 200.0f;
        } else {
            y = centre.y + 220.0f;
        }
    }
    const float x =
        centre.x - 0.5f * spacing * static_cast<float>(count - 1) + spacing * static_cast<float>(k - 1);
    return {x, y, centre.z + 200.0f};
}

void FPI::OpenCard(Vector3 startPosition, int number, int total) {
    // A strip whose candies took longer to count than the page waited deals its cards after the
    // player has left the page: they would stand over the next pages, and their continue is gone.
    UIItem* page = UI::Get("sc_missionsInDebrief", false);
    if (page == nullptr || !page->gameObject()->activeInHierarchy()) return;
    PinataCard* card = DealRewardCard(startPosition);
    PlanarCamera* camera = UI::camera();
    const Vector3 centre = camera != nullptr ? camera->transform().position() : Vector3{};
    if (card != nullptr && loto) loto->ShowPrizeModular(card, RewardCardPlace(centre, number, total));
}

// Takes a card from the reward pool's stack. Parked cards are switched off, so the card must be
// activated here, and it is marked because the genie's cards share the template.
PinataCard* FPI::DealRewardCard(Vector3 at) {
    GameObject* ticket = Puppet::instantiate(kRewardCard, at, &Puppet::GetStack(kRewardCardPool));
    if (ticket == nullptr) return nullptr;
    if (!ticket->activeSelf()) ticket->SetActive(true);
    auto* card = ticket->GetComponent<PinataCard>();
    if (card != nullptr) card->MarkAsMissionReward();
    return card;
}

void FPI::PreloadRewardCards() {
    PoolStack& parked = Puppet::GetStack(kRewardCardPool);
    parked.reserve(static_cast<size_t>(kParkedRewardCards));
    const Template* prefab = Templates::Load(kRewardCard);
    // Tops the pool up rather than adding five each time: with two cards already parked, three are
    // built. Without a template none are built.
    while (prefab != nullptr && Puppet::cache.ParkedCount(kRewardCardPool) < kParkedRewardCards) {
        GameObject* made = prefab->Instantiate(kPoolParkingPosition, &Puppet::gameIstantiated()->transform());
        if (made == nullptr) return;
        ParkRewardCard(*made);
        if (auto* card = made->GetComponent<PinataCard>()) card->RecordLooks();
        parked.emplace_back(made);
    }
    DealInWorldOrder(parked);
}

void FPI::TakeBackRewardCard(PinataCard& card) {
    card.TakeBack();
    GameObject& object = *card.gameObject();
    ParkRewardCard(object);
    PoolStack& parked = Puppet::GetStack(kRewardCardPool);
    parked.emplace_back(&object);
    // The returned card was pushed on top and would be dealt next whatever its world index, so the
    // order is restored after every return.
    DealInWorldOrder(parked);
}

void FPI::AddDustInMissionPage() {
    addDustThisGame(1);
    FPI* fpi = FPI::inst.Get();
    if (fpi != nullptr) fpi->updateDustVisualInMissions();
    // Stops the previous pop first. Otherwise a tween still running on the same icon would go on
    // changing the scale that PopIcon is about to reset.
    twe.Kill();
    PopIcon("candyIconInMissions");
}

void FPI::AddRiftInMissionPage() {
    addRiftThisGame(1);
    updateDustVisualInMissions();
    twe.Kill();
    // Tested after the rift was added. With a cap of 10, going from rift 9 to 10 still pops the
    // icon, while going from 10 to 11 shows the warning.
    if (RiftOverflow()) {
        // Past the multiplier's cap the rift no longer raises the dust: warn instead of pop.
        Audio::Play("QM3_SFX_Card_Flips");
        UIItem* warning = UI::Get("warningRiftInDebrief", false);
        if (warning != nullptr && warning->transform().childCount() > 0) {
            Transform* first = warning->transform().GetChild(0);
            first->gameObject()->SetActive(true);
            first->SetLocalScale({2, 2, 1});
            TransformTweens::Scale(*first, 1.0f, 0.15f).SetEase(Ease::InQuad);
        }
        return;
    }
    Audio::Play("Tiko_env_targetimpact_000");
    PopIcon("vortexIconMission");
}

void FPI::updateDustVisualInMissions() {
    if (auto* bar = UI::Get<CandyBar>("CandyBarInMissions", false)) {
        const Progress* progress = SaveObject::Get<Progress>();
        bar->UpdateGauge(GetAmountOfCandiesRaw(), amountOfAssignedCandies(),
                         progress != nullptr ? progress->candyDust : 0, false);
    }
    UpdateAllDustsectionInMission();
}

void FPI::UpdateAllDustsectionInMission() {
    if (UI::Get("CandyBarInMissions", false) == nullptr) return;
    const Progress* progress = SaveObject::Get<Progress>();
    const int64_t base = progress != nullptr ? progress->candyDustThisGame : 0;
    // The fraction is dropped so that the printed sum adds up: a multiplier of 2.5 shows as 2, and
    // a base of 100 gives 200. The dust itself is credited with the unrounded multiplier in
    // addDustThisGame.
    const int multiplier = static_cast<int>(CharacterStats::currentTokenMultiplier());
    // Dividing the limit by the multiplier finds an overflow before it happens, and the product
    // then stays at the largest int64. The lower bound of 1 prevents a division by zero.
    const int64_t product = base > std::numeric_limits<int64_t>::max() / std::max(multiplier, 1)
                                ? std::numeric_limits<int64_t>::max()
                                : base * multiplier;
    // Written each time a candy of the missions page lands: the amounts go into buffers and
    // the names are literals, so nothing is built for them.
    UI::SpacifyBuffer baseText, multiplierText, productText;
    const std::string_view amounts[] = {UI::spacifyInto(base, baseText),
                                        UI::spacifyInto(multiplier, multiplierText),
                                        UI::spacifyInto(product, productText)};
    for (const auto& names : kDustSumTexts) {
        for (size_t i = 0; i < names.size(); ++i) SetText(names[i], amounts[i]);
    }
}
