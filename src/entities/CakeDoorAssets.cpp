/*
 * Carries out what happens when something buried in a cake door is reached. Messages lead to
 * Touched, which first sets `touchedAlready`, then gives the effect or reward, and finally hands
 * the object back to its pool. The bomb and the cash also blast and carve the current cake.
 * "OnInstantiate" clears the flag for the next use and is still passed on to the base class.
 */
#include "entities/CakeDoorAssets.h"

#include <algorithm>
#include <vector>

#include "data/PlayerStatsZF.h"
#include "data/SpecialEvent.h"
#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/CakePartManager.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
void Blast(const Component& at, const char* path) {
    const Vector3 p = at.transform().position();
    if (GameObject* blast = Puppet::instantiate(path, Vector3{p.x, p.y, p.z - 30})) {
        static const std::vector<Explodable*> none;
        if (Explosion* e = blast->GetComponent<Explosion>()) e->init2(1, none);
    }
}

// Carves around the asset's position in the current cake, and does nothing when there is none.
void Carve(const Component& at, float radius) {
    CakePartManager* cake = CakePartManager::currentManager.Get();
    if (cake == nullptr) return;
    cake->touchChar = false;
    cake->VerifyDistanceSections(at.transform().position().xy(), radius, 1);
}

int RunStep() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->currentStep : 0;
}
}  // namespace

void BombInDoor::Touched() {
    if (touchedAlready) return;
    // Set before the blast and the carving, so a message that comes back during either finds the
    // bomb already spent.
    touchedAlready = true;
    if (CakePartManager* cake = CakePartManager::currentManager.Get()) cake->touchChar = false;
    Blast(*this, "MainCharEffects/ExplosionBig");
    Carve(*this, 500);
    Audio::Play("QM3_SFX_Bomb_Squash");
    Puppet::PoolOrDestroy(*gameObject());
}

void BombInDoor::TouchedByChar() {
    // Checked here as well, because Touched returns nothing to say it was spent, and the hero
    // would be thrown a second time.
    if (touchedAlready) return;
    Touched();
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr || hero->inCottonCandy()) return;
    // Falling speed is dropped before the lift is added: a `vY` of -12 becomes 30, while 10
    // becomes 40.
    hero->vY = std::max(hero->vY, 0.0f) + 30;
    const float before = hero->generalSpeed();
    const float after = before + 30;
    // The push adds 30 but does not carry the hero past half of `maxSpd`, nor slow a faster one.
    // With `maxSpd` 200, a speed of 60 becomes 90, 80 becomes 100, and 150 stays 150.
    hero->generalSpeed(after > hero->maxSpd * 0.5f ? std::max(before, hero->maxSpd * 0.5f) : after);
    hero->EaseThroughCake();
}

bool BombInDoor::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "Touched") {
        Touched();
        return true;
    }
    if (name == "TouchedByChar") {
        TouchedByChar();
        return true;
    }
    if (name == "OnInstantiate") touchedAlready = false;
    return Component::ReceiveMessage(name, arg);
}

void CashInDoor::Awake() {
    rl = RunStep();
}

float CashInDoor::CashAmount(int doorStep, bool inRift, int riftLevel) {
    if (!inRift) {
        static constexpr float kByStep[] = {250, 1300, 8000, 40000, 200000};
        return doorStep >= 0 && doorStep < 5 ? kByStep[doorStep] : 0.0f;
    }
    static constexpr int64_t kByRift[] = {800000,   1250000,  3500000,  7500000,
                                          15000000, 27500000, 50000000, 75000000};
    // From level 9 on, the table's last value grows by 2000000 a level, in 64 bits so a high level
    // cannot overflow. Level 9 gives 77000000, halved below to 38500000; level 3 gives 3500000,
    // halved to 1750000.
    const int64_t whole = riftLevel >= 1 && riftLevel <= 8
                              ? kByRift[riftLevel - 1]
                              : int64_t{std::max(riftLevel, 0)} * 2000000 + 59000000;
    return static_cast<float>(whole / 2);
}

void CashInDoor::Touched() {
    if (touchedAlready) return;
    touchedAlready = true;
    const bool rift = CakePartManager::InRift();
    // Doors past the fifth hold no bag outside the rift, but the cash still blasts its hole.
    if (rift || rl < 5) {
        const GameHelper* run = GameHelper::instance.Get();
        const float amount = CashAmount(rl, rift, run != nullptr ? run->riftLevel : 0);
        Puppet::instantiate("MainCharEffects/CashBagDoor", transform().position());
        // Paid before the object goes back to the pool, as the hero is handed a pointer to its
        // transform.
        if (MainChar* hero = MainChar::instance.Get()) hero->receiveGolds(amount, &transform(), false, true);
    }
    Blast(*this, "MainCharEffects/ExplosionSoft");
    Carve(*this, 160);
    Puppet::PoolOrDestroy(*gameObject());
}

bool CashInDoor::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "Touched" || name == "TouchedByChar") {
        Touched();
        return true;
    }
    if (name == "OnInstantiate") {
        // Read again on each hand-out, since a pooled bag would otherwise keep the step of its
        // earlier door.
        rl = RunStep();
        touchedAlready = false;
    }
    return Component::ReceiveMessage(name, arg);
}

void ChestInDoor::Touched() {
    if (touchedAlready) return;
    touchedAlready = true;
    // Without a player record no event is noted, but the chest is still used up.
    if (PlayerStatsZF* record = GameMaster::playerStats.get())
        record->specialEvents.push_back(SpecialEvent::NewChest);
    Puppet::PoolOrDestroy(*gameObject());
}

bool ChestInDoor::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "Touched" || name == "TouchedByChar") {
        Touched();
        return true;
    }
    if (name == "OnInstantiate") touchedAlready = false;
    return Component::ReceiveMessage(name, arg);
}
