#pragma once

#include "engine/Component.h"

class GameObject;
class Puppet;
class Transform;

// The hero's hook and rope: the hook flies to the target in 0.15 s and the rope stretches
// between the hero and the hook.
class HookVisual : public Component {
  public:
    Handle<GameObject> toHook;
    Handle<GameObject> hook;
    Handle<GameObject> rope;
    Handle<Puppet> pup;
    float lerpPercent = 0;
    float startingWidth = 1;

    void HookTo(Transform& target, bool onGround);
    void Stop();
    // Places the hook between here and the target and stretches the rope to it.
    void RopeStep();

    std::string TypeName() const override { return "HookVisual"; }

  protected:
    void Awake() override;
};
