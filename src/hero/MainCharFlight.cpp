// The hero's flight: gravity, the floor and the sky, landings and rebounds, the ground
// friction that ends a run, boosts, the hurt spin and the freezing of the motion.
#include <algorithm>
#include <cmath>

#include "data/FieldStats.h"
#include "data/MissionMaster2.h"
#include "effects/Explosion.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "entities/CakePartManager.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateBarrel.h"

namespace {
// A whole number from a to b, both included.
int Between(int a, int b) {
    // The integer Range leaves its upper bound out, so b + 1 is passed to let b itself be drawn.
    return Random::Range(a, b + 1);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void Jolt(float time, Vector2 punch, int vibrato, float randomness) {
    GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(time, punch, vibrato, randomness);
}

// Rising out of a free-fall stomp never goes faster than the cap: the excess is halved.
float CapFallStompRebound(float vY, int cap) {
    // The sign is dropped first, so a falling speed comes back as a rise. A speed over the cap
    // lands midway between the two: with a cap of 60, -100 gives 80, while -50 gives plain 50.
    vY = std::fabs(vY);
    const auto limit = static_cast<float>(cap);
    return vY > limit ? (vY + limit) / 2 : vY;
}
}  // namespace

void MainChar::forcesUpdate() {
    // Gravity goes first, so every threshold below is tested against this tick's vertical speed.
    updateGravity();
    if (vY < fallStompPoint && !stomping && !fallStomping() && (isMoxen || isFauvo) && inNormalState)
        fallStomping(true);
    if (vY < 25 && inDoorMode && !isDead && !stomping && inNormalState) playAnim("attackDoor", false);
    if (inDoorMode && inNormalState && !isDead) {
        // While alreadyParticling2 holds, each tick adds 2.5 degrees of backward spin and the
        // decay below keeps 84% of it, so the turn per tick levels off near 15.6 degrees instead
        // of growing without end.
        if (alreadyParticling2) {
            rolling = true;
            vR -= 2.5f;
        }
        if (inCottonCandy()) {
            transform().SetLocalEulerAngles({0, 0, 0});
            vR = 0;
            rolling = false;
        } else if (rolling) {
            const Vector3 e = transform().localEulerAngles();
            transform().SetLocalEulerAngles({e.x, e.y, e.z + vR});
            // Once the push has stopped and the spin has decayed to less than 2.5 degrees a tick,
            // the roll ends and the hero snaps upright. A single push turns 2.5 degrees, decays to
            // 2.1, and ends on the next tick.
            if (vR > -2.5f) {
                vR = 0;
                rolling = false;
                transform().SetLocalEulerAngles({0, 0, 0});
            }
            vR *= 0.84f;
        } else {
            transform().SetLocalEulerAngles({0, 0, 0});
            vR = 0;
        }
    }
    // In door mode switchedAttack closes this branch after the first falling tick, and OnLand
    // opens it again for the next fall.
    if (vY < 0 && !switchedAttack && !stomping && !isDead && !hurted() && inNormalState) {
        if (!inDoorMode) {
            MissionMaster2::Call("goDown");
            ChangeNormalStance();
        } else {
            playAnim("attackDoor", false);
            switchedAttack = true;
        }
    }
}

void MainChar::updateGravity() {
    const float ts = timeScale();
    // A speed asked for from elsewhere is applied here once, at the start of the tick, and the
    // request is then cleared.
    if (setWantedSpeed) {
        generalSpeed(wantedSpeed);
        setWantedSpeed = false;
    }
    if (inDoor2() && vY < 5) vY += generalSpeed() * 0.001f;  // the hero rises slowly in the cake
    if (inCottonCandy()) vY = std::max(vY - 1, -150.0f);
    // CottonCandyExplosion sets inCotton2 for the rise out of the candy. The flag passes to
    // inCotton3 when the hero starts to fall, or at once with a push down to -10 when inDoor2
    // holds. inCotton3 lasts until he rises again, and meanwhile BounceOnGround sends his landing
    // down its cotton branch.
    if (inCotton2) {
        if (vY < 0) {
            inCotton3 = true;
            inCotton2 = false;
        } else if (inDoor2()) {
            vY = -10;
            inCotton3 = true;
            inCotton2 = false;
        }
    }
    if (inCotton3 && vY > 0) inCotton3 = false;
    vY -= gravity * ts;
    // A fast fall loses 1.2% of its speed each tick, so -100 becomes -98.8. The two cotton flags
    // and inDoor2 exempt the hero, which lets a dive out of the candy keep its full speed.
    if (vY < -70 && !inCotton2 && !inCotton3 && !inDoor2()) vY *= 0.988f;
}

void MainChar::BaseUpdate() {
    const float ts = timeScale();
    if (generalSpeed() < minGameSpd && !isDead && !inDoor2()) generalSpeed(minGameSpd);
    // Collisions are settled before the floor test, so a hit in this tick can still change the
    // height and speed that the test reads.
    if (FakeCollider* c = myColl.Get()) c->CheckCollisions();
    if (!inRift) {
        const float floor = floorY();
        // The hero is put back on the floor line before any landing code runs, so OnLand starts
        // from a valid height. While canGoUnder is set, neither the correction nor the landing
        // happens.
        if (y() < floor) {
            if (!canGoUnder) {
                y(floor);
                // A hooking hero is held on the floor; only the stomp specials let it land.
                const bool stompSpecial = currentState != nullptr && currentState->landsHookOnFloor();
                if (isDovadivuv && !inCottonCandy() && stomping && !stompSpecial) return;
                // A hero already rising does not land a second time. Returning here also skips the
                // top-speed easing and leaves lvY untouched, so the turn from falling to rising
                // can still be noticed on a later tick.
                if (vY > 0) return;
                if (currentState != nullptr) {
                    std::shared_ptr<MainCharState> state = currentState;  // the landing may replace it
                    state->OnLand();
                } else {
                    OnLand();
                }
            }
        } else if (y() > skyPosY && !(stomping && isDovadivuv)) {
            // The first tick above the sky line takes the branch below and sets the cotton flag;
            // later ticks come here and only gain a trickle of stomp points.
            if (inCottonCandy()) {
                stompPoints(stompPoints() + 0.03f);
            } else {
                vY += 20;
                inCottonCandy(true);
                if (stomping && isFauvo) vY = 20;
                if (Renderer* r = rend()) r->SetEnabled(false);
                if (GameObject* cloud = myCottonCandyToActivate.Get()) cloud->SetActive(true);
                if (SpriteAnimator* a = myCottonCandyAnimator.Get()) a->Play("CottonCandy");
                stompPoints(stompPoints() + 0.5f);
                // From here checkIfCottonNow holds the height every frame, until EnterCottonCandy
                // removes it under the same key.
                if (Puppet* puppet = pup())
                    puppet->SetUpdate([this] { checkIfCottonNow(); }, "checkCotton", UpdatePhase::Update, 0);
            }
        }
    }
    if ((isMoxen || isFauvo) && vY > 0) {
        // The rebound is capped before the flag is cleared. The delayed step in EndBounce tests
        // the same flag, so whichever comes first does the capping and it is not applied twice.
        if (fallStomping()) vY = CapFallStompRebound(vY, fallStompingMaxSpeed);
        fallStomping(false);
    }
    const float speed = generalSpeed();
    // A hero sitting in a barrel keeps the barrel's speed, however fast.
    const auto* barrel = dynamic_cast<const MainCharStateBarrel*>(currentState.get());
    // Above maxSpd only the excess shrinks, by the aerodynamics share and scaled by time. With
    // maxSpd 100, speed 200 and aerodynamics 0.9, a full tick gives 190 and a half-speed tick
    // gives 195.
    if (speed > maxSpd && (barrel == nullptr || !barrel->inBarrel))
        generalSpeed(speed + Clamp01(ts) * ((maxSpd + (speed - maxSpd) * Clamp01(aerodynamics)) - speed));
    // lvY holds the vertical speed from the last completed update, so this is true only when a
    // fall has turned into a rise. Immunity then lasts three more fixed steps before it drops and
    // the bounce is reported.
    if (lvY < 0 && vY > 0 && !stomping && !holdingBackStomp1) {
        if (Puppet* puppet = pup())
            puppet->WaitToDo(
                [this] {
                    immune = false;
                    MissionMaster2::Call("bounce");
                },
                3, std::nullopt, UpdatePhase::Fixed);
    }
    lvY = vY;
}

void MainChar::OnLand() {
    // The stomp flags are recorded before the landing, because EndBounce schedules their clearing.
    BeginBounce();
    // A dead hero in door mode ends the round on his first touch of the ground, without a bounce
    // or any of the steps below.
    if (isDead && inDoorMode) {
        endOfRound("ground");
        return;
    }
    StompCooldown(2);
    MissionMaster2::Call("touchGround");
    switchedAttack = false;
    if (inDoor2()) attackedSomeone = false;
    // A free-fall stomp counts as a stomp landing only below -500; at or above that height it
    // lands like an ordinary fall. If the hero has just attacked someone, the impact sounds but no
    // ground bounce or speed loss follows.
    if (!stomping && !(fallStomping() && y() < -500)) {
        Audio::Play("groundImpact");
        if (!attackedSomeone) {
            if (currentState != nullptr) {
                std::shared_ptr<MainCharState> state = currentState;
                state->BounceOnGround();
            } else {
                BounceOnGround();
            }
        }
    } else {
        if (fallStomping() && !stomping) {
            // A free-fall stomp that was not a real stomp keeps three quarters of its impact, -120
            // becoming -90, before LandStomp runs.
            vY *= 0.75f;
            if (isMoxen) MissionMaster2::Call("freeFallStomp");
        }
        if (!isDead) LandStomp();
    }
    cancelFloat();
    touchedGround = true;
    EndBounce();
    const GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr && run->isEnding && !inDoorMode) EndGame();
}

void MainChar::BeginBounce() {
    wasStomping = stomping || fallStomping();
}

void MainChar::EndBounce() {
    if (holdingBackStomp1) Unclick(true);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The flags are cleared one fixed step later, so code that runs after the landing in the same
    // step still sees a stomp. While canGoUnder is set the whole clearing is skipped, which is why
    // CottonCandyExplosion clears its stomp flags itself.
    puppet->WaitToDo(
        [this] {
            if (canGoUnder) return;
            if (fallStomping()) vY = CapFallStompRebound(vY, fallStompingMaxSpeed);
            fallStomping(false);
            wasStomping = false;
            stomping = false;
            attackedSomeone = false;
            stompedOnSomeone = false;
        },
        1, "endBounce", UpdatePhase::Fixed);
}

void MainChar::BounceOnGround() {
    if (inCottonCandy() || inCotton3) {
        // Coming down through cotton gives no rebound here and costs no speed; the landing is left
        // to LandStomp, once the hero is at height zero or lower.
        if (y() <= 0) LandStomp();
        return;
    }
    if (!inDoor2()) {
        // The order matters: OnHurt adds to this rebound and takes its spin from the speed before
        // friction, and LoseSpeedOnGround comes last because it may end the round.
        vY = calcFinalRebound(static_cast<float>(Between(28, 31)), 0);
        OnHurt(false);
        LoseSpeedOnGround(false);
        return;
    }
    // Here the speed is lost first, so the rebound is worked out from what remains. For a falling
    // hero 4 * vY is negative, and the computed rebound wins.
    LoseSpeedOnGround(true);
    vY = std::max(calcFinalRebound(static_cast<float>(Between(26, 31)), 0), 4 * vY);
}

void MainChar::CalculateReboundOnGround() {
    vY = calcFinalRebound(static_cast<float>(Between(28, 31)), 0);
}

float MainChar::calcFinalRebound(float minRebound, float bounceAbsorb) const {
    const float s = generalSpeed();
    const float level = bounceLvlNorm;
    // The hook zeroes vY for its pull, so a hook stomp takes its impact from the distance recorded
    // at the throw: 750 gives 59, and 1500 or more gives the full 68.
    const float b = (isDovadivuv || isFauvo) && stomping
                        ? 50 + 18 * std::min(dovadivuvHookDistToTarget / 1500, 1.0f)
                        : std::fabs(vY);
    // The returned share grows with forward speed, at half the slope above 150; both formulas give
    // 0.0495 there, so there is no jump.
    const float k = s < 150 ? 0.00033f * s : 0.0495f + 0.000165f * (s - 150);
    // r1 is a share of the impact, at most 80%, and r2 is a minimum that ignores it; the larger
    // wins. At speed 150, level 0, no absorption and minRebound 28, an impact of 100 gives 64.95
    // against 35.5, while an impact of 40 gives only 25.98, so 35.5 is used.
    const float r1 = (1 - bounceAbsorb) * (12 * level + b) * std::min(0.6f + 0.1f * level + k, 0.8f);
    const float r2 = 12 * level + 0.05f * std::min(s, 200.0f) + minRebound;
    return r1 > r2 ? r1 : r2;
}

void MainChar::LoseSpeedOnGround(bool inDoor) {
    GameHelper* run = GameHelper::instance.Get();
    const float upgrades = GameHelper::avgUpgLvlsForFriction();
    float f = 0;
    if (!inRift) {
        const int step = run != nullptr ? run->currentStep : 0;
        // Each step costs 2% and each average upgrade level gives back 2.5%. Step 1 without
        // upgrades gives 0.96.
        f = 0.025f * upgrades + 0.98f - 0.02f * static_cast<float>(step);
    } else {
        const int rift = run != nullptr ? run->riftLevel : 0;
        f = 0.02f * upgrades + 0.9f - 0.00667f * static_cast<float>(rift * GameHelper::riftLevelMultiplier);
    }
    // The clamp means friction never speeds the hero up and never takes more than 5% in one
    // landing, however far the run has gone.
    f = std::clamp(f, 0.95f, 1.0f);
    // Indoors only about a third of the friction applies: 0.95 becomes 0.983.
    float speed = generalSpeed() * (inDoor ? f + 0.66f * (1 - f) : f);

    const float target = GameHelper::targetHelpSpdBoost();
    const float g = FieldStats::groundSlowing() + speedAddGround;
    // A slower hero loses less; with a target at or under the floor speed every live hero is
    // at the target, and gets no relief (nor a division by nothing).
    const float relief = target - 8 > 0 ? 1 - (std::min(speed, target) - 8) / (target - 8) : 0.0f;
    // Relief gives back up to half of the flat loss for speeds from 8 up to the target. With g at
    // -10, a target of 108 and a speed of 58, relief is 0.5 and the loss is -7.5. The outer min
    // keeps the loss at 2 or more.
    float loss = std::min(g + std::fabs(g) * 0.5f * relief, -2.0f);
    const float side = Random::value() > 0.5f ? -1.0f : 1.0f;
    if (!inDoor) {
        Jolt(0.1f, {side * 20, -20}, 20, 0.1f);
    } else {
        Jolt(0.1f, {side * 8, -8}, 10, 0.1f);
        // Indoors the flat loss is cut to a third and held to 2 at most: -6 becomes -1.98, and -9
        // becomes -2.
        loss = std::max(0.33f * loss, -2.0f);
    }
    speed += loss;
    speed -= 2;
    // Another 2 has just been taken off in both cases. What is left below 9 counts as a stop, and
    // the speed is zeroed before the round ends.
    if (speed < 9) {
        generalSpeed(0);
        endOfRound("ground");
        return;
    }
    generalSpeed(speed);
}

void MainChar::SetvYAfter(float speed) {
    // The speed is set now and again one fixed step later, so gravity or a landing in between
    // cannot change the launch.
    vY = speed;
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this, speed] { vY = speed; }, 1, std::nullopt, UpdatePhase::Fixed);
}

void MainChar::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                    float bounceAbsorb) {
    // A negative time lifts a vertical freeze at once, so a dead hero can move again.
    if (isDead) stopVerticalFor(-1);
    if (isBigBoost) {
        if (Puppet* puppet = pup())
            puppet->WaitToDo(
                [this] {
                    immune = false;
                    MissionMaster2::Call("bounce");
                },
                3, std::nullopt, UpdatePhase::Fixed);
    }
    // In cotton candy the vertical boost is dropped, though the bounce scheduled above still
    // happens. Otherwise the current state decides what the boost does.
    if (inCottonCandy() || currentState == nullptr) return;
    std::shared_ptr<MainCharState> state = currentState;
    state->receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainChar::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) {
    if (isDead) return;
    if (horizontalBoost < 5 && inCottonCandy() && !forceBoost) return;
    if (currentState == nullptr) return;
    std::shared_ptr<MainCharState> state = currentState;
    state->receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

float MainChar::calcSpeedBonusBasedOnStrugglSpd(float baseSpdBoost, float targetHelpSpdBoost,
                                                float currentSpd, float percentMod) const {
    // A target at or under the floor speed gives every hero the base alone.
    if (targetHelpSpdBoost - minGameSpd <= 0) return baseSpdBoost;
    // The slower the hero, the larger the bonus. With base 10, minimum speed 8, target 108,
    // current speed 58 and percentMod 0.75, help is 0.5 and the result 13.75. The absolute value
    // makes help count upward for a negative base too: -10 gives -6.25.
    const float help =
        1 - (std::min(currentSpd, targetHelpSpdBoost) - minGameSpd) / (targetHelpSpdBoost - minGameSpd);
    return std::fabs(baseSpdBoost) * percentMod * help + baseSpdBoost;
}

void MainChar::OnHurt(bool onPolice) {
    hurted(true);
    const float r = Random::value();
    // The spin is never positive and grows with the root of the speed: a draw of 0.5 at speed 100
    // gives -16. The max keeps a negative speed out of the square root, which would give NaN.
    vR = -2 * r - (r + 1) * std::sqrt(std::max(generalSpeed(), 0.0f));
    vY += 3 - 5 * r;
    transform().SetLocalEulerAngles({0, 0, 0});
    // The draw may come out at exactly 1; it still names one of the three clips.
    const int n = 1 + std::min(static_cast<int>(3 * Random::value()), 2);
    if (!onPolice || stoppedByPolice) {
        playAnim("hurt" + std::to_string(n), false);
        rolling = false;
        const Vector3 at = transform().position();
        Puppet::instantiate("MainCharEffects/SplurtBoucaneHitGround", {at.x, at.y - 40, at.z - 150});
    } else {
        GameObject* cop = theCopThatHurts.Get();
        if (cop != nullptr) cop->SetActive(true);
        const std::string clip = "hurtPolice" + std::to_string(n);
        playAnim(clip, false);
        struct Placement {
            Vector2 at;
            float angle;
        };
        struct HeroPlacements {
            Placement first, second, other;
        };
        static constexpr HeroPlacements kMoxenCop{{{-84, 108}, 267}, {{75, 99}, 171}, {{57, -60}, 74}};
        static constexpr HeroPlacements kRevizCop{{{119, 46}, 151}, {{-91, 95}, 256}, {{-72, 64}, 246}};
        static constexpr HeroPlacements kDovadivuvCop{
            {{104, 15}, 118.5f}, {{-64, -75}, -19}, {{-82, -83}, 349}};
        static constexpr HeroPlacements kFauvoCop{
            {{18, -89}, 46.53f}, {{91, 49}, 150.7f}, {{-100, -9}, 311.6f}};
        const HeroPlacements& table = isMoxen       ? kMoxenCop
                                      : isReviz     ? kRevizCop
                                      : isDovadivuv ? kDovadivuvCop
                                                    : kFauvoCop;
        // The cop's place and angle must match the clip on show, so the row is picked by
        // currentAnim after playAnim has run. Any clip other than the first two takes the third
        // row.
        const Placement& p = currentAnim == "hurtPolice1"   ? table.first
                             : currentAnim == "hurtPolice2" ? table.second
                                                            : table.other;
        if (cop != nullptr) {
            cop->transform().SetLocalPosition({p.at.x, p.at.y, 0});
            cop->transform().SetLocalEulerAngles({0, 0, p.angle});
        }
    }
    if (Puppet* puppet = pup())
        puppet->SetUpdate([this] { HurtUpdate(); }, "displayUpdate", UpdatePhase::Update, 0);
}

void MainChar::HurtUpdate() {
    const Vector3 e = transform().localEulerAngles();
    // The turn is at least 0.4 degrees a frame, so the hurt hero keeps spinning even when time is
    // slowed almost to a halt.
    transform().SetLocalEulerAngles({e.x, e.y, e.z + std::min(vR * timeScale(), -0.4f)});
}

void MainChar::cancelFloat() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The same key names both an update and a delayed call, and each has to be removed separately.
    puppet->SetUpdate(nullptr, "sustainAir");
    puppet->CancelWaitToDo("sustainAir");
    puppet->SetUpdate(nullptr, "sustainAirUpdate");
    puppet->SetUpdate(nullptr, "revizFlap");
}

void MainChar::stopVerticalFor(int time) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Removing these two updates is what freezes the hero; resumeVertical registers both again
    // under the same keys. A time of zero or less cancels a pending resume and resumes
    // immediately.
    puppet->SetUpdate(nullptr, "mainUpdate");
    puppet->SetUpdate(nullptr, "currentUpdate");
    if (time <= 0) {
        puppet->CancelWaitToDo("stopVertical");
        resumeVertical();
        return;
    }
    puppet->WaitToDo([this] { resumeVertical(); }, time, "stopVertical", UpdatePhase::Fixed);
}

void MainChar::resumeVertical() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
    // The state is held weakly, so this update does not keep a replaced state alive; once that
    // state is destroyed, the call does nothing.
    resumedState_ = currentState;
    puppet->SetUpdate(
        [me = Handle<MainChar>(this)] {
            MainChar* hero = me.Get();
            if (hero == nullptr) return;
            if (std::shared_ptr<MainCharState> s = hero->resumedState_.lock()) s->OnUpdate();
        },
        "currentUpdate", UpdatePhase::Fixed, 0);
}

void MainChar::speedUpdate() {
    if (GameHelper* run = GameHelper::instance.Get()) run->UpdateDistance();
    if (CakePartManager* cake = CakePartManager::currentManager.Get()) cake->fixedUpdate();
}

// ---- the cotton-candy sky ---------------------------------------------------------------

void MainChar::checkIfCottonNow() {
    // Holding him 50 above the sky line keeps BaseUpdate in its cotton branch. The added 1 a frame
    // only slows the loss of speed to gravity; when vY drops below zero he dives at -75 as a
    // stomp.
    y(skyPosY + 50);
    vY += 1;
    if (vY < 0 || inDoor2()) {
        vY = -75;
        stomping = true;
        EnterCottonCandy();
    }
}

void MainChar::EnterCottonCandy() {
    Audio::Play("QM3_SFX_Cotton_Candy_Crash_Whistle");
    hurted(false);
    playAnim("att1", false);
    if (Puppet* puppet = pup()) puppet->SetUpdate(nullptr, "checkCotton");
}

void MainChar::CottonCandyExplosion() {
    Audio::Play("QM3_SFX_Cotton_Candy_Crash_impact");
    MissionMaster2::Increment("cottonCandyImpact", 1);
    receiveHorizontalBoost(35, 0.75f, true);
    // Placed just above the floor, the hero is not caught by the floor test while the blast is set
    // up.
    y(floorY() + 5);
    const Vector3 at = transform().position();
    if (GameObject* blast =
            Puppet::instantiate("MainCharEffects/cottonExplosion", {at.x + vX, at.y - 20, at.z - 10})) {
        blast->transform().SetParent(transform().parent(), true);
        if (Explosion* explosion = blast->GetComponent<Explosion>()) explosion->init2(1);
    }
    inCottonCandy(false);
    ZoomTo(1, 0.1f, 0, Ease::OutQuad);
    ResetCenterQuesoro(0.3f, Ease::OutQuad);
    ZoomTo(1.3f, 0.55f, 1.2f, Ease::OutQuad);
    SlowMoFade(0.04f, 5, 0.1f, 0.1f);
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this] { ZoomTo(0.8f, 0.55f, 1.2f, Ease::OutQuad); }, 2, std::nullopt,
                         UpdatePhase::Fixed);
    SetvYAfter(static_cast<float>(Between(43, 46)));
    // For two fixed steps the floor neither lifts nor lands him, so the launch cannot be taken for
    // another landing.
    canGoUnder = true;
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this] { canGoUnder = false; }, 2, std::nullopt, UpdatePhase::Fixed);
    Jolt(0.3f, {50, -150}, 15, 0.01f);
    wasStomping = false;
    stomping = false;
    // This starts the handover in updateGravity that marks the next fall as one out of the cotton.
    inCotton2 = true;
    if (Renderer* r = rend()) r->SetEnabled(true);
    if (GameObject* cloud = myCottonCandyToActivate.Get()) cloud->SetActive(false);
}

// ---- the floor after the run has ended ----------------------------------------------------

void MainChar::patchForGoThroughFloor() {
    const float floor = floorY();
    // This only stops the hero at the floor: no landing, rebound or speed loss follows.
    if (y() < floor) {
        y(floor);
        vY = 0;
    }
}

void MainChar::grindOnFloor() {
    if (!inDoor2()) MainCharState::canControl = false;
    generalSpeed(0);
    if (Puppet* puppet = pup()) puppet->SetUpdate(nullptr, "mainUpdate");
}
