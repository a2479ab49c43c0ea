#include <algorithm>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/Debrief.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "hud/MovieClip.h"
#include "run/GameMaster.h"
#include "shop/PinataPage.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

using namespace DebriefUI;

// ---- debrief hooks ---------------------------------------------------------------------------

void FPI::OnCloseDebrief(UIItem* /*item*/) {
    if (GameMaster::ingame) Debrief::inst().OnCloseDebrief();
}

void FPI::FastForwardDebrief(UIItem* /*item*/) {
    if (GameMaster::ingame) Debrief::inst().FinishDebrief();
}

// ---- what the debrief calls of the shop screen ---------------------------------------------------

void FPI::ShowUnlockPopup() {
    UIItem* popup = UI::Get("pop_forDebrief", false);
    if (popup == nullptr) return;
    Transform* parent = popup->transform().parent();
    Transform* frame = parent != nullptr ? parent->parent() : nullptr;
    if (frame == nullptr) return;
    frame->gameObject()->SetActive(true);
    auto* clip = frame->gameObject()->GetComponentInChildren<MovieClip>(true);
    if (clip == nullptr) return;
    // The clip restarts from its first frame hidden, and shows itself once the card is up.
    clip->Stop();
    clip->Restart();
    clip->gameObject()->SetActive(false);
    Handle<MovieClip> held(clip);
    for (int ticks : {1, 2}) {
        PuppetMaster::WaitToDo(
            [held] {
                if (MovieClip* c = held.Get()) c->Stop();
            },
            ticks);
    }
    PuppetMaster::WaitToDo(
        [held] {
            MovieClip* c = held.Get();
            if (c == nullptr) return;
            c->gameObject()->SetActive(true);
            c->Play();
            if (ClipPlayer* player = c->clip.Get()) player->AdvanceSeconds(0.4f);
            ShowPage("card_glow");
        },
        40, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}

void FPI::BeginPinataBought(bool /*isSuper*/) {
    // Every pinata opened this way is a super one.
    PinataPage::isSuper = true;
    if (UIItem* page = UI::Get("pop_getPinata")) {
        if (auto* pinata = page->gameObject()->GetComponentInChildren<PinataPage>(true))
            pinata->ShowPinataDirect();
    }
}

void FPI::ResetSelectionInShop() {
    ShowPage("sc_shop", true);
    for (const char* name : {"tabMainchar", "launch"}) {
        if (UIButton* button = UI::GetButton(name, false)) button->Select(false);
    }
    HidePage("sc_shop", true);
}

int FPI::GetAmountOfCandiesRaw() {
    const Progress* p = SaveObject::Get<Progress>();
    return p != nullptr ? p->candiesTotal + p->timeAttackTotalLevel : 0;
}

int FPI::amountOfAssignedCandies() {
    const Progress* p = SaveObject::Get<Progress>();
    if (p == nullptr) return 0;
    return std::max(p->overclockLevel, 0) + std::max(p->cashMultFromNewGameLevel, 0) +
           std::max(p->startingCashLevel, 0) + std::max(p->tokenMultiplierLevel, 0);
}

float FPI::moneyMultWithNewGame() {
    const Progress* p = SaveObject::Get<Progress>();
    return CharacterStats::cashMultiplier(p != nullptr ? p->cashMultFromNewGameLevel : 0);
}

void FPI::addDustThisGame(int n) {
    Progress* p = SaveObject::Get<Progress>();
    if (p == nullptr) return;
    p->candyDustThisGame = CheckedNumbers::Add(p->candyDustThisGame, n);
    updateDust(CharacterStats::currentTokenMultiplier() * static_cast<float>(n) +
               static_cast<float>(p->candyDust));
}

void FPI::updateDust(float total) {
    Progress* p = SaveObject::Get<Progress>();
    if (p == nullptr) return;
    p->candyDust = CheckedNumbers::ToInt64(static_cast<double>(total));
    while (enoughForNextCandy(static_cast<float>(p->candyDust))) {
        p->candyDust -= ShopStats::dustNeeded();
        p->candiesTotal += 1;
    }
}

bool FPI::enoughForNextCandy(float dust) {
    return dust >= static_cast<float>(ShopStats::dustNeeded());
}

void FPI::addRiftThisGame(int /*n*/) {
    Progress* p = SaveObject::Get<Progress>();
    if (p == nullptr) return;
    p->rift += 1;
    if (Master::caller().Echo("MustResetOverclock")) p->justFinishedRift = true;
    addDustFromMultiplier();
}

void FPI::addDustFromMultiplier() {
    Progress* p = SaveObject::Get<Progress>();
    if (p == nullptr) return;
    const float cap = CharacterStats::maxTokenMult(p->tokenMultiplierLevel);
    const auto multiplierAt = [cap](int rift) {
        return std::max(std::min(cap, static_cast<float>(rift)), 1.0f);
    };
    const float thisGame = static_cast<float>(p->candyDustThisGame);
    const float before = multiplierAt(p->rift - 1) * thisGame;
    const float after = multiplierAt(p->rift) * thisGame;
    updateDust(after - before + static_cast<float>(p->candyDust));
}

bool FPI::RiftOverflow() {
    const Progress* p = SaveObject::Get<Progress>();
    return p != nullptr &&
           CharacterStats::maxTokenMult(p->tokenMultiplierLevel) < static_cast<float>(p->rift);
}
