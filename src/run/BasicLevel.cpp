#include "run/BasicLevel.h"

void Level1::setTimeline() {
    events = {LevelEvent(dLvl1), LevelEvent(dLvl2), LevelEvent(dLvl3), LevelEvent(dLvl4), LevelEvent(dLvl5)};
    // One filler pack per door stage; their rates are tuned with the filler spawner.
    SpawnInfos.assign(events.size(), SpawnInfoVO{});
}
