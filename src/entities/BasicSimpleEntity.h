#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "entities/Base.h"

class FakeCollider;
class Timeline;
class Transform;

// A field object that moves by its own velocity once per frame, at its own time scale when it
// has a timeline, and turns the circle contacts its collider reports into Attack calls.
class BasicSimpleEntity : public Base {
  public:
    // World units per 1/60 s.
    float vX = 0;
    float vY = 0;
    float lTimeScale = 0;
    // The object's timeline, when it has one.
    Handle<Timeline> tm;

    // Each time the object enters the field: its first frame and every time it leaves its pool.
    virtual void OnInstantiate();
    void updateTimeScale();
    // Moves by the velocity at the timeline's scale (update) or at scale 1 (updateNT).
    virtual void updateNT();
    virtual void update();

    // The contact message of the collider: the collider met.
    void OnFakeTriggerEnter2D(FakeCollider* other);
    virtual bool IsLegitTouch(int layer, const std::string& identity, FakeCollider* other);
    virtual void Touch(int layer, const std::string& identity, FakeCollider* other);
    virtual void Attack(Base* colliding, const std::string& identity);
    virtual void Attack(FakeCollider* other);

    virtual bool looksStraight() const { return _looksStraight; }
    virtual void looksStraight(bool value);

    // The scale the motion is multiplied by: the timeline's, or 1 without one.
    float timeScale() const;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "BasicSimpleEntity"; }

    // Only colliders on this layer take part in contacts.
    static constexpr int kContactLayer = 10;
    // The frame-time divisor of the motion: a frame of this length moves by one velocity.
    static constexpr float kFrameUnit = 0.016666f;

  protected:
    // The creation step: caches the timeline.
    void Awake() override;

  private:
    bool _looksStraight = true;
};
