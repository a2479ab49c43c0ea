#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class Puppet;

// A scripted sprite particle: a child of a burst that comes back to its authored pose each time
// the burst fires, is thrown outward and then driven by the burst every frame. Particles are
// never pooled on their own; their burst is.
class BaseParticle : public Component {
  public:
    Vector3 startPosition{0, 0, 0};
    Vector3 startRotation{0, 0, 0};  // Euler degrees
    Vector3 startScale{1, 1, 1};
    Handle<GameObject> par;  // the authored parent: the burst
    float vY = 0;
    float vX = 0;
    float vR = 0;
    bool recorded = false;
    float fY = 0.6f;  // gravity switch; feathers use it as their gravity amount
    float frictY = 0.99f;
    float frictX = 0.98f;
    Handle<Puppet> pup;  // the burst's puppet, whose timeline gives the time scale

    virtual bool isOut() const;
    // Records the authored pose, once.
    virtual void RecordPose();
    virtual void update();
    virtual void updateNoTime();
    // Back under the burst at the authored pose, at rest.
    virtual void begin();
    virtual void fixUpdate();
    virtual void fixUpdateNoTime();

    std::string TypeName() const override { return "BaseParticle"; }

  protected:
    void Awake() override { RecordPose(); }
    // The burst's time scale.
    float t() const;
    void Move(float dx, float dy);
};

// Shrinks away a while after it fires. The shrink starts from the authored scale, and a shrunk
// particle only counts as out: the burst ends when every particle is, as every burst does.
class ScaleDownParticle : public BaseParticle {
  public:
    int scaleDownAfterXFrames = 0;
    float scaleGoingDown = 1;

    bool isOut() const override;
    void begin() override;

    std::string TypeName() const override { return "ScaleDownParticle"; }

  private:
    std::string scalingTag_;  // this particle's update and wait tags on the burst's puppet
    std::string waitTag_;
};

// A feather: flutters with a small aerodynamic model.
class FeatherParticle : public BaseParticle {
  public:
    float thrustFriction = 0.99f;
    float otherFriction = 0.96f;
    float lastRotate = 0;
    float rotateTarget = 0;

    bool isOut() const override;
    void update() override;
    void updateNoTime() override;

    std::string TypeName() const override { return "FeatherParticle"; }

  private:
    void Flutter(float time);
};

// Debris under the ground: no gravity, heavy damping.
class UndergroundParticle : public BaseParticle {
  public:
    bool isOut() const override;
    void begin() override;
    void update() override;
    void fixUpdate() override;

    std::string TypeName() const override { return "UndergroundParticle"; }
};
