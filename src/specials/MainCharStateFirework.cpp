/*
 * Lifts the hero on a thrust that shrinks with every update. The flight ends when the thrust is
 * spent and the climb has died away, when the hero enters door mode, or when a tap starts a stomp;
 * all three go through Finish. OnFinish then reads interrupt to choose between a small burst with
 * a forward push and a full explosion with boosts both ways.
 */
#include "specials/MainCharStateFirework.h"

#include <algorithm>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Explosion.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "specials/SpecialWaits.h"

void MainCharStateFirework::OnStart() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("inFlare");
    hero->StopStomping();
    StopControlFor(3);
    aud = Audio::Play("QM3_SFX_Firework_Ascension");
    MainCharState::OnStart();

    const Progress* progress = GameHelper::prog();
    const auto level = static_cast<float>(progress != nullptr ? progress->balloon : 0);
    // Level 0 gives 0 and a starting thrust of 7.3; level 7 gives 1 and a thrust of 9.7. Missing
    // progress counts as level 0.
    normalizeFireworkLevel = level / 7;
    vF = normalizeFireworkLevel * 2.4f + 7.3f;
    // The flight starts gently but never downward: a vY of 60 becomes 15, and anything under 35,
    // falls included, becomes 8.75.
    hero->vY = std::max(hero->vY, 35.0f) * 0.25f;

    Transform* anchor = FindPiece(*hero, "AnchorFireworkBoucane");
    if (anchor == nullptr) anchor = &hero->transform();
    if (GameObject* go = Puppet::instantiate("MainCharEffects/BoucaneFirework", anchor->position())) {
        go->transform().SetParent(anchor, false);
        go->transform().SetLocalPosition({0, 0, 0});
        smoke = go;
    }
    interrupt = false;
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    Audio::Play("QM3_SFX_Firework_Ascension");
    hero->playAnim("firework", true);
    Handle<MainChar> me(hero);
    // The stomp and the clip are set again over the next two ticks, after whatever the entry
    // tick still does to them.
    if (Puppet* puppet = pup.Get())
        puppet->WaitToDo(
            [me] {
                MainChar* h = me.Get();
                if (h == nullptr) return;
                h->StopStomping();
                if (Puppet* p = pup.Get())
                    p->WaitToDo(
                        [me] {
                            if (MainChar* h2 = me.Get()) h2->playAnim("firework", true);
                        },
                        1, "bruteForcing");
            },
            1, "bruteForcing");
}

void MainCharStateFirework::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnUpdate();
    // The thrust is added before it shrinks. Starting at 7.3 and losing 0.3 each time, it drops
    // below zero on the 25th update; from 9.7 it takes 33.
    hero->vY += vF;
    vF -= 0.3f;
    if (vF < 0) {
        // Back at zero, the thrust falls to -0.3 on the next update, so this branch runs again
        // each time and keeps damping vY until the climb is over.
        vF = 0;
        hero->vY *= 0.9f;
        if (hero->vY <= 0.1f) {
            Finish();
            // Leaves at once, so that the door branch below cannot finish the flight a second
            // time.
            return;
        }
    }
    if (!hero->inDoorMode) return;
    hero->vY = normalizeFireworkLevel * 15 + 20;
    const float V = GummyStats::fireworkVertical();
    // The boost grows with the level, from V at level 0 to 2.25 times V at level 7.
    hero->receiveVerticalBoost(V + 1.25f * V * normalizeFireworkLevel,
                               static_cast<float>(Random::Range(13, 15)), false, true, 0);
    hero->receiveHorizontalBoost(GummyStats::fireworkHorizontal(), 0.5f, true);
    Finish();
}

void MainCharStateFirework::OnClick() {
    MainCharState::OnClick();
    MainChar* hero = myChar.Get();
    // A tap that does not lead to a stomp leaves the flight going.
    if (hero == nullptr || !hero->stomping) return;
    MissionMaster2::Call("stompOffTeddyFlare");
    // Must be set before Finish, because OnFinish reads it to pick the ending.
    interrupt = true;
    Finish();
}

void MainCharStateFirework::Finish() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateFirework::OnLandOnGummy(BasicEnemy* /*enem*/) {}

// Empty because OnUpdate handles doors itself by watching inDoorMode.
void MainCharStateFirework::OnDoor() {}

void MainCharStateFirework::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero != nullptr) {
        const Vector3 at = hero->transform().position();
        // A stomp gets only the forward push; a vertical boost here would work against the dive.
        if (interrupt) {
            Puppet::instantiate("enemies/02_particles/fireworkAlone", {at.x, at.y, at.z - 20});
            receiveHorizontalBoost(GummyStats::fireworkHorizontal(), 0.5f, true);
        } else {
            if (GameObject* go = Puppet::instantiate("MainCharEffects/ExplosionFirework", at))
                if (Explosion* blast = go->GetComponent<Explosion>()) blast->init2(1, {});
            GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/FireworkPart", 4,
                                       60, -5, 25, true);
            receiveVerticalBoost(GummyStats::fireworkVertical(), static_cast<float>(Random::Range(13, 15)),
                                 false, true, 0);
            receiveHorizontalBoost(GummyStats::fireworkHorizontal(), 0.5f, true);
            const GameHelper* run = GameHelper::instance.Get();
            if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
                shaker->Shake(0.2f, {30, 30}, 20, 90);
            Audio::Play("QM3_SFX_Firework_Explosion");
        }
    }
    if (GameObject* go = smoke.Get()) {
        // Stopping ends the emission but lets the smoke already in the air fade, which is why the
        // object is put away only after a wait of 50. The lambda takes its own copy of the handle,
        // since the state may be gone by then.
        if (ParticleSystem* p = go->GetComponentInChildren<ParticleSystem>(true)) p->Stop();
        Handle<GameObject> held = smoke;
        SpecialWaits::Later(50, [held] {
            GameObject* g = held.Get();
            if (g == nullptr) return;
            if (Puppet* p = g->GetComponent<Puppet>())
                p->Pool();
            else
                g->SetActive(false);
        });
    }
    // Cuts the ascent sound short when the flight ends before it has played out.
    aud.Stop();
    if (puppet != nullptr) {
        // Both nested waits from OnStart use this name, so whichever is pending is dropped and
        // cannot force the firework clip onto what follows.
        puppet->CancelWaitToDo("bruteForcing");
        puppet->CancelWaitToDo("finishFirework");
    }
}
