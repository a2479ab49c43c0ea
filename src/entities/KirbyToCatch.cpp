/*
 * Flies a tomato along an arc to the hero's mouth and lets timers on the fixed tick decide its
 * fate. GetThrownToArriveIn starts the movement and three timers: one offers the tomato to the
 * rocket state, one marks the landing, one reports a miss. The flags they set are shared with
 * GetEaten and OnMissed, so a catch or a miss that comes before the landing is remembered and
 * finished later. Each ending goes through GetDestroyed.
 */
#include "entities/KirbyToCatch.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "hero/MainChar.h"
#include "specials/MainCharStateKirby.h"

namespace {
// The cast gives null when the hero is in another state, so callers read null as "no rocket
// special now".
std::shared_ptr<MainCharStateKirby> Rocket() {
    MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? std::dynamic_pointer_cast<MainCharStateKirby>(hero->currentState) : nullptr;
}

float MouthX() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return 0;
    if (const GameObject* mouth = hero->tomatoSplash.Get()) return mouth->transform().position().x;
    return hero->x();
}
}  // namespace

void KirbyToCatch::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    vR = static_cast<float>(Random::Range(5, 10));
    if (Random::Range(0.0f, 1.0f) > 0.5f) vR = -vR;
    colIdentity = "kirbyToCatch";
    if (Puppet* puppet = pup()) {
        puppet->Listen("KirbyToCatchCaught", Bind<&KirbyToCatch::StayLonger>(this));
        puppet->Listen("MissedOneTomate", Bind<&KirbyToCatch::OnMissed>(this));
        puppet->Listen("FinishKIrbyThrower", Bind<&KirbyToCatch::OnMissed>(this));
    }
    // A pooled tomato keeps its old flags: a stale eaten would have it eaten at its next landing
    // without a catch.
    eaten = canBeCaught = falling = canBeEatenYet = false;
    if (Sprite* s = spr()) s->SetSprite("en_sp_cookinator_tomato");
}

void KirbyToCatch::update() {
    BasicSimpleEntity::update();
    Vector3 angles = transform().localEulerAngles();
    angles.z += vR;
    transform().SetLocalEulerAngles(angles);
}

void KirbyToCatch::GetThrownToArriveIn(float timeThrow) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // At 60 ticks a second, a 1 second flight is within reach from tick 54, lands at 60 and is
    // missed at 66.
    const int n = static_cast<int>(timeThrow * 60);
    const float y0 = y();
    // Longer flights go higher: 1 second from y 100 to a mouth at 0 peaks at 220 + 50 + 20 = 290.
    const float top = timeThrow * 220 + (yToAim + y0) / 2 + 20;
    const float half = timeThrow / 2;
    Transform& t = transform();
    // Steady x with a slowing rise and a quickening fall makes the arc. The mouth's x is read
    // once, at the throw.
    puppet->Tween("move", {TransformTweens::MoveX(t, MouthX(), timeThrow).SetEase(Ease::Linear),
                           TransformTweens::MoveY(t, top, half).SetEase(Ease::OutQuad),
                           TransformTweens::MoveY(t, yToAim, half).SetEase(Ease::InQuad).SetDelay(half)});
    Handle<KirbyToCatch> self(this);
    // A flight shorter than kReach ticks would give a negative wait, hence the clamp to 0.
    puppet->WaitToDo(
        [self] {
            if (KirbyToCatch* k = self.Get()) k->BeginCanBeCaught();
        },
        std::max(n - kReach, 0), std::nullopt, UpdatePhase::Fixed);
    canBeEatenYet = false;
    puppet->WaitToDo(
        [self] {
            if (KirbyToCatch* k = self.Get()) k->GetEatenIfAlreadyEaten();
        },
        n, std::nullopt, UpdatePhase::Fixed);
    puppet->WaitToDo(
        [self] {
            if (KirbyToCatch* k = self.Get()) k->Missed();
        },
        n + kReach, "miss", UpdatePhase::Fixed);
}

void KirbyToCatch::BeginCanBeCaught() {
    canBeCaught = true;
    if (falling) return;
    if (std::shared_ptr<MainCharStateKirby> rocket = Rocket())
        rocket->AddCanBeCaught(this);
    else
        GetDestroyed();
}

// Completes a catch made in the air, even if OnMissed has set the tomato falling since.
void KirbyToCatch::GetEatenIfAlreadyEaten() {
    canBeEatenYet = true;
    if (eaten) GetEaten();
}

// Called before the landing, it only notes the catch: one at tick 56 of 60 waits for the landing
// timer, one at tick 63 goes through at once.
void KirbyToCatch::GetEaten() {
    eaten = true;
    if (!canBeEatenYet) return;
    if (std::shared_ptr<MainCharStateKirby> rocket = Rocket()) {
        rocket->EatForReal(this);
        if (Puppet* puppet = pup()) puppet->CancelWaitToDo("miss");
    }
    GetDestroyed();
}

void KirbyToCatch::Missed() {
    if (eaten || falling) return;
    if (std::shared_ptr<MainCharStateKirby> rocket = Rocket()) rocket->MissedOne(this);
    GetDestroyed();
}

void KirbyToCatch::StayLonger() {
    if (!canBeCaught || eaten) return;
    // A time of 3 becomes 11, and 5 is held at 12, the full window of twice kReach.
    if (Puppet* puppet = pup())
        if (Delay* miss = puppet->GetWaitToDo("miss")) miss->time = std::min(miss->time + 8, 12.0f);
}

void KirbyToCatch::OnMissed() {
    Puppet* puppet = pup();
    // Cancelled first, so that this tomato does not report a miss of its own.
    if (puppet != nullptr) puppet->CancelWaitToDo("miss");
    if (canBeEatenYet) {
        GetDestroyed();
        return;
    }
    falling = true;
    const Vector3 p = transform().position();
    lastPos = {p.x, p.y};
    if (puppet != nullptr) {
        Handle<KirbyToCatch> self(this);
        puppet->SetUpdate(
            [self] {
                if (KirbyToCatch* k = self.Get()) k->GravityUpdate();
            },
            "update", UpdatePhase::Update);
    }
}

void KirbyToCatch::GravityUpdate() {
    Vector3 p = transform().position();
    // Until the landing the throw still moves the tomato, and the last step per frame is kept as
    // the speed it falls on with. After that a speed.y of -10 becomes -10.89, levelling off
    // towards -99.
    if (!canBeEatenYet) {
        speed = {p.x - lastPos.x, p.y - lastPos.y};
        lastPos = {p.x, p.y};
        return;
    }
    p.x += speed.x;
    p.y += speed.y;
    transform().SetPosition(p);
    speed.y = (speed.y - 1) * 0.99f;
    if (p.x < -100) GetDestroyed();
}

void KirbyToCatch::GetDestroyed() {
    if (Puppet* puppet = pup()) {
        puppet->CancelUpdate("update");
        puppet->Pool();
    } else {
        gameObject()->SetActive(false);
    }
}

const StructFields& FieldsOf(const KirbyToCatch*) {
    static const std::vector<FieldInfo> rows = {
        Field<KirbyToCatch, std::string>("colIdentity", &KirbyToCatch::colIdentity),
    };
    static const StructFields fields = StructFields::Of<KirbyToCatch>("KirbyToCatch", rows);
    return fields;
}
