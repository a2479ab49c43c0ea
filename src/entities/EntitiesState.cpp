#include <cstdint>
#include <vector>

#include "engine/LineRenderer.h"
#include "engine/StateOwner.h"
#include "entities/BasicEnemy.h"
#include "entities/BasicRingOpponent.h"
#include "entities/CakePartManager.h"
#include "entities/Door.h"
#include "entities/DoorGraphics.h"
#include "entities/EnemyCandyWrapped.h"
#include "entities/EnemyPinata.h"
#include "entities/EnemyStompGoal.h"
#include "entities/FakeCollider.h"
#include "entities/FlappySpawner.h"
#include "entities/KirbyToCatch.h"
#include "entities/LastBoss.h"
#include "entities/ManboyBonus.h"
#include "entities/ManboyLog.h"
#include "entities/koScreen.h"

// What the field's classes keep between frames, with the values a fresh process starts with; the
// classes reach it through their usual static names.
struct EntitiesState {
    // The cake sections a never-carved cake shows, filled in when a session starts.
    uint64_t fullChart = 0;
    // The door lines parked for reuse and the listed fake colliders went with their scene.
    std::vector<Handle<LineRenderer>> doorLines;
    std::vector<Handle<FakeCollider>> allCols;
    // KirbyToCatch
    float kirbyYToAim = 0;
    // FlappySpawner
    int flappySpawnTime = 0;
    int flappySuccess = 0;
    // ManboyBonus
    float manboyBonusShownDistance = 0;
    int manboyBonusNumDiamonds = 0;
    // EnemyStompGoal
    bool stompGoalGoingAway = false;
    // Door
    bool doorBlockDoors = false;
    // BasicEnemy: speed factor of new gummies.
    float gummyBoost = 1;
    // The field objects in play, each none while it is pooled or gone.
    Handle<CakePartManager> cakeCurrentManager;
    Handle<EnemyPinata> enemyPinataInst;
    Handle<koScreen> koScreenInst;
    Handle<BasicRingOpponent> ringOpponentInst;
    Handle<Door> doorInst;
    Handle<EnemyCandyWrapped> candyWrappedInst;
    Handle<LastBoss> lastBossInstance;
    Handle<ManboyLog> manboyLogInstance;
};

namespace {
StateOwner<EntitiesState> owner;
}  // namespace

uint64_t& CakePartManager::fullChart = owner.state.fullChart;
std::vector<Handle<LineRenderer>>& DoorGraphics::pool = owner.state.doorLines;
std::vector<Handle<FakeCollider>>& FakeCollider::allCols = owner.state.allCols;
float& KirbyToCatch::yToAim = owner.state.kirbyYToAim;
int& FlappySpawner::spawnTime = owner.state.flappySpawnTime;
int& FlappySpawner::success = owner.state.flappySuccess;
float& ManboyBonus::shownDistance = owner.state.manboyBonusShownDistance;
int& ManboyBonus::numDiamonds = owner.state.manboyBonusNumDiamonds;
bool& EnemyStompGoal::goingAway = owner.state.stompGoalGoingAway;
bool& Door::blockDoors = owner.state.doorBlockDoors;
Handle<CakePartManager>& CakePartManager::currentManager = owner.state.cakeCurrentManager;
Handle<EnemyPinata>& EnemyPinata::inst = owner.state.enemyPinataInst;
Handle<koScreen>& koScreen::inst = owner.state.koScreenInst;
Handle<BasicRingOpponent>& BasicRingOpponent::inst = owner.state.ringOpponentInst;
Handle<Door>& Door::inst = owner.state.doorInst;
Handle<EnemyCandyWrapped>& EnemyCandyWrapped::inst = owner.state.candyWrappedInst;
Handle<LastBoss>& LastBoss::instance = owner.state.lastBossInstance;
Handle<ManboyLog>& ManboyLog::instance = owner.state.manboyLogInstance;
float& BasicEnemy::gummyBoost = owner.state.gummyBoost;
