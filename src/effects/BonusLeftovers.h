#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

// A leftover sprite that flies off and bounces on the particle colliders. It moves only its
// renderer child, so the object itself stays where it was spawned.
class BonusLeftovers : public Component {
  public:
    Vector3 initPos{0, 0, 0};
    Handle<GameObject> tr;  // the renderer child
    float vR = 2;
    float vX = 0;
    float vY = 0;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "BonusLeftovers"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
