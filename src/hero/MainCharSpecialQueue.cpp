#include "entities/BasicEnemy.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

// Explosions hand their special gummies over here. The kinds that start a lasting special
// wait for the next fixed pass, so that of several caught in one tick only the one that
// matters most starts; the others apply at once.
void MainChar::QueueSpecialEffect(BasicEnemy* enemy) {
    if (enemy == nullptr) return;
    switch (enemy->specialEffect) {
        case SpecialEnemyType::pogo:
        case SpecialEnemyType::barrel:
        case SpecialEnemyType::police:
        case SpecialEnemyType::infiniteStomp:
        case SpecialEnemyType::drill:
            specialGummies.emplace_back(enemy);
            if (Puppet* puppet = pup()) {
                puppet->CancelWaitToDo("pickSpecial");
                puppet->WaitToDo([this] { pickSpecial(); }, 0, "pickSpecial");
            }
            return;
        case SpecialEnemyType::none:
            receiveGolds(enemy->cashToGive(), nullptr, false, false);
            return;
        default:
            EnterSpecial(enemy);
            return;
    }
}

void MainChar::pickSpecial() {
    BasicEnemy* best = nullptr;
    // From the last queued: among equal priorities the last one wins; below 0 none qualifies.
    for (size_t i = specialGummies.size(); i-- > 0;) {
        BasicEnemy* e = specialGummies[i].Get();
        if (e == nullptr || e->priority < 0) continue;
        if (best == nullptr || e->priority > best->priority) best = e;
    }
    specialGummies.clear();
    if (best != nullptr) EnterSpecial(best);
}
