#include "engine/StateOwner.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "frontend/Stub.h"

// What the front end's classes keep between frames, with the values a fresh process starts with.
struct FrontendState {
    bool lowMemory = false;
    // The debrief outlives every session of the process, not a reset.
    int debriefStep = 0;
    int64_t totalCompiledCashThisRun = 0;
    Debrief debrief;
    // FPI
    Handle<GameObject> pointer;
    bool saveMe = false;
    bool shopShown = false;
    bool shouldSpawnCandyClonerCard = false;
    bool cheatUpdate = false;
    Handle<GameObject> currentSection;
    Handle<GameObject> currentBuySection;
    Handle<ShopItemExtension> shopItemExtension;
    Tween twe;
    // The front end in play.
    Handle<FPI> fpiInst;
};

namespace {
StateOwner<FrontendState> owner;
}  // namespace

bool& Stub::lowMemory = owner.state.lowMemory;
int& Debrief::debriefStep = owner.state.debriefStep;
int64_t& Debrief::totalCompiledCashThisRun = owner.state.totalCompiledCashThisRun;
Debrief& Debrief::inst() {
    return owner.state.debrief;
}
Handle<GameObject>& FPI::pointer = owner.state.pointer;
bool& FPI::saveMe = owner.state.saveMe;
bool& FPI::shopShown = owner.state.shopShown;
bool& FPI::shouldSpawnCandyClonerCard = owner.state.shouldSpawnCandyClonerCard;
bool& FPI::cheatUpdate = owner.state.cheatUpdate;
Handle<GameObject>& FPI::currentSection = owner.state.currentSection;
Handle<GameObject>& FPI::currentBuySection = owner.state.currentBuySection;
Handle<ShopItemExtension>& FPI::_shopItemExtension = owner.state.shopItemExtension;
Tween& FPI::twe = owner.state.twe;
Handle<FPI>& FPI::inst = owner.state.fpiInst;
