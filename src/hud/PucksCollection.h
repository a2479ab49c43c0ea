#pragma once

#include <string>
#include <vector>
#include "engine/ComponentTypes.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class AnimatedSprite;
class ClippedSprite;
class GameObject;
class Sprite;

// One charge of the stomp meter: a gauge that fills from the bottom. `val` and `full` are
// properties: writing them updates the fill and enters or leaves the full state.
class Puck : public Component {
  public:
    float total = 1;              // the puck's capacity in stomp points
    Handle<AnimatedSprite> anim;  // the fill when the puck is drawn as a flip-book
    int totalFrames = 0;
    Handle<ClippedSprite> clip;  // the fill otherwise
    Handle<Sprite> bg;           // the child "fillBehind"
    // The write in progress shows a full puck at once, without flash, sound or mission trigger.
    bool special = false;
    bool builtSpecial = false;  // made from the meter's special template (the fuel fajita's)

    float val() const { return val_; }
    void val(float value);
    bool full() const { return full_; }
    void full(bool value);
    void setVal(float value, bool instant);
    // Sizes the puck to a height in world units.
    void height(float h);
    // The puck's own renderer is the separator line above it.
    void showLine(bool on);
    void destroy();

    virtual void init();
    virtual void showFull(bool instant);
    virtual void unFull();
    // Back to the empty puck it was when built, for a meter that takes it up again.
    virtual void rest();

    std::string TypeName() const override { return "Puck"; }

  private:
    float val_ = 0;
    bool full_ = false;
};

// The HUD meter's own puck: it flashes and plays a refill sound when it becomes full, and in a
// cake door carries a bomb that it throws at the hero when its charge is used.
class StompPuck : public Puck {
  public:
    Handle<ClippedSprite> frontSprite;
    bool isFajita = false;  // built from the fuel fajita's template
    bool isFull = false;
    Handle<GameObject> myBomb;

    void init() override;
    void showFull(bool instant) override;
    void unFull() override;
    void rest() override;
    void OnAppearBomb(int wait);
    void OnDisappearBomb();

    std::string TypeName() const override { return "StompPuck"; }

  private:
    std::string ColorTag() const;
    void CancelColorFade();
    Color builtColor_{1, 1, 1, 1};  // the front's colour as the template made it
};

// A bomb shown on a full puck while the hero is stuck in a cake door; using the charge throws it.
class BombForCakesplosion : public Component {
  public:
    void appear(int wait);
    void GoExplode();
    void ExplodeMe();

    std::string TypeName() const override { return "BombForCakesplosion"; }

  protected:
    void Awake() override;
};

// The HUD stomp meter ("hud_pucks"): a column (or row) of pucks, one per charge, over which the
// hero's stomp gauge is spread. The top pucks may be the fuel fajita's special ones.
class PucksCollection : public Component {
  public:
    float total = 0;  // capacity in stomp points
    float valPerPuck = 1;
    int numPucks = 0;
    std::string align = "centeredVerticalUpDown";  // or "centeredHorizontal"
    float padding = 0.15f;
    std::string puckPrefab;  // template paths of the ordinary and the special puck
    std::string puckPrefab2;
    std::vector<Handle<Puck>> pucks;  // index 0 at the bottom (or the left)
    int lastLastPuck = 0;
    bool special = false;
    bool locked = false;  // writes to `val` are ignored while set
    float numSpecialPucks = 0;
    Handle<GameObject> highest;
    Handle<GameObject> lowest;

    float val() const { return val_; }
    void val(float value);
    void setValSpecial(float value);
    void populate();
    void AwesomeFeedback();
    void OnAppearBomb();
    void OnDisappearBomb();

    std::string TypeName() const override { return "PucksCollection"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Puck* MakePuck(int index);
    void Layout();

    float val_ = 0;
    // Pucks the meter gave up, parked hidden under it: every run's start takes the meter down
    // to one puck and back up, and building and destroying a column of pucks each time made
    // that frame one of the busiest of a session.
    std::vector<Handle<Puck>> spares_;
    Connection appearListen_;
    Connection throughDoorListen_;
};

const StructFields& FieldsOf(const PucksCollection*);
const StructFields& FieldsOf(const StompPuck*);
inline const bool kPucksCollectionComponentType =
    ComponentTypes::Register<PucksCollection>(FieldsOf(static_cast<const PucksCollection*>(nullptr)));
inline const bool kStompPuckComponentType =
    ComponentTypes::Register<StompPuck>(FieldsOf(static_cast<const StompPuck*>(nullptr)));
inline const bool kBombForCakesplosionComponentType =
    ComponentTypes::Register<BombForCakesplosion>("BombForCakesplosion");
