#include "run/NormalSpawner.h"

void NormalSpawner::beginSpawn(const SpawnInfoVO& pack, float distance) {
    currentPack = pack;
    packDistance = distance;
    ++packsStarted;
}
