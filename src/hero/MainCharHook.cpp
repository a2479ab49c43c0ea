// The hook: the hero picks a gummy (or the floor) below and ahead, throws its rope, and is
// pulled there while the world scrolls toward the target; the pull ends in a stomp landing.
#include <cmath>
#include <limits>

#include "data/MissionMaster2.h"
#include "effects/FXRocketFlame.h"
#include "effects/HookVisual.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "specials/MainCharState.h"

namespace {
// The height the pull aims for when no gummy is hooked, or when the hooked one is lost on the way.
constexpr float kFloorTarget = -575;
constexpr int kThrowTicks = 5;
// The rope holds the hero out of its own motion until the pull ends; this long is "for good".
constexpr int kFreezeTicks = 10000;

GameObject* OwnerOf(FakeCollider* c) {
    // A collider may sit on a child object, so the object with its rigidbody is preferred.
    GameObject* owner = c->attachedRigidbody.Get();
    return owner != nullptr ? owner : c->gameObject();
}

// Whether a live hooked gummy can no longer be reached: dead or switched off.
bool Lost(const BasicEnemy& enem) {
    return enem.isDead || !enem.enabled() || !enem.gameObject()->activeInHierarchy();
}

void StartPull(MainChar& hero) {
    Puppet* puppet = hero.pup();
    if (puppet == nullptr) return;
    // updateHook reads this as the height covered per step. It eases in from 5 to 100, so halfway
    // through the tween it is only 28.75 and the pull starts gently.
    hero.hookSpeedMagnitude = 5;
    Handle<MainChar> me(&hero);
    puppet->Tween("hookTween", {::Tween::To([me] { return me ? me->hookSpeedMagnitude : 100.0f; },
                                            [me](float v) {
                                                if (MainChar* h = me.Get()) h->hookSpeedMagnitude = v;
                                            },
                                            100.0f, 0.28f)
                                    .SetEase(Ease::InQuad)});
}
}  // namespace

void MainChar::FindHookParts() {
    HookVisual* visual = gameObject()->GetComponentInChildren<HookVisual>(true);
    hookVisual = visual;
    if (visual != nullptr) visual->Stop();
}

void MainChar::BeginHook() {
    if (isFauvo) {
        SetJuiceTrail(0.1f, 0.4f);
    } else {
        MissionMaster2::Call("beginHook");
    }
    Audio::Play("QM3_SFX_Dovadivuv_Hook_Throw");
    playAnim("stomp", false);
    hooking = true;
    // The throw is tied to the state it began in; updateHook releases the hook as soon as another
    // state is current.
    hookState = currentState;
    // The hero is not frozen yet, so he makes a small hop while the rope is in the air.
    vY = 15;
    ChooseGummyToAim();
}

void MainChar::ChooseGummyToAim() {
    const Vector3 at = transform().position();
    // Distances are measured from a point 200 below the hero, which favours gummies under him over
    // those at his own height.
    const Vector3 aim{at.x, at.y - 200, at.z};
    std::vector<FakeCollider*>& zone = aimZone_;
    // The zone widens downward and mostly forward: 310 across at 150 above the hero, and 2200
    // across some 1500 below him.
    FakeCollider::GetAllInCustomCoords({at.x - 110, at.y + 150}, {at.x - 300, at.y - 1600},
                                       {at.x + 200, at.y + 150}, {at.x + 1900, at.y - 1500}, zone);
    BasicEnemy* best = nullptr;
    EnemyVictim* bestVictim = nullptr;
    int bestPriority = -10;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = zone.size(); i-- > 0;) {
        GameObject* owner = OwnerOf(zone[i]);
        BasicEnemy* gummy = owner->GetComponentInParent<BasicEnemy>();
        EnemyVictim* victim = gummy == nullptr ? owner->GetComponentInParent<EnemyVictim>() : nullptr;
        if (gummy == nullptr && victim == nullptr) continue;
        int priority = 2;
        if (gummy != nullptr) {
            priority = gummy->priority;
        } else {
            victim->enemyPriority = 2;
        }
        const Vector3 p = owner->transform().position();
        const float dx = p.x - aim.x, dy = p.y - aim.y, dz = p.z - aim.z;
        // The squared distance is enough, since it is only compared with other squared distances.
        const float distance = dx * dx + dy * dy + dz * dz;
        const bool none = best == nullptr && bestVictim == nullptr;
        // Priority beats distance: a gummy of priority 3 far away wins over one of priority 2
        // close by. Distance decides only between equals, and on an exact tie the candidate met
        // first in this backward walk stays.
        if (!none && priority < bestPriority) continue;
        if (!none && priority == bestPriority && distance >= bestDistance) continue;
        bestPriority = priority;
        bestDistance = distance;
        best = gummy;
        bestVictim = victim;
    }
    Puppet* puppet = pup();
    // When even the best candidate has a negative priority, the hook goes to the ground as if
    // nothing had been found.
    if ((best == nullptr && bestVictim == nullptr) || bestPriority < 0) {
        if (puppet != nullptr) {
            Handle<MainChar> me(this);
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->hookToGround();
                },
                kThrowTicks, "hookBegin", UpdatePhase::Fixed);
        }
    } else {
        if (bestVictim != nullptr) best = bestVictim->RevertToEnemy(true);
        if (best != nullptr) hookToEnemy(best);
    }
    if (puppet == nullptr) return;
    Handle<MainChar> me(this);
    // This fires three ticks after the pull begins; finishHookUpdates cancels it if the hook ends
    // sooner.
    puppet->WaitToDo(
        [me] {
            MainChar* hero = me.Get();
            if (hero == nullptr) return;
            if (FXRocketFlame* r = hero->rocket1.Get()) r->Show();
            if (FXRocketFlame* r = hero->rocket2.Get()) r->Show();
            hero->burstStompBoucane();
            if (hero->isFauvo) hero->playAnim("stompGo", true);
        },
        8, "showMangoRockets", UpdatePhase::Fixed);
}

void MainChar::hookToEnemy(BasicEnemy* enem) {
    if (enem == nullptr) return;
    hookEnem = enem;
    // The drop is recorded at the throw, before the pull changes the height, because
    // calcFinalRebound later uses it as the strength of the stomp.
    dovadivuvHookDistToTarget = y() - enem->y();
    if (HookVisual* visual = hookVisual.Get()) {
        GameObject* point = enem->hookMeTransform.Get();
        visual->HookTo(point != nullptr ? point->transform() : enem->transform(), false);
    }
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        Handle<BasicEnemy> target(enem);
        puppet->WaitToDo(
            [me, target] {
                if (MainChar* hero = me.Get()) hero->hookToEnemy2(target.Get());
            },
            kThrowTicks, "hookBegin", UpdatePhase::Fixed);
    }
    enem->getHooked();
}

void MainChar::hookToEnemy2(BasicEnemy* /*enem*/) {
    // Normal motion stops here, so that from now on updateHook alone moves the hero toward the
    // target.
    stopVerticalFor(kFreezeTicks);
    vY = 0;
    JuiceExplosion();
    StartPull(*this);
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->SetUpdate(
            [me] {
                if (MainChar* hero = me.Get()) hero->updateHook();
            },
            "hookUpdate", UpdatePhase::Fixed, -100000000);
    }
}

void MainChar::hookToGround() {
    dovadivuvHookDistToTarget = y();
    if (GameObject* grab = grabMeIfNothing.Get()) {
        const Vector3 at = grab->transform().position();
        // The grab point slides under the hero and keeps its own height, so the rope hangs
        // straight down.
        grab->transform().SetPosition({x(), at.y, at.z});
        if (HookVisual* visual = hookVisual.Get()) visual->HookTo(grab->transform(), false);
    }
    stopVerticalFor(kFreezeTicks);
    vY = 0;
    // With no gummy held, updateHook heads for the floor target and does not scroll the world.
    hookEnem.Reset();
    StartPull(*this);
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->SetUpdate(
            [me] {
                if (MainChar* hero = me.Get()) hero->updateHook();
            },
            "hookUpdate", UpdatePhase::Late, 0);
    }
}

void MainChar::updateHook() {
    // The hook belongs to the state it was thrown in, and to a gummy still on the field.
    BasicEnemy* target = hookEnem.Get();
    if (hookState.lock() != currentState || (target != nullptr && target->quittedScreen)) {
        releaseHook();
        return;
    }
    bool lost = false;
    if (target != nullptr && Lost(*target)) {
        // Clearing the handle first keeps HookFinish from landing on, entering or cashing in a
        // gummy that is gone.
        hookEnem.Reset();
        target = nullptr;
        lost = true;
    }
    float dx = 0;
    float dy = kFloorTarget - y();
    if (target != nullptr) {
        dx = target->x() - x();
        dy = target->y() - y();
    }
    if (lost) {
        HookFinish(true);
        const float length = std::sqrt(dx * dx + dy * dy);
        // Set after HookFinish has resumed normal motion, so the hero carries on toward the floor
        // at the speed of the pull. From height 200 at magnitude 60, vY becomes -60.
        vY = length > 0 ? dy / length * hookSpeedMagnitude : 0.0f;
        return;
    }
    // The hero does not move sideways; the world scrolls instead, by 35% of the gap, so it slows
    // as the target nears: 300 ahead gives 105.
    if (GameHelper* run = GameHelper::instance.Get()) run->hookSpeed = dx * 0.35f;
    if (dy != 0) y(y() + (dy > 0 ? hookSpeedMagnitude : -hookSpeedMagnitude));
    // The pull ends once a step comes within 150 of covering the gap measured before it. At
    // magnitude 100 a gap of 240 ends it, and one of 260 does not. The snap below then lines up
    // hero and gummy exactly.
    if (hookSpeedMagnitude > std::fabs(dy) - 150) {
        if (target != nullptr) {
            target->x(x());
            y(target->y());
        } else {
            y(kFloorTarget);
        }
        HookFinish(false);
    }
}

void MainChar::HookFinish(bool enemyDead) {
    if (isFauvo) SetJuiceTrail(0, 0);
    // The flag lets the finish run once per throw; later calls do nothing beyond clearing the
    // trail.
    if (!hooking) return;
    hooking = false;
    if (GameHelper* run = GameHelper::instance.Get()) run->hookSpeed = 0;
    y(std::max(y(), floorY()));
    // The pull's update and tween are removed before normal motion resumes, or both would move the
    // hero in the same step.
    finishHookUpdates();
    if (isDead) {
        // The run is over: the freeze goes, and the run's end keeps the motion it set.
        if (Puppet* puppet = pup()) puppet->CancelWaitToDo("stopVertical");
    } else {
        stopVerticalFor(-1);
    }
    // Set before LandStomp, and even when the gummy was lost, so the hero comes down as a stomp.
    // The delayed call below clears it two fixed steps later.
    stomping = true;
    if (!enemyDead && !isDead) LandStomp();
    if (BasicEnemy* enem = hookEnem.Get(); enem != nullptr && !enem->isDead) {
        enem->HookedFinish();
        enem->x(x());
        // Landed on: a special gummy is entered, a plain one pays its cash.
        if (enem->specialEffect != SpecialEnemyType::none)
            EnterSpecial(enem);
        else
            receiveGolds(enem->cashToGive(), nullptr, false, false);
    }
    hookEnem.Reset();
    if (HookVisual* visual = hookVisual.Get()) visual->Stop();
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->WaitToDo(
            [me] {
                MainChar* hero = me.Get();
                if (hero == nullptr) return;
                hero->stomping = false;
                hero->attackedSomeone = false;
                MissionMaster2::Call("endHook");
                MissionMaster2::Call("bounce");
            },
            2, std::nullopt, UpdatePhase::Fixed);
    }
}

void MainChar::finishHookUpdates() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate(nullptr, "hookUpdate");
    puppet->CancelTween("hookTween");
    puppet->CancelWaitToDo("hookFinish");
    // The hook can end during the throw, so the pull that has not started yet is cancelled too.
    puppet->CancelWaitToDo("hookBegin");
    puppet->CancelWaitToDo("showMangoRockets");
}

void MainChar::releaseHook() {
    if (!hooking) return;
    // The gummy goes back to its own motion rather than being landed on.
    if (BasicEnemy* enem = hookEnem.Get()) enem->StopHooked();
    // Emptying the handle makes HookFinish skip the gummy's landing and cash, and passing true
    // skips the stomp landing.
    hookEnem.Reset();
    HookFinish(true);
}
