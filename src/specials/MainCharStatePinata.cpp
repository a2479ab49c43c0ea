/*
 * Throws the hero up with a particle object attached, pulls it down with a lighter gravity on the
 * way up than on the way down, and quits at the first ground contact. The payoff sits in OnFinish,
 * which boosts the hero and spawns the bag before the base class closes the state. Immunity begins
 * in OnStart and is lifted by a short wait after the finish.
 */
#include "specials/MainCharStatePinata.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/StandInLook.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "specials/SpecialWaits.h"

namespace {
// May be called again on the same object: one still marked as pooled is left alone, so it is not
// pooled twice. An object without a Puppet is only switched off.
void PoolObject(const Handle<GameObject>& held) {
    GameObject* go = held.Get();
    if (go == nullptr) return;
    Puppet* p = go->GetComponent<Puppet>();
    if (p != nullptr && p->pooled) return;
    go->SetActive(false);
    if (p != nullptr) p->Pool();
}
}  // namespace

void MainCharStatePinata::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    Audio::Play("QM3_SFX_Piniata_Activate");
    hero->inNormalState = false;
    hero->StopStomping();
    if (GameObject* go =
            Puppet::instantiate("enemies/99_misc/pinataParticlerSuplex", hero->transform().position())) {
        go->transform().SetParent(&hero->transform(), false);
        go->transform().SetLocalPosition({0, 0, 150});
        go->SetActive(true);
        pinataParticleGO = go;
        if (ParticleSystem* p = go->GetComponentInChildren<ParticleSystem>(true)) {
            pinataParticles = p;
            p->Play();
        }
    }
    hero->playAnim("pinataSuplexSuper", true);
    hero->stopVerticalFor(1);
    // A slow hero is lifted to 55, while a faster one keeps its speed: 20 becomes 55, 70 stays 70.
    hero->vY = std::max(hero->vY, 55.0f);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/PinataParticleGrab", 0, 0,
                               0, 0, false);
    hero->immune = true;
}

bool MainCharStatePinata::IsAnimOk(std::string_view anim) {
    return anim.find("pinataSuplex") != std::string_view::npos;
}

void MainCharStatePinata::OnUpdate() {
    MainCharState::OnUpdate();
    // Rising costs 0.33 per update and falling 0.75, which makes the climb float and the drop
    // quick. From 55, this pull alone needs 167 updates to turn the hero downwards.
    if (MainChar* hero = myChar.Get()) hero->vY -= hero->vY < 0 ? 0.75f : 0.33f;
}

void MainCharStatePinata::OnLand() {
    BounceOnGround();
}

// Only quits; the boost and the bag belong to OnFinish.
void MainCharStatePinata::BounceOnGround() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStatePinata::OnLandOnGummy(BasicEnemy* /*enem*/) {}

// Lets only forced boosts through, so the arc is shaped by the throw and the pull in OnUpdate.
void MainCharStatePinata::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                               float bounceAbsorb) {
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStatePinata::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                 bool forceBoost) {
    if (forceBoost || horizontalBoost > 5)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStatePinata::OnFinish() {
    PoolObject(pinataParticleGO);
    MainChar* hero = myChar.Get();
    // Without a hero there is nobody to boost or pay, but the base class must still close the
    // state.
    if (hero == nullptr) {
        MainCharState::OnFinish();
        return;
    }
    hero->midExplosion();
    // Halves the speed before the boosts act on it, so a fall of -30 enters them as -15.
    hero->vY *= 0.5f;
    hero->ZoomTo(0.75f, 0.55f, 1.2f, Ease::OutQuad, -1);
    // Goes through this state's own filter, where the force flag is what lets the vertical boost
    // pass.
    receiveVerticalBoost(20, 18, true, true, 0);
    receiveHorizontalBoost(15, 0.75f, true);
    // The bag checks itself that no pinata is out already.
    hero->SpawnPinataLikeCashbag(hero->transform().position());
    MainCharState::OnFinish();
    if (Renderer* r = hero->rend()) r->SetEnabled(true);
    if (StandInLook* look = hero->gameObject()->GetComponent<StandInLook>()) look->SetEnabled(true);
    // Both handles are copied, so the wait does not depend on this state still existing.
    Handle<MainChar> me(hero);
    Handle<GameObject> particles = pinataParticleGO;
    SpecialWaits::Later(5, [me, particles] {
        PoolObject(particles);
        if (MainChar* h = me.Get()) h->immune = false;
    });
}
