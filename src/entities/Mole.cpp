/*
 * Moves a mole at a fixed pace toward the left while its inner body bobs on tweens. update() sets
 * vX anew on each pass, lets BasicEnemy move the mole and then adds the field's scroll back. The
 * bob runs apart from that: startWaving and startWavingAgain each name the other as the next step,
 * so one call from OnInstantiate keeps it going. A golden mole also watches its distance to the
 * hero and reports when it is missed.
 */
#include "entities/Mole.h"

#include <cmath>

#include "data/MissionMaster2.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
float Scroll() {
    // Without a run there is no scroll to give back, so the speed counts as 0.
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
}  // namespace

void Mole::Awake() {
    if (Transform* inside = FindPiece(*this, "inside")) insideShake = inside->gameObject();
    BasicEnemy::Awake();
}

void Mole::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    easeType = Ease::InOutQuad;
    tweenTime = 0.15f;
    // Needs easeType and tweenTime, so it comes after both are set.
    startWavingAgain();
    if (isGolden) {
        // getSmashed hides the diamond, so a golden mole that is used again has to show it here.
        if (Transform* diamond = FindPiece(*this, "inside/diamond")) {
            diamondMole = diamond->gameObject();
            diamond->gameObject()->SetActive(true);
        }
    }
    // The flag, not an empty part, marks the search as done, so a mole without particles is not
    // searched at every use.
    if (!particlesLookedFor_) {
        particlesLookedFor_ = true;
        part = gameObject()->GetComponentInChildren<ParticleSystem>(true);
    }
    if (ParticleSystem* p = part.Get()) {
        p->Clear();
        p->Play();
    }
    slowed = false;
    transform().DetachFromParent();
    init2(1);
    // A cake door passing over the ground does not take the moles.
    if (Puppet* puppet = pup()) puppet->CancelListen("doorCovered", Bind<&BasicEnemy::ReturnToPool>(this));
}

template <void (Mole::*Next)()>
void Mole::Bob(float toY, float toAngle) {
    // One leg of the bob. The move takes 0.15 s and starts the next leg when it completes; the
    // turn takes 0.66 of that, about 0.1 s, so it is over before the next leg replaces it. The
    // chain ends when the mole, its puppet or the inner body is gone.
    Puppet* puppet = pup();
    GameObject* inside = insideShake.Get();
    if (puppet == nullptr || inside == nullptr) return;
    Handle<Mole> self(this);
    puppet->Tween("wavingMole", {TransformTweens::LocalMoveY(inside->transform(), toY, tweenTime)
                                     .SetEase(easeType)
                                     .OnComplete([self] {
                                         if (Mole* m = self.Get()) (m->*Next)();
                                     })});
    puppet->Tween("rotingMole",
                  {TransformTweens::LocalRotate(inside->transform(), {0, 0, toAngle}, 0.66f * tweenTime)
                       .SetEase(Ease::InQuad)});
}

void Mole::startWavingAgain() {
    Bob<&Mole::startWaving>(-2, -0.66f);
}

void Mole::startWaving() {
    Bob<&Mole::startWavingAgain>(2, 0.66f);
}

void Mole::update() {
    if (isGolden) {
        if (x() <= kMissedX) GameMaster::caller().Call("GoldenMoleMissed");
        vX = kGoldenApproach;
        MainChar* hero = MainChar::instance.Get();
        if (hero != nullptr && !slowed) {
            const float dx = hero->x() - x();
            // Height counts 1.2 times, so the zone reaches 400 units sideways but only about 333
            // up or down. With dx 150 and dy 250 the sum is 22500 + 90000, below 160000, and the
            // focus starts.
            const float dy = 1.2f * (hero->y() - y());
            if (dx * dx + dy * dy < 400 * 400) {
                // Lets the focus start once per use; OnInstantiate clears it.
                slowed = true;
                hero->FocusOnQuesoro(1, 0.2f);
            }
        }
    } else {
        vX = kApproach;
    }
    BasicEnemy::update();
    // The field's scroll is given back, so the mole closes in at its own pace.
    if (!isDead) x(x() + Scroll() * Time::smoothDeltaTime / kFrameUnit * timeScale());
}

void Mole::getSmashed() {
    if (isGolden) {
        Audio::Play("QM3_SFX_Wizard_Impact");
        if (GameObject* diamond = diamondMole.Get()) diamond->SetActive(false);
    }
    BasicEnemy::getSmashed();
}

void Mole::die() {
    // The mission call and the particles come before the base death, so they use the mole's place
    // and vY before that call can change them.
    MissionMaster2::Call("molegummyKilled");
    GameHelper::spawnParticles(
        *gameObject(), vY,
        isGolden ? "enemies/02_particles/DrillMoleBigPart" : "enemies/02_particles/DrillMoleSmallPart", 0, 0,
        0, 0, false);
    BasicEnemy::die();
}

const StructFields& FieldsOf(const Mole*) {
    static const std::vector<FieldInfo> rows = {
        Field<Mole, bool>("isGroundEnemy", &Mole::isGroundEnemy),
        Field<Mole, bool>("isSpecial", &Mole::isSpecial),
        Field<Mole, int>("priority", &Mole::priority),
        Field<Mole, Color>("splurtColor", &Mole::splurtColor),
        Field<Mole, SpecialEnemyType>("specialEffect", &Mole::specialEffect),
    };
    static const StructFields fields = StructFields::Of<Mole>("Mole", rows);
    return fields;
}
