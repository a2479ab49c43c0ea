/*
 * Makes a spinning gummy squash on landing and then leap. The hop step runs after the base step in
 * both updates; on the ground it calls jump(), which stops the spin, plays the squash and
 * schedules JumpForReal() to launch. aboutToJump spans the time between the two, so the repeated
 * landings in that gap start nothing new.
 */
#include "entities/EnemyPumpkinHoliday.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/HoppingGummy.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "hud/SmallAnimations.h"

void EnemyPumpkinHoliday::Awake() {
    BasicEnemy::Awake();
    rotateMe = gameObject()->GetComponent<Rotate>();
}

void EnemyPumpkinHoliday::OnInstantiate() {
    // A life that ended in mid-squash can leave this set, and jump() would then return at once on
    // every landing.
    aboutToJump = false;
    isGroundEnemy = true;
    BasicEnemy::OnInstantiate();
    HoppingGummy::SpeedUp(*this);
}

void EnemyPumpkinHoliday::init2(float percentOne) {
    HoppingGummy::Lift(*this, groundLevel, groundLevelModif);
    BasicEnemy::init2(percentOne);
}

void EnemyPumpkinHoliday::update() {
    BasicEnemy::update();
    myUpdate();
}

void EnemyPumpkinHoliday::updateEscape() {
    BasicEnemy::updateEscape();
    myUpdate();
}

void EnemyPumpkinHoliday::myUpdate() {
    if (HoppingGummy::Landing(*this, groundLevel)) {
        vY = 0;
        y(groundLevel);
        jump();
    } else {
        // It hangs a little at the top of its hop.
        vY += timeScale() * (vY >= 5 || vY <= -3 ? -1.75f : -1.33f);
    }
}

void EnemyPumpkinHoliday::jump() {
    if (aboutToJump) return;
    if (Rotate* spin = rotateMe.Get()) spin->SetEnabled(false);
    aboutToJump = true;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Transform& t = transform();
    // Wide and flat, then narrow and tall, then back to normal: three steps of 0.033 s, about 0.1
    // s in all.
    Sequence squash = Sequence::Create();
    squash.Append(TransformTweens::Scale(t, Vector3{1.2f, 0.75f, 1}, 0.033f).SetEase(Ease::InSine));
    squash.Append(TransformTweens::Scale(t, Vector3{0.85f, 1.1f, 1}, 0.033f).SetEase(Ease::OutSine));
    squash.Append(TransformTweens::Scale(t, Vector3{1, 1, 1}, 0.033f).SetEase(Ease::InOutSine));
    puppet->Tween("flattenPumpkin", {squash});
    puppet->WaitToDo([this] { JumpForReal(); }, 4, "JumpingCandy");
}

void EnemyPumpkinHoliday::JumpForReal() {
    if (Rotate* spin = rotateMe.Get()) spin->SetEnabled(true);
    isGroundEnemy = false;
    // Cleared at launch, so the next landing may squash again. The takeoff speed that follows lies
    // between 35 and 45.
    aboutToJump = false;
    vY = 35 + 10 * Random::value();
}

void EnemyPumpkinHoliday::GiveSpecial() {
    if (MainChar* hero = MainChar::instance.Get()) hero->EnterSpecial(this);
}

bool EnemyPumpkinHoliday::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        isGroundEnemy = true;
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyPumpkinHoliday*) {
    return GummyKindFields<EnemyPumpkinHoliday>(
        "EnemyPumpkinHoliday",
        {Field<EnemyPumpkinHoliday, float>("groundLevelModif", &EnemyPumpkinHoliday::groundLevelModif)});
}
