// The blasts that go off at the hero's feet, its juice splurt, and the gravity it lends to the
// particles that fall with it.
#include <vector>

#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// A pooled blast at the hero's feet, turned about the view axis and set off with a shake.
void Blast(MainChar& hero, const char* path, float rotation, float shake) {
    Audio::Play("QM3_SFX_Bomb_Squash");
    GameObject* blast = Puppet::instantiate(path, hero.footPoint());
    if (blast == nullptr) return;
    if (rotation != 0) blast->transform().SetLocalEulerAngles({0, 0, rotation});
    if (auto* explosion = blast->GetComponent<Explosion>())
        explosion->init2(shake, MainChar::UnderBlast(blast));
}
}  // namespace

const std::vector<Explodable*>& MainChar::UnderBlast(GameObject* blast) {
    // Reused from blast to blast: the list lives only through the explosion's own call.
    static std::vector<Explodable*> found;
    found.clear();
    const FakeCollider* coll = blast != nullptr ? blast->GetComponent<FakeCollider>() : nullptr;
    if (coll == nullptr) return found;
    for (FakeCollider* other : coll->GetCollisionList()) {
        GameObject* owner = other->attachedRigidbody.Get();
        if (owner == nullptr) owner = other->gameObject();
        for (const auto& c : owner->components())
            if (auto* e = dynamic_cast<Explodable*>(c.get())) found.push_back(e);
    }
    return found;
}

Vector3 MainChar::footPoint() const {
    const FakeCollider* c = myColl.Get();
    const float radius = c != nullptr ? c->radius : 0.0f;
    const Vector3 at = transform().position();
    return {at.x, at.y + 30 - radius - groundHeightMod, at.z - 30};
}

void MainChar::midExplosion() {
    Blast(*this, "MainCharEffects/ExplosionMid", 0, 1);
}

void MainChar::midExplosion(float rotation) {
    // The turned blast goes off without shaking the screen.
    Blast(*this, "MainCharEffects/ExplosionMid", rotation, 0);
}

void MainChar::bigExplosion() {
    Blast(*this, "MainCharEffects/ExplosionBig", 0, 1);
}

void MainChar::bigExplosion(float rotation) {
    Blast(*this, "MainCharEffects/ExplosionBig", rotation, 1);
}

void MainChar::cakeSplosionExplosion() {
    Blast(*this, "MainCharEffects/ExplosionCakeSplosion", 0, 1);
}

void MainChar::flashExplosion() {
    const Vector3 at = transform().position();
    Puppet::instantiate("enemies/99_misc/BigSmackExplosion", {at.x - 50, at.y, at.z - 250});
    if (UIPage* flash = UI::GetPage("WhiteFlash2")) flash->Show(false, true);
}

void MainChar::SplurtMe(Color color, Vector3 position) {
    ParticleSystem* emitter = particler.Get();
    if (emitter == nullptr) return;
    Transform& t = emitter->transform();
    t.SetPosition(position);
    if (Puppet* puppet = pup()) {
        Handle<ParticleSystem> held(emitter);
        puppet->Tween("splurtTween",
                      {::Tween::To([held] { return held ? held->transform().localPosition() : Vector3{}; },
                                   [held](Vector3 v) {
                                       if (ParticleSystem* p = held.Get()) p->transform().SetLocalPosition(v);
                                   },
                                   particlerPos, 0.15f)
                           .SetEase(Ease::InSine)});
    }
    emitter->startColor = color;
    emitter->SetTime(0);
    emitter->Play();
}

float MainChar::calcGravityForParticules() const {
    return gravity * timeScale();
}
