/*
 * Takes a key through three phases: the spill to the right, the bounce and slow drift back, and,
 * once taken, the flight into its slot. SetupSpill must follow OnInstantiate to give the key its
 * order and speeds; update() then runs the first two phases, with comingBack telling them apart.
 * GetDestroyed starts the third, in which a tween shrinks distanceFromPos and
 * UpdatePosWhenCollection turns that distance into a place. CollectedFeedbackEnd seats the key and
 * reports it to the totem of the log in play.
 */
#include "entities/ManboySpilledItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/Door.h"
#include "entities/FakeCollider.h"
#include "entities/ManboyLog.h"
#include "entities/ManboyTotemProgress.h"
#include "framework/Puppet.h"
#include "run/GameMaster.h"

namespace {
void Spin(Transform& t, float degrees) {
    Vector3 e = t.localEulerAngles();
    e.z += degrees;
    t.SetLocalEulerAngles(e);
}
}  // namespace

void ManboySpilledItem::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    // Set again on each use, because CollectedFeedbackEnd cancels it; the scale and sprite below
    // are likewise put back from their seated look.
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Fixed, 0);
    transform().SetLocalScale({1, 1, 1});
    if (Sprite* s = spr()) s->SetSprite("en_sp_burglar_key");
    toFollow.Reset();
}

// The order spreads the keys out. Whole-number ranges leave out their upper end, so key 1 starts
// with vX 21 or 22 and vY 16 or 17, key 3 with vX 41 or 42 and vY 32 or 33.
void ManboySpilledItem::SetupSpill(int v) {
    myOrder = v;
    vY = static_cast<float>(Random::Range(8, 10) + 8 * v);
    vX = static_cast<float>(Random::Range(11, 13) + 10 * v);
    vR = static_cast<float>(Random::Range(3, 6));
    comingBack = false;
    if (FakeCollider* c = col()) {
        c->SetEnabled(false);
        // The wait holds a handle, not the pointer, as the collider may be gone when it ends.
        Handle<FakeCollider> held(c);
        if (Puppet* puppet = pup())
            puppet->WaitToDo(
                [held] {
                    if (FakeCollider* back = held.Get()) back->SetEnabled(true);
                },
                8, std::nullopt, UpdatePhase::Fixed);
    }
}

void ManboySpilledItem::update() {
    BasicSimpleEntity::update();
    const float ts = timeScale();
    if (!comingBack) {
        vX -= 0.25f * ts;
        vY -= 2.2f * ts;
        Spin(transform(), vR * ts);
        if (y() <= kBottom) BounceBack();
    } else {
        float pull = 0.2f;
        // A falling key gets half the pull and loses up to 1% of its speed a pass, so it floats
        // down. The clamp keeps the factor between 0.99 and 1 whatever the time scale.
        if (vY < 0) {
            vY *= 1 - 0.01f * std::clamp(ts, 0.0f, 1.0f);
            pull = 0.1f;
        }
        vY -= ts * pull;
        Spin(transform(), vR * ts);
        if (x() < kLost) {
            GameMaster::caller().Call("manboyFailure");
            ReturnToPool();
            // The key has been pooled, so the rest of the pass is skipped.
            return;
        }
        vX -= 0.25f * ts;
    }
    // Adds up on every pass while a door exists: ten passes take 60 off vX.
    if (Door::inst.Get() != nullptr) vX -= 6;
}

void ManboySpilledItem::BounceBack() {
    vR = Random::Range(-2.0f, -0.4f);
    // Gives -2, 0 and 2 for keys 1, 2 and 3. As update() takes 0.25 off per pass at normal time
    // scale, key 3 still moves right for about eight passes before it turns.
    vX = static_cast<float>(2 * myOrder - 4);
    vY = Random::Range(12.0f, 17.0f) + 0.00084f * x();
    comingBack = true;
    Audio::Play("QM3_SFX_Coins_Total_Pop_Up_Sound", 1, Random::Range(0.8f, 0.9f));
}

void ManboySpilledItem::GetDestroyed() {
    Audio::Play("QM3_SFX_Coins_Total_Pop_Up_Sound");
    const ManboyLog* log = ManboyLog::instance.Get();
    const ManboyTotemProgress* totem = log != nullptr ? log->myTotem.Get() : nullptr;
    // Key 2 looks for "anchor2". A missing log, totem or anchor all end in a null slot.
    Transform* slot =
        totem != nullptr ? totem->transform().Find("anchor" + std::to_string(myOrder)) : nullptr;
    if (slot == nullptr) {
        // No safe to fly to: the key is simply taken.
        ReturnToPool();
        return;
    }
    toFollow = slot->gameObject();
    const Vector3 at = transform().position();
    Puppet::instantiate("MainCharEffects/SplurtKeySafe", at);
    const Vector3 t = slot->position();
    // The distance is tweened instead of the position, because the slot moves with the bouncing
    // safe. InBack first takes the value a little above its start, so the key backs away before it
    // shoots in.
    distanceFromPos = std::hypot(t.x - at.x, t.y - at.y);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<ManboySpilledItem> self(this);
    puppet->Tween("bringNearer", {Tween::To(
                                      [self] {
                                          const ManboySpilledItem* k = self.Get();
                                          return k != nullptr ? k->distanceFromPos : 0.0f;
                                      },
                                      [self](float d) {
                                          if (ManboySpilledItem* k = self.Get()) k->distanceFromPos = d;
                                      },
                                      0, 0.4f)
                                      .SetEase(Ease::InBack)
                                      .OnUpdate([self] {
                                          if (ManboySpilledItem* k = self.Get()) k->UpdatePosWhenCollection();
                                      })
                                      .OnComplete([self] {
                                          if (ManboySpilledItem* k = self.Get()) k->CollectedFeedbackEnd();
                                      })});
    if (FakeCollider* c = col()) c->SetEnabled(false);
    vR = 8.4f;
    transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    puppet->Tween("pop", {TransformTweens::Scale(transform(), 0.75f, 0.4f).SetEase(Ease::OutQuad)});
    vX = static_cast<float>(Random::Range(10, 30));
    Vector3 p = transform().position();
    // UpdatePosWhenCollection keeps the key's z, so this shift lasts for the whole flight.
    p.z -= 3;
    transform().SetPosition(p);
}

// Places the key distanceFromPos away from where the slot is now, on the line between the two.
// With the slot at (0, 0), the key at (-300, 0) and a distance of 200, it lands at (-200, 0).
// Beyond 500 units the aim is moved 20 to the right.
void ManboySpilledItem::UpdatePosWhenCollection() {
    const GameObject* slot = toFollow.Get();
    if (slot == nullptr) return;
    const Vector3 t = slot->transform().position();
    const Vector3 at = transform().position();
    Vector2 d{t.x - at.x, t.y - at.y};
    const float a = std::hypot(d.x, d.y);
    const bool far = a > 500;
    if (far) d.x += 20;
    const float length = std::hypot(d.x, d.y);
    // A key right on its slot has no direction; the zero vector avoids a division by zero and
    // leaves it there.
    const Vector2 n = length > 0.00001f ? Vector2{d.x / length, d.y / length} : Vector2{0, 0};
    Vector3 p{t.x - n.x * distanceFromPos, t.y - n.y * distanceFromPos, at.z};
    if (far) p.x += 20;
    transform().SetPosition(p);
    Vector3 e = transform().localEulerAngles();
    if (far) {
        e.z += vR;
        vR *= 0.98f;
    } else {
        // Brings the angle into 0 to 360 and halves it, so the key straightens up over a few
        // passes: -10 becomes 350, then 175, then 87.5.
        e.z = std::fmod(std::fmod(e.z, 360.0f) + 360.0f, 360.0f) * 0.5f;
    }
    transform().SetLocalEulerAngles(e);
}

void ManboySpilledItem::CollectedFeedbackEnd() {
    GameObject* slot = toFollow.Get();
    if (slot == nullptr) {
        ReturnToPool();
        return;
    }
    // As a child of the anchor the key moves with the totem, and the totem finds it there when it
    // is pooled.
    transform().SetParent(&slot->transform(), false);
    transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    transform().SetLocalPosition({0, 0, -0.1f});
    transform().SetLocalEulerAngles({0, 0, 0});
    if (Sprite* s = spr()) s->SetSprite("en_sp_burglar_keyLocked");
    Audio::Play("__QM3_SFX_Chest_Closing");
    if (Puppet* puppet = pup()) {
        // Drops a collider wait that may still be pending, and the flight update, which would go
        // on moving the seated key.
        puppet->CancelWaitToDo();
        puppet->CancelUpdate();
        puppet->Listen("doorExplosion", Bind<&ManboySpilledItem::OnDoorExplosion>(this));
    }
    ManboyLog* log = ManboyLog::instance.Get();
    // Reported last: the third key can end the special from inside this call, and by then it is
    // fully seated.
    if (ManboyTotemProgress* totem = log != nullptr ? log->myTotem.Get() : nullptr)
        totem->AddProgress(myOrder);
}

void ManboySpilledItem::OnDoorExplosion() {
    ReturnToPool();
}

void ManboySpilledItem::ReturnToPool() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

const StructFields& FieldsOf(const ManboySpilledItem*) {
    static const std::vector<FieldInfo> rows = {
        Field<ManboySpilledItem, std::string>("colIdentity", &ManboySpilledItem::colIdentity),
    };
    static const StructFields fields = StructFields::Of<ManboySpilledItem>("ManboySpilledItem", rows);
    return fields;
}
