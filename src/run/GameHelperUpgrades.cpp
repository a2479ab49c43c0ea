// How far the player has upgraded the hero, and when the advert and candy-wrapped gummies are due.
#include <algorithm>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/Random.h"
#include "framework/SaveObject.h"
#include "run/GameHelper.h"

namespace {
// One upgrade of a weighted average: its saved level and its table length.
struct Weighed {
    float weight;
    float level;
    float length;
};

// Sums weight times level and weight times length apart and divides once at the end, so a long
// table moves the result more than a short one of equal weight. Weight 2 at level 5 of 10 with
// weight 1 at level 0 of 5 gives 10 / 25 = 0.4.
float Average(std::initializer_list<Weighed> upgrades) {
    float done = 0;
    float total = 0;
    for (const Weighed& u : upgrades) {
        done += u.weight * u.level;
        total += u.weight * u.length;
    }
    // An empty list or all-zero weights leave total at 0, and the result is then 0 instead of a
    // division by zero.
    return total > 0 ? done / total : 0;
}

float L(int level) {
    return static_cast<float>(level);
}
}  // namespace

// Without a progress record the average is 0, which leaves targetHelpSpdBoost at spdBMin.
float GameHelper::avgUpgLvlsForGeneralSpeed() {
    const Progress* p = prog();
    if (p == nullptr) return 0;
    using C = CharacterStats;
    const float max = upgImpMax, high = upgImpHigh, med = upgImpMed, low = upgImpLow, min = upgImpMin;
    // Pants on fire counts by its length alone: the average never quite reaches 1.
    return Average({
        {max, L(p->bounciness), C::bouncinessLength},
        {max, L(p->maxStomp), C::maxStompLength},
        {max, L(p->oil), C::oilLength},
        {max, L(p->extractor), C::extractorLength},
        {high, L(p->launchPower), C::launchPowerLength},
        {high, L(p->copControl), C::copControlLength},
        {high, L(p->pogo), Gum},
        {high, L(p->barrel), Gum},
        {high, L(p->flappy), Gum},
        {high, L(p->drill), Gum},
        {high, L(p->hotPepper), Gum},
        {high, L(p->explosives), Gum},
        {med, 0, pantsonfireLength},
        {med, L(p->stickyBall), Gum},
        {med, L(p->balloon), Gum},
        {med, L(p->corruptedCop), Gum},
        {low, L(p->cakecarver), C::cakecarverLength},
        {min, L(p->pickpocket), pickpocketLength},
        {min, L(p->speedometer), C::speedometerLength},
        {min, L(p->bodybuilding), C::bodybuildingLength},
        {min, L(p->strength), strengthLength},
        {min, L(p->cashFilled), Gum},
    });
}

float GameHelper::targetHelpSpdBoost() {
    const float a = avgUpgLvlsForGeneralSpeed();
    return spdBMin + (spdBMax - spdBMin) * a * a;
}

// Weighs oil highest and leaves out the upgrades measured by Gum. The pants on fire row has level
// 0 here too, so it adds only to the divisor.
float GameHelper::avgUpgLvlsForFriction() {
    const Progress* p = prog();
    if (p == nullptr) return 0;
    using C = CharacterStats;
    return Average({
        {upgImpMax, L(p->oil), C::oilLength},
        {upgImpHigh, L(p->bounciness), C::bouncinessLength},
        {upgImpHigh, L(p->extractor), C::extractorLength},
        {upgImpMed, L(p->maxStomp), C::maxStompLength},
        {upgImpMed, L(p->launchPower), C::launchPowerLength},
        {upgImpMed, L(p->copControl), C::copControlLength},
        {upgImpLow, L(p->strength), strengthLength},
        {upgImpLow, L(p->bodybuilding), C::bodybuildingLength},
        {upgImpLow, 0, pantsonfireLength},
        {upgImpMin, L(p->pickpocket), pickpocketLength},
        {upgImpMin, L(p->speedometer), C::speedometerLength},
        {upgImpMin, L(p->cakecarver), C::cakecarverLength},
    });
}

// Uses the same upgrades as the friction average under other weights: copControl leads, while oil,
// bounciness and extractor fall to the medium weight.
float GameHelper::avgUpgLvlsForPolice() {
    const Progress* p = prog();
    if (p == nullptr) return 0;
    using C = CharacterStats;
    return Average({
        {upgImpMax, L(p->copControl), C::copControlLength},
        {upgImpHigh, L(p->maxStomp), C::maxStompLength},
        {upgImpHigh, L(p->bodybuilding), C::bodybuildingLength},
        {upgImpHigh, L(p->strength), strengthLength},
        {upgImpMed, L(p->oil), C::oilLength},
        {upgImpMed, L(p->bounciness), C::bouncinessLength},
        {upgImpMed, L(p->extractor), C::extractorLength},
        {upgImpLow, L(p->launchPower), C::launchPowerLength},
        {upgImpLow, 0, pantsonfireLength},
        {upgImpMin, L(p->pickpocket), pickpocketLength},
        {upgImpMin, L(p->speedometer), C::speedometerLength},
        {upgImpMin, L(p->cakecarver), C::cakecarverLength},
    });
}

// Falls from 1 to 0 by a fifth for each of the five specials that has at least one level. With
// pogo at 3, drill at 1 and the rest at 0 it gives 1 - 2 / 5 = 0.6. No progress record counts as
// nothing unlocked, hence 1 here where the averages return 0.
float GameHelper::avgUpgLvlsForSpecialSpawn() {
    const Progress* p = prog();
    if (p == nullptr) return 1;
    auto met = [](int level) { return static_cast<float>(std::min(level, 1)); };
    return 1 - (met(p->pogo) + met(p->barrel) + met(p->flappy) + met(p->drill) + met(p->hotPepper)) / 5;
}

// Draws the next advert time from a window that moves later and widens with the saved bias, then
// derives the next bias from the same draw. At bias 1 the window is 140 to 200: a draw of 0 gives
// 140 and raises the bias to 3.75, a draw of 1 gives 200 and a bias of 1.25.
void GameHelper::SetAddGummySpawnTime() {
    if (!time_) UpdateLinkToSaveObject();
    Times* t = time();
    if (t == nullptr) return;
    float b = t->adBias;
    // A bias below 1 is raised and stored before use, so the window never starts earlier than 140.
    if (b < 1) {
        b = 1;
        t->adBias = 1;
    }
    const float r = Random::value();
    const float low = 40 * b + 100;
    const float high = 50 * b + 150;
    t->adTime = low + r * (high - low);
    // An early time pushes the next window later. The upper bound stops this from building up:
    // bias 4 with a draw of 0 would give 6 and is held at 4, a window of 260 to 350.
    t->adBias = std::clamp(3 - 2.5f * r + 0.75f * b, 0.0f, 4.0f);
}

// Sets a time well under the 140 that the regular draw starts from, and leaves adBias alone so a
// miss does not shift later windows.
void GameHelper::MissedAdGummySpawnTime() {
    if (Times* t = time()) t->adTime = static_cast<float>(Random::Range(20, 70));
}

// The same kind of redraw for cwTime, which has no bias; without a Times record nothing happens.
void GameHelper::MissedCandyWrappedGummySpawnTime() {
    if (Times* t = time()) t->cwTime = static_cast<float>(Random::Range(45, 115));
}
