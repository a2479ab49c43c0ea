/*
 * Waits out a delay on the puppet, then boosts the hero and retires the object to its pool.
 */
#include "effects/BombLikeCashbag.h"

#include <cmath>

#include "data/GummyStats.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

void BombLikeCashbag::Go() {
    Puppet* puppet = pup();
    if (puppet == nullptr) {
        Hit();
        return;
    }
    Handle<BombLikeCashbag> self(this);
    // The delay is counted in fixed steps at 60 to the second, so 0.5 becomes 30. The handle lets
    // the wait end harmlessly if the bomb is gone by then.
    puppet->WaitToDo(
        [self] {
            if (BombLikeCashbag* b = self.Get()) b->Hit();
        },
        static_cast<int>(std::lround(delay * 60)), "bombGo", UpdatePhase::Fixed);
}

void BombLikeCashbag::Hit() {
    if (MainChar* hero = MainChar::instance.Get()) {
        hero->midExplosion();
        hero->receiveVerticalBoost(GummyStats::explosiveVertical(), static_cast<float>(Random::Range(34, 37)),
                                   true, false, 0);
        hero->receiveHorizontalBoost(GummyStats::explosiveHorizontal(), 0.33f, true);
    }
    // The bomb is retired even when there is no hero to boost; without a puppet it is just
    // deactivated.
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

const StructFields& FieldsOf(const BombLikeCashbag*) {
    static const std::vector<FieldInfo> rows = {
        Field<BombLikeCashbag, float>("delay", &BombLikeCashbag::delay),
    };
    static const StructFields fields = StructFields::Of<BombLikeCashbag>("BombLikeCashbag", rows);
    return fields;
}
