#pragma once

#include "effects/BGPane.h"
#include "engine/Object.h"
#include "run/BasicLevel.h"

class GameHelper;

// Walks the level's timeline a little ahead of the hero: places the doors and the unlock pickup
// as they come within reach, and advances the door stage at the middle of each door, which hands
// the filler spawner its next pack. The hero stays near x = 0 while the level scrolls, so an
// event at run distance t stands at world x = t − the current run distance.
class LevelEventMonitor {
  public:
    static constexpr const char* updateTag = "levelUpdate";

    // The pending timeline, sorted by increasing distance; fired entries leave its head.
    LevelEventList events = std::make_shared<std::vector<LevelEvent>>();
    Handle<GameHelper> helper;
    // Doors passed in this run; the cake door counts them.
    static int& numDoors;
    static constexpr int nextInfDoor = 200000;
    // The door stage at which the run enters its ending.
    int ending = 1;
    float thisDoorDist = 0;
    float nextDoorDist = 0;
    // The cotton-candy clouds of the level scene; they rise with the sky in a rift.
    Handle<BGPane> CloudSkyPosition;

    // The room of the fired event's name and of the pickup path is taken here, before the
    // run begins, past the longest names the levels use.
    LevelEventMonitor();

    // Takes the level's own list (not a copy), adds the session's unlock event and starts
    // watching.
    void start(LevelEventList levelEvents);
    void update();
    void checkEvents(float currentDist);
    void execute(const LevelEvent& evnt, float currentDist);
    // Advances the door stage (the step argument is not used) and starts the next stage's pack.
    void changeStep(int step, float distance);
    void spawnDoor(const LevelEvent& evnt, float currentDist);
    void spawnBonus(const LevelEvent& evnt, float currentDist);
    // The first pending door, or nullptr.
    const LevelEvent* findNextDoor() const;
    // Increasing distance: x's time minus y's.
    static int compare(const LevelEvent& x, const LevelEvent& y) { return x.time - y.time; }
    // The rift has one door, farther for each rift level.
    void ChangeRift(int riftLevel);
    // A time attack has no doors, steps or events.
    void TurnOff();

    // The "levelUpdate" task, on the scheduler's global list for the `Play` state.
    static void RegisterUpdate();
    static void RemoveUpdate();

  private:
    // The event being fired, copied out of the list (firing may replace the list) into room
    // that stays, so a long pickup name is not copied onto the heap at every event.
    LevelEvent firing_;
    // The pickup's resource path, built in room that stays for the same reason.
    std::string rewardPath_;
};
