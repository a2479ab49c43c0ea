#pragma once

#include "engine/Math.h"

// How the game's screen sits in a window. The game is laid out for one screen size (the
// reference); the window may have any size, so the screen is scaled to fit and centred, with
// bars on the two sides that are too long: the game's aspect never changes.
//
// Window points are pixels from the window's top-left corner, y down (as the window system
// reports them); screen points are the game's pixels from the bottom-left corner, y up.
struct ScreenFit {
    Vector2 screenSize{1920.0f, 1080.0f};  // the game's reference screen
    Vector2 windowSize{1280.0f, 720.0f};

    // The rectangle the screen covers in the window: top-left corner and size.
    struct Area {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    Area area() const;
    // Window pixels per screen pixel.
    float scale() const;

    Vector2 WindowToScreen(Vector2 window) const;
    Vector2 ScreenToWindow(Vector2 screen) const;
};
