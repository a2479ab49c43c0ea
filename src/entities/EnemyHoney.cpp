/*
 * Builds the honey gummy's field table, adding no fields of its own.
 */
#include "entities/EnemyHoney.h"

const StructFields& FieldsOf(const EnemyHoney*) {
    return GummyKindFields<EnemyHoney>("EnemyHoney");
}
