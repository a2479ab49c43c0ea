#pragma once

#include "engine/Component.h"

class Collider2D;

// The opponent standing in the ring before the launch.
class BasicRingOpponent : public Component {
  public:
    static inline Handle<BasicRingOpponent> inst;

    // Knocked out by the launching hero.
    bool isKO = false;
    // Being replaced by the session's opponent; it must not act any more.
    bool destroyed = false;
    // The collider the knock-out money flies from.
    Handle<Collider2D> coll;

    std::string TypeName() const override { return "BasicRingOpponent"; }

  protected:
    void Awake() override { inst = this; }
    void OnDestroy() override {
        if (inst == this) inst.Reset();
    }
};
