#pragma once

#include "entities/BasicEnemy.h"

// The set-up the hopping gummies share (candy-wrapped, burglar, pumpkin, pogo): they leave the
// spawner's ground line in the air, land on a level a little above it and hop from there.
namespace HoppingGummy {

// init2's lift, ahead of the base set-up: off the ground and up, landing `groundLevelModif`
// above where it now stands.
inline void Lift(BasicEnemy& gummy, float& groundLevel, float groundLevelModif, float extraLift = 0) {
    gummy.isGroundEnemy = false;
    gummy.y(gummy.y() + 80 + extraLift);
    groundLevel = gummy.y() + groundLevelModif;
}

// After the base OnInstantiate: a hopper starts faster than a walker.
inline void SpeedUp(BasicEnemy& gummy) {
    gummy.vX = (gummy.vX + 17) * 1.04f;
    gummy.targetVXInScreen = BasicEnemy::generalSpeed() - gummy.vX;
}

// Landed this frame: at or below its level while not rising.
inline bool Landing(const BasicEnemy& gummy, float groundLevel) {
    return gummy.y() <= groundLevel && gummy.vY <= 0;
}

}  // namespace HoppingGummy
