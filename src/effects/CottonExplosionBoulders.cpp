/*
 * Drives the boulder and the splat by writing their transforms each frame, with velocities kept as
 * plain fields. An "OnInstantiate" message seeds all the motion state, so an object reused from
 * the pool starts afresh. The boulder's update flies it, testing the particle colliders, until its
 * horizontal speed reaches zero, then rolls it for the rest of that life. The splat subtracts the
 * run's scroll from its own slowing drift. Both go back to the pool once they pass x = -2000.
 */
#include "effects/CottonExplosionBoulders.h"

#include <cmath>
#include <string>

#include "effects/Explosion.h"
#include "effects/ParticleColliders.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"

namespace {
float RunSpeed() {
    GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
float ScrollStep() {
    return RunSpeed() * GameHelper::timeTimeScale;
}
}  // namespace

bool CottonExplosionBoulders::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    if (Sprite* s = gameObject()->GetComponent<Sprite>())
        s->SetSprite("cotton_boulder_0" + std::to_string(Random::Range(1, 5)));
    landed = false;
    rolling = false;
    vX = RunSpeed() + static_cast<float>(Random::Range(35, 65));
    vY = static_cast<float>(Random::Range(35, 110));
    vR = static_cast<float>(Random::Range(-4, -2));
    numBounces = 5;
    return true;
}

// Pushes the boulder 60 units out of the surface along its normal and leaves its place along the
// surface alone. With u = (0, 1) the x term reduces to p.x, while y becomes c.y + 60.
void CottonExplosionBoulders::HitCollider(Vector2 u, Vector3 c) {
    Transform& t = transform();
    const Vector3 p = t.position();
    t.SetPosition({c.x + 60 * u.x + std::min(std::abs(u.y), 1.0f) * (p.x - c.x - 60 * u.x),
                   c.y + 60 * u.y + std::min(std::abs(u.x), 1.0f) * (p.y - c.y - 60 * u.y), p.z});
    vR -= 1;
    vX = vX * 0.96f - 8;
    vY = std::abs(vY) * 0.5f + static_cast<float>(Random::Range(-5, 25));
    // The first hit costs much more than later ones: a vX of 50 becomes 50 * 0.96 - 8 = 40, then 0
    // here, which already ends the flight.
    if (!landed) {
        landed = true;
        vR -= 20;
        vX -= 40;
        vY = std::abs(vY) * 0.5f;
    }
}

void CottonExplosionBoulders::Attack(Explodable& gummy) {
    gummy.getExploded(true, true, true);
}

void CottonExplosionBoulders::dieForNothing() {
    const Vector3 at = transform().position();
    // The big blast collects what its circle covers, like any other.
    if (GameObject* blast =
            Puppet::instantiate("MainCharEffects/ExplosionBig", Vector3{at.x, at.y, at.z - 30})) {
        if (Explosion* e = blast->GetComponent<Explosion>()) e->init2(1);
    }
    Pool();
}

void CottonExplosionBoulders::Pool() {
    Puppet::PoolOrDestroy(*gameObject());
}

void CottonExplosionBoulders::Update() {
    if (rolling) {
        Roll();
    } else {
        Fly();
    }
}

void CottonExplosionBoulders::Fly() {
    Transform& t = transform();
    const float ts = GameHelper::timeTimeScale;
    // Gravity and drag of the flight.
    vY -= ts * (landed ? 2.0f : 6.0f);
    vX += RunSpeed() * -0.002f * ts;
    vX -= 0.1f * ts;
    t.Translate({vX * ts, vY * ts, 0}, Transform::Space::World);
    auto& colliders = ParticleColliders::All();
    for (size_t i = colliders.size(); i-- > 0;) {
        GameObject* c = colliders[i].Get();
        if (c == nullptr || c->transform().position().x <= -1000) continue;
        Vector2 up;
        Vector3 at;
        // The position is read again for each collider, so a hit moves the boulder before the next
        // test.
        if (ParticleColliders::Crossed(*c, t.position(), 60, up, at)) HitCollider(up, at);
    }
    Vector3 p = t.position();
    // Flight only pins the boulder to the floor and leaves vY falling; the rebound belongs to
    // Roll.
    if (p.y < -570 && vY < 0) t.SetPosition({p.x, -570, p.z});
    if (vX <= 0) rolling = true;
    if (t.position().x < -2000) {
        Pool();
        return;
    }
    const Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, e.z + vR * ts});
    t.Translate({-ScrollStep(), 0, 0}, Transform::Space::World);
}

void CottonExplosionBoulders::Roll() {
    Transform& t = transform();
    vR *= 0.8f;
    vY -= 1.5f * GameHelper::timeTimeScale;
    if (t.position().x < -2000) {
        Pool();
        return;
    }
    const Vector3 p = t.position();
    if (p.y < -570 && vY < 0) {
        t.SetPosition({p.x, -570, p.z});
        vY = std::abs(vY) * 0.5f;
        // With numBounces starting at 5, the first five floor hits only halve the rebound; from
        // the sixth on each also adds 5 of leftward speed, which moves even a boulder that began
        // rolling at vX = 0.
        if (numBounces <= 0) vX -= 5;
        --numBounces;
    }
    // Speeds are per frame of about 1/60 s: a smoothed frame of 0.0333 s gives f = 2 and a double
    // step.
    const float f = Time::smoothDeltaTime / 0.016666f;
    t.Translate({vX * f, vY * f, 0}, Transform::Space::World);
}

bool EnemySplurt::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    isImportant = beginImportant = false;
    GameHelper* run = GameHelper::instance.Get();
    vX = (run != nullptr ? run->generalSpeed() : 0.0f) + 10;
    return true;
}

void EnemySplurt::Update() {
    // beginImportant is a latch, so the push of 15 is given once per life, even if isImportant is
    // set after the spawn.
    if (isImportant && !beginImportant) {
        beginImportant = true;
        vX += 15;
    }
    // Fast splats lose a nearly fixed amount (20 becomes 20 * 0.999 - 1.5 = 18.48), slow ones a
    // tenth per frame, so the drift fades out without turning negative.
    if (vX < 15) {
        vX *= 0.9f;
    } else {
        vX = vX * 0.999f - (isImportant ? 1.0f : 1.5f);
    }
    GameHelper* run = GameHelper::instance.Get();
    const float scroll = run != nullptr ? run->generalSpeed() * GameHelper::timeTimeScale : 0.0f;
    const float own = isDoor ? 0.0f : vX * GameHelper::timeTimeScale;
    transform().Translate({own - scroll, 0, 0}, Transform::Space::World);
    if (transform().position().x < -2000) {
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
    }
}
