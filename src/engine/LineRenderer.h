#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

// How a line shows its points: joined one to the next, or each one a dot on its own.
enum class LineKind { Continuous, Points };

// A line of 2D points, kept as plain data for a window to draw. The points are edited freely
// and shown only when Draw is called, so a line can change over several steps (a dot added
// here, one carved away there) and the picture changes once, when its owner says so.
class LineRenderer : public Renderer {
  public:
    static constexpr int kDrawAll = std::numeric_limits<int>::max();

    std::vector<Vector2> points;
    // Points are world positions; otherwise they sit in the object's own space and move,
    // turn and scale with it.
    bool useWorldSpace = false;
    LineKind kind = LineKind::Continuous;
    // In the points' own units: the thickness of a continuous line, the side of a dot.
    float width = 1.0f;
    Color color;
    // The picture painted along the line or on each dot; empty paints the flat colour.
    std::string texture;
    // Points from this index on are not shown.
    int drawEnd = kDrawAll;

    // Shows the current points, up to the draw end.
    void Draw();
    // Room for `count` points, edited and drawn, for a line that is reused for many shapes.
    void Reserve(size_t count) {
        points.reserve(count);
        drawn_.reserve(count);
    }
    // What the line shows: the points as of the last Draw, cut at the draw end it had then.
    const std::vector<Vector2>& drawnPoints() const { return drawn_; }

    // The shown points' box, dots and thickness included.
    Bounds localBounds() const override;

  private:
    std::vector<Vector2> drawn_;
};

// The one canvas the game's point lines share. Its object places them (lines are its
// children) and its settings decide how they are seen: on its object's layer, in the world or
// flat over the whole screen, and in its sorting order among the renderers of that layer.
class LineCanvas : public Component {
  public:
    enum class RenderMode {
        // Points are the game screen's pixels from its bottom-left corner, drawn over everything.
        ScreenSpaceOverlay,
        // Points are in the world, seen through the camera of the canvas's layer.
        WorldSpace,
    };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // The shared canvas, made as a root object of the current scene when there is none (also
    // after the last one went with its scene).
    static LineCanvas& Shared();
    // A new line on the shared canvas: a child object of that name at the canvas's origin.
    static LineRenderer& MakeLine(std::string name, std::vector<Vector2> points, std::string texture,
                                  float width, LineKind kind);

    bool IsBehaviour() const override { return false; }

  private:
    static inline Handle<LineCanvas> shared_;
};

// ---- template types ----
const EnumFields& FieldsOf(const LineKind*);
const StructFields& FieldsOf(const LineRenderer*);
inline const bool kLineRendererComponentType =
    ComponentTypes::Register<LineRenderer>(FieldsOf(static_cast<const LineRenderer*>(nullptr)));
