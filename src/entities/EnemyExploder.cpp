/*
 * Turns a gummy's explosion into a big blast with sound, a mission report and particles, then
 * hands over to the base explosion. Walkers and fliers differ in report, particle set and upward
 * speed, and the air explosive also throws its bomb. Fliers have a wing animation that restarts at
 * each instantiation.
 */
#include "entities/EnemyExploder.h"

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Transform.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"

void EnemyExploder::Awake() {
    BasicEnemy::Awake();
    // Only fliers look for a wing; if the piece or its animator is missing, wings stays null and
    // the gummy flies without the animation.
    if (!isGroundEnemy) {
        Transform* wing = FindPiece(*this, "inside/wing");
        wings = wing != nullptr ? wing->gameObject()->GetComponent<SpriteAnimator>() : nullptr;
    }
}

void EnemyExploder::OnInstantiate() {
    if (!isGroundEnemy) {
        if (SpriteAnimator* w = wings.Get()) w->Play("fly");
    }
    BasicEnemy::OnInstantiate();
}

void EnemyExploder::explode(bool byDoor) {
    Audio::Play("QM3_SFX_Bomb_Squash");
    const Vector3 at = transform().position();
    // The blast and particles take their place and speed from the gummy, so they are made before
    // the base explosion ends it.
    if (GameObject* blast = Puppet::instantiate("MainCharEffects/ExplosionBig", {at.x, at.y, at.z - 30})) {
        if (Explosion* e = blast->GetComponent<Explosion>()) e->init2(1);
    }
    if (isGroundEnemy) {
        MissionMaster2::Call("jellyRogerKilled");
        // The upward speed follows the gummy's stats: a value of 10 gives 36 here, and 42 for a
        // flier.
        GameHelper::spawnParticles(*gameObject(), vY, "enemies/02_particles/explosiveWalkerPart", 0, 0, -9,
                                   GummyStats::explosiveVertical() + 26, false);
    } else {
        MissionMaster2::Call("jellyRogerFlyingKilled");
        GameHelper::spawnParticles(*gameObject(), vY, "enemies/02_particles/explosiveFlyingPart", 0, 0, -9,
                                   GummyStats::airExplosiveVertical() + 32, false);
    }
    // Tested apart from the walker and flier choice, so the bomb comes on top of the particles
    // above.
    if (specialEffect == SpecialEnemyType::airExplosive) {
        // The bomb falls back from a door, ahead elsewhere.
        const float d = byDoor ? -20.0f : 25.0f;
        GameHelper::spawnParticles(*gameObject(), vY, "enemies/02_particles/BombParticle", d, 0, d, 125,
                                   false);
    }
    BasicEnemy::explode(byDoor);
}

const StructFields& FieldsOf(const EnemyExploder*) {
    return GummyKindFields<EnemyExploder>("EnemyExploder");
}
