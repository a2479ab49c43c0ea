/*
 * Stages a chase in which the hero's stomps pull a running goal closer. The goal flies out to a
 * far point, lands, spits one prickly cash, and from then on each stomp message starts a shorter
 * move toward the hero. The last stomp makes it vulnerable and rushes it to him; if that has not
 * come when the timer ends, it runs off and reports the miss. travelTime, invincible and the
 * shared goingAway flag decide which of these steps may still act.
 */
#include "entities/EnemyStompGoal.h"

#include <algorithm>

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Shaker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "entities/PricklyCash.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "specials/MainCharStateInfiniteStomp.h"

namespace {
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

float HeroX() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? hero->x() : 0.0f;
}
}  // namespace

void EnemyStompGoal::SetColliderOn(bool on) {
    if (FakeCollider* c = col()) c->SetEnabled(on);
}

void EnemyStompGoal::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Listen("SucceedStomp", Bind<&EnemyStompGoal::die>(this));
    puppet->Listen("stompInput", Bind<&EnemyStompGoal::GetCloserOnMainCharStomp>(this));
    puppet->Listen("lastStomp", Bind<&EnemyStompGoal::OnLastStomp>(this));
    SetColliderOn(false);
    // The flag is shared by all goals, so a new one must clear what the last one left when it gave
    // up or was pooled.
    goingAway = false;
    atFarPoint_ = false;
    // The callbacks hold a handle instead of the bare pointer and look it up when they run, so one
    // that outlives the goal does nothing.
    Handle<EnemyStompGoal> self(this);
    puppet->WaitToDo(
        [self] {
            if (EnemyStompGoal* g = self.Get()) g->SetColliderOn(true);
        },
        7, std::nullopt, UpdatePhase::Fixed);
    targetX = 1200;
    // Exactly 1 means still on the way out: GetCloserOnMainCharStomp refuses to pull, and the
    // first landing knows it must end the outward move.
    travelTime = 1;
    MoveXTo<&EnemyStompGoal::OnEndOfScreen>(HeroX() + targetX, 1.3f, Ease::OutSine);
    const MainChar* hero = MainChar::instance.Get();
    vY = (hero != nullptr ? hero->vY : 0.0f) - static_cast<float>(Random::Range(5, 7));
    puppet->SetUpdate(
        [self] {
            if (EnemyStompGoal* g = self.Get()) g->OnCheckHitGround();
        },
        "CheckHitGround", UpdatePhase::Fixed);
    invincible = true;
    // The give-up timer is not cancelled by the last stomp. It still fires after 330 fixed steps,
    // but OnFailStompGame returns once invincible is off.
    puppet->WaitToDo(
        [self] {
            if (EnemyStompGoal* g = self.Get()) g->OnFailStompGame();
        },
        330, "FailStompGame", UpdatePhase::Fixed);
    playAnim("cactusAirTime", true);
}

// All moves along x go under the one name "posX", which is also the name OnCheckHitGround cancels.
// Without a puppet nothing moves and Then is not called.
template <void (EnemyStompGoal::*Then)()>
void EnemyStompGoal::MoveXTo(float to, float seconds, Ease ease) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Tween move = TransformTweens::MoveX(transform(), to, seconds).SetEase(ease);
    if constexpr (Then != nullptr) {
        Handle<EnemyStompGoal> self(this);
        move.OnComplete([self] {
            if (EnemyStompGoal* g = self.Get()) (g->*Then)();
        });
    }
    puppet->Tween("posX", {move});
}

// Runs each fixed step while the goal is airborne: once on the way out and again after the cash is
// spat. On touching the ground it removes itself, so gravity stops until SpawnCash2 registers it
// again.
void EnemyStompGoal::OnCheckHitGround() {
    vY -= 1.23f;
    if (y() > kGround) return;
    y(kGround);
    vY = 0;
    isGroundEnemy = true;
    playAnim("cactusRun", true);
    Puppet* puppet = pup();
    if (puppet != nullptr) puppet->CancelUpdate("CheckHitGround");
    // Holds only for a landing before the far point. The outward move is cut short there and its
    // end step is called by hand; the landing after the cash finds travelTime below 1 and skips
    // this.
    if (travelTime == 1) {
        if (puppet != nullptr) puppet->CancelTween("posX");
        OnEndOfScreen();
    }
}

void EnemyStompGoal::OnEndOfScreen() {
    // Once per goal: the first tween's end and an early landing may both arrive.
    if (atFarPoint_) return;
    atFarPoint_ = true;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<EnemyStompGoal> self(this);
    // Over one second travelTime eases from 1 to 0.2, so a stomp that comes later gets a quicker
    // pull.
    puppet->Tween("travelTime", {Tween::To(
                                     [self] {
                                         const EnemyStompGoal* g = self.Get();
                                         return g != nullptr ? g->travelTime : 0.2f;
                                     },
                                     [self](float v) {
                                         if (EnemyStompGoal* g = self.Get()) g->travelTime = v;
                                     },
                                     0.2f, 1)
                                     .SetEase(Ease::OutSine)});
    // The tween leaves 1 on its first step; until then no pull may start.
    travelTime = std::min(travelTime, 0.9999f);
    puppet->WaitToDo(
        [self] {
            if (EnemyStompGoal* g = self.Get()) g->SpawnCash();
        },
        Random::Range(5, 25), std::nullopt, UpdatePhase::Fixed);
}

void EnemyStompGoal::SpawnCash() {
    const Progress* progress = GameHelper::prog();
    // No cash is spat while the time attack is open, and the goal simply keeps running.
    if (progress != nullptr && progress->timeAttackOpen) return;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<EnemyStompGoal> self(this);
    // Rises from the ground at -625 to -150 in 0.3 s, with the run animation stopped; SpawnCash2
    // follows at the top.
    puppet->Tween("posY",
                  {TransformTweens::MoveY(transform(), -150, 0.3f).SetEase(Ease::OutSine).OnComplete([self] {
                      if (EnemyStompGoal* g = self.Get()) g->SpawnCash2();
                  })});
    if (SpriteAnimator* a = anim()) a->Stop();
    isGroundEnemy = false;
}

void EnemyStompGoal::SpawnCash2() {
    const Vector3 at = transform().position();
    Puppet::instantiate("enemies/PricklyCash", {at.x, at.y + 50, at.z - 10});
    // A small upward push before gravity takes over again. The landing restores the ground flag
    // and the run animation.
    vY = 3;
    Handle<EnemyStompGoal> self(this);
    if (Puppet* puppet = pup())
        puppet->SetUpdate(
            [self] {
                if (EnemyStompGoal* g = self.Get()) g->OnCheckHitGround();
            },
            "CheckHitGround", UpdatePhase::Fixed);
}

void EnemyStompGoal::GetCloserOnMainCharStomp() {
    if (goingAway || travelTime == 1) return;
    // The clamp keeps the share within 0 to 1, so a pull never goes past the hero. With targetX
    // 1200, the hero at 200 and a share of 0.25, the goal moves to 1200 - 1000 * 0.25 = 950.
    const float share = std::clamp(
        MainCharStateInfiniteStomp::curNumStomp / MainCharStateInfiniteStomp::numStompToWin, 0.0f, 1.0f);
    MoveXTo(targetX + (HeroX() - targetX) * share, travelTime, Ease::InOutSine);
}

void EnemyStompGoal::OnLastStomp() {
    if (goingAway) return;
    MoveXTo(HeroX(), 0.15f, Ease::OutSine);
    // From here it can be hurt, and the give-up timer no longer has any effect.
    invincible = false;
    SetColliderOn(true);
}

void EnemyStompGoal::OnFailStompGame() {
    // The last stomp has already landed, so the game was not failed.
    if (!invincible) return;
    // Blocks later pulls and the final rush, which would otherwise start a move against the
    // run-off.
    goingAway = true;
    if (Puppet* puppet = pup())
        puppet->CancelListen("stompInput", Bind<&EnemyStompGoal::GetCloserOnMainCharStomp>(this));
    MoveXTo<&EnemyStompGoal::GoneAway>(x() + 1500, 1.4f, Ease::InQuad);
}

void EnemyStompGoal::GoneAway() {
    ReturnToPool();
    MissionMaster2::Call("PricklyNotCaught2");
}

void EnemyStompGoal::die() {
    if (Puppet* puppet = pup())
        puppet->CancelListen("stompInput", Bind<&EnemyStompGoal::GetCloserOnMainCharStomp>(this));
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr) shaker->Shock(1, {45, 45}, 9, 0.1f);
    BasicEnemy::die();
}

void EnemyStompGoal::OnPool() {
    goingAway = true;
}

void EnemyStompGoal::update() {
    BasicEnemy::update();
    // It keeps its place relative to the hero while the field scrolls.
    x(x() + Scroll() * GameHelper::timeTimeScale * timeScale());
    // Set again every frame after the base step, so no change made to vX there carries over into
    // the next frame.
    vX = 1;
}

bool EnemyStompGoal::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // The base still gets the message after the flag is set.
    if (name == "OnPool") OnPool();
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyStompGoal*) {
    static const std::vector<FieldInfo> rows = {
        Field<EnemyStompGoal, bool>("isSpecial", &EnemyStompGoal::isSpecial),
        Field<EnemyStompGoal, int>("priority", &EnemyStompGoal::priority),
        Field<EnemyStompGoal, Color>("splurtColor", &EnemyStompGoal::splurtColor),
        Field<EnemyStompGoal, SpecialEnemyType>("specialEffect", &EnemyStompGoal::specialEffect),
        Field<EnemyStompGoal, float>("targetX", &EnemyStompGoal::targetX),
    };
    static const StructFields fields = StructFields::Of<EnemyStompGoal>("EnemyStompGoal", rows);
    return fields;
}
