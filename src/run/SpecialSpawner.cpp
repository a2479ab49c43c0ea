/*
 * Decides when a special gummy is tried, whether it appears, and how far away the next try is.
 * updateSpawn waits until the run's special-spawn counter has passed the current gap, rolls the
 * chance if the distance window is open, and has DetermineNewSpawn draw the next gap whatever the
 * outcome. Spawners of one type share a static multiplier, so a miss by one raises the chance of
 * the others.
 */
#include "run/SpecialSpawner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/CharacterStats.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"
#include "run/NormalSpawner.h"

SpecialSpawner::SpecialSpawner(std::string toSpawn, Vector2 frequency, Vector2 height, float appear,
                               float begin, float end, std::string whatType)
    : spawnFrequency(frequency),
      isCookinator(toSpawn == "enemies/Kirby"),
      path(std::move(toSpawn)),
      spawnHeight(height),
      percentAppear(appear),
      beginning(begin),
      ending(end),
      type(std::move(whatType)) {
    // The first gap starts from 0 instead of spawnFrequency.x, so the first attempt can come
    // earlier than any later draw would allow.
    distForNextSpawn = Random::Range(0.0f, spawnFrequency.y);
}

bool SpecialSpawner::currentlyActive() const {
    const GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return false;
    // Both bounds are exclusive: a spawner beginning at 0 is not yet active at distance 0.
    return run->distance > beginning && (run->distance < ending || ending == -1);
}

float* SpecialSpawner::multiplier() const {
    if (type == "bonus") return &increaseSpawnChanceBonus;
    if (type == "spdBoost") return &increaseSpawnChanceSpdBoost;
    if (type == "miniGame1") return &increaseSpawnChanceMiniGame1;
    if (type == "miniGame2") return &increaseSpawnChanceMiniGame2;
    if (type == "soRare") return &increaseSpawnChanceSoRare;
    if (type == "soRareHoliday") return &increaseSpawnChanceSoRareHoliday;
    return nullptr;
}

float SpecialSpawner::increment() const {
    // The less the player has bought of the five mini-game specials, the faster the pity grows.
    const float a = GameHelper::avgUpgLvlsForSpecialSpawn();
    if (type == "bonus") return 0.015f + 0.015f * a;
    if (type == "soRare" || type == "soRareHoliday") return 0.03f;
    return 0.01f + 0.02f * a;
}

bool SpecialSpawner::updateSpawn() {
    const GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || run->specialSpawnDistance < lastSpawn + distForNextSpawn) return false;
    bool hasSpawned = false;
    // Outside the window, or with a chance of 0, the attempt is still used up, but the shared
    // multiplier stays as it is.
    if (currentlyActive() && percentAppear != 0) {
        if (float* boost = multiplier()) {
            const float v = Random::value();
            if (v < evaluateChanceToSpawn(percentAppear, *boost)) {
                *boost = 1;
                // The multiplier is already back at 1 here, even if placing the gummy returns
                // false; the next gap is then shortened as after a miss.
                hasSpawned = spawnTheSpecialGummy();
            } else {
                *boost += increment();
            }
        } else if (Random::value() < percentAppear) {
            hasSpawned = spawnTheSpecialGummy();
        }
    }
    DetermineNewSpawn(hasSpawned);
    return hasSpawned;
}

float SpecialSpawner::evaluateChanceToSpawn(float baseValue, float boostSpawnOverFailure) const {
    const GameHelper* run = GameHelper::instance.Get();
    const int luck = CharacterStats::luck();
    float m = 1;
    if (run != nullptr && run->riftLevel != 0) {
        m = 0.6f + 0.1f * static_cast<float>(luck);
    } else {
        const int step = run != nullptr ? run->currentStep : 0;
        m = std::max(1 - 0.2f * static_cast<float>(step), 0.4f);
        // Luck lifts a deep stage back toward 1 in small steps, and beyond 1 in big ones.
        for (int i = 0; i < luck; ++i) m += m < 1 ? 0.2f : 0.35f;
        m = std::min(m, 5.0f);
    }
    return baseValue * boostSpawnOverFailure * m;
}

bool SpecialSpawner::spawnTheSpecialGummy() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->spawnerBasic) return false;
    // Tested before the instantiate, so a refused spawn takes no instance from the pool.
    if (run->hasAlreadyPlayedCookinator && isCookinator) return false;
    GameObject* go = Puppet::instantiate(path);
    if (go == nullptr) return false;  // the pool has logged the missing template
    run->spawnerBasic->Spawn(go, spawnHeight, 0);
    run->spawnerBasic->RetardSpecialsRandom(type, path);
    return true;
}

void SpecialSpawner::DetermineNewSpawn(bool hasSpawned) {
    // Advances by the old gap, not to the counter's present value, so an overshoot counts toward
    // the next attempt: from 100 with a gap of 50, a counter at 160 still gives 150. This has to
    // precede the new draw.
    lastSpawn += distForNextSpawn;
    distForNextSpawn = Random::Range(spawnFrequency.x, spawnFrequency.y);
    if (!hasSpawned) distForNextSpawn *= type == "spdBoost" ? 0.5f : 0.75f;
    const GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || run->generalSpeed() < 250) return;
    // At high speed the field goes by faster, so the attempts come closer together.
    const float s = run->rawSpeed();
    const int luck = CharacterStats::luck();
    const int d =
        std::max(850 + static_cast<int>(30.0f * static_cast<float>(run->riftLevel)) - 100 * luck, 250);
    // With rift level 0 and luck 2, d is 650, so a raw speed of 575 scales the gap by 0.75. More
    // luck lowers d and shortens gaps sooner; the factor stops at 0.25.
    distForNextSpawn *= std::max(1 - 0.5f * (s - 250) / static_cast<float>(d), 0.25f);
}
