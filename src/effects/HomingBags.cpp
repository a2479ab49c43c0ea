/*
 * Implements three cash bag variants whose steps are chained through their puppet's tweens, waits
 * and update callbacks. The bomb card flies in, drops its bomb and lets it home; the diamond pays
 * its coins in bursts while spinning, then homes; the counter turns items into bags five at a
 * time. Both homing variants share one accelerating step toward the hero and finish by pooling
 * themselves, clearing the hero's doNotDie flag and releasing the bag hold. The "pop2" update
 * holds the current phase, so a phase changes by replacing or cancelling it.
 */
#include "effects/HomingBags.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// Moves `t` toward the hero by a growing step; the distance before the move, or a negative
// value when there is no hero.
Vector2 StepToHero(Transform& t, float& vT, float growth) {
    const MainChar* hero = MainChar::instance.Get();
    // Both callers burst below 50, so the negative result makes a projectile without a hero burst
    // at once instead of waiting for ever.
    if (hero == nullptr) return {-1, -1};
    const Vector3 to = hero->transform().position();
    const Vector3 at = t.position();
    const float dx = to.x - at.x;
    const float dy = to.y - at.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // The step is capped at the remaining distance, so it cannot overshoot. With a growth of 1.1
    // and a start of 1 the steps are 2.4, then 3.94.
    vT = std::min(dist, vT * growth + 1.3f);
    const float angle = std::atan2(dy, dx);
    t.SetPosition({at.x + std::cos(angle) * vT, at.y + std::sin(angle) * vT, at.z});
    // x is the sideways gap alone and y the full distance, both from before the move.
    return {std::abs(dx), dist};
}

void TurnBy(Transform& t, float degrees) {
    Vector3 e = t.localEulerAngles();
    e.z += degrees;
    t.SetLocalEulerAngles(e);
}

void SetHeroAlive(bool keep) {
    if (MainChar* hero = MainChar::instance.Get()) hero->doNotDie = keep;
}
}  // namespace

// ---- BombLikeCashbag -----------------------------------------------------------------------

void BombLikeCashbag::Awake() {
    CashBag::Awake();
    if (Transform* child = FindPiece(*this, "bomb")) {
        bomb = child->gameObject();
        // Kept so that OnInstantiate can put the bomb back in place after a drop has moved it to
        // another parent.
        startPos = child->localPosition();
    }
}

void BombLikeCashbag::OnInstantiate() {
    CashBag::OnInstantiate();
    Audio::Play("QM3_SFX_Piniata_Popup");
    SetColor(look(), {1, 1, 1, 1});
    // The bomb left the card at its last use: it comes back for this one.
    if (GameObject* b = bomb.Get()) {
        // The parent comes first, because the local values set next are relative to it.
        b->transform().SetParent(&transform(), false);
        b->transform().SetLocalPosition(startPos);
        b->transform().SetLocalEulerAngles({0, 0, 0});
        b->transform().SetLocalScale({1, 1, 1});
    }
    // The fade in Go2 ends with the card at scale zero, so a reused card would be invisible
    // without this.
    transform().SetLocalScale({1, 1, 1});
}

void BombLikeCashbag::Go() {
    CashBag::Go();
    if (GameHelper* run = GameHelper::instance.Get())
        if (run->camera) transform().SetParent(&run->camera->transform(), true);
    transform().SetLocalEulerAngles({0, 0, 0});
    float a = 0;
    float b = 0;
    // The delay also picks the place on screen: 0.05 gives the offset (-200, 300), 0.2 gives
    // (-200, -300), and 0.001 or less gives a random spot within about 100 units each way.
    if (timeDelay > 0.001f && timeDelay <= 0.1f) {
        a = -200;
        b = 300;
    } else if (timeDelay > 0.1f) {
        a = -200;
        b = -300;
    } else {
        a = static_cast<float>(Random::Range(-100, 100));
        b = static_cast<float>(Random::Range(-100, 100));
    }
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The spin ends after 0.1 + 0.25 s and starts Go2 then, while the 0.7 s move below is still
    // under way.
    puppet->Tween("WhiteFlash",
                  {TransformTweens::LocalRotate(transform(), {0, 0, 360}, 0.25f, RotateMode::FastBeyond360)
                       .SetDelay(0.1f)
                       .OnComplete([this] { Go2(); })});
    puppet->Tween("MoveCenter",
                  {TransformTweens::LocalMove(transform(), {posToGo.x + a, posToGo.y + b, 300}, 0.7f)
                       .SetEase(Ease::OutBack, 2.1f)});
}

void BombLikeCashbag::Go2() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The wait counts ticks at 60 per second: a delay of 0.2 is 12 ticks. The card's shrink starts
    // 0.1 s before the drop and lasts 0.25 s, so the bomb leaves its parent before the card
    // reaches scale zero.
    puppet->WaitToDo(
        [this] {
            GameObject* b = bomb.Get();
            Puppet* p = pup();
            // With no bomb to drop, the homing starts directly and moves the card itself.
            if (b == nullptr || p == nullptr) {
                PopMe();
                return;
            }
            b->transform().SetParent(transform().parent(), true);
            p->Tween("MoveCenter", {TransformTweens::Scale(b->transform(), 1.5f, 0.25f)
                                        .SetEase(Ease::OutBack, 2.1f)
                                        .OnComplete([this] { PopMe(); })});
        },
        static_cast<int>(timeDelay * 60));
    puppet->Tween(
        "fade",
        {TransformTweens::Scale(transform(), 0.0f, 0.25f).SetDelay(std::max(timeDelay - 0.1f, 0.0f))});
}

void BombLikeCashbag::PopMe() {
    vT = 1;
    PopMe2();
}

void BombLikeCashbag::PopMe2() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { Homing(); }, "pop2");
    if (GameObject* b = bomb.Get())
        puppet->Tween("MoveCenter",
                      {TransformTweens::Scale(b->transform(), 1.0f, 0.35f).SetEase(Ease::InSine)});
    ReleaseAfter(40);
}

void BombLikeCashbag::Homing() {
    GameObject* b = bomb.Get();
    Transform& moving = b != nullptr ? b->transform() : transform();
    const Vector2 d = StepToHero(moving, vT, 1.1f);
    // Tests only the sideways gap, so a bomb right above the hero bursts however high it is.
    if (d.x < 50) Explode();
}

void BombLikeCashbag::Explode() {
    // The bomb, no longer the bag's child, stays where it burst until the bag's next use.
    poolMe();
    // The flag is cleared before BombExplode, so the hero takes the blast with doNotDie already
    // down.
    SetHeroAlive(false);
    ReleaseBagHold(bagThere_);
    if (MainChar* hero = MainChar::instance.Get()) hero->BombExplode();
}

// ---- WormDiamond ---------------------------------------------------------------------------

void WormDiamond::Go() {
    Fly(false, true, {0.7f, 0.7f, 1});
    // Held from the launch until Burst, or until PopMe2 stops an unimportant diamond; a new way to
    // end the flight must clear it too.
    SetHeroAlive(true);
}

void WormDiamond::PopMe() {
    Audio::Play("QM3_SFX_Worm_Big_Reward");
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { PopMe2(); }, 10, "pop");
}

void WormDiamond::PopMe2() {
    money = GummyStats::moleCash() * static_cast<float>(numDiamonds);
    total_ = CoinsTotal();
    paid_ = 0;
    sharesPaid_ = 0;
    // SpinOut counts numDiamonds down, so the starting count is kept apart as the divisor for the
    // shares. A negative count becomes 0.
    bursts_ = std::max(numDiamonds, 0);
    const Progress* progress = GameHelper::prog();
    if (progress == nullptr || !progress->timeAttackOpen) ShowPopup(total_);
    SetColor(look(), {0, 0, 0, 1});
    vT = 0;
    vR = -16;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Tween(
        "pop", {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.15f).SetEase(Ease::OutBack, 14.6f)});
    if (isImportant) {
        puppet->SetUpdate([this] { SpinOut(); }, "pop2");
    } else {
        // It stops here and pays nothing; it must not keep the hero from ending its run.
        SetHeroAlive(false);
    }
}

void WormDiamond::SpinOut() {
    Puppet* puppet = pup();
    const float ts = puppet != nullptr ? puppet->timeScale() : 1.0f;
    vR += -0.6f * ts;
    TurnBy(transform(), vR * ts);
    // Counts down in scaled time. At time scale 1 a reset to 2 gives a burst on every second tick.
    leaveIt -= ts;
    if (leaveIt > 0) return;
    leaveIt = 2;
    const int left = numDiamonds--;
    if (left > 0) {
        // One burst per diamond, each a share of the figure the popup shows.
        ++sharesPaid_;
        // Each share is the difference between running totals, so rounding loses nothing: 100
        // coins over 3 bursts give totals of 33, 66 and 100, and shares of 33, 33 and 34.
        const int64_t due = bursts_ > 0 ? total_ * sharesPaid_ / bursts_ : 0;
        const int64_t share = due - paid_;
        paid_ = due;
        if (MainChar* hero = MainChar::instance.Get())
            hero->receiveCoinsOfBag(static_cast<float>(share), &transform(), true);
        return;
    }
    if (puppet != nullptr) puppet->SetUpdate([this] { SpinDown(); }, "pop2");
}

// Slows the spin until it reaches zero. With 3 diamonds, leaveIt starting at 0 and time scale 1,
// SpinOut takes 7 ticks and leaves vR at -20.2, which needs 14 ticks here.
void WormDiamond::SpinDown() {
    Puppet* puppet = pup();
    const float ts = puppet != nullptr ? puppet->timeScale() : 1.0f;
    vR += 1.5f * ts;
    TurnBy(transform(), vR * ts);
    if (vR < 0 || puppet == nullptr) return;
    // Without the cancel, this method would run again during the 5-tick wait and queue the homing
    // repeatedly.
    puppet->CancelUpdate("pop2");
    puppet->WaitToDo(
        [this] {
            if (Puppet* p = pup()) p->SetUpdate([this] { Homing(); }, "pop2");
        },
        5, "WaitTillBoom");
}

void WormDiamond::Homing() {
    const Vector2 d = StepToHero(transform(), vT, 1.3f);
    // Unlike the bomb, this tests the full distance, so the diamond has to get close in height as
    // well.
    if (d.y < 50) Burst();
}

void WormDiamond::Burst() {
    GameMaster::caller().Call("goldenMolePop");
    // The particles take this object as their source, so they are spawned before it goes back to
    // the pool.
    GameHelper::spawnParticles(*gameObject(), vY, "enemies/02_particles/DiamondPart", 0, 0, 0, 82, false, 0);
    poolMe();
    SetHeroAlive(false);
    ReleaseBagHold(bagThere_);
    MissionMaster2::Call("diamondBlast");
}

// ---- TomatoCounter -------------------------------------------------------------------------

void TomatoCounter::Awake() {
    CashBag::Awake();
    if (Transform* counter = FindPiece(*this, "x/counter"))
        text = counter->gameObject()->GetComponent<TextMesh>();
    if (Transform* x = FindPiece(*this, "x")) xGO = x->gameObject();
}

// GiveCash later lowers only the number; the text keeps the figure written here.
void TomatoCounter::Set(int num) {
    number = static_cast<float>(num);
    if (TextMesh* t = text.Get()) t->SetText(std::to_string(num));
}

void TomatoCounter::Go() {
    CashBag::Go();
    if (GameObject* x = xGO.Get()) x->SetActive(false);
    finished = false;
    finished2 = false;
}

void TomatoCounter::PopMe2() {
    localZ(100);
    SetColor(look(), {0, 0, 0, 1});
    transform().SetLocalScale({1.4f, 1.4f, 1});
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Tween("pop", {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.1f)});
    if (GameObject* x = xGO.Get()) x->SetActive(true);
    ready = true;
    puppet->WaitToDo([this] { GiveCash(); }, 30, "waitTOGive");
}

// Pays one bag per call and queues the next call 15 ticks on. A count of 12 pays at 12 and at 7;
// the 2 left over pay nothing. A count below 5 goes straight to the finish.
void TomatoCounter::GiveCash() {
    Puppet* puppet = pup();
    while (number >= 5) {
        Audio::Play("QM3_SFX_Cactus_Activate", 0.8f);
        if (puppet != nullptr) puppet->WaitToDo([this] { GiveCash(); }, 15, "giveCash");
        number -= 5;
        if (MainChar* hero = MainChar::instance.Get())
            hero->receiveCashBag(&transform(), GummyStats::cashGummy(), {0, 0, 200});
        transform().SetLocalScale({1.4f, 1.4f, 1});
        if (puppet != nullptr)
            puppet->Tween("pop", {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.1f)});
        if (number >= 5) return;
    }
    FinishGiveCash();
}

void TomatoCounter::FinishGiveCash() {
    // The last paying call has already queued another one before it finishes. That late call ends
    // here, so the shrink is not started twice.
    if (finished2) return;
    finished2 = true;
    // Set at once, although the shrinking starts only 15 ticks later.
    finished = true;
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { ShrinkAway({0, 0, 0}, 0.2f, nullptr); }, 15);
}
