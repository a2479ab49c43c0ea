/*
 * Fires a group of child particles outward from a centre and drives them until they are out.
 * explode() places the burst and calls the virtual explode2(), which resets and launches the
 * particles and installs two named callbacks on the Puppet, one per frame and one fixed. The frame
 * callback steps the particles, tests for the end and then scrolls; Finish() removes both
 * callbacks before the object is pooled or destroyed. The feather and pinata variants set the
 * forces before the base launch and add their own motion around the base update.
 */
#include "effects/NormalParticleExplosion.h"

#include <algorithm>
#include <cmath>

#include "effects/BaseParticle.h"
#include "effects/PhysicalParticle.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
float RunSpeed() {
    GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
}  // namespace

void NormalParticleExplosion::Awake() {
    pup = gameObject()->GetComponent<Puppet>();
    for (BaseParticle* p : gameObject()->GetComponentsInChildren<BaseParticle>(true)) {
        // A particle on the burst's own object is left out, as moving it would move the whole
        // burst.
        if (p->gameObject() == gameObject()) continue;
        p->RecordPose();
        p->pup = pup;
        parts.push_back(p);
    }
}

void NormalParticleExplosion::explode(Vector3 position) {
    transform().SetPosition(position);
    explode2();
}

void NormalParticleExplosion::explode(Transform& at, Vector3 offset) {
    transform().SetParent(at.parent(), false);
    transform().SetLocalPosition(at.localPosition() + offset);
    explode2();
}

void NormalParticleExplosion::explode2() {
    transform().SetLocalScale({1, 1, 1});
    const Vector3 centre = transform().position();
    for (size_t i = parts.size(); i-- > 0;) {
        BaseParticle* p = parts[i].Get();
        if (p == nullptr) continue;
        // begin() comes before the position is read, so the direction is taken from the restored
        // pose and not from where the last firing left the particle.
        p->begin();
        const Vector3 at = p->transform().position();
        const float jx = Random::Range(-randomFactor, randomFactor);
        const float jy = Random::Range(-randomFactor, randomFactor);
        Vector3 dir{at.x - centre.x + jx + explosionXForce, at.y - centre.y + jy + explosionYForce,
                    at.z - centre.z};
        // The force counts twice, once in the direction and again in the speed below. With no
        // force or jitter, a particle 3 right of and 4 above the centre has length 5 and direction
        // (0.6, 0.8); a strength of 10 then gives vX 6 and vY 8.
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        dir = len > 1e-5f ? dir / len : Vector3{0, 0, 0};
        const Vector3 local = p->transform().localPosition();
        const float ll = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
        const Vector2 l = ll > 1e-5f ? Vector2{local.x / ll, local.y / ll} : Vector2{0, 0};
        const float k = static_cast<float>(Random::Range(-3, 3));
        // For a local position of (3, 4, 0), rotationSpeed 7 and k 1 this is (1 - 7 * 1.4) * 0.5 =
        // -4.4.
        p->vR = (k - rotationSpeed * (l.x + l.y)) * 0.5f;
        const float s = Random::Range(explosionStrengthMin, explosionStrengthMax);
        p->vX = dir.x * s + explosionXForce;
        p->vY = dir.y * s + explosionYForce;
    }
    running_ = true;
    Puppet* owner = pup.Get();
    if (owner == nullptr) return;
    Handle<NormalParticleExplosion> self = this;
    owner->SetUpdate(
        [self] {
            NormalParticleExplosion* b = self.Get();
            if (b == nullptr) return;
            // Outside gameplay the virtual update() is bypassed, so a feather burst does not drift
            // there.
            if (!b->isGameplay) {
                b->StepParticles(false);
                // EndIfDone() must come first: once it returns true the object has been handed to
                // its pool or to Destroy and must not be moved.
                if (!b->EndIfDone() && b->withSpeed && !b->floating_) b->Scroll();
            } else if (b->floating_) {
                b->updateNoSpeed();
            } else {
                b->update();
            }
        },
        "update", UpdatePhase::Update);
    owner->SetUpdate(
        [self] {
            NormalParticleExplosion* b = self.Get();
            if (b == nullptr) return;
            if (b->isGameplay) {
                b->fixUpdate();
            } else {
                for (const Handle<BaseParticle>& h : b->parts)
                    if (BaseParticle* p = h.Get()) p->fixUpdateNoTime();
            }
        },
        "fixupdate", UpdatePhase::Fixed);
    // Until this wait is over, particles that are already out cannot end the burst.
    beginClear = false;
    owner->WaitToDo(
        [self] {
            if (NormalParticleExplosion* b = self.Get()) b->beginClear = true;
        },
        normalExplosionTime, "beginClear");
}

void NormalParticleExplosion::fixUpdate() {
    for (const Handle<BaseParticle>& h : parts)
        if (BaseParticle* p = h.Get()) p->fixUpdate();
}

void NormalParticleExplosion::StepParticles(bool scaled) {
    for (size_t i = parts.size(); i-- > 0;) {
        BaseParticle* p = parts[i].Get();
        if (p == nullptr) continue;
        if (scaled) {
            p->update();
        } else {
            p->updateNoTime();
        }
    }
}

bool NormalParticleExplosion::EndIfDone() {
    if (!beginClear) return false;
    // Destroyed particles count as out, so an empty list ends the burst as soon as beginClear is
    // set.
    for (const Handle<BaseParticle>& h : parts) {
        const BaseParticle* p = h.Get();
        if (p != nullptr && !p->isOut()) return false;
    }
    Finish();
    return true;
}

void NormalParticleExplosion::Finish() {
    running_ = false;
    Puppet* owner = pup.Get();
    if (owner != nullptr) {
        owner->CancelUpdate("update");
        owner->CancelUpdate("fixupdate");
    }
    if (deleteMe || owner == nullptr) {
        Object::Destroy(gameObject());
    } else {
        owner->Pool();
    }
}

void NormalParticleExplosion::Scroll() {
    transform().Translate({-RunSpeed() * GameHelper::timeTimeScale, 0, 0}, Transform::Space::World);
}

void NormalParticleExplosion::update() {
    StepParticles(true);
    if (EndIfDone()) return;
    if (withSpeed) Scroll();
}

void NormalParticleExplosion::updateNoSpeed() {
    StepParticles(true);
    EndIfDone();
}

void NormalParticleExplosion::floatInSpace() {
    floating_ = true;
}

// ---- FeatherParticleExplosion ----------------------------------------------------------

void FeatherParticleExplosion::explode2() {
    if (isFeather) {
        vY = 0;
        explosionStrengthMin = 70;
        explosionStrengthMax = 400;
        explosionXForce = 0;
        explosionYForce = -30;
        // The run speed in vX offsets the scroll to the left that the base update applies.
        vX = RunSpeed() - 20.5f + initPush;
    } else {
        // explosionXForce is read here before it is cleared: with initPush 0, run speed 10 and
        // force 20, vX is 0 + 10 + 1.5 + 3 = 14.5.
        vX = initPush + RunSpeed() + 1.5f + 0.15f * explosionXForce;
        explosionXForce = 0;
        explosionYForce = 0;
        vY = 15;
    }
    NormalParticleExplosion::explode2();
}

void FeatherParticleExplosion::Drift() {
    // With sustain 0, vX 10 becomes 9.92 - 0.04 = 9.88, and repeated calls take it towards -5,
    // where the two terms balance; a higher sustain slows this down.
    if (!onDoor) vX = vX * (0.992f + 0.001f * sustain) - (0.04f - 0.005f * sustain);
    vY *= 0.9f;
    Puppet* owner = pup.Get();
    const float t = owner != nullptr ? owner->timeScale() : 1.0f;
    // vX is a distance per sixtieth of a second, so a frame of 1/30 s moves twice as far.
    transform().Translate({vX * Time::smoothDeltaTime / 0.016666f * t, vY, 0}, Transform::Space::Parent);
}

void FeatherParticleExplosion::update() {
    NormalParticleExplosion::update();
    // The base update may just have ended the burst, and a pooled one must not drift on.
    if (running()) Drift();
}

void PinataParticleExplposion::explode2() {
    isFeather = true;
    FeatherParticleExplosion::explode2();
}

void PinataParticleExplposion::update() {
    Puppet* owner = pup.Get();
    const float t = owner != nullptr ? owner->timeScale() : 1.0f;
    float rise = 2;
    // A hero 100 above gives a rise of 25; one level with the burst or below it gives the minimum
    // of 2.
    if (MainChar* hero = MainChar::instance.Get())
        rise = std::max((hero->transform().position().y - transform().position().y) * 0.25f, 2.0f);
    transform().Translate({Time::smoothDeltaTime * 240 * t, rise, 0}, Transform::Space::Parent);
    FeatherParticleExplosion::update();
}

// ---- FloatInSpace ----------------------------------------------------------------------

void FloatInSpace::Awake() {
    for (PhysicalParticle* p : gameObject()->GetComponentsInChildren<PhysicalParticle>(true))
        parts.push_back(p);
}

bool FloatInSpace::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    if (Puppet* p = gameObject()->GetComponent<Puppet>()) {
        Handle<FloatInSpace> self = this;
        p->Listen("noGravity", [self] {
            if (FloatInSpace* f = self.Get()) f->ApplyNoGravity();
        });
    }
    // The hero does not tell whether it is in the rift yet; the rift's "noGravity" still reaches
    // every burst alive when it starts.
    return true;
}

// The Timeline and the burst on the same object are both optional; with a burst present, its next
// gameplay frame takes updateNoSpeed() in place of update().
void FloatInSpace::ApplyNoGravity() {
    for (const Handle<BaseParticle>& h : parts)
        if (auto* p = dynamic_cast<PhysicalParticle*>(h.Get())) p->noGrav();
    if (Timeline* t = gameObject()->GetComponent<Timeline>()) t->localTimeScale = 0.025f;
    if (NormalParticleExplosion* b = gameObject()->GetComponent<NormalParticleExplosion>()) b->floatInSpace();
}
