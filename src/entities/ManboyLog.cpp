/*
 * Runs the log and its safe as two bodies that meet only through a few numbers. The log hops on
 * groundLevel with vY, while the safe falls with its own vY2 and takes over the log's speed when
 * it lands on it. OnInstantiate brings in the totem and takes the safe out from under the log;
 * OnPool undoes both, so the two must be changed together. TotemBurst, Explode and OnDoor all end
 * in Blast, which sends the log back to its pool.
 */
#include "entities/ManboyLog.h"

#include <algorithm>

#include "effects/CashBag.h"
#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/ManboyTotemProgress.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

void ManboyLog::Awake() {
    BasicSimpleEntity::Awake();
    groundLevel = -590;
    // Looked up while the safe is still the log's child. The handle serves later uses too, because
    // OnPool puts the safe back.
    if (Transform* s = FindPiece(*this, "safe")) safe = s->gameObject();
}

void ManboyLog::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    if (SpriteAnimator* a = anim()) a->Play("closed");
    instance = this;
    Puppet* puppet = pup();
    if (puppet != nullptr) puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Fixed, 0);
    if (GameObject* go = Puppet::instantiate("enemies/ManboyTotemProgress", transform().position())) {
        if (auto* totem = go->GetComponent<ManboyTotemProgress>()) {
            myTotem = totem;
            totem->toFollow = safe;
        }
    }
    retreating = false;
    vX = 0;
    if (GameObject* s = safe.Get()) {
        // Made a sibling with its world place kept, so the log's hops do not carry it; update()
        // places it instead.
        s->transform().SetParent(transform().parent(), true);
        s->transform().SetLocalScale({1, 1, 1});
        topHeight = s->transform().position().y + 170;
    }
}

void ManboyLog::update() {
    BasicSimpleEntity::update();
    const float ts = timeScale();
    // A log that is still rising is left alone, so a fresh launch from the ground is not replaced
    // on the next pass.
    if (y() <= groundLevel && vY <= 0) {
        y(groundLevel);
        vY = static_cast<float>(Random::Range(4, 12));
    } else {
        vY -= 2 * ts;
    }
    if (retreating) {
        vX -= 3;
        if (x() < -600) {
            ReturnToPool();
            // The log is out of play by now, so its safe must not be moved below.
            return;
        }
    }
    GameObject* s = safe.Get();
    if (s == nullptr) return;
    const Vector3 p = s->transform().position();
    const float v = vY2;
    vY2 -= ts;
    const float rest = y() + minYForSafe;
    // With the log at -590, rest is -500. A safe at -498 with vY2 -5 would reach -503, so it is
    // held at -500 and topHeight becomes -330; if the log then rises at 8, vY2 becomes 8 and the
    // safe is thrown up with it.
    const float h = std::max(p.y + v, rest);
    topHeight = h + 170;
    if (h <= rest && vY > vY2) vY2 = vY;
    s->transform().SetPosition({x() - 3, h, p.z});
}

void ManboyLog::SetupBegin(float /*vr*/) {
    const MainChar* hero = MainChar::instance.Get();
    Puppet* puppet = pup();
    if (hero == nullptr || puppet == nullptr) return;
    puppet->Tween("moveX", {TransformTweens::MoveX(transform(), hero->x(), 0.5f)});
}

void ManboyLog::TotemBurst(float amountReceived) {
    // The safe bursts into one bag with the special's coin cash; the bag flies and pays it.
    GameObject* made = Puppet::instantiate("MainCharEffects/ManboyTotemLikeCashbag", transform().position());
    if (CashBag* bag = made != nullptr ? made->GetComponent<CashBag>() : nullptr) {
        bag->money = amountReceived;
    } else if (MainChar* hero = MainChar::instance.Get()) {
        // No bag to show it: the cash still reaches the run.
        Log::Warning("ManboyLog: no cash bag at MainCharEffects/ManboyTotemLikeCashbag");
        hero->receiveGolds(amountReceived, &transform(), false, true);
    }
    GameHelper::spawnParticles(transform(), "enemies/02_particles/BurglarBrouettePart", 0, 0, 12, 12, false);
    // Comes last because it pools the log, whose transform the bag and the particles above still
    // need.
    Explode();
}

void ManboyLog::Blast(bool withSound) {
    if (withSound) Audio::Play("QM3_SFX_Bomb_Squash");
    if (GameObject* go = Puppet::instantiate("MainCharEffects/ExplosionMid", transform().position()))
        if (Explosion* blast = go->GetComponent<Explosion>()) blast->init2(1, {});
    ReturnToPool();
}

void ManboyLog::Explode() {
    Blast(true);
}

void ManboyLog::OnDoor() {
    Blast(false);
}

void ManboyLog::ReturnToPool() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

// The instance is cleared only if it still points here, so a newer log stays registered. The totem
// is pooled as well, since each OnInstantiate asks for another one.
void ManboyLog::OnPool() {
    // A key touched later must not fly to a parked totem.
    if (instance == this) instance.Reset();
    if (GameObject* s = safe.Get()) s->transform().SetParent(&transform(), true);
    if (ManboyTotemProgress* totem = myTotem.Get())
        if (Puppet* p = totem->pup()) p->Pool();
    myTotem.Reset();
}

void ManboyLog::OnDestroy() {
    if (instance == this) instance.Reset();
    // A detached safe does not go down with the log, so it is destroyed by hand; one back under
    // the log goes with its parent.
    if (GameObject* s = safe.Get(); s != nullptr && !s->transform().IsChildOf(&transform()))
        Object::Destroy(s);
}

bool ManboyLog::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") OnPool();
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const ManboyLog*) {
    static const std::vector<FieldInfo> rows = {
        Field<ManboyLog, float>("minYForSafe", &ManboyLog::minYForSafe),
    };
    static const StructFields fields = StructFields::Of<ManboyLog>("ManboyLog", rows);
    return fields;
}
