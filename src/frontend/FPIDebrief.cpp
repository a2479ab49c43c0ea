#include <algorithm>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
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
