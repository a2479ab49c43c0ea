/*
 * Drives a thrower that hops in ahead of the hero, bobs around the hero's height and throws
 * tomatoes at a rising pace until one is missed. OnInstantiate plays the entrance through
 * getSmashed and KickBack. The end of the ride starts the throwing and the end of the spin leads
 * to the bobbing, and the two then run as separate loops of puppet waits. The sorted list of
 * planned landing times ties the throws together: Throw adds to it, FitLanding reads it and
 * OnCaught drops the earliest. OnMissed ends the throwing and sends the thrower off to the pool.
 */
#include "entities/KirbyThrower.h"

#include <algorithm>

#include "data/GummyStats.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "entities/KirbyToCatch.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateKirby.h"

namespace {
// Highest y the thrower settles at, both after the ride and while bobbing; only the hop of the
// ride goes above it.
constexpr float kTop = 2200;
// Where the thrower rides to ahead of the hero.
constexpr float kRideX = 1250;
// Tries per throw to find a landing time that fits, before Throw gives up and waits.
constexpr int kTries = 11;

float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

float Now() {
    return static_cast<float>(Time::time);
}

// Draws a pause in seconds and gives it in ticks, 60 to the second: a range of 0.4 to 0.5 s gives
// about 24 to 30 ticks.
int PauseTicks(Vector2 range) {
    return static_cast<int>(Random::Range(range.x, range.y) * 60);
}

// Tweens a float field of the thrower while the thrower lives.
Tween FieldTo(Handle<KirbyThrower> self, float KirbyThrower::*field, float to, float seconds) {
    return Tween::To(
        [self, field] {
            const KirbyThrower* k = self.Get();
            return k != nullptr ? k->*field : 0.0f;
        },
        [self, field](float v) {
            if (KirbyThrower* k = self.Get()) k->*field = v;
        },
        to, seconds);
}

// The same for a pair of limits, moving both ends in one tween. Once the thrower is gone, reads
// give zero and writes are dropped.
Tween RangeTo(Handle<KirbyThrower> self, Vector2 KirbyThrower::*field, Vector2 to, float seconds) {
    return Tween::To(
        [self, field] {
            const KirbyThrower* k = self.Get();
            return k != nullptr ? k->*field : Vector2{};
        },
        [self, field](Vector2 v) {
            if (KirbyThrower* k = self.Get()) k->*field = v;
        },
        to, seconds);
}
}  // namespace

// Fits a landing after the last planned one or between the last two, at least gap from its
// neighbours, by changing flight. With now 10, planned {10.5, 11.5}, gap 0.2 and flight 0.6, the
// landing at 10.6 must lie in 10.7 to 11.3, so flight becomes 0.7. With planned {10.5, 10.8} the
// same throw has no room: it returns false and leaves flight alone. planned must be sorted.
bool KirbyThrower::FitLanding(const std::vector<float>& planned, float now, float gap, float& flight) {
    float prev = now;
    float a = now + flight;
    float next = now + 1000000;
    // The new landing would come before the last one, so it has to fit in front of it. With a
    // single planned landing the lower neighbour is the present moment.
    if (!planned.empty() && planned.back() > a) {
        next = planned.back();
        prev = planned.size() >= 2 ? planned[planned.size() - 2] : now;
    } else if (!planned.empty()) {
        prev = planned.back();
    }
    const float lo = prev + gap;
    const float hi = next - gap;
    if (lo > hi) return false;
    if (a < lo) {
        flight += lo - a;
    } else if (a > hi) {
        flight -= a - hi;
    }
    return true;
}

// Finds the pieces by name once. A missing piece leaves its handle empty, and each later use tests
// for that.
void KirbyThrower::Awake() {
    BasicEnemy::Awake();
    doesntGiveMoney = true;
    if (Transform* visual = FindPiece(*this, "visual")) {
        wizAnim = visual->gameObject()->GetComponent<SpriteAnimator>();
        wizRenderer = visual->gameObject()->GetComponent<Renderer>();
    }
    if (Transform* riding = FindPiece(*this, "riding"))
        rideRenderer = riding->gameObject()->GetComponent<Renderer>();
}

void KirbyThrower::Play(std::string_view clip) {
    if (SpriteAnimator* a = wizAnim.Get()) a->Play(clip);
}

// Resets everything a reused thrower may still hold from its last run, then starts the entrance.
// The order matters: initial must be true and the fourchette must exist before getSmashed, which
// leads to FindNewY and the tweens that move both.
void KirbyThrower::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    initial = true;
    if (Renderer* r = rend()) r->SetEnabled(true);
    times.clear();
    minMaxThrowDelay = {0.8f, 1.3f};
    minMaxThrowTime = {0.4f, 0.5f};
    stopThrowing = false;
    minTimeBetweenLandings = 0.2f;
    Handle<KirbyThrower> self(this);
    // Over 9 s the game gets harder: landings may come closer, from 0.2 to 0.075 s apart, pauses
    // shrink, and flight times spread from 0.8–1.3 s to 0.25–2 s. These tweens write the fields
    // that Throw reads, so each throw uses the limits of its moment.
    puppet->Tween("harder",
                  {FieldTo(self, &KirbyThrower::minTimeBetweenLandings, 0.075f, 9).SetEase(Ease::InSine),
                   RangeTo(self, &KirbyThrower::minMaxThrowDelay, {0.25f, 2}, 9).SetEase(Ease::InSine),
                   RangeTo(self, &KirbyThrower::minMaxThrowTime, {0.1f, 0.4f}, 9).SetEase(Ease::InSine)});
    const Vector3 at = transform().position();
    myFourchette = Puppet::instantiate("enemies/02_particles/fourchette", {at.x, at.y, at.z + 1});
    getSmashed();
    if (FakeCollider* c = col()) {
        c->offset = {30, 41};
        c->radius = 100;
    }
    // The ride stays hidden at first; SpawnChest shows it 28 ticks later, while the thrower is
    // still on its way.
    if (Renderer* r = rideRenderer.Get()) r->SetEnabled(false);
    if (Renderer* r = wizRenderer.Get()) r->SetEnabled(true);
    isDead = false;
    puppet->WaitToDo(
        [self] {
            if (KirbyThrower* k = self.Get()) k->SpawnChest();
        },
        28, std::nullopt, UpdatePhase::Fixed);
    transform().DetachFromParent();
    puppet->Listen("KirbyToCatchCaught", Bind<&KirbyThrower::OnCaught>(this));
    puppet->Listen("MissedOneTomate", Bind<&KirbyThrower::OnMissed>(this));
    puppet->Listen("FinishKIrbyThrower", Bind<&KirbyThrower::OnMissed>(this));
    Play("jump");
    KirbyToCatch::yToAim = 0;
}

// Also serves as the entrance, since OnInstantiate calls it: it boosts the hero by half the flappy
// amount, shakes the screen and starts the spin and the ride.
void KirbyThrower::getSmashed() {
    Audio::Play("QM3_SFX_Wizard_Impact");
    // The hero never touches the thrower.
    if (FakeCollider* c = col()) c->SetEnabled(false);
    KickBack(true);
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr) shaker->Shock(0.2f, {18, 18}, 9, 0.1f);
    if (MainChar* hero = MainChar::instance.Get())
        hero->receiveHorizontalBoost(GummyStats::flappyHorizontal() * 0.5f, 0.33f, true);
    if (Puppet* puppet = pup()) puppet->CancelTween("ecrase");
}

// The spin is optional, the move is not. The fourchette turns with the thrower so that the two
// stay aligned. Only the spin's end calls finishKickBack, so without doRot no bobbing is scheduled
// from here.
void KirbyThrower::KickBack(bool doRot) {
    Puppet* puppet = pup();
    if (doRot && puppet != nullptr) {
        transform().SetLocalEulerAngles({0, 0, 0});
        Handle<KirbyThrower> self(this);
        std::vector<Tween> spin;
        spin.push_back(TransformTweens::Rotate(transform(), {0, 0, -360}, 0.6f, RotateMode::FastBeyond360)
                           .SetEase(Ease::OutSine)
                           .OnComplete([self] {
                               if (KirbyThrower* k = self.Get()) k->finishKickBack();
                           }));
        if (GameObject* fork = myFourchette.Get())
            spin.push_back(
                TransformTweens::Rotate(fork->transform(), {0, 0, -360}, 0.6f, RotateMode::FastBeyond360)
                    .SetEase(Ease::OutSine));
        puppet->Tween("newShake", spin);
    }
    FindNewY();
}

// Waits 70 to 100 ticks before the next FindNewY. By then the first throw, due 10 ticks after the
// ride, has cleared initial, so that call bobs instead of riding in again.
void KirbyThrower::finishKickBack() {
    transform().SetLocalEulerAngles({0, 0, 0});
    Handle<KirbyThrower> self(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [self] {
                if (KirbyThrower* k = self.Get()) k->FindNewY();
            },
            Random::Range(70, 100), std::nullopt, UpdatePhase::Fixed);
}

// Does one of two things: while initial is set it plays the ride in, afterwards it picks a new
// height and schedules itself again. With no hero or Puppet it returns without scheduling, which
// ends the loop.
void KirbyThrower::FindNewY() {
    Puppet* puppet = pup();
    const MainChar* hero = MainChar::instance.Get();
    if (puppet == nullptr || hero == nullptr) return;
    Handle<KirbyThrower> self(this);
    if (initial) {
        // With the hero at y 100 and the thrower at 300, h is 550 and the hop peaks at 750. With
        // the hero at 1900, h is capped at 2200 and the peak is 2400. The rise of 0.25 s and the
        // fall of 0.35 s add up to the 0.6 s of the sideways move, whose end starts the throwing.
        const float h = std::min(hero->y() + 450, kTop);
        const float top = std::max(h, y()) + 200;
        std::vector<Tween> ride;
        ride.push_back(
            TransformTweens::MoveX(transform(), kRideX, 0.6f).SetEase(Ease::Linear).OnComplete([self] {
                if (KirbyThrower* k = self.Get()) k->BeginThrowing();
            }));
        ride.push_back(TransformTweens::MoveY(transform(), top, 0.25f).SetEase(Ease::OutQuad));
        ride.push_back(TransformTweens::MoveY(transform(), h, 0.35f).SetEase(Ease::InQuad).SetDelay(0.25f));
        if (GameObject* fork = myFourchette.Get()) {
            ride.push_back(
                TransformTweens::MoveX(fork->transform(), kRideX + 30, 0.6f).SetEase(Ease::Linear));
            ride.push_back(
                TransformTweens::MoveY(fork->transform(), top - 200, 0.25f).SetEase(Ease::OutQuad));
            ride.push_back(TransformTweens::MoveY(fork->transform(), h + 10, 0.35f)
                               .SetEase(Ease::InQuad)
                               .SetDelay(0.25f));
        }
        puppet->Tween("newPos", ride);
        // Only a hero in the Kirby state is sent to the thrower's height; in another state the
        // cast gives null and this is skipped.
        if (std::shared_ptr<MainCharStateKirby> rocket =
                std::dynamic_pointer_cast<MainCharStateKirby>(hero->currentState))
            rocket->GoToSameHeightAsCook(h);
        return;
    }
    // Aims up to 250 above or below the hero's present height. The next call comes after 20 to 100
    // ticks while a move takes 0.5 to 1 s, so a new height can be picked before the last one is
    // reached.
    const float to = std::min(hero->y() + Random::Range(-250.0f, 250.0f), kTop);
    puppet->Tween(
        "newPos",
        {TransformTweens::MoveY(transform(), to, Random::Range(0.5f, 1.0f)).SetEase(Ease::InOutQuad)});
    puppet->WaitToDo(
        [self] {
            if (KirbyThrower* k = self.Get()) k->FindNewY();
        },
        Random::Range(20, 100), std::nullopt, UpdatePhase::Fixed);
}

void KirbyThrower::SpawnChest() {
    if (Renderer* r = rideRenderer.Get()) r->SetEnabled(true);
    Play("idle");
}

// The fourchette goes back to its pool and its handle is cleared, so the thrower can't move an
// object that may since be in use elsewhere.
void KirbyThrower::BeginThrowing() {
    if (GameObject* fork = myFourchette.Get()) {
        if (Puppet* p = fork->GetComponent<Puppet>())
            p->Pool();
        else
            fork->SetActive(false);
    }
    myFourchette.Reset();
    // Two throws are set up by hand, at 10 and 65 ticks. The first doesn't schedule another, so
    // the player sees one tomato alone; the second starts the chain.
    ScheduleThrow("throw", 10);
    Handle<KirbyThrower> self(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [self] {
                if (KirbyThrower* k = self.Get()) k->Throw();
            },
            65, "throw2", UpdatePhase::Fixed);
}

// Without a tag the wait can't be cancelled by name; the stopThrowing test in Throw covers that
// case.
void KirbyThrower::ScheduleThrow(const char* tag, int ticks) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<KirbyThrower> self(this);
    auto action = [self] {
        if (KirbyThrower* k = self.Get()) k->Throw();
    };
    if (tag != nullptr)
        puppet->WaitToDo(action, ticks, tag, UpdatePhase::Fixed);
    else
        puppet->WaitToDo(action, ticks, std::nullopt, UpdatePhase::Fixed);
}

// Plans the landing first and throws second: it draws a flight time, fits it among the planned
// landings and gives the tomato the adjusted time.
void KirbyThrower::Throw() {
    if (stopThrowing) return;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const float now = Now();
        float f = Random::Range(minMaxThrowDelay.x, minMaxThrowDelay.y);
        // Flights over 1.5 s are drawn once more, which makes them rarer but still possible.
        if (f > 1.5f) f = Random::Range(minMaxThrowDelay.x, minMaxThrowDelay.y);
        if (!FitLanding(times, now, minTimeBetweenLandings, f)) continue;
        Play("throw");
        Handle<KirbyThrower> self(this);
        // The tomato appears 6 ticks into the throw clip, at the thrower's position at that
        // moment. The wait is the same for each throw, so it doesn't change the spacing of the
        // landings.
        puppet->WaitToDo(
            [self, f] {
                KirbyThrower* k = self.Get();
                if (k == nullptr) return;
                const Vector3 at = k->transform().position();
                if (GameObject* go =
                        Puppet::instantiate("enemies/KirbyBomb", {at.x + 50, at.y + 50, at.z - 1}))
                    if (KirbyToCatch* tomato = go->GetComponent<KirbyToCatch>())
                        tomato->GetThrownToArriveIn(f);
            },
            6, std::nullopt, UpdatePhase::Fixed);
        times.push_back(now + f);
        // A landing can be placed before the last one, so the list is sorted again; FitLanding
        // relies on its end and OnCaught on its front.
        std::sort(times.begin(), times.end());
        const bool first = initial;
        initial = false;
        if (!first) ScheduleThrow("throw", PauseTicks(minMaxThrowTime));
        return;
    }
    // No try found room, so nothing is thrown and a new attempt follows after a normal pause.
    ScheduleThrow(nullptr, PauseTicks(minMaxThrowTime));
}

// Drops the earliest planned landing, which takes catches to come in landing order.
void KirbyThrower::OnCaught() {
    if (!times.empty()) times.erase(times.begin());
}

// Handles both a missed tomato and the finish event. Cancelling "throw" doesn't reach the "throw2"
// wait or an untagged one, so stopThrowing is set as well. isDead makes update give the thrower a
// forward speed, and the pool return waits for the end of the 2 s move.
void KirbyThrower::OnMissed() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->CancelWaitToDo("throw");
    isDead = true;
    stopThrowing = true;
    Handle<KirbyThrower> self(this);
    puppet->Tween(
        "goaway",
        {TransformTweens::MoveX(transform(), x() + 1400, 2).SetEase(Ease::InSine).OnComplete([self] {
            if (KirbyThrower* k = self.Get()) k->FinishKirby();
        })});
}

void KirbyThrower::FinishKirby() {
    ReturnToPool();
}

// The scroll is added to x directly. A leaving thrower gets it too, since nothing here returns
// early on isDead.
void KirbyThrower::update() {
    BasicEnemy::update();
    x(x() + Scroll() * GameHelper::timeTimeScale * timeScale());
    vX = isDead ? 20.0f : 0.0f;
}

// Leaving through FinishKirby doesn't pass through here, so that way out doesn't send
// FinishFlappyGame from this class.
void KirbyThrower::die() {
    if (Puppet* puppet = pup()) puppet->CancelWaitToDo("movingForward");
    GameMaster::caller().Call("FinishFlappyGame");
    BasicEnemy::die();
}

// Pooling stops the move and the spin and sets the thrower upright, so neither tween goes on
// moving a pooled object and the next use starts straight. The base still gets the message.
bool KirbyThrower::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        if (Puppet* puppet = pup()) {
            puppet->CancelTween("newPos");
            puppet->CancelTween("newShake");
        }
        transform().SetLocalEulerAngles({0, 0, 0});
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

// The tables are static because the function returns a reference; they are built once, on the
// first call.
const StructFields& FieldsOf(const KirbyThrower*) {
    static const std::vector<FieldInfo> rows = {
        Field<KirbyThrower, bool>("isGroundEnemy", &KirbyThrower::isGroundEnemy),
        Field<KirbyThrower, int>("priority", &KirbyThrower::priority),
    };
    static const StructFields fields = StructFields::Of<KirbyThrower>("KirbyThrower", rows);
    return fields;
}
