/*
 * Small components that place, scale or turn their own object from something they read, such as a
 * renderer's bounds, a camera or the device's safe area. Those that need a partner look it up in
 * Awake or Start and move nothing without it. The aspect ratio measured by ScaleWithCamera is
 * shared state, and OffsetIfIphoneX2 also decides by it.
 */
#include "hud/LayoutHelpers.h"

#include <cmath>

#include "effects/Cameraman.h"
#include "engine/CameraAnchor.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "run/GameHelper.h"
#include "ui/UI.h"
#include "ui/UIReaction.h"

void AddToLeft::Awake() {
    if (Transform* parent = transform().parent()) toFollow = parent->gameObject()->GetComponent<Renderer>();
}

void AddToLeft::Update() {
    Renderer* renderer = toFollow.Get();
    if (renderer == nullptr) return;
    const Bounds b = renderer->bounds();
    Vector3 p = transform().position();
    p.x = toRightInstead ? b.max().x + offset : b.min().x - offset;
    transform().SetPosition(p);
}

float ScaleWithCamera::GetRatio() {
    // A negative ratio means not measured yet. The first call fixes the value, and without a
    // camera that value is 1, so the UI camera should exist by then.
    if (ratio >= 0) return ratio;
    if (!cam) cam = UI::camera();
    const PlanarCamera* camera = cam.Get();
    const Vector2 pixels = camera != nullptr ? camera->pixelSize() : Vector2{16, 9};
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 16.0f / 9.0f;
    ratio = (16.0f / 9.0f) / aspect;
    return ratio;
}

void ScaleWithCamera::Update() {
    // Grows on either side of 16:9: with myCompensation at 1, a ratio of 0.75 gives 1.3, and a 4:3
    // screen, ratio 1.33, gives 1.4.
    const float s = myCompensation * std::abs(1.2f - 1.2f * GetRatio()) + 1;
    transform().SetLocalScale({s, s, 1});
}

void OffsetIfIphoneX::Awake() {
    const Vector2 screen = Device::screenSize();
    totalScreen = {0, 0, screen.x, screen.y};
    anchor = gameObject()->GetComponent<CameraAnchor>();
    if (const CameraAnchor* a = anchor.Get()) {
        originalAnchor = a->offset;
        isLeft = a->IsLeft();
    }
    UpdateOffset();
}

void OffsetIfIphoneX::Update() {
    if (Device::orientation() != orientation) UpdateOffset();
}

void OffsetIfIphoneX::UpdateOffset() {
    orientation = Device::orientation();
    const ScreenRect safe = Device::safeArea();
    diff = isLeft ? safe.x - totalScreen.x : safe.xMax() - totalScreen.xMax();
    // A phone held landscape left has its cut-out on the left edge, and on the right otherwise.
    const bool facing = isLeft == (orientation == ScreenOrientation::LandscapeLeft);
    // Small insets are dropped before the cut by 60: 75 becomes 15, which this test would
    // otherwise throw away. An inset of 132 ends as 72.
    if (std::fabs(diff) < 20 || !facing) diff = 0;
    if (diff > 70) diff -= 60;
    if (diff < -70) diff += 60;
    // Adds to the offset saved in Awake, so repeated turns of the device don't pile up.
    if (CameraAnchor* a = anchor.Get()) a->offset = {originalAnchor.x + diff, originalAnchor.y};
}

void OffsetIfIphoneX2::Awake() {
    // A ratio below 0.9 means an aspect above about 1.975.
    if (ScaleWithCamera::GetRatio() >= 0.9f) return;
    if (auto* slide = gameObject()->GetComponent<UIReactionSlide>()) {
        slide->begin.x += 200;
        slide->end.x += 200;
    }
}

void FollowCam::Start() {
    GameHelper* run = GameHelper::instance.Get();
    Cameraman* camera = run != nullptr ? run->camera.Get() : nullptr;
    if (camera != nullptr) toFol = camera->gameObject();
}

void FollowCam::LateUpdate() {
    GameObject* target = toFol.Get();
    if (target == nullptr) return;
    const Vector3 at = target->transform().position();
    transform().SetPosition({at.x, at.y, transform().position().z});
}

void LockChildRotation::Awake() {
    fixedRotation = transform().eulerAngles();
}

void LockChildRotation::LateUpdate() {
    transform().SetEulerAngles(fixedRotation);
}

void ScaleUpWhenBig::Update() {
    if (wasBig || transform().localPosition().x >= 200) return;
    // Makes the growth happen once; the test on x alone could pass again on the next frame.
    wasBig = true;
    transform().SetLocalScale(transform().localScale() * 1.5f);
    transform().Translate({-300, 200, 0}, Transform::Space::Self);
}
