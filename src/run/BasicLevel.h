#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "run/SpecialSpawner.h"

// One entry of a level's timeline: what stands at a distance of the run.
struct LevelEvent {
    // The bare step change's type name.
    static constexpr const char* CHANGE_STEP = "changeStep";

    std::string type = "door";
    int time = 0;  // the run distance it stands at
    int id = -1;
    float strength = 0;

    LevelEvent() = default;
    explicit LevelEvent(int at, std::string kind = "door", int pickupId = -1, float pickupStrength = 0)
        : type(std::move(kind)), time(at), id(pickupId), strength(pickupStrength) {}
};

// A filler spawn pack: how the field fills between two doors.
struct SpawnInfoVO {
    int spawnPackage = 0;
    float speedInScreen = 0;
    float percentAirGummies = 0;
    float percentCops = 0;
    float minSpawnRate = 0;
    float maxSpawnRate = 0;
    float percentSpeed = 0;
    // Weights of the low, middle and high air band, in percent.
    std::array<float, 3> percentAirHeights{};
    float percentCopsEnd = 0;

    SpawnInfoVO() = default;
    SpawnInfoVO(int package, float minRate, float maxRate, float airGummies, float cops, float copsEnd,
                std::array<float, 3> airHeights)
        : spawnPackage(package),
          percentAirGummies(airGummies),
          percentCops(cops),
          minSpawnRate(minRate),
          maxSpawnRate(maxRate),
          percentAirHeights(airHeights),
          percentCopsEnd(copsEnd) {}
};

// What a cake door buries in itself: the kind and the box, in fractions of the door's extent,
// where it is placed. The cake door reads the level's layouts.
struct DoorAsset {
    int asset = 0;  // 0 bomb, 1 cash, 2 chest piece
    Vector2 minPercent;
    Vector2 maxPercent;
};

// A timeline, sorted or not. Shared: the level-event monitor consumes the very list the level
// holds, and other readers of the level's list see it shrink.
using LevelEventList = std::shared_ptr<std::vector<LevelEvent>>;

// The special spawners of a level. Shared: the filler spawner drives the very array the level
// holds, and a time attack or rift replaces the level's array by a new one.
using SpecialSpawnerList = std::shared_ptr<std::vector<SpecialSpawner>>;

// A level: its timeline, one filler pack per door stage, its special spawners and what each door
// buries.
class BasicLevel {
  public:
    virtual ~BasicLevel() = default;

    LevelEventList events = std::make_shared<std::vector<LevelEvent>>();
    std::vector<SpawnInfoVO> SpawnInfos;
    int totalTime = 0;
    SpecialSpawnerList specialSpawns = std::make_shared<std::vector<SpecialSpawner>>();
    std::vector<std::vector<DoorAsset>> doorAssets;

  protected:
    virtual void setTimeline() {}
};

// The game's one level: five cake doors along the run.
class Level1 : public BasicLevel {
  public:
    static constexpr int dLvl1 = 75000;
    static constexpr int dLvl2 = 187500;
    static constexpr int dLvl3 = 385000;
    static constexpr int dLvl4 = 745000;
    static constexpr int dLvl5 = 1275000;
    static constexpr int dLvlInf = 999999999;

    Level1() { setTimeline(); }

    // The one-time unlock events, built once per program run; `specialLevelEvents` re-sorts
    // them in place.
    static std::array<LevelEvent, 10>& allSpecialEvents();
    // The nearest unlock event the player has not caught yet, or nothing. Hands back a caught id
    // whose unlock the save lacks, so its event comes again from the next session on.
    static std::vector<LevelEvent> specialLevelEvents();
    // Decreasing distance: y's time minus x's.
    static int compare(const LevelEvent& x, const LevelEvent& y) { return y.time - x.time; }

  protected:
    void setTimeline() override;
};
