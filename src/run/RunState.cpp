#include <memory>

#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SessionStats.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/StateOwner.h"
#include "entities/BasicRingOpponent.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "run/SpecialSpawner.h"

// Everything the run's classes keep between frames and sessions, with the values a fresh
// process starts with; the classes reach it through their usual static names.
struct RunState {
    // GameMaster
    Handle<SessionStats> sessionStats;
    std::shared_ptr<PlayerStatsZF> playerStats;
    bool ingame = false;
    Handle<Puppet> allPlaysPuppet;
    bool canControl = true;
    GameState lastState = GameState::Generic;
    bool paused = false;
    float multiplier = 0.0f;
    Handle<Settings> settings;

    // GameHelper
    Handle<GameHelper> instance;
    Handle<MainChar> heroMarker;
    Handle<BasicRingOpponent> opponentMarker;
    float spdBMin = 25;
    float spdBMax = 100;
    float timeTimeScale = 0;
    Color rainbowColor;
    int genieHave = 0;
    bool facebookFriendsLoaded = false;
    float addedSpeed = 0;
    Handle<Progress> prog;
    Handle<Times> time;
    // The run state of the session that ended lives until the next pass, so code of that session
    // still on the stack when it ended finishes on a live object.
    std::unique_ptr<GameHelper> retired;
    std::unique_ptr<GameHelper> owned;

    // The spawners: the chance of two gummies in a row, and the pity multipliers of the
    // specials, which carry from run to run of one program.
    float percentOne = 0.5f;
    float increaseSpawnChanceBonus = 1;
    float increaseSpawnChanceSpdBoost = 1;
    float increaseSpawnChanceMiniGame1 = 1;
    float increaseSpawnChanceMiniGame2 = 1;
    float increaseSpawnChanceSoRare = 1;
    float increaseSpawnChanceSoRareHoliday = 1;

    // LevelEventMonitor: the doors counted this session.
    int numDoors = 0;
};

namespace {
StateOwner<RunState> owner;
}  // namespace

Handle<SessionStats>& GameMaster::sessionStats = owner.state.sessionStats;
std::shared_ptr<PlayerStatsZF>& GameMaster::playerStats = owner.state.playerStats;
bool& GameMaster::ingame = owner.state.ingame;
Handle<Puppet>& GameMaster::allPlaysPuppet = owner.state.allPlaysPuppet;
bool& GameMaster::canControl = owner.state.canControl;
GameState& GameMaster::lastState = owner.state.lastState;
bool& GameMaster::paused = owner.state.paused;
float& GameMaster::multiplier = owner.state.multiplier;
Handle<Settings>& GameMaster::_settings = owner.state.settings;

Handle<GameHelper>& GameHelper::instance = owner.state.instance;
Handle<MainChar>& GameHelper::heroMarker = owner.state.heroMarker;
Handle<BasicRingOpponent>& GameHelper::opponentMarker = owner.state.opponentMarker;
float& GameHelper::spdBMin = owner.state.spdBMin;
float& GameHelper::spdBMax = owner.state.spdBMax;
float& GameHelper::timeTimeScale = owner.state.timeTimeScale;
Color& GameHelper::rainbowColor = owner.state.rainbowColor;
int& GameHelper::genieHave = owner.state.genieHave;
bool& GameHelper::facebookFriendsLoaded = owner.state.facebookFriendsLoaded;
float& GameHelper::addedSpeed = owner.state.addedSpeed;
std::unique_ptr<GameHelper>& GameHelper::owned_ = owner.state.owned;
std::unique_ptr<GameHelper>& GameHelper::retired_ = owner.state.retired;
Handle<Progress>& GameHelper::prog_ = owner.state.prog;
Handle<Times>& GameHelper::time_ = owner.state.time;

float& NormalSpawner::percentOne = owner.state.percentOne;
float& SpecialSpawner::increaseSpawnChanceBonus = owner.state.increaseSpawnChanceBonus;
float& SpecialSpawner::increaseSpawnChanceSpdBoost = owner.state.increaseSpawnChanceSpdBoost;
float& SpecialSpawner::increaseSpawnChanceMiniGame1 = owner.state.increaseSpawnChanceMiniGame1;
float& SpecialSpawner::increaseSpawnChanceMiniGame2 = owner.state.increaseSpawnChanceMiniGame2;
float& SpecialSpawner::increaseSpawnChanceSoRare = owner.state.increaseSpawnChanceSoRare;
float& SpecialSpawner::increaseSpawnChanceSoRareHoliday = owner.state.increaseSpawnChanceSoRareHoliday;

int& LevelEventMonitor::numDoors = owner.state.numDoors;
