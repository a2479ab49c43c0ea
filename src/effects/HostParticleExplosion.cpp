/*
 * Restarts, pauses and resumes a group of particle systems with their pooled object, and sends
 * finished or far-off bursts back to the pool. One flag stands for the whole group: it is stored
 * on disable and read on enable, so the systems resume together or not at all.
 */
#include "effects/HostParticleExplosion.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

void HostParticleController::Awake() {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) parts.push_back(p);
}

bool HostParticleController::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

void HostParticleController::OnInstantiate() {
    particlesWerePlaying = true;
    // The planes are given here, once per spawn: plane i is collider i as registered now.
    const std::vector<Handle<GameObject>>& colliders = HostParticleExplosion::allColliders;
    const int planes = static_cast<int>(colliders.size());
    for (size_t i = parts.size(); i-- > 0;) {
        if (ParticleSystem* p = parts[i].Get()) {
            p->SetTime(0);
            p->Play();
            for (int k = 0; k < planes; ++k) p->SetPlane(k, colliders[static_cast<size_t>(k)].Get());
            // A reused system may hold more planes than there are colliders now, for example 5
            // from an earlier spawn against 3, so the surplus is dropped.
            p->TrimPlanes(planes);
        }
    }
}

void HostParticleController::OnDisable() {
    // Walked from the last system to the first, so the flag ends as the first system's state.
    for (size_t i = parts.size(); i-- > 0;) {
        if (ParticleSystem* p = parts[i].Get()) {
            // The state is read before Pause, which would change the answer. After overridePlay,
            // the stored isPlaying is used instead of asking the system.
            particlesWerePlaying = overrideMe ? isPlaying : p->isPlaying();
            p->Pause();
        }
    }
}

void HostParticleController::OnEnable() {
    if (!particlesWerePlaying) return;
    for (const Handle<ParticleSystem>& h : parts)
        if (ParticleSystem* p = h.Get()) p->Play();
}

void HostParticleController::overridePlay() {
    overrideMe = true;
    isPlaying = true;
    for (const Handle<ParticleSystem>& h : parts)
        if (ParticleSystem* p = h.Get()) p->Play();
}

// Leaves overrideMe as it is, so after an earlier overridePlay the group stays stopped when it is
// enabled again.
void HostParticleController::overrideStop() {
    isPlaying = false;
    for (const Handle<ParticleSystem>& h : parts)
        if (ParticleSystem* p = h.Get()) p->Stop();
}

void HostParticleExplosion::PoolMe() {
    Guard::Call("HostParticleExplosion.PoolMe", [this] {
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
        for (const Handle<ParticleSystem>& h : parts)
            if (ParticleSystem* s = h.Get()) s->Clear();
    });
}

void HostParticleExplosion::Update() {
    if (transform().position().x < -1000) {
        PoolMe();
        return;
    }
    if (gameObject()->GetComponent<Puppet>() != nullptr && !parts.empty()) {
        ParticleSystem* first = parts[0].Get();
        // Only the first system is asked, so longer-lived ones behind it are cut off when it ends.
        // A first system that no longer exists counts as finished.
        if (first == nullptr || !first->IsAlive()) PoolMe();
    }
}

void SplurtExplosion::Update() {
    // The base update is not called, so neither its limit of -1000 nor its check for finished
    // systems applies here.
    if (transform().position().x < -2000) PoolMe();
}
