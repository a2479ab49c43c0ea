/*
 * Gives the cash gummy its banknote burst and mission reports, choosing the walking or flying
 * variant by isGroundEnemy, and sends it back to the pool during a time attack.
 */
#include "entities/EnemyCash.h"

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

void EnemyCash::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    const Progress* progress = GameHelper::prog();
    // The base set-up has already run by now, so it is a fully set-up gummy that goes back.
    if (progress != nullptr && progress->timeAttackOpen) ReturnToPool();
}

void EnemyCash::GiveSpecial() {
    if (MainChar* hero = MainChar::instance.Get()) hero->EnterSpecial(this);
}

void EnemyCash::Burst() {
    GameHelper::spawnParticles(
        *gameObject(), vY,
        isGroundEnemy ? "enemies/02_particles/cashWalkerPart" : "enemies/02_particles/cashFlyingPart", 0, 0,
        0, 4, false);
}

void EnemyCash::die() {
    Burst();
    MissionMaster2::Call(isGroundEnemy ? "robbearGroundKilled" : "robbearFlyingKilled");
    BasicEnemy::die();
}

void EnemyCash::dieForNothing() {
    // The same burst as in die, but no mission call: this death does not count as a kill.
    Burst();
    BasicEnemy::dieForNothing();
}

const StructFields& FieldsOf(const EnemyCash*) {
    return GummyKindFields<EnemyCash>("EnemyCash");
}
