/*
 * Drives sprite particles by hand: the fix steps change a particle's velocity and the update steps
 * apply velocity and spin to its transform. RecordPose stores the authored pose, and begin puts
 * the particle back to it at rest, so the same objects can serve burst after burst. The plain
 * steps follow the puppet's time scale, with gravity on the hero's, while the NoTime steps ignore
 * both. Subclasses replace single parts: a shrink run by tasks on the puppet, a flutter in place
 * of straight movement, or stronger damping. isOut only reports; it neither stops nor hides a
 * particle.
 */
#include "effects/BaseParticle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

namespace {
// The hero's gravity as the particles feel it: its fall constant at the hero's time scale.
float HeroGravity() {
    MainChar* hero = MainChar::instance.Get();
    return 1.19f * (hero != nullptr ? hero->timeScale() : 1.0f);
}

// The smoothed frame time in units of a 60 Hz frame: about 1 at 60 frames per second and 2 at 30,
// so a velocity covers the same distance per second at either rate.
float FrameFactor() {
    return Time::smoothDeltaTime / 0.016666f;
}
}  // namespace

float BaseParticle::t() const {
    Puppet* p = pup.Get();
    return p != nullptr ? p->timeScale() : 1.0f;
}

void BaseParticle::Move(float dx, float dy) {
    transform().Translate({dx, dy, 0}, Transform::Space::Parent);
}

bool BaseParticle::isOut() const {
    return transform().position().y < -1600;
}

void BaseParticle::RecordPose() {
    // A later call must not store a pose that has already flown, turned or shrunk, or begin would
    // restore that one.
    if (recorded) return;
    recorded = true;
    const Transform& tr = transform();
    startPosition = tr.localPosition();
    startRotation = tr.localEulerAngles();
    startScale = tr.localScale();
    if (const Transform* up = tr.parent()) par = up->gameObject();
}

void BaseParticle::begin() {
    Transform& tr = transform();
    if (GameObject* parent = par.Get()) {
        // The parent is restored first because the pose written next is local to it.
        if (tr.parent() != &parent->transform()) tr.SetParent(&parent->transform(), false);
    }
    tr.SetLocalPosition(startPosition);
    tr.SetLocalEulerAngles(startRotation);
    tr.SetLocalScale(startScale);
    // Speed set before begin is lost here, so a throw has to come after it.
    vX = vY = vR = 0;
}

void BaseParticle::fixUpdate() {
    const float time = t();
    if (fY != 0) vY -= HeroGravity();
    // The loss scales with time: vX = 10 with frictX = 0.98 drops to 9.8 at time 1 and to 9.9 at
    // time 0.5.
    vY -= vY * (1 - frictY) * time;
    vX -= vX * (1 - frictX) * time;
}

void BaseParticle::fixUpdateNoTime() {
    // Gravity is a fixed 3 here, whatever fY is; with frictY at 0.99 a long fall levels off near
    // -297.
    vY -= 3;
    vY *= frictY;
    vX *= frictX;
}

void BaseParticle::update() {
    const float time = t();
    const float f = time * FrameFactor();
    Move(vX * f, vY * f);
    Transform& tr = transform();
    Vector3 e = tr.localEulerAngles();
    tr.SetLocalEulerAngles({e.x, e.y, e.z + vR * time});
}

void BaseParticle::updateNoTime() {
    Move(vX, vY);
    Transform& tr = transform();
    Vector3 e = tr.localEulerAngles();
    tr.SetLocalEulerAngles({e.x, e.y, e.z + vR});
}

// ---- ScaleDownParticle -----------------------------------------------------------------

bool ScaleDownParticle::isOut() const {
    return scaleGoingDown <= 0.01f || BaseParticle::isOut();
}

void ScaleDownParticle::begin() {
    BaseParticle::begin();
    scaleGoingDown = 1;
    Puppet* p = pup.Get();
    // Without a delay or a puppet the particle keeps its full size, and isOut then depends on
    // height alone.
    if (scaleDownAfterXFrames == 0 || p == nullptr) return;
    // The random factor staggers the burst: a setting of 40 gives waits of 20 to 40 frames.
    const int delay = static_cast<int>(Random::Range(0.5f, 1.0f) * static_cast<float>(scaleDownAfterXFrames));
    // The particles of a burst share its puppet, so each one's tags carry its own number. They
    // are made once per particle: a burst fired again in steady play builds no text.
    if (scalingTag_.empty()) {
        const std::string id = std::to_string(Object::id().slot);
        scalingTag_ = "particlesScalingDown" + id;
        waitTag_ = "particlesScaleDown" + id;
    }
    Handle<ScaleDownParticle> self = this;
    // A burst fired again while this particle still shrinks starts it over at full size.
    p->CancelUpdate(std::string_view(scalingTag_));
    p->WaitToDo(
        [self] {
            ScaleDownParticle* me = self.Get();
            Puppet* owner = me != nullptr ? me->pup.Get() : nullptr;
            if (owner == nullptr) return;
            owner->SetUpdate(
                [self] {
                    ScaleDownParticle* s = self.Get();
                    if (s == nullptr) return;
                    s->scaleGoingDown = std::max(s->scaleGoingDown - 0.05f, 0.0f);
                    const float k = s->scaleGoingDown;
                    // Scaling from startScale keeps the steps even: a width of 2 goes 1.9, 1.8 and
                    // so on, gone after twenty steps.
                    s->transform().SetLocalScale({s->startScale.x * k, s->startScale.y * k, s->startScale.z});
                    if (k <= 0.01f) {
                        if (Puppet* q = s->pup.Get()) q->CancelUpdate(std::string_view(s->scalingTag_));
                    }
                },
                std::string_view(me->scalingTag_));
        },
        delay, std::string_view(waitTag_));
}

// ---- FeatherParticle -------------------------------------------------------------------

bool FeatherParticle::isOut() const {
    const Vector3 at = transform().position();
    return at.y < -600 || at.x < -800;
}

void FeatherParticle::update() {
    Flutter(t());
}
void FeatherParticle::updateNoTime() {
    Flutter(1);
}

// Turns the feather, then bends its velocity, both by how well the flight lines up with its up
// axis: f is near 1 along the axis and near 0 across it.
void FeatherParticle::Flutter(float time) {
    Transform& tr = transform();
    Vector2 v{vX, vY};
    const float s = std::sqrt(v.x * v.x + v.y * v.y);
    const Vector2 d = s > 1e-5f ? v / s : Vector2{0, 0};
    const Vector3 up3 = tr.up();
    const Vector2 u{up3.x, up3.y};
    const float e = d.x * u.x + d.y * u.y;
    const float f = std::abs(e);

    // Whole turns are added until o lies within 180 degrees of a. With a = 350 and w = u, o starts
    // at -10 and becomes 350, leaving nothing to turn.
    float a = std::fmod(tr.eulerAngles().z, 360.0f);
    if (a < 0) a += 360;
    const Vector2 w = e >= 0 ? u : u * -1.0f;
    const float wl = std::sqrt(w.x * w.x + w.y * w.y);
    // The signed angle from the world's up to w, in degrees.
    float o = wl < 1e-15f ? 0 : std::atan2(-w.x, w.y) * 57.29578f;
    while (a - o > 180) o += 360;
    while (o - a > 180) o -= 360;

    const float r = 0.002f * s;
    const float target = a + std::clamp(r * f, 0.0f, 1.0f) * (o - a);
    const float pull = Random::Range(-1.0f, 1 + r);
    rotateTarget += Random::Range(-1 - r, 1 + r) + pull * (target - a);
    // Faster flight damps less, and beyond 10 the damping is stronger: at speed 50, r is 0.1 and
    // the factors are 0.925 and 0.85. The cap at 1 keeps the factor from amplifying the turn.
    rotateTarget *=
        std::abs(rotateTarget) <= 10 ? std::min(r * 0.75f + 0.85f, 1.0f) : std::min(r * 0.5f + 0.8f, 1.0f);
    lastRotate += (rotateTarget - lastRotate) * std::clamp(0.2f - 0.01f * r * time, 0.0f, 1.0f);
    const Vector3 euler = tr.localEulerAngles();
    tr.SetLocalEulerAngles({euler.x, euler.y, euler.z + 3.5f * lastRotate});

    const float friction = thrustFriction + std::clamp(f, 0.0f, 1.0f) * (otherFriction - thrustFriction);
    const float sign = e < 0 ? -1.0f : 1.0f;
    const Vector2 kept = v * friction;
    // Redirects at most half of the velocity onto the up axis, on the side the feather is already
    // flying toward.
    v = kept + (u * (s * sign) - kept) * std::clamp(f / 2, 0.0f, 1.0f);
    vY = v.y - 3 * fY;
    vX = v.x;
    Move(0.5f * time * vX, 0.6f * time * vY);
}

// ---- UndergroundParticle ---------------------------------------------------------------

bool UndergroundParticle::isOut() const {
    return transform().position().x < -1200;
}

void UndergroundParticle::begin() {
    BaseParticle::begin();
    SetEnabled(true);
}

void UndergroundParticle::update() {
    BaseParticle::update();
    vY *= 0.83f;
    vX *= 0.92f;
    vR *= 0.83f;
}

void UndergroundParticle::fixUpdate() {
    // Gravity and vertical friction are left out; vY is damped in update instead.
    vX -= vX * (1 - frictX) * t();
}
