/*
 * Runs two kinds of flying pickup through the same stages: a burst slowed by friction, a short
 * wait once it is slow, then a homing step installed as "mainUpdate" that finishes within 50 units
 * of the goal. A coin carries money in pts, and each way out of play (arrival, pooling,
 * destruction, early settling) goes through Pay, which empties pts so the value counts once. A
 * candy runs its creator's action instead and has a time-out as a second way to finish. init2 must
 * run at each reuse, because it resets the stage flag and the homing speed.
 */
#include "effects/Currency.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerStatsZF.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "frontend/CheckedNumbers.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"

namespace {
Vector2 Normalised(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector too short to have a direction gives zero rather than a division by almost nothing.
    if (length <= 1e-5f) return {0, 0};
    return {v.x / length, v.y / length};
}

// Moves the object `step` along the way to `to` in the plane, keeping its z; the distance
// before the move.
float StepToward(Transform& t, Vector3 to, float& vT, float growth, float add) {
    const Vector3 p = t.position();
    const float dx = to.x - p.x;
    const float dy = to.y - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // The step builds up from call to call, and the cap at dist makes it land on the goal instead
    // of overshooting. From 0.38 with growth 0.995 and add 2.5, the first step is 2.88 and the
    // second 5.36.
    vT = std::min(dist, vT * growth + add);
    const float angle = std::atan2(dy, dx);
    t.SetPosition({p.x + std::cos(angle) * vT, p.y + std::sin(angle) * vT, p.z});
    return dist;
}

void SpinBy(Transform& t, float degrees) {
    Vector3 e = t.localEulerAngles();
    e.z += degrees;
    t.SetLocalEulerAngles(e);
}
}  // namespace

// ---- Currency ------------------------------------------------------------------------------

Vector2 Currency::rotateVector(Vector2 v, float angle) {
    const float r = angle * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Currency::init2() {
    Vector2 fallback = Normalised({Random::Range(-0.1f, 1.0f), Random::Range(0.2f, 1.0f)});
    const float s = static_cast<float>(Random::Range(40, 65));
    const MainChar* hero = MainChar::instance.Get();
    const Vector3 at = transform().position();
    const Vector3 heroAt = hero != nullptr ? hero->transform().position() : at;
    Vector2 d{heroAt.x - at.x, heroAt.y - at.y};
    // The comparison is squared, so the hero must be more than 10 units away for the direction to
    // count.
    if (d.x * d.x + d.y * d.y > 100) {
        const int cone = spreadWide ? 150 : 50;
        d = Normalised(rotateVector(Normalised(d), static_cast<float>(Random::Range(-cone, cone))));
        // d points at the hero, so the minus sign throws the coin away from it: with the hero
        // straight to the left, d = (-1, 0) before the cone's turn, and s = 50 gives vX = 50.
        vX = -s * d.x;
        vY = -s * d.y;
    } else {
        // Made on the hero: there is no "away", so it pops upward.
        vX = s * fallback.x;
        vY = s * fallback.y * 1.5f;
    }
    transform().SetPosition({at.x + vX, at.y + vY, at.z});
    returning = false;
    // The last flight of a pooled coin left vT large; without this reset the next homing would
    // start at full speed.
    vT = 0.38f;
    vR = static_cast<float>(Random::Range(5, 10));
    if (Random::value() > 0.5f) vR = -vR;
}

void Currency::update() {
    BasicSimpleEntity::update();
    const float ts = std::clamp(timeScale(), 0.0f, 1.0f);
    // Blends between no friction at ts = 0 and the full factor at ts = 1: a resistance of 0.8 at
    // ts = 0.5 multiplies the speed by 0.9. The clamp keeps a faster time scale from braking
    // harder than that.
    vX += (vX * resistance - vX) * ts;
    vY += (vY * resistance - vY) * ts;
    SpinBy(transform(), vR);
    vR *= 0.98f;
    // The limit is squared speed, about 3.16 units; a burst of 40 at full time scale drops below
    // it after 12 updates. The returning flag keeps the wait from being queued again on later
    // frames.
    if (vX * vX + vY * vY < 10 && !returning) {
        returning = true;
        if (Puppet* puppet = pup()) {
            puppet->WaitToDo(
                [this] {
                    // The puppet is looked up again because the wait ends many frames after it was
                    // queued.
                    if (Puppet* p = pup()) p->SetUpdate([this] { gotoChar(); }, "mainUpdate");
                },
                pts < 0 ? 25 : 10);
        }
    }
}

void Currency::gotoChar() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) {
        // No hero to fly to: the money still belongs to the run.
        finish();
        return;
    }
    const float dist = StepToward(transform(), hero->transform().position(), vT, 0.995f, 2.5f);
    // dist was measured before this step, so a coin that has just moved inside the 50 units
    // finishes on the next call.
    if (dist < 50) finish();
}

void Currency::Pay() {
    const float value = pts;
    // Emptied before the hero is told, so a call that leads back to this coin finds nothing left
    // to pay.
    pts = 0;
    // Written as a negated test so that NaN is turned away along with negative values; zero goes
    // through.
    if (!(value >= 0)) return;
    if (MainChar* hero = MainChar::instance.Get()) {
        hero->onCurrencyAtChar(value);
    } else if (PlayerStatsZF* record = GameMaster::playerStats.get()) {
        record->setKillMoney(CheckedNumbers::Add(record->killMoney(), CheckedNumbers::ToInt64(value)));
    }
}

void Currency::finish() {
    // Paying comes before pooling, so an "OnPool" message that follows finds pts at 0.
    Pay();
    if (Puppet* puppet = pup()) puppet->Pool();
}

// Amounts of 0.01 or less, negatives included, are dropped unpaid. Calling it again is harmless,
// since pts is 0 by then.
void Currency::falseFinish() {
    if (pts > 0.01f) Pay();
    pts = 0;
}

void Currency::PayEveryCoinInFlight() {
    for (Currency* coin : World::Get().FindObjectsOfType<Currency>()) coin->falseFinish();
}

void Currency::OnDestroy() {
    // Taken away before it arrived (the scene went, the pool was cleared): its money is the
    // run's all the same.
    falseFinish();
    BasicSimpleEntity::OnDestroy();
}

bool Currency::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        falseFinish();
        return true;
    }
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

// ---- CurrencyCandy -------------------------------------------------------------------------

void CurrencyCandy::init2() {
    Vector2 dir{Random::Range(-0.1f, 0.1f), Random::Range(0.2f, 1.0f)};
    dir = Normalised(dir);
    const float s = static_cast<float>(Random::Range(40, 65));
    // In the menus the candy leaves its counter up and to the right.
    if (!GameMaster::ingame) dir = {(dir.x + dir.y) * 0.70710677f, (dir.y - dir.x) * 0.70710677f};
    dir = Normalised(dir);
    vX = s * dir.x;
    vY = std::abs(s * dir.y);
    const Vector3 at = transform().position();
    transform().SetPosition({at.x + vX, at.y + vY, at.z});
    returning = false;
    vT = 0.38f;
    vR = static_cast<float>(Random::Range(5, 10));
    if (Random::value() > 0.5f) vR = -vR;
    transform().SetLocalScale({1, 1, 1});
    // Guarantees an end even when the target is gone and gotoChar can only return early.
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { finish(); }, 120);
    Audio::Play("Tiko_pop");
}

void CurrencyCandy::updateNT() {
    BasicSimpleEntity::updateNT();
    // Unlike the coin's friction, this reads no time scale, so each call brakes by the full
    // factor.
    vX *= resistance;
    vY *= resistance;
    SpinBy(transform(), vR);
    vR *= 0.98f;
    if (vX * vX + vY * vY < 10 && !returning) {
        returning = true;
        if (Puppet* puppet = pup()) {
            puppet->Tween("", {TransformTweens::LocalRotate(transform(), {0, 0, 0}, 0.3f)});
            puppet->WaitToDo(
                [this] {
                    if (Puppet* p = pup()) p->SetUpdate([this] { gotoChar(); }, "mainUpdate");
                },
                pts < 0 ? 10 : 3);
        }
    }
}

void CurrencyCandy::gotoChar() {
    const GameObject* to = target.Get();
    if (to == nullptr) return;  // the time-out still finishes it
    const float dist = StepToward(transform(), to->transform().position(), vT, 0.996f, 4.0f);
    if (dist < 50) finish();
}

void CurrencyCandy::finish() {
    Puppet* puppet = pup();
    // Dropped first so that the pending time-out does not finish the candy a second time.
    if (puppet != nullptr) puppet->CancelEverything();
    // The action may be the creator's last word on this candy; keep it alive through the call.
    std::function<void()> arrived = std::move(act);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a repeated
    // finish then has no action to run.
    act = nullptr;
    if (arrived) arrived();
    if (Puppet* p = pup()) p->Pool();
    Audio::Play("Tiko_CoinGet_2");
}
