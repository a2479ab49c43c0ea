/*
 * Handles a knocked-out gummy from the throw to its end. Start2 and SendFlying launch it, while
 * StartInBall holds it still and copies the look and pool path of the gummy it replaces. In
 * flight, update() handles scroll, ground contact, the left edge and spin, and updateF() applies
 * gravity and drag in the fixed phase. It ends through die(), RevertToEnemy() or the left edge,
 * and each of them hands it back to the pool.
 */
#include "entities/EnemyVictim.h"

#include <algorithm>
#include <cmath>

#include "data/MissionMaster2.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
// The end is passed one higher: Draw(5, 8) asks for Range(5, 9).
float Draw(int from, int to) {
    return static_cast<float>(Random::Range(from, to + 1));
}
}  // namespace

void EnemyVictim::Awake() {
    myCol = col();
    // Room for the longest gummy template path it may stand for, made with the pooled victim.
    enemPoolPath.reserve(48);
    BasicSimpleEntity::Awake();
}

void EnemyVictim::SetCol(bool on) {
    if (FakeCollider* c = myCol.Get()) c->SetEnabled(on);
}

void EnemyVictim::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    boostUp = true;
    SetCol(false);
    // Only a victim already thrown by Start2 keeps its main update; the others wait without moving
    // until SendFlying registers it.
    if (!starting2)
        if (Puppet* puppet = pup()) puppet->CancelUpdate("mainUpdate");
    victimed = false;
}

void EnemyVictim::SendFlying(bool isGenie) {
    SetCol(false);
    const MainChar* hero = MainChar::instance.Get();
    // The scroll is part of vX because update() takes the scroll off x again each frame.
    vX = Scroll() + Draw(-12, 57);
    vY = (hero != nullptr ? hero->vY : 0.0f) + Draw(-18, 33);
    vR = Random::Range(-3, 3);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
    puppet->SetUpdate([this] { updateF(); }, "mainUpdate2", UpdatePhase::Fixed, 0);
    // The collider stays off for a moment after the throw, longer for the genie. update() pops a
    // victim on the ground only while the collider is on, so one thrown from low down is not lost
    // at once.
    puppet->WaitToDo([this] { SetCol(true); }, isGenie ? 20 : 10);
    puppet->WaitToDo([this] { boostUp = true; }, 12);
}

void EnemyVictim::Start2(bool onDoor, bool barrel, bool pogo, bool genie) {
    starting2 = true;
    SetCol(false);
    // Called first for its updates and timers; the speeds and spin it draws are replaced below.
    SendFlying(genie);
    const float s = Scroll();
    vX = s + Draw(-2, 29);
    vY = Draw(15, 44);
    vR = Random::Range(-7, 7);
    // The first flag that is set wins, in the order barrel, pogo, genie.
    if (barrel) {
        vX = s + Draw(15, 24);
        vY = Draw(25, 34);
    } else if (pogo) {
        vX = s + Draw(5, 8);
        vY = Draw(11, 16);
    } else if (genie) {
        vX = s + Draw(10, 12);
        vY = Draw(34, 39);
    }
    enemPoolPath = "enemies/01_base/basic1";
    if (onDoor) {
        die(true, false, false);
        return;
    }
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
}

void EnemyVictim::update() {
    BasicSimpleEntity::update();
    x(x() - Scroll() * GameHelper::timeTimeScale);
    const FakeCollider* c = myCol.Get();
    // Speed is damped and turned upward before the pop: a vY of -20 becomes 7.
    if (y() < -575 && c != nullptr && c->enabled()) {
        vX *= 0.88f;
        vY = std::abs(vY * 0.35f);
        die(false, false, false);
        return;
    }
    if (x() <= -1000) {
        ReturnToPool();
        return;
    }
    Vector3 e = transform().localEulerAngles();
    e.z += static_cast<float>(vR);
    transform().SetLocalEulerAngles(e);
}

void EnemyVictim::updateF() {
    // The pull is 0.85 on the way up and 0.7 on the way down. Drag takes 0.3 from vX only while
    // more than that is left, so it never turns vX negative: 1 goes to 0.7, 0.4 and 0.1, then
    // stays.
    vY += vY > 0 ? -0.85f : -0.7f;
    if (vX > 0.3f) vX -= 0.3f;
}

void EnemyVictim::die(bool onDoor, bool exploded, bool onChar) {
    MainChar* hero = MainChar::instance.Get();
    const Vector3 at = transform().position();
    // A door pop is shown only near the hero. With no hero, more than 800 between their heights,
    // or the hero over 200 past it, the victim goes back to the pool with no effect, sound or
    // report.
    if (onDoor && (hero == nullptr || std::abs(hero->y() - at.y) > 800 || hero->x() > at.x + 200)) {
        ReturnToPool();
        return;
    }
    Transform* parent = transform().parent();
    const Vector3 splurtAt{at.x, at.y + 10, at.z + 20};
    auto splurt = [&](const char* path) {
        GameObject* s = Puppet::instantiate(path, splurtAt);
        if (s != nullptr && parent != nullptr) s->transform().SetParent(parent, true);
    };
    splurt(onDoor ? "MainCharEffects/EnemySplurtDoor" : "MainCharEffects/EnemyExplosionSplurt");
    const float d = hero != nullptr ? (hero->transform().position() - at).Magnitude() : 0.0f;
    // The value is 1 up to a distance of 1200, 0.5 at 1800 and 0 from 2400 on. Without a hero the
    // distance counts as 0.
    Audio::Play("gummy_squash", std::clamp(2 - d / 1200, 0.0f, 1.0f));
    if (exploded) splurt("MainCharEffects/EnemyExplosionSplurt");
    if (onChar) ReportKilled();
    ReturnToPool();
}

void EnemyVictim::GetSmashed() {
    // Read before die(), which hands the victim back to the pool.
    const bool boost = boostUp;
    die(false, false, true);
    MainChar* hero = MainChar::instance.Get();
    if (!boost || hero == nullptr) return;
    hero->receiveVerticalBoost(2, 12, false, false, 0.2f);
    hero->receiveHorizontalBoost(1, 0.5f, false);
    hero->receiveStompBoost(0.1f, nullptr);
}

void EnemyVictim::StartInBall(BasicEnemy* enem) {
    Puppet* puppet = pup();
    if (puppet != nullptr) puppet->CancelUpdate("mainUpdate");
    starting2 = false;
    SetCol(false);
    if (enem == nullptr) return;
    // Without a pool path on the other gummy, enemPoolPath keeps its earlier value.
    if (const Puppet* theirs = enem->pup(); theirs != nullptr && theirs->poolPath)
        enemPoolPath = *theirs->poolPath;
    enemyPriority = 3;
    if (const Sprite* own = enem->gameObject()->GetComponent<Sprite>())
        if (Sprite* mine = spr()) mine->SetColor(own->color());
    splurtColor = enem->splurtColor;
    // Landing on it gives no boost until a later SendFlying switches this back on.
    boostUp = false;
}

// Puts a live gummy from enemPoolPath in the victim's place, with its rotation and colour. The
// result is null when the path is empty or no gummy comes of it, and the victim goes back to the
// pool even then.
BasicEnemy* EnemyVictim::RevertToEnemy(bool forHook) {
    const Transform* sprite = sprTrans();
    const Vector3 at = sprite != nullptr ? sprite->position() : transform().position();
    GameObject* go = enemPoolPath.empty() ? nullptr : Puppet::instantiate(enemPoolPath, at);
    BasicEnemy* g = go != nullptr ? go->GetComponent<BasicEnemy>() : nullptr;
    if (g != nullptr) {
        go->transform().SetLocalEulerAngles(transform().localEulerAngles());
        if (forHook) {
            g->getHooked();
            // A hooked gummy counts as killed although die() never ran.
            ReportKilled();
        }
        if (Sprite* theirs = go->GetComponentInChildren<Sprite>(true))
            if (const Sprite* mine = spr()) theirs->SetColor(mine->color());
    }
    ReturnToPool();
    return g;
}

void EnemyVictim::ReportKilled() {
    // Reports at most once per life; OnInstantiate clears the flag for the next one.
    if (victimed) return;
    victimed = true;
    MissionMaster2::Call("gummyVictimKilled");
}

void EnemyVictim::ReturnToPool() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

const StructFields& FieldsOf(const EnemyVictim*) {
    // Both tables are static: built on the first call and then shared, so the returned reference
    // stays valid.
    static const std::vector<FieldInfo> rows = {
        Field<EnemyVictim, Color>("splurtColor", &EnemyVictim::splurtColor),
        Field<EnemyVictim, int>("enemyPriority", &EnemyVictim::enemyPriority),
    };
    static const StructFields fields = StructFields::Of<EnemyVictim>("EnemyVictim", rows);
    return fields;
}
