/*
 * Throws a renderer child along a hand-made arc and bounces it off the active particle colliders.
 * Awake picks the child and its rest position, the OnInstantiate message restarts the flight, and
 * Update moves it until it passes the left limit and the object is pooled.
 */
#include "effects/BonusLeftovers.h"

#include <cmath>

#include "effects/ParticleColliders.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

void BonusLeftovers::Awake() {
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) {
        // The search can return the object's own renderer, which must be passed over because the
        // object itself has to stay put.
        if (r->gameObject() == gameObject()) continue;
        tr = r->gameObject();
        initPos = r->transform().localPosition();
        break;
    }
}

bool BonusLeftovers::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    // The child is still where its last flight ended, so it has to go back first.
    if (GameObject* child = tr.Get()) child->transform().SetLocalPosition(initPos);
    vR = 2;
    GameHelper* run = GameHelper::instance.Get();
    vX = (run != nullptr ? run->generalSpeed() : 0.0f) + 7;
    // A leftover is thrown off the hero: it starts with the hero's climb or fall, a little up.
    MainChar* hero = MainChar::instance.Get();
    vY = (hero != nullptr ? hero->vY : 0.0f) + 3;
    return true;
}

void BonusLeftovers::Update() {
    GameObject* child = tr.Get();
    if (child == nullptr) return;
    Transform& t = child->transform();
    const Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, e.z + vR});
    t.Translate({vX, vY, 0}, Transform::Space::World);
    vX *= 0.99f;
    vY -= 1.33f;
    if (t.position().x < -1200) {
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
        return;
    }
    auto& colliders = ParticleColliders::All();
    for (size_t i = colliders.size(); i-- > 0;) {
        GameObject* c = colliders[i].Get();
        if (c == nullptr || !c->activeInHierarchy()) continue;
        Vector2 up;
        Vector3 at;
        if (!ParticleColliders::Crossed(*c, t.position(), 0, up, at)) continue;
        // Mirrors the velocity about the surface and halves it: a fall of -10 onto an up of (0, 1)
        // gives d = -10 and vY = 5. The later push of 20 sends it left.
        const float d = vX * up.x + vY * up.y;
        vX = (vX - 2 * d * up.x) * 0.5f;
        vY = (vY - 2 * d * up.y) * 0.5f;
        vR = Random::Range(11.0f, 17.0f);
        vX -= 20;
    }
}
