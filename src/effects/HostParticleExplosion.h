#pragma once

#include <vector>

#include "engine/Component.h"

class GameObject;
class ParticleSystem;

// Holds every engine particle system under one pooled object, so they restart when the object
// is taken from its pool and pause and resume with it.
class HostParticleController : public Component {
  public:
    std::vector<Handle<ParticleSystem>> parts;
    bool particlesWerePlaying = false;
    bool overrideMe = false;
    bool isPlaying = false;

    // Plays every system and from then on remembers "playing" as its own state.
    void overridePlay();
    void overrideStop();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "HostParticleController"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiate();
};

// A one-shot engine burst that goes back to its pool once its systems are done or far behind.
class HostParticleExplosion : public HostParticleController {
  public:
    // The particle colliders registered for bursts (see ParticleColliders.h).
    static std::vector<Handle<GameObject>>& allColliders;

    // Back to the pool with every system cleared.
    void PoolMe();

    std::string TypeName() const override { return "HostParticleExplosion"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// A gummy's splat: pooled far behind, without waiting for its systems.
class SplurtExplosion : public HostParticleExplosion {
  public:
    std::string TypeName() const override { return "SplurtExplosion"; }

  protected:
    void Update() override;
};
