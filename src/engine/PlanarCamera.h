#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

class Caller;

// The kit's orthographic 2D camera. At a zoom factor of 1 one world unit covers one pixel of
// the native resolution; a larger factor shows the scene bigger. The camera looks down -z from
// its object's position; its rotation is not used. Screen points are pixels from the bottom-left
// corner of the screen, viewport points run from (0, 0) there to (1, 1) at the top right, and z
// of either is the depth in front of the camera.
class PlanarCamera : public Component {
  public:
    // The visible rectangle in world units around the camera (left, right, bottom, top),
    // rebuilt with the projection.
    struct Frustum {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    PlanarCamera();
    ~PlanarCamera() override;

    // The kit's own zoom factor, unclamped. Game code writes it through ZoomFactor.
    float zoomFactor = 1.0f;
    // Writes the raw factor and rebuilds the projection.
    void SetZoom(float factor);

    // Screen size in pixels; taken from the device when the camera wakes.
    Vector2 pixelSize() const { return pixelSize_; }
    void SetPixelSize(Vector2 pixels);
    // The resolution the scenes are laid out for; its height spans the view at zoom 1.
    Vector2 nativeResolution() const { return nativeResolution_; }
    void SetNativeResolution(Vector2 resolution);

    // Size of the view in world units, and the view around the camera as last rebuilt.
    Vector2 viewSize() const;
    const Frustum& frustum() const { return frustum_; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // Rebuilds the projection from the zoom factor and the sizes, then gives the rebuild
    // notice. Setters call it; call it by hand after writing zoomFactor directly.
    void UpdateMatrix();
    // How many times the projection was rebuilt (for tests and diagnostics).
    int matrixRebuilds() const { return matrixRebuilds_; }

    // Game additions; defined with the framework, which owns the event bus they raise on.
    // ZoomFactor writes the factor as the largest of 0.01, the minimum zoom and the value.
    void ZoomFactor(float value);
    // 1 divided by the zoom factor, the factor taken as at least 0.001.
    float zoomScale() const;
    // Stores the lower bound of the zoom and lifts the factor to it when below.
    void minZoom(float value);
    float _minZoom = 0.0f;
    // The camera's own bus, made on first access; every rebuild ends by raising "updateMatrix".
    Caller& caller();

  protected:
    void Awake() override;

  private:
    Vector2 pixelSize_{1920.0f, 1080.0f};
    Vector2 nativeResolution_{1920.0f, 1080.0f};
    Frustum frustum_;
    int matrixRebuilds_ = 0;

    // The bus is a framework type; the engine keeps it type-erased and never touches it.
    std::shared_ptr<void> caller_;
    // Set by the framework when the bus is first made: raises the rebuild notice on it.
    static inline void (*matrixNotice_)(PlanarCamera&) = nullptr;
};

// Templates add it by name; none sets its fields.
inline const bool kPlanarCameraComponentType = ComponentTypes::Register<PlanarCamera>("PlanarCamera");
