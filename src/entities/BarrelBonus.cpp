/*
 * Runs a thrown barrel from its launch to its return to the pool. The Late pass moves it, bounces
 * it on the floor, spins it and checks contacts, while the Fixed pass changes its speeds. The two
 * share vX, vY and the flags `landed` and `launched`, which the Puppet's events also switch.
 * OnInstantiate() resets those flags for each use, since the object is pooled.
 */
#include "entities/BarrelBonus.h"

#include <algorithm>
#include <cmath>

#include "effects/Explosion.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"

namespace {
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
}  // namespace

void BarrelBonus::OnInstantiate() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Listen("UnfreezeBarrelY", Bind<&BarrelBonus::onUnfreezeBarrelY>(this));
    puppet->Listen("LaunchFromBarrel", Bind<&BarrelBonus::onLaunch>(this));
    puppet->Listen("UnBarrel", Bind<&BarrelBonus::onUnBarrel>(this));
    launched = false;
    lastBarrel = false;
    landed = false;
    // Thrown from the hero's own place: it must not catch the hero at once.
    if (FakeCollider* c = col()) {
        c->SetEnabled(false);
        // The barrel may be gone when the wait of 15 ends, so the task keeps a handle rather than
        // the pointer.
        Handle<FakeCollider> held(c);
        puppet->WaitToDo(
            [held] {
                if (FakeCollider* back = held.Get()) back->SetEnabled(true);
            },
            15);
    }
    BasicSimpleEntity::OnInstantiate();
    // Cancelled after the base call, so that a "mainUpdate" set up there doesn't run beside the
    // barrel's own two passes.
    puppet->CancelUpdate("mainUpdate");
    puppet->SetUpdate([this] { update(); }, "mainUpdateBARREL", UpdatePhase::Late, 2);
    puppet->SetUpdate([this] { update2(); }, "mainUpdateBARREL2", UpdatePhase::Fixed, 2);
}

void BarrelBonus::update() {
    BasicSimpleEntity::update();
    x(x() - Scroll() * GameHelper::timeTimeScale);
    // Only a falling barrel bounces; one already rising from below the floor is left alone. Speed
    // loses a tenth and 25 more but stops at -10: 20 becomes -7, 0 becomes -10. The negative
    // factor reverses the spin.
    if (y() < kGround && vY < 0) {
        y(kGround);
        vX = std::max(0.9f * vX - 25, -10.0f);
        vR = std::clamp(vR * Random::Range(-1.5f, -0.5f), -300.0f, 300.0f);
        // Read before `landed` is set, so the first bounce keeps 0.7 of the speed and later ones
        // 0.8. A vY of -40 with a draw of 10 gives 21 the first time.
        const float f = landed ? 0.8f : 0.7f;
        vY = std::fabs(vY + static_cast<float>(Random::Range(-5, 25))) * f;
        landed = true;
    }
    if (x() <= kGone) {
        GetDestroyed();
        return;
    }
    Vector3 angles = transform().localEulerAngles();
    angles.z += vR;
    transform().SetLocalEulerAngles(angles);
    if (FakeCollider* c = col()) c->CheckCollisions();
}

// Before the first landing, gravity is 0.4 a pass with a 2% drag on the fall, and vX closes a 25th
// of its gap to the scroll speed: from 0 towards 50 it gains 2. After landing, gravity is 1 and vX
// changes only on a bounce. While `launched` is set, vY is held at 0 in both cases.
void BarrelBonus::update2() {
    if (landed) {
        vY -= 1;
        if (launched) vY = 0;
        return;
    }
    vY -= 0.4f;
    if (vY < 0) vY *= 0.98f;
    if (launched)
        vY = 0;
    else
        vX = (24 * vX + Scroll()) / 25;
}

void BarrelBonus::Attack(Base* colliding, const std::string& identity) {
    if (auto* gummy = dynamic_cast<BasicEnemy*>(colliding))
        gummy->dieForNothing2();
    else if (auto* victim = dynamic_cast<EnemyVictim*>(colliding))
        victim->die(false, true, false);
    // The base handles the contact as well, whatever was hit.
    BasicSimpleEntity::Attack(colliding, identity);
}

void BarrelBonus::dieForNothing() {
    GameHelper::spawnParticles(transform(), "enemies/02_particles/BarrelSinglePart", 0, 0, 0, 0, true);
    const Vector3 at = transform().position();
    if (GameObject* go = Puppet::instantiate("MainCharEffects/ExplosionBig", {at.x, at.y, at.z - 30}))
        if (Explosion* blast = go->GetComponent<Explosion>()) blast->init2(1, {});
    GetDestroyed();
}

void BarrelBonus::GetDestroyed() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

void BarrelBonus::OnPool() {
    // A barrel the special hid is visible again when it is reused.
    if (Renderer* r = rend()) r->SetEnabled(true);
}

void BarrelBonus::OnFinishState() {
    GetDestroyed();
}

bool BarrelBonus::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        OnPool();
        return true;
    }
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const BarrelBonus*) {
    static const std::vector<FieldInfo> rows = {
        Field<BarrelBonus, std::string>("colIdentity", &BarrelBonus::colIdentity),
        Field<BarrelBonus, float>("vR", &BarrelBonus::vR),
    };
    static const StructFields fields = StructFields::Of<BarrelBonus>("BarrelBonus", rows);
    return fields;
}
