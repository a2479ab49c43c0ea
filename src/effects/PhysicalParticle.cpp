/*
 * Bounces particles off the registered surfaces and flies the firework rocket, a particle that
 * explodes on its first hit. update() runs the base step and then Collide(), which calls the
 * virtual HitCollider() for a crossed surface: a plain particle is pushed out and reflected or
 * slowed, a rocket detonates. The rocket is driven by its own Puppet from Launch() on, and a
 * timer, a surface or the nearby hero can call Explode(). A renderer that is switched off marks a
 * rocket as already exploded, and later calls return.
 */
#include "effects/PhysicalParticle.h"

#include <algorithm>
#include <cmath>

#include "effects/Explosion.h"
#include "effects/NormalParticleExplosion.h"
#include "effects/ParticleColliders.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
Vector2 Reflect(Vector2 v, Vector2 u) {
    // u must have length 1. A speed of (3, -4) on a floor with u (0, 1) gives d -4 and so (3, 4).
    const float d = v.x * u.x + v.y * u.y;
    return {v.x - 2 * d * u.x, v.y - 2 * d * u.y};
}
}  // namespace

bool PhysicalParticle::isOut() const {
    // Only the left side counts: a particle beyond another edge keeps its burst running.
    return transform().position().x < -1200;
}

void PhysicalParticle::OnEnable() {
    Handle<PhysicalParticle> me = this;
    if (std::find(allParticles.begin(), allParticles.end(), me) == allParticles.end())
        allParticles.push_back(me);
}

void PhysicalParticle::OnDisable() {
    Handle<PhysicalParticle> me = this;
    allParticles.erase(std::remove(allParticles.begin(), allParticles.end(), me), allParticles.end());
}

void PhysicalParticle::begin() {
    BaseParticle::begin();
    SetEnabled(true);
}

void PhysicalParticle::noGrav() {
    // A zero fY also makes Collide() return at once, so a floating particle passes through
    // surfaces.
    fY = 0;
    vX = static_cast<float>(Random::Range(-10, 60));
}

void PhysicalParticle::Restart() {
    if (GameObject* parent = par.Get()) transform().SetParent(&parent->transform(), false);
}

void PhysicalParticle::update() {
    BaseParticle::update();
    Collide();
}

void PhysicalParticle::Collide() {
    if (!enabled() || fY == 0) return;
    auto& colliders = ParticleColliders::All();
    for (size_t i = colliders.size(); i-- > 0;) {
        GameObject* c = colliders[i].Get();
        if (c == nullptr || c->transform().position().x <= -1000) continue;
        Vector2 up;
        Vector3 at;
        if (ParticleColliders::Crossed(*c, transform().position(), size, up, at)) {
            HitCollider(up, at);
            // A firework explodes on its first hit and leaves the list behind.
            if (!enabled()) return;
        }
    }
}

void PhysicalParticle::HitCollider(Vector2 u, Vector3 c) {
    Transform& tr = transform();
    const Vector3 p = tr.position();
    // Puts the edge back on the surface along the normal and keeps the position along the surface.
    // For a floor at (0, 0) with u (0, 1), size 10 and a particle at (50, 8), x stays 50 and y
    // becomes 10.
    const float x = c.x + size * u.x + std::min(std::abs(u.y), 1.0f) * (p.x - c.x - size * u.x);
    const float y = c.y + size * u.y + std::min(std::abs(u.x), 1.0f) * (p.y - c.y - size * u.y);
    tr.SetPosition({x, y, p.z});
    // On a floor, (20, -10) reflects to (20, 10), shrinks to (15, 7.5), and vX ends at (15 - 3) *
    // 0.96 = 11.52. With vX at 0 or less there is no reflection, only damping.
    if (vX > 0) {
        const Vector2 v = Reflect({vX, vY}, u) * 0.75f;
        vX = v.x;
        vY = v.y;
        vR = Random::Range(11.0f, 17.0f);
        vX = (vX - 3) * 0.96f;
    } else {
        vR *= 0.5f;
        vX *= 0.95f;
    }
}

// ---- FireworkParticle ------------------------------------------------------------------

void FireworkParticle::Awake() {
    PhysicalParticle::Awake();
    rend = gameObject()->GetComponent<Renderer>();
    pSys = gameObject()->GetComponentInChildren<ParticleSystem>(true);
}

bool FireworkParticle::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        Launch();
        return true;
    }
    return PhysicalParticle::ReceiveMessage(name, arg);
}

void FireworkParticle::Launch() {
    Audio::Play("QM3_SFX_Firework_Ascension");
    SetEnabled(true);
    transform().DetachFromParent();
    par = nullptr;
    canExplode = false;
    const Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, static_cast<float>(Random::Range(-29, 1))});
    Puppet* p = gameObject()->GetComponent<Puppet>();
    pup = p;
    if (p != nullptr) {
        Handle<FireworkParticle> self = this;
        p->SetUpdate(
            [self] {
                if (FireworkParticle* f = self.Get()) f->update();
            },
            "update", UpdatePhase::Update);
        // Named so that Explode() can cancel the timer when something else sets the rocket off
        // first.
        p->WaitToDo(
            [self] {
                if (FireworkParticle* f = self.Get()) f->Explode(false);
            },
            80, "explode");
        p->WaitToDo(
            [self] {
                if (FireworkParticle* f = self.Get()) f->canExplode = true;
            },
            10);
    }
    vR = -0.25f;
    rotateV = Random::Range(-1.0f, 4.0f);
    const Vector3 up = transform().up();
    vX += up.x * 12;
    vY += up.y * 12;
    if (Renderer* r = rend.Get()) r->SetEnabled(true);
    if (ParticleSystem* s = pSys.Get()) s->Play();
}

void FireworkParticle::update() {
    PhysicalParticle::update();
    // The base update may have hit a surface and exploded the rocket, and a spent one must not
    // steer on.
    if (!rend.Get() || !rend->enabled()) return;
    const float time = t();
    const Vector3 up = transform().up();
    // Thrust along the up axis and the 5 percent loss below balance at 76, as (76 + 4) * 0.95 =
    // 76, while the direction holds and nothing else acts.
    vX += up.x * 4;
    vY += up.y * 4;
    vR += rotateV;
    if (Random::Range(0.0f, 1.0f) < 0.3f) {
        rotateV = Random::Range(-3.0f, 3.0f);
        vR *= 0.8f;
    }
    vR *= 0.95f;
    vX *= 0.95f;
    vY *= 0.95f;
    MainChar* hero = MainChar::instance.Get();
    const Vector3 at = transform().position();
    if (hero != nullptr) {
        const Vector3 h = hero->transform().position();
        Vector2 n{at.x - h.x, at.y - h.y};
        const float nl = std::sqrt(n.x * n.x + n.y * n.y);
        n = nl > 1e-5f ? n / nl : Vector2{0, 0};
        // n points from the hero to the rocket. Once time reaches 1, a rocket pointing straight
        // away from the hero has vR scaled by 1.25, and one pointing straight at the hero by 0.75.
        vR *= 1 + 0.25f * (n.x * up.x + n.y * up.y) * std::clamp(time, 0.0f, 1.0f);
    }
    Move(-0.2f * vX, -0.2f * vY);
    // The honey-pot special holds rockets back; the hero does not tell it yet, so none is held.
    if (hero != nullptr && canExplode) {
        const Vector3 h = hero->transform().position();
        const Vector3 now = transform().position();
        const float dx = now.x - h.x, dy = now.y - h.y, dz = now.z - h.z;
        // 10000 is 100 squared, so the rocket goes off within 100 units of the hero.
        if (dx * dx + dy * dy + dz * dz < 10000) Explode(false);
    }
}

void FireworkParticle::HitCollider(Vector2 up, Vector3 /*colliderPosition*/) {
    // A wall's surface faces sideways: the blast stays in the door.
    Explode(std::abs(up.x) > 0.5f);
}

void FireworkParticle::Explode(bool onDoor) {
    Renderer* r = rend.Get();
    if (r != nullptr && !r->enabled()) return;
    if (r != nullptr) r->SetEnabled(false);
    const Vector3 at = transform().position();
    MainChar* hero = MainChar::instance.Get();
    // With no hero this huge distance clamps the second argument of the explosion sound to 0; with
    // one it is 1 up to 1600 units away, 0.5 at 2000 and 0 from 2400.
    float heroDistance = 1e9f;
    if (hero != nullptr) {
        const Vector3 h = hero->transform().position();
        heroDistance = std::sqrt((at.x - h.x) * (at.x - h.x) + (at.y - h.y) * (at.y - h.y) +
                                 (at.z - h.z) * (at.z - h.z));
    }
    Puppet* p = gameObject()->GetComponent<Puppet>();
    if (p != nullptr) {
        Handle<Puppet> self = p;
        p->WaitToDo(
            [self] {
                if (Puppet* q = self.Get()) q->Pool();
            },
            35);
        // Neither the frame update nor the timer may act on the rocket while it waits to be
        // pooled.
        p->CancelUpdate("update");
        p->CancelWaitToDo("explode");
    }
    if (ParticleSystem* s = pSys.Get()) s->Stop();
    SetEnabled(false);

    if (GameObject* blast = Puppet::instantiate("MainCharEffects/ExplosionFirework", at)) {
        Audio::Play("QM3_SFX_Firework_Explosion", std::clamp(3 - heroDistance / 800, 0.0f, 1.0f));
        if (Explosion* e = blast->GetComponent<Explosion>()) {
            e->onDoor = onDoor;
            static const std::vector<Explodable*> none;
            e->init2(1, none);
        }
    }
    if (GameObject* sparks = Puppet::instantiate("enemies/02_particles/FireworkPart", at)) {
        if (NormalParticleExplosion* b = sparks->GetComponent<NormalParticleExplosion>()) {
            GameHelper* run = GameHelper::instance.Get();
            // Set before explode(), which reads the forces as it launches the sparks.
            b->explosionXForce = 0.98f * (run != nullptr ? run->generalSpeed() : 0.0f);
            b->explosionYForce = 0;
            b->explode(Vector3{at.x + 4, at.y + 60, at.z});
        }
    }
}
