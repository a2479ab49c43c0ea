/*
 * Moves a gummy whose extra speed vX2 dies away while its height eases toward the hero's. The
 * shared handle inst is set in Awake and again at each OnInstantiate, and is let go on the pool
 * message or on destruction.
 */
#include "entities/EnemyPinata.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

void EnemyPinata::Awake() {
    specialEffect = SpecialEnemyType::advertisement;
    BasicEnemy::Awake();
    inst = this;
}

void EnemyPinata::OnDestroy() {
    // Another gummy may have taken the handle since, so it is cleared only while it still points
    // here.
    if (inst == this) inst.Reset();
}

void EnemyPinata::OnInstantiate() {
    inst = this;
    Transform* particler = FindPiece(*this, "pinataParticler");
    pinataParticles =
        particler != nullptr ? particler->gameObject()->GetComponent<ParticleSystem>() : nullptr;
    if (Puppet* puppet = pup())
        puppet->SetUpdate([this] { SomehowFollowMainChar(); }, "FollowMCSomehow", UpdatePhase::Update, 0);
    if (Transform* power = FindPiece(*this, "pinataPower")) {
        if (Renderer* r = power->gameObject()->GetComponent<Renderer>()) r->SetEnabled(true);
    }
    BasicEnemy::OnInstantiate();
}

void EnemyPinata::init2(float percentOne) {
    BasicEnemy::init2(percentOne);
    const MainChar* hero = MainChar::instance.Get();
    // vX cancels out, so vX + vX2 starts at the hero's speed plus 2: with speed 30 and vX 10, vX2
    // is 22.
    vX2 = (hero != nullptr ? hero->generalSpeed() : 0.0f) - vX + 2;
}

void EnemyPinata::update() {
    BasicEnemy::update();
    x(x() + vX2 * GameHelper::timeTimeScale);
    // The smaller result wins. Above 16.5 vX2 loses a flat 0.02 a frame; below that the loss
    // grows, so 5 becomes 4.635. It stops at 0.
    vX2 = std::max(0.0f, std::min(vX2 - 0.02f, (vX2 - 0.5f) * 1.03f));
    const GameHelper* run = GameHelper::instance.Get();
    const float s = run != nullptr ? run->generalSpeed() : 0.0f;
    if (vX + vX2 > s - 5) {
        targetVXInScreen += 0.2f;
        vX -= 0.2f;
    }
}

void EnemyPinata::SomehowFollowMainChar() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // Closes half a percent of the gap per call: a hero 200 higher lifts it by 1.
    const float at = y() + (hero->y() - y()) * 0.005f;
    y(std::clamp(at, -225.0f, 3000.0f));
}

bool EnemyPinata::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        if (inst == this) inst.Reset();
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyPinata*) {
    return GummyKindFields<EnemyPinata>("EnemyPinata");
}
