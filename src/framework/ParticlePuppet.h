#pragma once

#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "framework/Puppet.h"

// A puppet for objects that carry particle systems (smoke, sparks, crumbs, fireworks). While
// the puppet is off its systems stand frozen and go on where they were when it is on again; a
// system that a caller stopped stays stopped. Leaving the pool restarts them from time 0, and
// parking empties them.
class ParticlePuppet : public Puppet {
  public:
    // The systems of the object and its active descendants, found at creation.
    std::vector<Handle<ParticleSystem>> parts;
    // Per entry of `parts`: whether it was playing at the last switch-off.
    std::vector<bool> particlesWerePlaying;
    // True for a system held stopped by Stop; false after PlayOne or a restart.
    std::vector<std::pair<Handle<ParticleSystem>, bool>> isPausedDict;

    // Plays every system (from the last to the first) and marks each as not held stopped.
    void play();
    // Puts every system back to the start of its cycle.
    void timeTo0();
    // Stops one system and holds it stopped across switch-offs.
    void Stop(ParticleSystem* system);
    // Plays one system and releases it from being held stopped.
    void PlayOne(ParticleSystem* system);
    bool IsHeldStopped(const ParticleSystem* system) const;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void OnCreated() override;
    void OnSwitchedOff() override;
    void OnSwitchedOn() override;

  private:
    void MarkHeldStopped(ParticleSystem* system, bool held);
};
