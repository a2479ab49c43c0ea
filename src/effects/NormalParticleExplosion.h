#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class BaseParticle;
class GameObject;
class Puppet;
class Transform;

// A burst of scripted particles (its children). Firing it puts every particle back at its
// authored pose and throws it outward; the burst then drives them, scrolls with the run, and
// goes back to its pool (or is destroyed) once every particle has left the screen.
class NormalParticleExplosion : public Component {
  public:
    std::vector<Handle<BaseParticle>> parts;
    float explosionStrengthMin = 10;
    float explosionStrengthMax = 20;
    float explosionXForce = 0;
    float explosionYForce = 0;
    float randomFactor = 0;
    float rotationSpeed = 7;
    bool deleteMe = false;
    Handle<Puppet> pup;
    int normalExplosionTime = 90;
    bool beginClear = false;
    bool onDoor = false;
    bool isGameplay = true;
    bool withSpeed = true;

    // Moves the burst to a world position and fires it.
    void explode(Vector3 position);
    // Moves the burst beside a transform (under its parent, at its local position plus the
    // offset) and fires it.
    void explode(Transform& at, Vector3 offset);
    virtual void explode2();
    virtual void fixUpdate();
    virtual void update();
    virtual void updateNoSpeed();
    // Stops scrolling with the run.
    void floatInSpace();

    // Fires in progress: the burst has been fired and has not ended yet.
    bool running() const { return running_; }

    std::string TypeName() const override { return "NormalParticleExplosion"; }

  protected:
    void Awake() override;
    void StepParticles(bool scaled);
    // Ends the burst once it may and every particle is out; true when it ended.
    bool EndIfDone();
    void Scroll();
    void Finish();

  private:
    bool running_ = false;
    bool floating_ = false;
};

// A burst that drifts on its own as a whole: feathers, or confetti pushed by the spawner.
class FeatherParticleExplosion : public NormalParticleExplosion {
  public:
    float vX = 0;
    float vY = 0;
    float initPush = 0;
    float sustain = 0;
    bool isFeather = false;

    void explode2() override;
    void update() override;

    std::string TypeName() const override { return "FeatherParticleExplosion"; }

  protected:
    void Drift();
};

// The pinata's confetti: bursts as feathers and rises toward the hero.
class PinataParticleExplposion : public FeatherParticleExplosion {
  public:
    void explode2() override;
    void update() override;

    std::string TypeName() const override { return "PinataParticleExplposion"; }
};

// Zero gravity for a burst of bouncing particles inside the rift.
class FloatInSpace : public Component {
  public:
    std::vector<Handle<BaseParticle>> parts;

    void ApplyNoGravity();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "FloatInSpace"; }

  protected:
    void Awake() override;
};
