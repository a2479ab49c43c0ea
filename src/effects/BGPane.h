#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "framework/Caller.h"

class GameObject;
class PlanarCamera;
class Renderer;

// One parallax layer of the backdrop. Its direct children are its panels: it keeps a row of
// them across the screen, butting a random spare against the row's end when a gap opens and
// sending panels that left the screen back to the spares. Each frame it cancels a fraction of
// its movement relative to the camera.
class BGPane : public Component {
  public:
    Vector2 parallaxPercent{0, 0};
    // The visible row, left to right.
    std::vector<Handle<GameObject>> panels;
    Handle<PlanarCamera> cam;
    Vector2 lP{0, 0};
    float initialY = 0;
    // Spare panels, parked far to the left.
    std::vector<Handle<GameObject>> bgPool;
    // Per panel, the left and right edge of its renderers relative to the panel's x.
    std::vector<std::pair<Handle<GameObject>, Vector2>> bounds;
    Handle<GameObject> toDelete;
    bool transiting = false;
    bool isSky = false;
    Vector2 diff{0, 0};
    float campixelWidth = 1000;

    virtual bool insideScreenLeft(const GameObject& panel) const;
    virtual bool insideScreenRight(const GameObject& panel) const;
    virtual Vector3 changeSpeed(Vector3 v) const { return v; }
    void addPanelLeft();
    void addPanelRight();

    std::string TypeName() const override { return "BGPane"; }

  protected:
    void Awake() override;
    void Start() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;

  private:
    Connection resetListen_;
    // One panel's renderers at a time, as the start measures them.
    std::vector<Renderer*> renderers_;
    Vector2 BoundsOf(const GameObject& panel) const;
    bool Outside(const GameObject& panel) const;
    void AddPanel(bool right);
    void Parallax();
    void RemovePanel(size_t index);
};

// Marks the one panel of a layer that is destroyed instead of recycled when it leaves the screen.
class DeleteMeFromMyPane : public Component {
  public:
    std::string TypeName() const override { return "DeleteMeFromMyPane"; }
};

const StructFields& FieldsOf(const BGPane*);
inline const bool kBGPaneComponentType =
    ComponentTypes::Register<BGPane>(FieldsOf(static_cast<const BGPane*>(nullptr)));
