#pragma once

// Every gummy kind the templates may name. Included where the gummies are always linked, so
// each kind's registration is part of every program that has gummies.
#include "entities/AnimFollower.h"         // IWYU pragma: export
#include "entities/BasicEnemy.h"           // IWYU pragma: export
#include "entities/EnemyBalloon.h"         // IWYU pragma: export
#include "entities/EnemyBarrel.h"          // IWYU pragma: export
#include "entities/EnemyCandyWrapped.h"    // IWYU pragma: export
#include "entities/EnemyCash.h"            // IWYU pragma: export
#include "entities/EnemyDrill.h"           // IWYU pragma: export
#include "entities/EnemyEscalator.h"       // IWYU pragma: export
#include "entities/EnemyExploder.h"        // IWYU pragma: export
#include "entities/EnemyFlappy.h"          // IWYU pragma: export
#include "entities/EnemyHoney.h"           // IWYU pragma: export
#include "entities/EnemyHotPepper.h"       // IWYU pragma: export
#include "entities/EnemyManboy.h"          // IWYU pragma: export
#include "entities/EnemyPinata.h"          // IWYU pragma: export
#include "entities/EnemyPogo.h"            // IWYU pragma: export
#include "entities/EnemyPumpkinHoliday.h"  // IWYU pragma: export
