/*
 * Moves the camera so that the followed object sits at a wanted point on the screen. Setting a
 * target starts a catch-up pass whose steps grow; when its time runs out or the error changes
 * direction, the locked pass takes over. The current pass is both the puppet's late task and
 * curUpdate, which the camera's updateMatrix message runs. Each pass measures the error in screen
 * pixels, moves by part of it within the height and x limits, then updates the lower limit for the
 * next pass.
 */
#include "effects/Cameraman.h"

#include "effects/EffectTypes.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Time.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/PoolPreloadList.h"

namespace {
constexpr int32_t kLast = -1000000000;  // the camera's passes run after every other late task

// What the camera reads of the hero; with no hero in play, a run that goes on above ground
// under the usual sky.
bool HeroRunOver() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->finished2;
}
bool HeroCanGoUnder() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->canGoUnder;
}
float HeroSkyPosY() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? hero->skyPosY : 3800.0f;
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

Cameraman::Cameraman() {
    // The puppet that runs the passes sits above the camera and may outlive it.
    Handle<Cameraman> self = this;
    lockedPass_ = [self] {
        if (Cameraman* c = self.Get()) c->update();
    };
    catchUpPass_ = [self] {
        if (Cameraman* c = self.Get()) c->updateNotYetLocked();
    };
}

// Searches the children until Awake has stored the handle, and again if the stored camera goes
// away.
PlanarCamera* Cameraman::camera() const {
    if (PlanarCamera* c = cam_.Get()) return c;
    return gameObject()->GetComponentInChildren<PlanarCamera>(true);
}

Puppet* Cameraman::puppet() const {
    if (Puppet* p = pup_.Get()) return p;
    return gameObject()->GetComponentInParent<Puppet>();
}

void Cameraman::Awake() {
    tm_ = gameObject()->GetComponent<Timeline>();
    GameMaster::SessionInitialize();
    // With no hero this gives 3800 - 1200 = 2600.
    maxY = HeroSkyPosY() - 1200;
    pup_ = gameObject()->GetComponentInParent<Puppet>();
    cam_ = camera();
    inst = this;
    startY = transform().position().y;
    // The run's coins ride on the camera: its list of children is sized for their peak, twice
    // over for the holes coins leave as they arrive, so a rich run does not grow it mid-flight.
    transform().ReserveChildren(2 *
                                static_cast<size_t>(PoolPreloadList::FlightPeak(MainChar::kCoinTemplate)));
    if (GameHelper* helper = GameHelper::instance.Get()) helper->camera = this;
    if (PlanarCamera* c = cam_.Get()) {
        // The toolkit's screen extents are the native resolution around the camera.
        camMinY = -c->nativeResolution().y * 0.5f + 423.5294f;
        Handle<Cameraman> self = this;
        matrixListen_ = c->caller().Listen("updateMatrix", [self] {
            Cameraman* me = self.Get();
            if (me != nullptr && me->curUpdate) me->curUpdate();
        });
    }
    if (Puppet* p = pup_.Get()) {
        Handle<Cameraman> self = this;
        p->SetUpdate(
            [self] {
                if (Cameraman* c = self.Get()) c->DoNotGoLower();
            },
            "update", UpdatePhase::Late, kLast);
    }
}

void Cameraman::Start() {
    // Assigning the value to itself works out its scaled form, now that Awake has stored the
    // camera the ratio is measured from.
    wantedPosition(wantedPosition_);
    if (toFollow_.Get() != nullptr) beginToFollow();
}

void Cameraman::OnDestroy() {
    // A newer cameraman may have taken over inst in its own Awake, and that one must stay.
    if (inst.Get() == this) inst.Reset();
}

Transform* Cameraman::toFollow() const {
    GameObject* go = toFollow_.Get();
    return go != nullptr ? &go->transform() : nullptr;
}

void Cameraman::toFollow(Transform* target) {
    // Setting the same target again must not restart the catch-up, and once the run is over the
    // target no longer changes.
    if (target == toFollow() || HeroRunOver()) return;
    toFollow_ = target != nullptr ? target->gameObject() : nullptr;
    if (target != nullptr) {
        beginToFollow();
    } else if (Puppet* p = pup_.Get()) {
        p->CancelUpdate("update");
    }
}

Transform* Cameraman::followX() const {
    GameObject* go = followX_.Get();
    return go != nullptr ? &go->transform() : nullptr;
}

// This object replaces toFollow in measuring the error on both axes, but toFollow must still be
// set or the passes cancel themselves. Null goes back to toFollow.
void Cameraman::followX(Transform* target) {
    followX_ = target != nullptr ? target->gameObject() : nullptr;
    if (!HeroRunOver()) beginToFollow();
}

void Cameraman::wantedPosition(Vector2 value) {
    wantedPosition_ = value;
    // A ratio near zero is taken as not yet measured.
    if (diffRatio.x * diffRatio.x + diffRatio.y * diffRatio.y < 1e-10f) checkCurrentResolution();
    wantedPositionTransformed = {value.x * diffRatio.x, value.y * diffRatio.y};
}

// Converts the wanted point from originalResolution to the real screen: at twice the original
// width, x = 300 becomes 600. An unchanged size returns early.
void Cameraman::checkCurrentResolution() {
    PlanarCamera* c = cam_.Get();
    if (c == nullptr) return;
    currentResolution = c->pixelSize();
    const Vector2 d{currentResolution.x - lastResolution.x, currentResolution.y - lastResolution.y};
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    lastResolution = currentResolution;
    diffRatio = {currentResolution.x / originalResolution.x, currentResolution.y / originalResolution.y};
    wantedPositionTransformed = {diffRatio.x * wantedPosition_.x, diffRatio.y * wantedPosition_.y};
}

float Cameraman::zoom() const {
    PlanarCamera* c = cam_.Get();
    return c != nullptr ? c->zoomFactor : 1.0f;
}

// The error is positive when the target is right of or above the wanted point. With no target or
// camera it is zero, which asks for no movement.
Vector2 Cameraman::ScreenError() const {
    const Transform* target = followX();
    if (target == nullptr) target = toFollow();
    PlanarCamera* c = cam_.Get();
    if (target == nullptr || c == nullptr) return {0, 0};
    const Vector3 at = target->position();
    const Vector3 s = c->WorldToScreenPoint({at.x, at.y, 0});
    return {s.x - wantedPositionTransformed.x, s.y - wantedPositionTransformed.y};
}

float Cameraman::calculatedLowerLimit() const {
    // At zoom 1 the two 400s cancel; at 0.8 the second becomes 500 and lifts the floor by 100. The
    // zoom must not be zero.
    return lowerLimit - 400 + 400 / zoom() - camMinY;
}

float Cameraman::ClampY(float y) const {
    const float ceiling = maxY + 700 * zoom();
    // The ceiling is tested first, so it wins if the limits ever cross.
    if (y > ceiling) return ceiling;
    const float floor = calculatedLowerLimit();
    return y < floor ? floor : y;
}

void Cameraman::WritePosition(float x, float y, float z, Vector2 offset) {
    Vector3 parent{0, 0, 0};
    if (const Transform* up = transform().parent()) parent = up->position();
    transform().SetPosition({x + parent.x + offset.x, y + parent.y + offset.y, z + parent.z});
}

void Cameraman::SwitchTo(const std::function<void()>& pass) {
    // The pass is kept here as well so that the updateMatrix listener runs the same one as the
    // puppet.
    curUpdate = pass;
    if (Puppet* p = pup_.Get()) p->SetUpdate(pass, "update", UpdatePhase::Late, kLast);
}

void Cameraman::beginToFollow() {
    curTimeToCatchUp = timeToCatchUp;
    SwitchTo(catchUpPass_);
    // The starting error gives the first catch-up step a direction to compare with.
    lOffset = ScreenError();
}

void Cameraman::forceLock() {
    SwitchTo(lockedPass_);
}

void Cameraman::updateNotYetLocked() {
    if (toFollow() == nullptr) {
        if (Puppet* p = pup_.Get()) p->CancelUpdate("update");
        return;
    }
    const Vector2 e = ScreenError();
    const float le = Length(e);
    const float lp = Length(lOffset);
    const Vector2 d = le > 1e-5f ? Vector2{e.x / le, e.y / le} : Vector2{0, 0};
    const Vector2 p = lp > 1e-5f ? Vector2{lOffset.x / lp, lOffset.y / lp} : Vector2{0, 0};
    // The dot product falls below 0.2 once the error has swung by more than about 78 degrees,
    // which means the camera has reached or passed the target. A zero error also gives 0 and locks
    // at once.
    if (d.x * p.x + d.y * p.y < 0.2f) {
        forceLock();
        return;
    }
    // The share grows as time runs down: with timeToCatchUp at 30 it starts at 1/30 and reaches 1
    // with one frame left, matching the locked pass's half step, so the change of pass does not
    // jerk.
    const float k = (timeToCatchUp - curTimeToCatchUp + 1) / timeToCatchUp;
    // Positions are relative to the parent, whose world offset (the shake) is added back.
    Vector3 pos = transform().position();
    if (const Transform* up = transform().parent()) {
        const Vector3 parent = up->position();
        pos = {pos.x - parent.x, pos.y - parent.y, pos.z - parent.z};
    }
    const float y = ClampY(pos.y + k * e.y * 0.5f);
    float x = pos.x + k * e.x * 0.5f;
    if (x > maxX) x = maxX;
    WritePosition(x, y, pos.z, {0, 0});
    const float scale = tm_.Get() != nullptr ? tm_->CurrentTimeScale() : 1.0f;
    // Counts in 60 Hz frames slowed by the timeline, so the catch-up lasts equally long at other
    // frame rates.
    curTimeToCatchUp -= scale * Time::smoothDeltaTime / 0.016666f;
    if (curTimeToCatchUp < 1) forceLock();
    lOffset = e;
    updateLowerLimit();
}

void Cameraman::update() {
    if (toFollow() == nullptr) {
        if (Puppet* p = pup_.Get()) p->CancelUpdate("update");
        return;
    }
    const Vector2 e = ScreenError();
    Vector3 pos = transform().position();
    if (const Transform* up = transform().parent()) {
        const Vector3 parent = up->position();
        pos = {pos.x - parent.x, pos.y - parent.y, pos.z - parent.z};
    }
    // Each pass closes half of the gap: where a pixel is one world unit, 80 shrinks to 40, then
    // 20.
    const float y = ClampY(pos.y + e.y * 0.5f);
    float x = pos.x + e.x * 0.5f;
    // The cake door that lowered the cap repositions its own cameras here once doors carry
    // them; without a door only the clamp applies.
    if (x > maxX) x = maxX;
    WritePosition(x, y, pos.z, wantedOffset);
    updateLowerLimit();
}

void Cameraman::updateLowerLimit() {
    if (HeroCanGoUnder()) {
        lowerLimit = -1000;
    } else {
        // Eases a tenth of the way to -275 per pass: from -1000 the first step gives -927.5, so
        // the view rises gradually after the hero can no longer go under.
        lowerLimit = (lowerLimit * 9 - 275) * 0.1f;
    }
}

void Cameraman::DoNotGoLower() {
    const Vector3 at = transform().position();
    // The zoom terms cancel at zoom 1; at 0.8 they put this floor 18 below the calculated one.
    const float floor = calculatedLowerLimit() + 90 * zoom() - 90;
    if (at.y < floor) transform().SetPosition({at.x, floor, at.z});
}

Vector3 Cameraman::positionFromCam(const Transform& target) const {
    PlanarCamera* c = cam_.Get();
    if (c == nullptr) return {0, 0, 0};
    const Vector3 s = c->WorldToScreenPoint(target.position());
    // Dividing undoes the resolution scaling, so the result is in originalResolution units; a zero
    // ratio counts as 1 to avoid dividing by zero.
    const float rx = diffRatio.x != 0 ? diffRatio.x : 1.0f;
    const float ry = diffRatio.y != 0 ? diffRatio.y : 1.0f;
    return {s.x / rx, s.y / ry, s.z};
}

void Cameraman::StopEverything() {
    if (Puppet* p = pup_.Get()) {
        p->CancelWaitToDo();
        p->CancelUpdate();
        p->CancelTween();
    }
    // The updateMatrix listener does not depend on the puppet's tasks and would keep running the
    // pass if this stayed set.
    curUpdate = nullptr;
}
