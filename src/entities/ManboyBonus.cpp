/*
 * Drifts a coin left, reveals it when the radius around the log reaches it and, once it is taken,
 * flies it to the totem or returns it to the pool. toFollow is the switch: while it is empty,
 * update does the drifting; once GetDestroyed sets it, a tween shrinks distanceFromPos and
 * UpdatePosWhenCollection turns that distance into a position. CollectedFeedbackEnd then reports
 * to the totem and shrinks the coin away. A coin marked isLast also sends "endManboy", whichever
 * way it leaves.
 */
#include "entities/ManboyBonus.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/StandInLook.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/Door.h"
#include "entities/FakeCollider.h"
#include "entities/ManboyLog.h"
#include "entities/ManboyTotemProgress.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateManboy.h"

// Look and collider switch together, which lets update read a disabled collider as "still hidden".
void ManboyBonus::Shown(bool on) {
    if (Renderer* r = rend()) r->SetEnabled(on);
    if (StandInLook* look = gameObject()->GetComponent<StandInLook>()) look->SetEnabled(on);
    if (FakeCollider* c = col()) c->SetEnabled(on);
}

void ManboyBonus::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    isLast = false;
    // With the radius already at 2000 or more the coin starts visible and skips the appear effect.
    Shown(shownDistance >= 2000);
    vX = 0;
    // A target left from the previous use would keep update in its flight branch, and the coin
    // would never drift.
    toFollow.Reset();
    transform().SetLocalScale({1, 1, 1});
}

void ManboyBonus::update() {
    // In flight the tween steers, and vX only adds a sideways push. UpdatePosWhenCollection takes
    // its direction from the pushed position, so the path bends.
    if (toFollow.Get() != nullptr) {
        x(x() + vX);
        return;
    }
    // Three quarters of the grid's speed, whatever the frame rate: a gridSpeed of 8 moves the coin
    // 6 units in a frame of 1/60 second.
    x(x() - MainCharStateManboy::gridSpeed * 60 * Time::deltaTime * 0.75f);
    if (x() <= -1000) {
        ReturnToPool();
        return;
    }
    const FakeCollider* c = col();
    if (c != nullptr && !c->enabled()) {
        if (const ManboyLog* log = ManboyLog::instance.Get()) {
            const Vector3 d = transform().position() - log->transform().position();
            if (shownDistance > std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)) Appear();
        }
    }
    // With a door present the coin gains speed each frame: 0, 6, then 12 units on top of the
    // drift.
    if (Door::inst.Get() != nullptr) {
        x(x() - vX);
        vX += 6;
    }
    if (isLast && x() <= -400) ItsTheEnd();
}

void ManboyBonus::Appear() {
    Shown(true);
    const Vector3 at = transform().position();
    Puppet::instantiate("enemies/99_misc/coinAppearEffect", {at.x, at.y, at.z - 0.1f});
}

void ManboyBonus::ItsTheEnd() {
    // Cleared before the call, so that a return to the pool during it does not send "endManboy"
    // again.
    isLast = false;
    GameMaster::caller().Call("endManboy");
}

// Handles a coin being taken. Only "manboyMinor" coins are counted and fly to the totem; others go
// back to the pool at once.
void ManboyBonus::GetDestroyed() {
    if (isLast) ItsTheEnd();
    if (colIdentity != "manboyMinor") {
        ReturnToPool();
        return;
    }
    PlayingSound sound = Audio::Play("QM3_SFX_Worm_Gummy_Increment_01");
    if (sound.IsPlaying()) {
        // The pitch climbs with the count before this coin: 0.8 for the first, 1.3 after 100, and
        // 1.7 from 180 on.
        sound.SetPitch(std::min(0.8f + 0.005f * static_cast<float>(numDiamonds), 1.7f));
        sound.SetVolume(0.5f);
    }
    ++numDiamonds;
    const ManboyLog* log = ManboyLog::instance.Get();
    const ManboyTotemProgress* totem = log != nullptr ? log->myTotem.Get() : nullptr;
    // Without a log or totem there is nowhere to fly to, but the coin has already been counted.
    if (totem == nullptr) {
        ReturnToPool();
        return;
    }
    toFollow = totem->gameObject();
    const Vector3 at = transform().position();
    const Vector3 t = totem->transform().position();
    distanceFromPos = std::hypot(t.x - at.x, t.y - at.y);
    if (const MainChar* hero = MainChar::instance.Get()) {
        Vector3 p = at;
        // This depth lasts for the whole flight, since UpdatePosWhenCollection keeps the coin's z.
        p.z = hero->transform().position().z - 10;
        transform().SetPosition(p);
    }
    offset = {Random::Range(10.0f, 50.0f), Random::Range(-20.0f, 20.0f), 0};
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<ManboyBonus> self(this);
    // InBack first overshoots backwards, so the distance grows a little and the coin draws away
    // before it rushes in.
    puppet->Tween("bringNearer", {Tween::To(
                                      [self] {
                                          const ManboyBonus* b = self.Get();
                                          return b != nullptr ? b->distanceFromPos : 0.0f;
                                      },
                                      [self](float d) {
                                          if (ManboyBonus* b = self.Get()) b->distanceFromPos = d;
                                      },
                                      0, 0.4f)
                                      .SetEase(Ease::InBack)
                                      .OnUpdate([self] {
                                          if (ManboyBonus* b = self.Get()) b->UpdatePosWhenCollection();
                                      })
                                      .OnComplete([self] {
                                          if (ManboyBonus* b = self.Get()) b->CollectedFeedbackEnd();
                                      })});
    // A coin in flight must not be taken a second time.
    if (FakeCollider* c = col()) c->SetEnabled(false);
    vR = 0.2f;
    transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    // Ends at 0.33 seconds, before the 0.4 second flight does, so it does not compete with the
    // shrinking in CollectedFeedbackEnd.
    puppet->Tween("pop", {TransformTweens::Scale(transform(), 1.0f, 0.33f).SetEase(Ease::OutQuad)});
    vX = static_cast<float>(Random::Range(-10, 20));
}

void ManboyBonus::UpdatePosWhenCollection() {
    const GameObject* totem = toFollow.Get();
    // The totem can go away during the flight; the coin then returns to the pool without being
    // reported.
    if (totem == nullptr || !totem->activeInHierarchy()) {
        ReturnToPool();
        return;
    }
    const Vector3 t = totem->transform().position() + offset;
    const Vector3 at = transform().position();
    const float dx = t.x - at.x;
    const float dy = t.y - at.y;
    const float length = std::hypot(dx, dy);
    // Right on the target there is no direction, and a zero vector avoids dividing by zero.
    const Vector2 n = length > 0.00001f ? Vector2{dx / length, dy / length} : Vector2{0, 0};
    // Places the coin distanceFromPos short of the target on the line between them: target x 100,
    // coin at 40 on the same height and distance 50 give x 50.
    transform().SetPosition({t.x - n.x * distanceFromPos, t.y - n.y * distanceFromPos, at.z});
    vR += 0.013f;
    Vector3 e = transform().localEulerAngles();
    e.z += vR;
    transform().SetLocalEulerAngles(e);
}

// Reports the coin to the totem on arrival, then pools it only when the shrinking is over, so that
// it does not vanish at full size.
void ManboyBonus::CollectedFeedbackEnd() {
    if (GameObject* totem = toFollow.Get())
        if (auto* t = totem->GetComponent<ManboyTotemProgress>()) t->OnCollection();
    Puppet* puppet = pup();
    if (puppet == nullptr) {
        ReturnToPool();
        return;
    }
    Handle<ManboyBonus> self(this);
    puppet->Tween("scale", {TransformTweens::Scale(transform(), 0.0f, 0.1f).OnComplete([self] {
                      if (ManboyBonus* b = self.Get()) b->ReturnToPool();
                  })});
}

void ManboyBonus::ReturnToPool() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

bool ManboyBonus::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // Catches a last coin that is pooled without being taken or reaching the end line, so the
    // special still gets its end.
    if (name == "OnPool") {
        if (isLast) ItsTheEnd();
        isLast = false;
    }
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const ManboyBonus*) {
    static const std::vector<FieldInfo> rows = {
        Field<ManboyBonus, std::string>("colIdentity", &ManboyBonus::colIdentity),
    };
    static const StructFields fields = StructFields::Of<ManboyBonus>("ManboyBonus", rows);
    return fields;
}
