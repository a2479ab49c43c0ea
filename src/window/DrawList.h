#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "window/ScreenFit.h"

class PlanarCamera;
class TextMesh;

// One thing to draw, already carried into window pixels.
struct DrawItem {
    // A quad is one shape (a sprite or its stand-in, a particle); a line is a run of quads of
    // its own (a dot each, or a band each from one point to the next) in the list's quads().
    enum class Kind { Quad, Text, Line };
    Kind kind = Kind::Quad;
    // A quad's corners in window pixels: bottom-left, bottom-right, top-right, top-left of
    // the shape (the window's y points down, so "bottom" is the larger y when upright).
    std::array<Vector2, 4> corners{};
    Color color;
    // The picture's name, written small on its stand-in shape; empty for none.
    std::string_view label;
    // The name of the object that draws it, for a reader of the list (a test, a log).
    std::string_view name;
    // Text: the mesh, its anchor point in window pixels, the height of one em in window
    // pixels and the turn of its baseline in degrees, clockwise on the window.
    const TextMesh* text = nullptr;
    Vector2 origin;
    float emPixels = 0.0f;
    float angle = 0.0f;
    // Line: where its quads start in the list's quads() and how many there are.
    int firstQuad = 0;
    int quadCount = 0;
    // A round quad is the circle (or ellipse) that fits in its corners.
    bool round = false;
    // Drawing order: the level's view first, the interface on top, lines laid over the screen
    // last; then by the stand-in's band (behind the run, the run, in front of it), then by
    // layer, then by sorting order (a line canvas's), then from far to near (larger z first),
    // then in scene order.
    bool overlay = false;
    bool ui = false;
    int band = 0;
    int layer = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
    int order = 0;
};

// What the scene shows in one frame, in drawing order. Renderers on the interface layers are
// seen through the UI camera, all others through the level camera; with no level camera the
// view is the plain one: a world unit a screen pixel, the origin at the screen's centre.
// A line on a canvas takes the canvas's layer and, on an overlay canvas, is in screen pixels.
//
// Until the game has pictures, an object with a stand-in look is drawn as the look says: a
// sprite of the object that shows no picture takes the look's size for its picture (its own
// scale, clip or slice, tint and switch still apply); an object with no sprite at all shows the
// look itself, under whatever else it draws.
//
// The list is rebuilt every frame and keeps its storage, so a steady scene draws without
// allocating. Items point into the scene: use them before game code runs again.
class DrawList {
  public:
    // The interface layers, seen through the UI camera.
    static bool IsUILayer(int layer) { return layer == 5 || layer == 15; }
    // The cameras: the UI camera is the one on the object "UICamera"; the level camera the one
    // on "gameCamera", else any other active camera. nullptr when there is none.
    static const PlanarCamera* FindUICamera();
    static const PlanarCamera* FindLevelCamera();

    void Build(const ScreenFit& fit);
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<std::array<Vector2, 4>>& quads() const { return quads_; }

  private:
    std::vector<DrawItem> items_;
    std::vector<std::array<Vector2, 4>> quads_;
};
