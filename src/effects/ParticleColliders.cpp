/*
 * Keeps the collider list, which lives in HostParticleExplosion, up to date as components are
 * enabled and disabled, and tests a particle's edge against one surface.
 */
#include "effects/ParticleColliders.h"

#include <algorithm>
#include <cmath>

#include "effects/HostParticleExplosion.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

std::vector<Handle<GameObject>>& ParticleColliders::All() {
    return HostParticleExplosion::allColliders;
}

void RegisterMeToParticleColliders::OnEnable() {
    auto& all = ParticleColliders::All();
    Handle<GameObject> me = gameObject();
    // Listed once at most, so a particle is not tested twice against the same surface.
    if (std::find(all.begin(), all.end(), me) == all.end()) all.push_back(me);
}

void RegisterMeToParticleColliders::OnDisable() {
    auto& all = ParticleColliders::All();
    Handle<GameObject> me = gameObject();
    all.erase(std::remove(all.begin(), all.end(), me), all.end());
}

bool ParticleColliders::Crossed(const GameObject& collider, Vector3 point, float radius, Vector2& up,
                                Vector3& at) {
    const Transform& c = collider.transform();
    const Vector3 u3 = c.up();
    const float ul = std::sqrt(u3.x * u3.x + u3.y * u3.y);
    if (ul <= 1e-5f) return false;
    up = {u3.x / ul, u3.y / ul};
    at = c.position();
    // The particle's edge on the side of the surface, relative to the collider: a centre 8 above a
    // floor with radius 10 gives (0, -2), which counts as crossed.
    const Vector2 p{point.x - radius * up.x - at.x, point.y - radius * up.y - at.y};
    const float pl = std::sqrt(p.x * p.x + p.y * p.y);
    if (pl <= 1e-5f) return false;
    return (p.x * up.x + p.y * up.y) / pl < 0;
}
