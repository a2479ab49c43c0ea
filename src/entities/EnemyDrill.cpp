/*
 * Builds the drill gummy's field table, adding no fields of its own.
 */
#include "entities/EnemyDrill.h"

const StructFields& FieldsOf(const EnemyDrill*) {
    return GummyKindFields<EnemyDrill>("EnemyDrill");
}
