/*
 * The setters store a value and call UpdateMatrix, which refreshes the stored frustum and gives
 * the notice. The point conversions don't read that frustum: world and viewport points go through
 * viewSize, worked out anew on each call, and screen points through the pixel size. Writing
 * zoomFactor directly therefore changes conversions at once but leaves the frustum old until the
 * next rebuild.
 */
#include "engine/PlanarCamera.h"

#include "engine/Device.h"
#include "engine/Transform.h"

PlanarCamera::PlanarCamera() = default;
PlanarCamera::~PlanarCamera() = default;

void PlanarCamera::Awake() {
    Vector2 screen = Device::screenSize();
    // A device that reports no usable size leaves the current one in place.
    if (screen.x > 0.0f && screen.y > 0.0f) pixelSize_ = screen;
    UpdateMatrix();
}

void PlanarCamera::SetZoom(float factor) {
    zoomFactor = factor;
    UpdateMatrix();
}

void PlanarCamera::SetPixelSize(Vector2 pixels) {
    pixelSize_ = pixels;
    UpdateMatrix();
}

void PlanarCamera::SetNativeResolution(Vector2 resolution) {
    nativeResolution_ = resolution;
    UpdateMatrix();
}

Vector2 PlanarCamera::viewSize() const {
    // A zero or negative factor would flip or blow up the view; the kit treats it as tiny.
    float zoom = zoomFactor > 0.0001f ? zoomFactor : 0.0001f;
    // A native height of 1080 at zoom 2 gives a view 540 units high, and a 1920 by 1080 screen
    // makes it 960 wide.
    float height = nativeResolution_.y / zoom;
    float aspect = pixelSize_.y > 0.0f ? pixelSize_.x / pixelSize_.y : 1.0f;
    return {height * aspect, height};
}

void PlanarCamera::UpdateMatrix() {
    Vector2 size = viewSize();
    frustum_ = {-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f, size.y * 0.5f};
    ++matrixRebuilds_;
    // Comes last, so whoever is notified reads the new frustum and count. A handler that calls a
    // setter starts another rebuild from inside this one.
    if (matrixNotice_ != nullptr && caller_) matrixNotice_(*this);
}

Vector3 PlanarCamera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = gameObject() != nullptr ? transform().position() : Vector3{};
    Vector2 size = viewSize();
    // The half puts the camera's position at the view's centre: in a view 1920 wide with the eye
    // at x 100, a point at x 580 lands on 0.75.
    return {(world.x - eye.x) / size.x + 0.5f, (world.y - eye.y) / size.y + 0.5f, world.z - eye.z};
}

Vector3 PlanarCamera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 eye = gameObject() != nullptr ? transform().position() : Vector3{};
    Vector2 size = viewSize();
    return {eye.x + (viewport.x - 0.5f) * size.x, eye.y + (viewport.y - 0.5f) * size.y, eye.z + viewport.z};
}

Vector3 PlanarCamera::ScreenToViewportPoint(Vector3 screen) const {
    return {pixelSize_.x > 0.0f ? screen.x / pixelSize_.x : 0.0f,
            pixelSize_.y > 0.0f ? screen.y / pixelSize_.y : 0.0f, screen.z};
}

Vector3 PlanarCamera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelSize_.x, viewport.y * pixelSize_.y, viewport.z};
}

Vector3 PlanarCamera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 PlanarCamera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
