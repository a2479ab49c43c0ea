#include "effects/NormalParticleExplosion.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void NormalParticleExplosion::explode(Vector3 position) {
    transform().SetPosition(position);
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) system->Play();
}
