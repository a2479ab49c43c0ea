/*
 * Adds a second hop to the pogo's: after the base update and myUpdate, the pepper tests its own
 * ground level, slides back while on it and drifts forward above it. isGroundEnemy marks the wait
 * between landing and the next jump.
 */
#include "entities/EnemyHotPepper.h"

#include "engine/Random.h"
#include "framework/Puppet.h"

void EnemyHotPepper::Awake() {
    EnemyPogo::Awake();
    isGroundEnemy = true;
}

void EnemyHotPepper::OnInstantiate() {
    isGroundEnemy = true;
    EnemyPogo::OnInstantiate();
}

void EnemyHotPepper::init2(float percentOne) {
    isGroundEnemy = false;
    // Read before the pogo's set-up, so it keeps the placed height even if that set-up moves the
    // pepper.
    groundLevel = y();
    EnemyPogo::init2(percentOne);
}

void EnemyHotPepper::update() {
    BasicEnemy::update();
    myUpdate();
    // Its own test runs after the pogo's, every frame.
    if (y() <= groundLevel && vY <= 0) {
        vY = 0;
        y(groundLevel);
        x(x() - 5);
        // Only the first update on the ground starts the wait; without this test each one would
        // queue another jump.
        if (!isGroundEnemy) {
            isGroundEnemy = true;
            if (Puppet* puppet = pup()) puppet->WaitToDo([this] { jump(); }, 5);
        }
    } else {
        vY -= 1;
        x(x() + 3);
    }
}

void EnemyHotPepper::jump() {
    isGroundEnemy = false;
    // A leap of 20 to 26; a draw of 0.5 gives 23.
    vY = 20 + 6 * Random::value();
}

bool EnemyHotPepper::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        isGroundEnemy = true;
        return true;
    }
    return EnemyPogo::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyHotPepper*) {
    return GummyKindFields<EnemyHotPepper>(
        "EnemyHotPepper",
        {Field<EnemyHotPepper, float>("groundLevelModif", &EnemyHotPepper::groundLevelModif)});
}
