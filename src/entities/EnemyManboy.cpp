/*
 * Drives a gummy that hops each time it meets its ground level. The normal and the escape update
 * both run the base step first and then the same hop step, which pulls vY down in the air and, on
 * landing, snaps y to the ground and starts the next hop.
 */
#include "entities/EnemyManboy.h"

#include <algorithm>

#include "engine/Random.h"
#include "entities/HoppingGummy.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

void EnemyManboy::OnInstantiate() {
    const GameHelper* run = GameHelper::instance.Get();
    const float s = run != nullptr ? run->generalSpeed() : 0.0f;
    // Faster runs give a stronger negative spin. At speed 50 the base is -0.1 * 50 - 3 = -8, so
    // myvR falls between -8.5 and -7. From speed 90 on the base stays at -12.
    myvR = Random::Range(-0.5f, 1.0f) + std::max(-0.1f * s - 3, -12.0f);
    isGroundEnemy = true;
    BasicEnemy::OnInstantiate();
    vR = 0;
    HoppingGummy::SpeedUp(*this);
}

void EnemyManboy::init2(float percentOne) {
    HoppingGummy::Lift(*this, groundLevel, groundLevelModif);
    BasicEnemy::init2(percentOne);
}

void EnemyManboy::update() {
    BasicEnemy::update();
    myUpdate();
}

void EnemyManboy::updateEscape() {
    BasicEnemy::updateEscape();
    myUpdate();
}

void EnemyManboy::myUpdate() {
    if (HoppingGummy::Landing(*this, groundLevel)) {
        vY = 0;
        y(groundLevel);
        jump();
    } else {
        vY -= 2 * timeScale();
    }
}

void EnemyManboy::jump() {
    isGroundEnemy = false;
    // About one hop in ten takes its strength from anywhere between 0 and 23.
    if (Random::value() > 0.1f)
        vY = static_cast<float>(Random::Range(6, 10));
    else
        vY = 23 * Random::value();
}

void EnemyManboy::GiveSpecial() {
    if (MainChar* hero = MainChar::instance.Get()) hero->EnterSpecial(this);
}

bool EnemyManboy::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        isGroundEnemy = true;
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyManboy*) {
    return GummyKindFields<EnemyManboy>(
        "EnemyManboy", {Field<EnemyManboy, float>("groundLevelModif", &EnemyManboy::groundLevelModif)});
}
