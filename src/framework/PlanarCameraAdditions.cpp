// The game's additions to the kit's camera: a clamped zoom and the camera's own event bus.
// They live with the framework because the bus is a framework type; the engine half of the
// camera keeps the bus type-erased and only calls back here when its projection is rebuilt.

#include <algorithm>
#include <memory>

#include "engine/PlanarCamera.h"
#include "framework/Caller.h"

void PlanarCamera::ZoomFactor(float value) {
    SetZoom(std::max({0.01f, _minZoom, value}));
}

float PlanarCamera::zoomScale() const {
    return 1.0f / std::max(zoomFactor, 0.001f);
}

void PlanarCamera::minZoom(float value) {
    _minZoom = value;
    if (zoomFactor < value) ZoomFactor(value);
}

Caller& PlanarCamera::caller() {
    if (!caller_) {
        caller_ = std::make_shared<Caller>();
        matrixNotice_ = [](PlanarCamera& camera) {
            static_cast<Caller*>(camera.caller_.get())->Call("updateMatrix");
        };
    }
    return *static_cast<Caller*>(caller_.get());
}
