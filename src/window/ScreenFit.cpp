/*
 * Both conversions work out the fitted rectangle afresh from the two sizes, so a changed size
 * takes effect at the next call.
 */
#include "window/ScreenFit.h"

#include <algorithm>

float ScreenFit::scale() const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // The tighter axis decides: a 1280x1024 window gives min(0.667, 0.948) for a 1920x1080 screen,
    // so a 1280x720 area with 152-pixel bars above and below.
    return std::max(0.0f, std::min(windowSize.x / screenSize.x, windowSize.y / screenSize.y));
}

ScreenFit::Area ScreenFit::area() const {
    const float s = scale();
    const float w = screenSize.x * s;
    const float h = screenSize.y * s;
    return {(windowSize.x - w) * 0.5f, (windowSize.y - h) * 0.5f, w, h};
}

Vector2 ScreenFit::WindowToScreen(Vector2 window) const {
    const Area a = area();
    const float s = scale();
    // A window shrunk to nothing has no screen: every point reads as the screen's corner.
    if (s <= 0.0f) return {};
    return {(window.x - a.x) / s, (a.y + a.height - window.y) / s};
}

Vector2 ScreenFit::ScreenToWindow(Vector2 screen) const {
    const Area a = area();
    const float s = scale();
    return {a.x + screen.x * s, a.y + a.height - screen.y * s};
}
