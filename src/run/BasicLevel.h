#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// One entry of a level's timeline: what stands at a distance of the run.
struct LevelEvent {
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
    std::array<float, 3> percentAirHeights{};
};

// A level: its timeline and one filler pack per door stage.
class BasicLevel {
  public:
    virtual ~BasicLevel() = default;

    std::vector<LevelEvent> events;
    std::vector<SpawnInfoVO> SpawnInfos;
    int totalTime = 0;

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

    Level1() { setTimeline(); }

  protected:
    void setTimeline() override;
};
