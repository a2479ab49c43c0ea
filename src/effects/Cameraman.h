#pragma once

#include "engine/Component.h"

class PlanarCamera;
class Puppet;

// The level camera. Its creation in the level scene is what starts a play session: the session
// is initialised from here, once the level's objects are in place.
class Cameraman : public Component {
  public:
    static inline Handle<Cameraman> inst;

    // The 2D camera on the same object.
    PlanarCamera* camera() const;
    // The puppet above the camera (paused while a knock-out holds the view).
    Puppet* puppet() const;

    std::string TypeName() const override { return "Cameraman"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};
