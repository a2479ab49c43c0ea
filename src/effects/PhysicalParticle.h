#pragma once

#include <vector>

#include "effects/BaseParticle.h"

class ParticleSystem;
class Renderer;

// A particle that bounces on the particle colliders. Every enabled one is on `allParticles`
// (the honey-pot special pulls them); each new play session empties the list.
class PhysicalParticle : public BaseParticle {
  public:
    static std::vector<Handle<PhysicalParticle>>& allParticles;

    float size = 25;

    PhysicalParticle() { frictX = 0.99f; }

    bool isOut() const override;
    void begin() override;
    void update() override;
    // Lands on the collider's surface: bounces when moving right, slides to a stop otherwise.
    virtual void HitCollider(Vector2 up, Vector3 colliderPosition);
    // Zero gravity: a random push and no fall.
    void noGrav();
    // Back under its burst.
    void Restart();

    std::string TypeName() const override { return "PhysicalParticle"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Collide();
};

// A firework rocket: flies up wobbling, and explodes near the hero, on a collider or after 80
// fixed ticks into a field explosion and a burst of sparks.
class FireworkParticle : public PhysicalParticle {
  public:
    float rotateV = 0;
    Handle<Renderer> rend;
    Handle<ParticleSystem> pSys;  // the trail
    bool canExplode = false;

    void update() override;
    void HitCollider(Vector2 up, Vector3 colliderPosition) override;
    void Explode(bool onDoor);

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "FireworkParticle"; }

  protected:
    void Awake() override;

  private:
    void Launch();
};
