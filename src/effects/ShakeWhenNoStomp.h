#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "framework/Caller.h"

class PucksCollection;
class Puppet;
class Shaker;

// Shakes the HUD's stomp meter when the player asks for a stomp with an empty meter, so the
// refusal is felt. Sits on the meter beside its own Shaker.
class ShakeWhenNoStomp : public Component {
  public:
    Handle<Shaker> sh;
    Handle<PucksCollection> col;
    Handle<Puppet> pup;
    int numFlash = 2;
    int curNumFlash = 0;

    void OnBadStomp();
    void OnEndGameplay();

    std::string TypeName() const override { return "ShakeWhenNoStomp"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Connection badStomp_;
    Connection endGameplay_;
};

inline const bool kShakeWhenNoStompComponentType =
    ComponentTypes::Register<ShakeWhenNoStomp>("ShakeWhenNoStomp");
