// The hero's side of the genie bomb's blast.

#include "data/GummyStats.h"
#include "engine/Ease.h"
#include "engine/Random.h"
#include "hero/MainChar.h"

// The genie bomb bursting on the hero: a blast at its feet, a stomp landed, a stopped hero
// relaunched, and a lift and a push like an air explosive's.
void MainChar::BombExplode() {
    midExplosion();
    activateBoucaneAfterBurn();
    if (stomping) {
        if (isReviz || isFauvo) Unclick(false);
        if (isDovadivuv || isFauvo) HookFinish(true);
        LandStomp();
    }
    if (isDead) {
        generalSpeed(70);
        rekindle(false);
        EaseThroughCake();
    }
    ZoomTo(0.85f, 0.55f, 1.2f, Ease::OutQuad);
    receiveVerticalBoost(GummyStats::airExplosiveVertical(), static_cast<float>(Random::Range(34, 37)), true,
                         false, 0);
    receiveHorizontalBoost(GummyStats::airExplosiveHorizontal(), 0.33f, true);
    activateBoucaneAfterBurn();
}
