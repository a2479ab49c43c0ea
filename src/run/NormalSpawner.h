#pragma once

#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "framework/Caller.h"
#include "framework/Pool.h"
#include "run/BasicLevel.h"

class GameObject;
struct Progress;
struct Times;

// The filler spawner of a run: fills the field between the doors with plain, flying and police
// gummies, alone or in clusters, by the pack of the current door stage. Every frame it also drives
// the special spawners, the advert gummy and the candy-wrapped gummy, and its placement routine
// serves all of them.
//
// It runs on the run's spawn counter, not on the distance: a group is due when the counter
// reaches `nextSpawn`.
class NormalSpawner {
  public:
    static constexpr const char* basicPath = "enemies/01_base/basic1";
    static constexpr const char* flyingPath = "enemies/01_base/flyingBasic1";
    static constexpr const char* policePath = "enemies/01_base/police";

    float minSpawn = 1000;
    float maxSpawn = 4000;
    float clusterRate = 0.67f;
    int clusterSizeMin = 1;
    int clusterSizeMax = 6;
    float clusterProximityMin = 0;
    float clusterProximityMax = 0;
    float nextSpawn = 0;
    float spawnRatePercent = 1;
    float fullSpeedPercent = 0.9f;
    float policePercent = 0;
    float airPercent = 0;
    int currentSpawnPack = 0;
    float lowAirPercent = 0;
    float midAirPercent = 0;
    float highAirPercent = 0;
    float basicZ = 0;
    float thisSpawnDistance = 0;
    float minSpawnStart = 80;
    float maxSpawnStart = 600;
    float minSpawnFinish = 0;
    float maxSpawnFinish = 0;
    SpecialSpawnerList specials;
    float airPercentMax = 0;
    // The crowd ramp, 0.5 to 1; every gummy's set-up reads it too.
    static float& percentOne;
    float policePercentEnd = 0;
    std::shared_ptr<PoolStack> myStack;
    std::shared_ptr<PoolStack> myFlyingStack;
    std::shared_ptr<PoolStack> policeStack;
    std::shared_ptr<PoolStack> curStack;
    // Added to every spawn x on screens wider than 16:9.
    float offset = 0;

    NormalSpawner();
    ~NormalSpawner();
    NormalSpawner(const NormalSpawner&) = delete;
    NormalSpawner& operator=(const NormalSpawner&) = delete;

    // Installs a pack from a spawn-counter value on.
    void beginSpawn(const SpawnInfoVO& infos, float distance);
    // A door has arrived: no filler until the next pack.
    void onNextDoor();
    // Starts normal spawning once the tutorial lets it.
    void Begin2();
    // Takes the level's special spawners (again, after a time attack or rift replaced them).
    void BeginSpecialSpawns();
    void update();

    // Places a gummy with no height band at the current `nextSpawn`.
    void Spawn(GameObject* go);
    // Places a gummy: 2000 ahead of the hero for a `nextSpawn` of 0, else where the counter puts it;
    // a zero band picks one of the pack's three air bands.
    void Spawn(GameObject* go, Vector2 band, float nextSpawnAt = 0);

    // How far the run is between the last door and the next, 0 to 1 in a normal stage.
    float percentZone() const;
    // The next filler gummy's name; the pool it comes from is left in `curStack`.
    std::string_view getEnemyType();

    // Every special spawner's gap + 5000.
    void RetardSpecials();
    // Pushes the active special spawners back after a placement of the category and path.
    void RetardSpecialsRandom(std::string_view type, std::string_view path);

  private:
    void registerUpdate();
    void updateSpecials();
    void updateCrowd();
    void updateAdGummy();
    void updateCandyWrapped();
    void spawnGroup();
    // The band of the timed extras: around the hero's height.
    static Vector2 extraBand();

    Progress* prog() const;
    Times* time() const;
    static bool firstLaunch();

    Connection nextDoorListen_;
};
