#include "engine/StateOwner.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/MainCharStateInfiniteStomp.h"

// What the specials' classes keep between frames and sessions, with the values a fresh process starts
// with; the classes reach it through their usual static names.
struct SpecialsState {
    // MainCharStateBarrel: the barrel list's kept room. Before the last state, so a barrel
    // special still held hands it back before it goes.
    std::vector<Handle<BarrelBonus>> barrelSpare;
    // MainCharState
    bool canControl = false;
    Handle<MainChar> myChar;
    Handle<Puppet> pup;
    std::shared_ptr<MainCharState> lastState;
    // MainCharStateBarrel
    int barrelNumShot = 0;
    // MainCharStateInfiniteStomp
    float infiniteStompCurNumStomp = 0;
};

namespace {
StateOwner<SpecialsState> owner;
}  // namespace

bool& MainCharState::canControl = owner.state.canControl;
Handle<MainChar>& MainCharState::myChar = owner.state.myChar;
Handle<Puppet>& MainCharState::pup = owner.state.pup;
std::shared_ptr<MainCharState>& MainCharState::lastState = owner.state.lastState;
int& MainCharStateBarrel::numShot = owner.state.barrelNumShot;
std::vector<Handle<BarrelBonus>>& MainCharStateBarrel::spareBarrels = owner.state.barrelSpare;
float& MainCharStateInfiniteStomp::curNumStomp = owner.state.infiniteStompCurNumStomp;
