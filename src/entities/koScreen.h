#pragma once

#include "engine/Component.h"
#include "engine/ComponentTypes.h"

class ClippedSprite;
class GameObject;
class Puppet;

// The knock-out overlay of the level: a white band sweeps across and the KO graphic wipes away
// when a ring opponent goes down.
class koScreen : public Component {
  public:
    static Handle<koScreen>& inst;

    Handle<Puppet> pup;
    // The KO graphic, wiped away by its right clip edge.
    Handle<ClippedSprite> koWhite;
    // The white band (child "skew1").
    Handle<GameObject> whiteFlash;

    // Shows the overlay; it hides itself 8 fixed ticks later.
    void Show();
    void Hide();
    // Takes the overlay away now.
    void DestroyMe();

    std::string TypeName() const override { return "koScreen"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

inline const bool kkoScreenComponentType = ComponentTypes::Register<koScreen>("koScreen");
