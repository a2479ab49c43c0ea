/*
 * Keeps a puppet's particle systems in step with its switches and its pool messages. OnCreated
 * fills the lists, OnSwitchedOff notes which systems play and pauses them, and OnSwitchedOn plays
 * just those again. Systems are held by handle, so one destroyed on its own is skipped. A separate
 * record of systems stopped by a caller decides which must not emit after a switch-on.
 */
#include "framework/ParticlePuppet.h"

#include "engine/GameObject.h"

void ParticlePuppet::OnCreated() {
    parts.clear();
    isPausedDict.clear();
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(false)) {
        parts.emplace_back(system);
        isPausedDict.emplace_back(system, false);
    }
    // Nothing counts as playing yet, so a switch-on that comes before any switch-off or
    // OnInstantiate starts no system.
    particlesWerePlaying.assign(parts.size(), false);
}

void ParticlePuppet::OnSwitchedOff() {
    for (size_t i = parts.size(); i-- > 0;) {
        ParticleSystem* system = parts[i].Get();
        if (system == nullptr) continue;
        particlesWerePlaying[i] = system->isPlaying();
        system->Pause();
    }
}

void ParticlePuppet::OnSwitchedOn() {
    for (size_t i = parts.size(); i-- > 0;) {
        ParticleSystem* system = parts[i].Get();
        if (system == nullptr || !particlesWerePlaying[i]) continue;
        system->Play();
        // Its live particles go on and fade, but a system held stopped emits no more.
        if (IsHeldStopped(system)) system->Stop();
    }
}

bool ParticlePuppet::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        // Should the message arrive while the puppet is off, these flags make its next switch-on
        // play every system.
        particlesWerePlaying.assign(parts.size(), true);
        play();
        timeTo0();
        return true;
    }
    if (name == "OnPool") {
        for (const Handle<ParticleSystem>& h : parts) {
            if (ParticleSystem* system = h.Get()) system->Clear();
        }
        return true;
    }
    return Puppet::ReceiveMessage(name, arg);
}

void ParticlePuppet::play() {
    for (size_t i = parts.size(); i-- > 0;) {
        ParticleSystem* system = parts[i].Get();
        if (system == nullptr) continue;
        system->Play();
        MarkHeldStopped(system, false);
    }
}

void ParticlePuppet::timeTo0() {
    for (const Handle<ParticleSystem>& h : parts) {
        if (ParticleSystem* system = h.Get()) system->SetTime(0.0f);
    }
}

void ParticlePuppet::Stop(ParticleSystem* system) {
    if (system == nullptr) return;
    MarkHeldStopped(system, true);
    system->Stop();
}

void ParticlePuppet::PlayOne(ParticleSystem* system) {
    if (system == nullptr) return;
    MarkHeldStopped(system, false);
    system->Play();
}

// A system without an entry counts as not held.
bool ParticlePuppet::IsHeldStopped(const ParticleSystem* system) const {
    for (const auto& [h, held] : isPausedDict) {
        if (h.Get() == system) return held;
    }
    return false;
}

void ParticlePuppet::MarkHeldStopped(ParticleSystem* system, bool held) {
    for (auto& [h, value] : isPausedDict) {
        if (h.Get() == system) {
            value = held;
            return;
        }
    }
    // Callers may pass a system that the scan did not find, so this list can outgrow `parts`; look
    // entries up by system, not by index.
    isPausedDict.emplace_back(system, held);
}
