/*
 * Keeps the data layer's mutable statics as members of one DataState object and binds the classes'
 * static names to them as references. Code that writes FPM::numLaunches or Master::isSale
 * therefore writes straight into that object. Ownership of the missions sits in allMissions, while
 * the dictionary and the active list hold plain pointers. The owner has to stay above the
 * bindings, since statics of one source file are initialised in the order they are written.
 */
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BalanceTable.h"
#include "data/FPM.h"
#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/RealTimeClock.h"
#include "engine/StateOwner.h"
#include "framework/Caller.h"

// Everything the data layer keeps from frame to frame, with the values a fresh process starts
// with. The classes reach it through their usual static names, bound to these members. Members
// are destroyed in reverse order: the missions go before the frame-action list they unlink from.
struct DataState {
    // Master
    bool mandatoryInitialized = false;
    DateTime holidayLimit{};
    double timeTillEventFinished = 0.0;
    std::string occasion;
    bool isSale = true;
    bool isDebug = false;

    // Mission2
    Handle<Whatevs> missionHost;
    std::vector<MissionFrameAction*> liveActions;

    // MissionMaster2
    Caller missionBus;
    // Plain pointers that keep no mission alive; an entry is usable only as long as its mission
    // stays in allMissions.
    StringMap<Mission2*> allMissionsDictionary;
    std::function<void(Mission2Data&)> UpdateAchievementCallback;
    bool started = false;
    MissionMaster2::BoundLists bound;
    MissionMaster2::PickLists pick;
    std::vector<std::unique_ptr<Mission2>> allMissions;

    // MissionPicker2
    bool showMissions = true;
    // The empty braces start each place as a null pointer, so a place not yet filled can be told
    // apart.
    std::array<Mission2*, MissionPicker2::numberOfMissions> activeMissions{};
    std::array<std::shared_ptr<MissionSlot2>, MissionPicker2::numberOfMissions> slots{};
    bool slotsStarted = false;

    // FPM
    int gummiesKilled = 0;
    int numLaunches = 0;
    // The map must keep its keys at fixed addresses while it grows, because FPM::OnAchievement2
    // stores a pointer to an entry's key; std::unordered_map guarantees this.
    std::unordered_map<std::string, std::function<void()>> achievementSubmissions;
    std::vector<std::string> achievementSubmissionsL;
    bool coolingDownAchievement = false;
    std::vector<Vector2> boughtAnswers;

    // RealTimeClock
    Handle<Times> times;
    Handle<Progress> prog;
    bool clockInitialized = false;
    bool stopDoublemoneyDecrease = false;
    Handle<RealTimeClock> clockInstance;

    // The balance getters that have already reported an out-of-range read.
    std::set<std::string, std::less<>> reportedGetters;
};

namespace {
StateOwner<DataState> owner;
DataState& state = owner.state;
}  // namespace

// A reference cannot be bound again later, so assigning to one of these names changes the member
// behind it. The language fixes no order between the dynamic initialisers of different source
// files, so use these names only once static initialisation is over.
bool& Master::mandatoryInitialized = owner.state.mandatoryInitialized;
DateTime& Master::holidayLimit = owner.state.holidayLimit;
double& Master::timeTillEventFinished = owner.state.timeTillEventFinished;
std::string& Master::occasion = owner.state.occasion;
bool& Master::isSale = owner.state.isSale;
bool& Master::isDebug = owner.state.isDebug;

Handle<Whatevs>& Mission2::_go = owner.state.missionHost;
std::vector<MissionFrameAction*>& Mission2::liveActions = owner.state.liveActions;

StringMap<Mission2*>& MissionMaster2::allMissionsDictionary = owner.state.allMissionsDictionary;
std::function<void(Mission2Data&)>& MissionMaster2::UpdateAchievementCallback =
    owner.state.UpdateAchievementCallback;
bool& MissionMaster2::started = owner.state.started;
MissionMaster2::BoundLists& MissionMaster2::bound_ = owner.state.bound;
MissionMaster2::PickLists& MissionMaster2::pick_ = owner.state.pick;
std::vector<std::unique_ptr<Mission2>>& MissionMaster2::allMissions_ = owner.state.allMissions;
Caller& MissionMaster2::caller() {
    return state.missionBus;
}

bool& MissionPicker2::showMissions = owner.state.showMissions;
std::array<Mission2*, MissionPicker2::numberOfMissions>& MissionPicker2::activeMissions =
    owner.state.activeMissions;
std::array<std::shared_ptr<MissionSlot2>, MissionPicker2::numberOfMissions>& MissionPicker2::slots =
    owner.state.slots;
bool& MissionPicker2::slotsStarted = owner.state.slotsStarted;

int& FPM::gummiesKilled = owner.state.gummiesKilled;
int& FPM::numLaunches = owner.state.numLaunches;
std::unordered_map<std::string, std::function<void()>>& FPM::achievementSubmissions =
    owner.state.achievementSubmissions;
std::vector<std::string>& FPM::achievementSubmissionsL = owner.state.achievementSubmissionsL;
bool& FPM::coolingDownAchievement = owner.state.coolingDownAchievement;
std::vector<Vector2>& FPM::boughtAnswers_ = owner.state.boughtAnswers;

Handle<Times>& RealTimeClock::times = owner.state.times;
Handle<Progress>& RealTimeClock::prog = owner.state.prog;
bool& RealTimeClock::initialized = owner.state.clockInitialized;
bool& RealTimeClock::stopDoublemoneyDecrease = owner.state.stopDoublemoneyDecrease;
Handle<RealTimeClock>& RealTimeClock::_instance = owner.state.clockInstance;

// Returned by reference so that a name added by the caller is still there at the next read. The
// transparent comparator std::less<> allows a lookup by string view without building a
// std::string.
std::set<std::string, std::less<>>& BalanceTable::ReportedGetters() {
    return state.reportedGetters;
}
