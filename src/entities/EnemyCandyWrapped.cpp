/*
 * Runs a spinning hop on top of the base gummy, in normal play and in escape alike, as both
 * updates end in myUpdate. It also keeps the shared handle inst pointing at the gummy now out, set
 * at creation and cleared by OnPool or destruction.
 */
#include "entities/EnemyCandyWrapped.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "entities/HoppingGummy.h"
#include "hero/MainChar.h"

void EnemyCandyWrapped::Awake() {
    BasicEnemy::Awake();
    inst = this;
}

void EnemyCandyWrapped::OnDestroy() {
    // Cleared only by the gummy it points to, so an older one going away does not wipe out a newer
    // one's entry.
    if (inst == this) inst.Reset();
}

void EnemyCandyWrapped::OnInstantiate() {
    inst = this;
    isGroundEnemy = true;
    BasicEnemy::OnInstantiate();
    HoppingGummy::SpeedUp(*this);
}

void EnemyCandyWrapped::init2(float percentOne) {
    HoppingGummy::Lift(*this, groundLevel, groundLevelModif);
    BasicEnemy::init2(percentOne);
}

void EnemyCandyWrapped::update() {
    BasicEnemy::update();
    myUpdate();
}

void EnemyCandyWrapped::updateEscape() {
    BasicEnemy::updateEscape();
    myUpdate();
}

void EnemyCandyWrapped::myUpdate() {
    const float ts = timeScale();
    Vector3 e = transform().localEulerAngles();
    e.z += vR * ts;
    transform().SetLocalEulerAngles(e);
    if (HoppingGummy::Landing(*this, groundLevel)) {
        vY = 0;
        y(groundLevel);
        isGroundEnemy = false;
        // Each landing draws a fresh leap of 2 to 47 and a new spin. A draw of 0.5 gives 24.5,
        // which the pull of 1.75 uses up in 14 updates at time scale 1.
        vY = 2 + 45 * Random::value();
        vR = -Random::Range(10.0f, 45.0f);
    } else {
        vY -= 1.75f * ts;
    }
}

void EnemyCandyWrapped::GiveSpecial() {
    if (MainChar* hero = MainChar::instance.Get()) hero->EnterSpecial(this);
}

bool EnemyCandyWrapped::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        // Back to the value OnInstantiate sets, since the first landing cleared it.
        isGroundEnemy = true;
        if (inst == this) inst.Reset();
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyCandyWrapped*) {
    return GummyKindFields<EnemyCandyWrapped>(
        "EnemyCandyWrapped",
        {Field<EnemyCandyWrapped, float>("groundLevelModif", &EnemyCandyWrapped::groundLevelModif)});
}
