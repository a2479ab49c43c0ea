#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

// Keeps a group of renderers anchored where the designer put it: to the left, right or centre
// of its first box, and to its bottom, middle or top, however the group's size changes.
enum class Align {
    CenterX = 0,
    MidY = 1,
    TopLeft = 2,
    TopCenter = 3,
    TopRight = 4,
    MidLeft = 5,
    MidCenter = 6,
    MidRight = 7,
    BottomLeft = 8,
    BottomCenter = 9,
    BottomRight = 10,
    Left = 11,
    Top = 12,
    Right = 13,
    Bottom = 14,
};

// Marks a renderer the alignment leaves out.
class DoNotAlign : public Component {
  public:
    std::string TypeName() const override { return "DoNotAlign"; }
};

class AlignMe : public Component {
  public:
    std::vector<Handle<Renderer>> allRenderers;
    Vector2 lExtents{-1000000, -1000000};
    int enabledTime = 3;
    float lerpPercent = 1;
    bool autoUpdate = true;
    Bounds initialBounds;
    Vector3 diffWithMin;
    Vector3 diffWithMax;
    Vector3 initialPos;
    bool updateFromCenterPoint = false;
    int alignmentX = 0;  // 0 none, 1 left, 2 centre, 3 right
    int alignmentY = 0;  // 0 none, 1 bottom, 2 middle, 3 top
    Bounds bdsForOptim;

    Align alignment() const { return alignment_; }
    void alignment(Align value);
    // Aligns again at once, as if just enabled.
    void UpdateMe();

    std::string TypeName() const override { return "AlignMe"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    void Collect();
    Bounds Measure();
    void Pass();
    Align alignment_ = Align::CenterX;
};

// The layout helpers' shared measuring: renderers of an object and its children.
namespace LayoutGroup {
// Every renderer of the object and its children, without those on objects that carry a
// particle system or the marker T.
template <class Marker>
std::vector<Handle<Renderer>> Collect(GameObject* root);
}  // namespace LayoutGroup
