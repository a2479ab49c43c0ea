#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/DrawList.h"
#include "window/ScreenFit.h"
#include "window/TextCache.h"

// Draws a frame's list with the window's renderer: the bars around the game's screen, then
// every item in order. Until pictures exist every sprite is its stand-in: a rectangle of its
// size and colour with its picture's name written small on it. Lines are flat bands and dots
// of their colour, in one batch per line.
class SceneRenderer {
  public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The size of the names written on stand-in shapes, in window pixels.
    static constexpr int kLabelPixels = 12;

    explicit SceneRenderer(SDL_Renderer* renderer, std::string fontPath = kFontPath);

    void Draw(const DrawList& list, const ScreenFit& fit);

  private:
    void DrawQuad(const DrawItem& item);
    void DrawLineQuads(const DrawItem& item, const DrawList& list);
    void DrawLabel(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawLine(std::string_view line, Vector2 topLeft, const DrawItem& item, int pixels, float stretch);
    // The widest of the current lines, in window pixels, at a size of one em.
    float WidestLine(float em);
    static int PixelSize(float em);

    SDL_Renderer* renderer_;
    TextCache text_;
    std::vector<std::string_view> lines_;
    std::vector<float> widths_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Writes what the renderer has drawn so far as a PNG; false (logged) when it cannot.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path);
