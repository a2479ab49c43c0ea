// Candy dust and time candies: collected dust is credited times the token multiplier, and
// whenever the credited dust reaches the next candy's need, that need buys one candy.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "shop/NewGamePlusShop.h"
#include "ui/UIControl.h"

using namespace FPIPages;

namespace {
// The token multiplier at a rift level, with the cap the time-travel shop bought.
float TokenMultiplierAt(int rift, int tokenMultiplierLevel) {
    return std::max(1.0f,
                    std::min(CharacterStats::maxTokenMult(tokenMultiplierLevel), static_cast<float>(rift)));
}

// All the raw dust of this game credited again for the rise of the multiplier to this rift.
void CreditDustForRiftRise() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    const float m0 = TokenMultiplierAt(progress->rift - 1, progress->tokenMultiplierLevel);
    const float m1 = TokenMultiplierAt(progress->rift, progress->tokenMultiplierLevel);
    const float raw = static_cast<float>(progress->candyDustThisGame);
    FPI::updateDust(m1 * raw - m0 * raw + static_cast<float>(progress->candyDust));
}
}  // namespace

void FPI::addDustThisGame(int n) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->candyDustThisGame += n;
    updateDust(CharacterStats::currentTokenMultiplier() * static_cast<float>(n) +
               static_cast<float>(progress->candyDust));
}

void FPI::updateDust(float total) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // A total that is no number (from a damaged save's dust or multiplier) would wipe the dust
    // the player has: it is refused. Dust is never below nothing.
    if (!std::isfinite(total)) {
        Log::Warning("Candy dust total " + std::to_string(total) +
                     " is not a number of dust; the dust stays " + std::to_string(progress->candyDust));
        return;
    }
    progress->candyDust = std::max<int64_t>(CheckedNumbers::ToInt64(static_cast<double>(total)), 0);
    // Each candy needs more dust than the one before; one credit may buy several.
    while (enoughForNextCandy(static_cast<float>(progress->candyDust))) {
        progress->candyDust -= ShopStats::dustNeeded();
        progress->candiesTotal += 1;
    }
}

bool FPI::enoughForNextCandy(float dust) {
    return dust >= static_cast<float>(ShopStats::dustNeeded());
}

void FPI::addRiftThisGame(int /*n*/) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->rift += 1;
    if (Master::caller().Echo("MustResetOverclock")) progress->justFinishedRift = true;
    CreditDustForRiftRise();
}

void FPI::addDustFromMultiplier() {
    CreditDustForRiftRise();
}

bool FPI::RiftOverflow() {
    const Progress* progress = SaveObject::Get<Progress>();
    return progress != nullptr &&
           CharacterStats::maxTokenMult(progress->tokenMultiplierLevel) < static_cast<float>(progress->rift);
}

int FPI::GetAmountOfCandiesRaw() {
    const Progress* progress = SaveObject::Get<Progress>();
    return progress == nullptr ? 0 : progress->candiesTotal + progress->timeAttackTotalLevel;
}

int FPI::amountOfAssignedCandies() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return 0;
    return std::max(progress->overclockLevel, 0) + std::max(progress->tokenMultiplierLevel, 0) +
           std::max(progress->cashMultFromNewGameLevel, 0) + std::max(progress->startingCashLevel, 0);
}

int FPI::GetAmountOfFreeCandies() {
    // Every candy counts twice.
    return 2 * GetAmountOfCandiesRaw() - amountOfAssignedCandies();
}

float FPI::moneyMultWithNewGame() {
    const Progress* progress = SaveObject::Get<Progress>();
    return CharacterStats::cashMultiplier(progress == nullptr ? -1 : progress->cashMultFromNewGameLevel);
}

void FPI::GiveCandy() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    Show("pop_freeCandyShard");
    SetText("NumCandiesToGive", std::to_string(progress->candyGiveaway * 12));
}

void FPI::GiveTheDust(UIItem* /*item*/) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    UIControl::canControl = false;
    addDustThisGame(progress->candyGiveaway * 12);
    if (auto* shop = UI::Get<NewGamePlusShop>("sc_newGamePlusShop", false)) shop->UpdateDust(false);
    progress->candyGiveaway = 0;
}
