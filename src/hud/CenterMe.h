#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

// Marks a renderer that centring leaves out.
class DontCountWhenCenter : public Component {
  public:
    std::string TypeName() const override { return "DontCountWhenCenter"; }
};

// Keeps a group of renderers centred on the place the object had when created, horizontally
// and, when asked, vertically; other widgets call `UpdateMe` right after changing a text.
class CenterMe : public Component {
  public:
    bool centerX = true;
    bool centerY = false;
    std::vector<Handle<Renderer>> allRenderers;
    float originalX = 0;
    float originalY = 0;
    float lCenterX = -100000;
    Vector2 lbdsY{-1000000, -1000000};
    Quaternion lRot;
    int enabledTime = 3;
    float lerpPercent = 1;
    bool autoUpdate = true;
    bool autoUpdateConstant = true;

    void UpdateMe();
    // The right edge of the group, at least the object's own x.
    float rightMost();
    // Collects the group's renderers again (the group's content changed) and re-centres.
    void GetRends();

    std::string TypeName() const override { return "CenterMe"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;

  private:
    void Collect();
};

const StructFields& FieldsOf(const CenterMe*);
inline const bool kCenterMeComponentType =
    ComponentTypes::Register<CenterMe>(FieldsOf(static_cast<const CenterMe*>(nullptr)));

// Keeps the group's left edge at the x the object had when created.
class LeftenMe : public Component {
  public:
    std::vector<Handle<Renderer>> allRenderers;
    float originalX = 0;
    Vector2 lbds{-1000000, -1000000};
    Quaternion lRot;

    std::string TypeName() const override { return "LeftenMe"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;

  private:
    bool hasRot_ = false;
};
