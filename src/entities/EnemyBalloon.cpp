/*
 * Keeps the balloon at a fixed offset from its wielder by writing its position on each update,
 * without running the base gummy update. Once the wielder is dead or gone, one handover pass takes
 * what it can from it and registers updateWielderDead under the same name, mainUpdate, so the
 * balloon goes on as a slowing gummy. OnPool hangs it back under the wielder, if that still
 * exists.
 */
#include "entities/EnemyBalloon.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"

void EnemyBalloon::Awake() {
    const Transform* parent = transform().parent();
    wielder = parent != nullptr ? parent->gameObject()->GetComponent<BasicEnemy>() : nullptr;
    startingPos = transform().localPosition();
    BasicEnemy::Awake();
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, -1000);
        // A balloon whose wielder died flies on alone and is parked under its own name: that
        // stack is found, with room for this balloon, as the wielder is built.
        PoolStack& parking = puppet->GetStack();
        parking.reserve(parking.capacity() + 1);
    }
}

bool EnemyBalloon::WielderLives() const {
    const BasicEnemy* w = wielder.Get();
    return w != nullptr && !w->isDead;
}

void EnemyBalloon::update() {
    if (WielderLives()) {
        transform().SetPosition(wielder->transform().position() + startingPos);
        return;
    }
    // A dead wielder whose object still exists passes on its speed and its parent; if the object
    // is gone, the balloon keeps its own vX and parent.
    if (BasicEnemy* w = wielder.Get()) {
        vX = w->vX;
        transform().SetParent(w->transform().parent(), true);
    }
    x(x() - vX);
    if (Puppet* puppet = pup())
        puppet->SetUpdate([this] { updateWielderDead(); }, "mainUpdate", UpdatePhase::Update, -1000);
    BasicEnemy::update();
}

void EnemyBalloon::updateWielderDead() {
    // A tenth of the speed goes before each base update: 10 becomes 9, then 8.1.
    vX *= 0.9f;
    BasicEnemy::update();
}

bool EnemyBalloon::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        if (BasicEnemy* w = wielder.Get()) transform().SetParent(&w->transform(), true);
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyBalloon*) {
    return GummyKindFields<EnemyBalloon>("EnemyBalloon");
}
