/*
 * Turns a count into a chain of delayed payments: Set schedules the first one, and each payment
 * schedules the next with one bag fewer.
 */
#include "effects/TomatoCounter.h"

#include "data/GummyStats.h"
#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

// A count of 17 gives 17 / 5 = 3 bags, paid 30, 45 and 60 ticks later; the remaining 2 pay
// nothing.
void TomatoCounter::Set(int num) {
    count_ = num;
    Puppet* puppet = pup();
    if (puppet == nullptr || bags() <= 0) return;
    const int left = bags();
    // The wait can outlast this object, so the callback holds a handle and stops the chain when it
    // gives null.
    Handle<TomatoCounter> self(this);
    puppet->WaitToDo(
        [self, left] {
            if (TomatoCounter* c = self.Get()) c->PayOne(left);
        },
        30, "payTomatoes", UpdatePhase::Fixed);
}

void TomatoCounter::PayOne(int left) {
    if (left <= 0) return;
    // With no hero the bag goes unpaid, yet the chain still counts down.
    if (MainChar* hero = MainChar::instance.Get())
        hero->receiveCashBag(&transform(), GummyStats::cashGummy(), {0, 0, 0});
    if (left == 1) return;
    Handle<TomatoCounter> self(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [self, left] {
                if (TomatoCounter* c = self.Get()) c->PayOne(left - 1);
            },
            15, "payTomatoes", UpdatePhase::Fixed);
}

const StructFields& FieldsOf(const TomatoCounter*) {
    static const std::vector<FieldInfo> rows = {};
    static const StructFields fields = StructFields::Of<TomatoCounter>("TomatoCounter", rows);
    return fields;
}
