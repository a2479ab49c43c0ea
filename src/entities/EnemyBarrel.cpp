/*
 * Marks the gummy as the barrel kind and, at its death, sets off a medium blast before the base
 * death runs.
 */
#include "entities/EnemyBarrel.h"

#include "effects/Explosion.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

void EnemyBarrel::Awake() {
    specialEffect = SpecialEnemyType::barrel;
    BasicEnemy::Awake();
}

void EnemyBarrel::die() {
    // The position is read while the gummy is still in place; the blast sits 30 less in both y and
    // z.
    const Vector3 at = transform().position();
    if (GameObject* blast =
            Puppet::instantiate("MainCharEffects/ExplosionMid", {at.x, at.y - 30, at.z - 30})) {
        if (Explosion* e = blast->GetComponent<Explosion>()) e->init2(1);
    }
    BasicEnemy::die();
}

const StructFields& FieldsOf(const EnemyBarrel*) {
    return GummyKindFields<EnemyBarrel>("EnemyBarrel");
}
