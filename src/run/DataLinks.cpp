// Fills the table through which the save, stats and mission code asks the run, the hero, the
// front end and the shop. The build links this file into every program that holds the game (as
// an object beside the game's archive, where a program that never named it would leave it out;
// a shared game library keeps it), so a test that sets `GameMaster::ingame` gets the same answers
// from the missions as the game does.
#include "data/GameLinks.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "shop/FlashSale.h"

namespace {

bool Ingame() {
    return GameMaster::ingame;
}

GameLinks::RunPlace CurrentRunPlace() {
    const GameHelper* helper = GameHelper::instance.Get();
    if (helper == nullptr) return {};
    return {helper->currentStep, helper->riftLevel};
}

int GenieHave() {
    return GameHelper::genieHave;
}

std::optional<float> RunSpeed() {
    const GameHelper* helper = GameHelper::instance.Get();
    if (helper == nullptr) return std::nullopt;
    return helper->generalSpeed();
}

bool HeroPresent() {
    return MainChar::instance.Get() != nullptr;
}

bool HeroIsReviz() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->isReviz;
}

// The hero's own time scale (its timeline's): slow motion stretches a mission's time limit with
// it. The frame-time factor of `GameHelper::timeTimeScale` stays out, since a wall-clock step
// already holds the frame's length: with it a limit would run twice as fast at 30 frames a
// second.
float HeroTimeScale() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr || hero->gameObject() == nullptr) return 1.0f;
    const Timeline* timeline = hero->gameObject()->GetComponent<Timeline>();
    return timeline != nullptr ? timeline->CurrentTimeScale() : 1.0f;
}

std::optional<float> FrontEndTotalDistance() {
    const FPI* frontEnd = FPI::inst.Get();
    if (frontEnd == nullptr) return std::nullopt;
    return frontEnd->totalDistance;
}

void SaveRefreshed() {
    if (FPI* frontEnd = FPI::inst.Get()) frontEnd->OnSaveRefresh();
}

void ConsumablesTicked() {
    if (FPI::shopShown) FPI::UpdateConsumableDisplay();
}

// Filled during static initialisation: the table itself is constant-initialised, so it is
// complete before any code that could ask it runs.
[[maybe_unused]] const bool kLinked = [] {
    gameLinks.ingame = Ingame;
    gameLinks.runPlace = CurrentRunPlace;
    gameLinks.genieHave = GenieHave;
    gameLinks.runSpeed = RunSpeed;
    gameLinks.initializeGameMaster = GameMaster::Initialize;
    gameLinks.heroPresent = HeroPresent;
    gameLinks.heroIsReviz = HeroIsReviz;
    gameLinks.heroTimeScale = HeroTimeScale;
    gameLinks.frontEndTotalDistance = FrontEndTotalDistance;
    gameLinks.saveRefreshed = SaveRefreshed;
    gameLinks.consumablesTicked = ConsumablesTicked;
    gameLinks.enterFlashSale = FPI::EnterFlashSale;
    gameLinks.finishSale = FPI::FinishSale;
    gameLinks.finishSaleForReal = FlashSale::FinishSaleForReal;
    return true;
}();

}  // namespace
