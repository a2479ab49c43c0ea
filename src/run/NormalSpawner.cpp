/*
 * Spawns the gummies of a run from one per-frame task: the run counter sets the crowd ramp, the
 * ramp sets spacing and type chances, and groups are placed until `nextSpawn` passes the counter.
 * `beginSpawn` loads a pack's limits and restarts the ramp, a door cancels the task, and the next
 * pack registers it again. On a first launch neither construction nor `beginSpawn` registers it,
 * so nothing is spawned until `Begin2`. Special spawners and the two timed extras run in the same
 * task, and so stop and resume with the filler.
 */
#include "run/NormalSpawner.h"

#include <algorithm>
#include <string>

#include "data/CharacterStats.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "entities/BasicEnemy.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"

namespace {
constexpr const char* kUpdateTag = "spawnUpdate";

bool GlitchOn(const Progress* progress, std::string_view glitch) {
    if (progress == nullptr) return false;
    const auto& mods = progress->activeMods;
    return std::find(mods.begin(), mods.end(), glitch) != mods.end();
}

// A missing hero counts as alive, so the timed extras keep counting down without one.
bool HeroDead() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->isDead;
}

// The template of a filler gummy by its name.
std::string_view PathOf(std::string_view name) {
    // Any other name, "basic1" included, falls through to the plain template.
    if (name == "flyingBasic1") return NormalSpawner::flyingPath;
    if (name == "police") return NormalSpawner::policePath;
    return NormalSpawner::basicPath;
}

// 16:9 over the camera's own width-to-height ratio: below 1 on wider screens.
float ScreenRatio() {
    const Cameraman* cameraman = Cameraman::inst.Get();
    const PlanarCamera* camera = cameraman != nullptr ? cameraman->camera() : nullptr;
    // Without a usable camera the ratio reads as exactly 16:9, which leaves the spawn offset at 0;
    // the size check below also prevents a division by zero.
    if (camera == nullptr) return 1;
    const Vector2 pixels = camera->pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return 1;
    // A 2400 by 1080 screen gives 1.778 / 2.222 = 0.8, which counts as wide.
    return (16.0f / 9.0f) / (pixels.x / pixels.y);
}
}  // namespace

NormalSpawner::NormalSpawner() {
    nextDoorListen_ = GameMaster::caller().Listen("nextDoor", Handler<void()>([this] { onNextDoor(); }));
    // With no hero yet, `basicZ` stays 0 and gummies are placed around that depth.
    if (const MainChar* hero = MainChar::instance.Get()) basicZ = hero->transform().position().z;
    if (!firstLaunch()) {
        registerUpdate();
        BeginSpecialSpawns();
    }
    // Measured once, here: a later change of screen shape does not move the spawn point. Wide
    // screens get 500 more so that gummies still appear farther out.
    offset = ScreenRatio() < 1 ? 500.0f : 0.0f;
}

// The puppet may already be gone when the spawner is destroyed, hence the null check.
NormalSpawner::~NormalSpawner() {
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) plays->CancelUpdate(kUpdateTag);
}

Progress* NormalSpawner::prog() const {
    return GameHelper::prog();
}

Times* NormalSpawner::time() const {
    return GameHelper::time();
}

bool NormalSpawner::firstLaunch() {
    const Progress* progress = GameHelper::prog();
    return progress != nullptr && progress->firstLaunch;
}

void NormalSpawner::registerUpdate() {
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    // The run state owns the spawner and outlives the task, which ends with the session's puppet;
    // going through the run state keeps a task of an ended session from reaching a spent spawner.
    plays->SetUpdate(
        [] {
            GameHelper* run = GameHelper::instance.Get();
            if (run != nullptr && run->spawnerBasic) run->spawnerBasic->update();
        },
        kUpdateTag, UpdatePhase::Update, 0);
}

// Only the limits are stored here; `updateCrowd` turns them into the working values on the next
// update. The ramp is measured from `distance`, so every pack starts again at its sparse-to-final
// beginning, whatever the previous one had reached.
void NormalSpawner::beginSpawn(const SpawnInfoVO& infos, float distance) {
    thisSpawnDistance = distance;
    if (!firstLaunch()) registerUpdate();
    airPercent = 0;
    minSpawnStart = minSpawn = 80;
    maxSpawnStart = maxSpawn = 600;
    minSpawnFinish = infos.minSpawnRate;
    maxSpawnFinish = infos.maxSpawnRate;
    policePercent = infos.percentCops;
    airPercentMax = infos.percentAirGummies;
    policePercentEnd = infos.percentCopsEnd;
    // Makes the first group due as soon as the counter reaches the start of the pack.
    nextSpawn = distance;
    currentSpawnPack = infos.spawnPackage;
    myStack = Puppet::cache.GetStack(basicPath);
    myFlyingStack = Puppet::cache.GetStack(flyingPath);
    policeStack = Puppet::cache.GetStack(policePath);
    // The three shares are stored as running sums so that one roll can pick a band: 0.5, 0.3 and
    // 0.2 become 0.5, 0.8 and 1.0.
    const auto& h = infos.percentAirHeights;
    lowAirPercent = h[0];
    midAirPercent = h[0] + h[1];
    highAirPercent = h[0] + h[1] + h[2];
}

// Cancelling the task also pauses the special spawners and the timers of both extras, not just the
// filler.
void NormalSpawner::onNextDoor() {
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) plays->CancelUpdate(kUpdateTag);
}

void NormalSpawner::Begin2() {
    registerUpdate();
    BeginSpecialSpawns();
}

void NormalSpawner::BeginSpecialSpawns() {
    const GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr && run->currentLevel) specials = run->currentLevel->specialSpawns;
}

// The crowd values must be refreshed before the loop, which reads them through `spawnGroup`. The
// loop catches up when the counter has jumped past several groups, and it ends only because each
// group moves `nextSpawn` forward, so the pack's spacing has to stay positive.
void NormalSpawner::update() {
    updateSpecials();
    updateCrowd();
    updateAdGummy();
    updateCandyWrapped();
    const GameHelper* run = GameHelper::instance.Get();
    while (run != nullptr && run->spawnDistance >= nextSpawn) spawnGroup();
}

void NormalSpawner::updateSpecials() {
    // Held for the walk: a placement may hand the level a new array, and this one must stay whole.
    const SpecialSpawnerList walked = specials;
    if (!walked) return;
    for (size_t i = walked->size(); i-- > 0;) (*walked)[i].updateSpawn();
}

// The ramp holds at 0.5 for the first 7500 units of a pack, then steps to about 0.75 and climbs to
// 1 at 15000. With a final minimum gap of 180, `minSpawn` is 80 + 100 * 0.5 = 130 at first and 180
// at the end.
void NormalSpawner::updateCrowd() {
    const GameHelper* run = GameHelper::instance.Get();
    const float counter = run != nullptr ? run->spawnDistance : thisSpawnDistance;
    const float t = std::clamp((counter - thisSpawnDistance) / 15000.0f, 0.0f, 1.0f);
    percentOne = t <= 0.5f ? 0.5f : 0.5f * t + 0.5f;
    minSpawn = minSpawnStart + (minSpawnFinish - minSpawnStart) * percentOne;
    maxSpawn = maxSpawnStart + (maxSpawnFinish - maxSpawnStart) * percentOne;
    airPercent = airPercentMax * percentOne;
    clusterProximityMin = 0.02f * minSpawn;
    clusterProximityMax = 0.2f * minSpawn;
}

// A hero at height 1000 gives 500 to 1200; at 100 the lower end is held at -350 and the upper is
// 300. The two ends are never both 0, so `Spawn` cannot take this for the zero band.
Vector2 NormalSpawner::extraBand() {
    const MainChar* hero = MainChar::instance.Get();
    const float y = hero != nullptr ? hero->transform().position().y : 0.0f;
    return {std::max(y - 500, -350.0f), std::clamp(y + 200, -350.0f, 3000.0f)};
}

// The countdown runs only while every condition holds, so a dead hero or a present pinata freezes
// it rather than restarting it.
void NormalSpawner::updateAdGummy() {
    const Progress* progress = prog();
    Times* times = time();
    if (progress == nullptr || times == nullptr || !progress->adGummy || HeroDead()) return;
    const PlayerStatsZF* record = GameMaster::playerStats.get();
    if ((record != nullptr && record->hadGummyAd) || EnemyPinata::inst) return;
    times->adTime -= Time::deltaTime;
    if (times->adTime > 0) return;
    if (GameObject* go = Puppet::instantiate("enemies/AdGummy")) Spawn(go, extraBand(), 0);
    // Called even when no gummy could be created.
    GameHelper::MissedAdGummySpawnTime();
}

void NormalSpawner::updateCandyWrapped() {
    Times* times = time();
    if (times == nullptr || !GlitchOn(prog(), "timeCandyShardGummy") || HeroDead() || EnemyCandyWrapped::inst)
        return;
    times->cwTime -= Time::deltaTime;
    if (times->cwTime > 0) return;
    if (GameObject* go = Puppet::instantiate("enemies/CandyWrappedGummy")) Spawn(go, extraBand(), 0);
    GameHelper::MissedCandyWrappedGummySpawnTime();
}

// Places one group and moves `nextSpawn` past it: a small step after each member, then the wide
// gap to the next group. A member that could not be created still takes its step.
void NormalSpawner::spawnGroup() {
    const bool hats = GlitchOn(prog(), "hatGummiesMask");
    // This glitch overrides the pack with lone gummies and wide gaps. `updateCrowd` recomputes the
    // gaps every frame, so they are set again for each group; the in-cluster steps still come from
    // the pack's own spacing.
    if (hats) {
        clusterSizeMin = clusterSizeMax = 0;
        minSpawn = 1000;
        maxSpawn = 1600;
    }
    int members = 1;
    float a = 0;
    // At the default rate of 0.67 a cluster is tried with a chance of about 0.84.
    if (Random::value() < 1.25f * clusterRate) {
        const int c = Random::Range(clusterSizeMin, clusterSizeMax);
        members = c + 1;
        a = static_cast<float>(c + 1);
    }
    bool flyerAdded = false;
    for (int i = 0; i < members; ++i) {
        GameObject* go = Puppet::instantiate(PathOf(getEnemyType()), curStack.get());
        if (go != nullptr) Spawn(go);
        if (hats) {
            if (GameObject* flyer = Puppet::instantiate(flyingPath, myFlyingStack.get())) {
                const int n = Random::Range(-1, 2);
                for (int k = 0; k < n; ++k) Spawn(flyer);
                // One not placed goes straight back, or every group would leave one more parked
                // outside its pool.
                if (n < 1) {
                    if (Puppet* puppet = flyer->GetComponent<Puppet>()) puppet->Pool();
                }
            }
        }
        const BasicEnemy* enemy = go != nullptr ? go->GetComponent<BasicEnemy>() : nullptr;
        // The first airborne member lengthens the group by one, and the flag keeps further flyers
        // from extending it again. `a` grows too, widening the gap that follows.
        if (!flyerAdded && enemy != nullptr && !enemy->isGroundEnemy) {
            flyerAdded = true;
            ++members;
            a += 1;
        }
        nextSpawn += Random::Range(clusterProximityMin, clusterProximityMax);
    }
    const GameHelper* run = GameHelper::instance.Get();
    const float speed = run != nullptr ? run->generalSpeed() : 0.0f;
    // Speed stretches the gap only above 200: at 300 it adds 200 to 500, so a fast run is not
    // flooded.
    nextSpawn += Random::Range(1.1f * minSpawn, 1.33f * maxSpawn) +
                 a * Random::Range(clusterProximityMin, clusterProximityMax) +
                 std::max(0.0f, (speed - 200) * Random::Range(2.0f, 5.0f));
}

// `airPercent` already carries one factor of the ramp, so the flying chance grows with its cube: a
// pack maximum of 0.4 gives 0.05 at ramp 0.5 and 0.4 at 1. Police are rolled only after flying has
// failed.
std::string_view NormalSpawner::getEnemyType() {
    const float p = percentOne;
    if (Random::value() < airPercent * p * p) {
        curStack = myFlyingStack;
        return "flyingBasic1";
    }
    const GameHelper* run = GameHelper::instance.Get();
    float police = 0;
    if (run != nullptr && run->currentStep < 0) {
        // On negative steps the pack's police shares and the ramp are ignored.
        police = 0.05f * CharacterStats::copControlSpawnRate() + 0.05f;
    } else {
        police = p * p *
                 (policePercent + (policePercentEnd - policePercent) * std::clamp(percentZone(), 0.0f, 1.0f));
    }
    if (Random::value() < police) {
        curStack = policeStack;
        return "police";
    }
    curStack = myStack;
    return "basic1";
}

void NormalSpawner::Spawn(GameObject* go) {
    Spawn(go, {0, 0}, nextSpawn);
}

// Sets the position first and the set-up last. The root decides the height rule: one without a
// `BasicEnemy` counts as airborne, and its children are set up instead.
void NormalSpawner::Spawn(GameObject* go, Vector2 band, float nextSpawnAt) {
    if (go == nullptr) return;
    const GameHelper* run = GameHelper::instance.Get();
    const float counter = run != nullptr ? run->spawnDistance : 0.0f;
    const float x = nextSpawnAt == 0 ? 2000.0f : counter - nextSpawnAt + 2000;

    BasicEnemy* e = go->GetComponent<BasicEnemy>();
    // The same roll shifts depth and, for ground gummies, height, so a lower one also has a
    // smaller z. Ground heights run from -628 to -616, or -634 to -622 with a positive priority.
    float r = Random::Range(-3.0f, 3.0f);
    if (e != nullptr && e->priority > 0) r -= 3;
    Transform& place = go->transform();
    place.SetPosition({x + offset, 0, basicZ + 0.3f * r});

    float y = 0;
    if (e != nullptr && e->isGroundEnemy) {
        y = 2 * r - 622;
    } else if (band.x * band.x + band.y * band.y < 1e-10f) {
        // Scaling by the last running sum lets the shares total something other than 1.
        const float v = Random::value() * highAirPercent;
        const MainChar* hero = MainChar::instance.Get();
        const float sky = hero != nullptr ? hero->skyPosY : 3800.0f;
        // For a sky at 3800, `c` is 1204.5 and the bands are 250 to 1454.5, 954.5 to 2659 and 2159
        // to 3613.5; neighbours overlap, so no empty layer shows between them.
        const float c = (sky - 150) * 0.33f;
        const float u = Random::value();
        if (v < lowAirPercent) {
            y = 250 + c * u;
        } else if (v < midAirPercent) {
            y = (c - 250) + (c + 500) * u;
        } else {
            y = (2 * c - 250) + (c + 250) * u;
        }
    } else {
        y = Random::Range(band.x, band.y);
    }
    Vector3 local = place.localPosition();
    local.y = y;
    place.SetLocalPosition(local);

    if (e != nullptr) {
        e->init2(percentOne);
        return;
    }
    // One roll shared by all children, so the group keeps a common speed: an eased speed of 100
    // gives 77 to 93.
    const float s = Random::Range(-13.0f, 3.0f);
    const float eased = run != nullptr ? run->easedSpeed : 0.0f;
    std::vector<BasicEnemy*> members = go->GetComponentsInChildren<BasicEnemy>(true);
    for (size_t i = members.size(); i-- > 0;) {
        members[i]->init2(percentOne);
        members[i]->resetSpeed(eased * 0.9f + s);
    }
}

// With doors at 1000 and 3000, a run at 1500 reads 0.25. The result is not clamped here;
// `getEnemyType` does that.
float NormalSpawner::percentZone() const {
    const GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->monitor) return 0;
    const LevelEventMonitor& monitor = *run->monitor;
    const float span = monitor.nextDoorDist - monitor.thisDoorDist;
    // Two doors at one distance leave no zone between them: the ramp reads as not begun.
    if (span == 0) return 0;
    return (run->distance - monitor.thisDoorDist) / span;
}

void NormalSpawner::RetardSpecials() {
    if (!specials) return;
    for (SpecialSpawner& spawner : *specials) spawner.distForNextSpawn += 5000;
}

// Each active spawner gets its own random delay, which spreads them out instead of shifting them
// together; inactive ones keep their distance.
void NormalSpawner::RetardSpecialsRandom(std::string_view type, std::string_view path) {
    if (!specials) return;
    int low = 5;
    int high = 3500;
    if (type == "spdBoost") {
        low = 1;
        high = 700;
    } else if (type == "bonus") {
        low = 0;
        high = 350;
    }
    // A fixed 80 percent of the upper limit, 2800 by default, 560 for "spdBoost" and 280 for
    // "bonus", added to the random delay so that the same path does not soon repeat.
    const float samePath = static_cast<float>(static_cast<int>(static_cast<float>(high) * 0.8f));
    const SpecialSpawnerList walked = specials;
    for (size_t i = walked->size(); i-- > 0;) {
        SpecialSpawner& spawner = (*walked)[i];
        if (!spawner.currentlyActive()) continue;
        spawner.distForNextSpawn += static_cast<float>(Random::Range(low, high));
        if (spawner.path == path) spawner.distForNextSpawn += samePath;
    }
}
