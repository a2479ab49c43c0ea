#pragma once

#include <string>

#include "engine/Component.h"

// Every gummy of the field. The spawners place it and then set it up for the crowd ramp.
class BasicEnemy : public Component {
  public:
    // Rank against the hero's state and the hooked gummy; plain gummies get 2.
    int priority = 0;
    // Walks on the ground; false for gummies that fly.
    bool isGroundEnemy = true;
    // The gummy's own horizontal speed, world units per tick.
    float vX = 0;

    std::string TypeName() const override { return "BasicEnemy"; }

    // The set-up after a spawner has placed the gummy, with the crowd ramp of that moment.
    virtual void init2(float percentOne);
    void resetSpeed(float v) { vX = v; }
};

// The advert gummy: at most one in the field, known while it is out of its pool.
class EnemyPinata : public BasicEnemy {
  public:
    static inline Handle<EnemyPinata> inst;

    std::string TypeName() const override { return "EnemyPinata"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override { inst = this; }
    void OnDestroy() override;
};

// The candy-wrapped gummy: at most one in the field, known while it is out of its pool.
class EnemyCandyWrapped : public BasicEnemy {
  public:
    static inline Handle<EnemyCandyWrapped> inst;

    std::string TypeName() const override { return "EnemyCandyWrapped"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override { inst = this; }
    void OnDestroy() override;
};
