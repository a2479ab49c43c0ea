#include "run/LevelEventMonitor.h"

#include <algorithm>

#include "framework/Caller.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

void LevelEventMonitor::start(std::shared_ptr<BasicLevel> levelToWatch) {
    level = std::move(levelToWatch);
    if (!level) return;
    std::vector<LevelEvent>& levelEvents = level->events;
    ending = static_cast<int>(levelEvents.size());
    thisDoorDist = 0;
    numDoors = 0;
    std::stable_sort(levelEvents.begin(), levelEvents.end(),
                     [](const LevelEvent& x, const LevelEvent& y) { return x.time < y.time; });
    auto door = std::find_if(levelEvents.begin(), levelEvents.end(),
                             [](const LevelEvent& e) { return e.type == "door"; });
    if (door != levelEvents.end()) nextDoorDist = static_cast<float>(door->time);
}

void LevelEventMonitor::changeStep(int /*step*/, float distance) {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    run->currentStep += 1;
    if (run->currentStep == ending) {
        run->isEnding = true;
        return;
    }
    run->BeginSpawn(run->currentStep, distance + 100);
    GameMaster::caller().Call("continueSpawn", run->distance - run->spawnDistance);
    run->spawnDistance = run->distance;
}
