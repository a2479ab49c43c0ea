/*
 * Runs the flap game in which a spawner drops a series of bags at changing heights and the hero
 * must collect them. OnInstantiate schedules the whole series in advance, alternating SpawnGate
 * and FindNewY. Each FlappyGate reports back through game events and the shared `success` count,
 * and the bag marked isLast decides between success and failure. Success brings one closing bag,
 * whose pickup or loss finishes the game; failure sends the spawner off and finishes it from
 * ClearSpawner.
 */
#include "entities/FlappySpawner.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
float HeroSpeed() {
    const MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? hero->generalSpeed() : 0.0f;
}

void Raise(const char* event) {
    GameMaster::caller().Call(event);
}

// Gate and move tags alternate, and OnInstantiate reads them in pairs, so the count must stay
// even. CancelPupAndListenersAndAll goes through the same list, so a step added here is cancelled
// as well.
constexpr const char* kStepTags[] = {"spawnGate1", "flappyMove1", "spawnGate2", "flappyMove2",
                                     "spawnGate3", "flappyMove3", "spawnGate4", "lastFlappyMove"};

// A bag placed in the level, its flag given once its own placement (which clears it) has run.
void PlaceBag(Puppet& owner, const char* path, Vector3 at, bool FlappyGate::*flag) {
    GameObject* go = Puppet::instantiate(path, at);
    FlappyGate* bag = go != nullptr ? go->GetComponent<FlappyGate>() : nullptr;
    if (bag == nullptr) return;
    const GameHelper* run = GameHelper::instance.Get();
    if (Transform* level = run != nullptr ? run->levelContainer() : nullptr)
        go->transform().SetParent(level, true);
    // Ordinary bags pass no flag and need no further step.
    if (flag == nullptr) return;
    Handle<FlappyGate> held(bag);
    owner.WaitToDo(
        [held, flag] {
            if (FlappyGate* b = held.Get()) b->*flag = true;
        },
        1);
}
}  // namespace

void FlappySpawner::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Listen("SuccessFlappyGame", Bind<&FlappySpawner::OnSuccessFlappyGame>(this));
    puppet->Listen("FailedFlappyGame", Bind<&FlappySpawner::OnFailedFlappyGame>(this));
    // Both counts start over with each spawner. `success` is static and raised by the bags
    // themselves, so a leftover value would spoil the comparison in FlappyGate::die.
    numSpawned = 0;
    success = 0;
    puppet->Tween("gotoPosition", {TransformTweens::MoveX(transform(), 1250, 0.5f)});
    // spawnTime is a running clock that PrepareGate and PrepareMove push forward. With a
    // spawnFrequency of 40 and a spawnerMoveTime of 0.5, the first bag comes at 45, the first move
    // at 65, the second bag at 65 + 40 + 30 = 135 and the second move at 155.
    spawnTime = 45;
    for (size_t i = 0; i < std::size(kStepTags); i += 2) {
        PrepareGate(kStepTags[i]);
        PrepareMove(kStepTags[i + 1]);
    }
    if (FakeCollider* c = col()) {
        c->SetEnabled(false);
        Handle<FakeCollider> held(c);
        puppet->WaitToDo(
            [held] {
                if (FakeCollider* back = held.Get()) back->SetEnabled(true);
            },
            2);
    }
}

void FlappySpawner::PrepareGate(const char* tag) {
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { SpawnGate(); }, spawnTime, tag);
    spawnTime += static_cast<int>(0.5f * static_cast<float>(spawnFrequency));
}

void FlappySpawner::PrepareMove(const char* tag) {
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { FindNewY(); }, spawnTime, tag);
    // The move time is in seconds and the waits run at 60 to the second, so the next bag is due
    // only after the move has ended.
    spawnTime += spawnFrequency + static_cast<int>(60 * spawnerMoveTime);
}

void FlappySpawner::SpawnGate() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    ++numSpawned;
    // The bag whose number equals totalGateToSpawn is marked last and settles the game.
    PlaceBag(*puppet, "enemies/FlappyGate", transform().position() + Vector3{-50, 0, -0.1f},
             numSpawned == totalGateToSpawn ? &FlappyGate::isLast : nullptr);
}

void FlappySpawner::SpawnLastGate() {
    if (Puppet* puppet = pup()) {
        PlaceBag(*puppet, "enemies/FlappyGateLast", transform().position() + Vector3{0, 0, -0.1f},
                 &FlappyGate::isVeryLast);
        puppet->Pool();
    }
}

// The lower edge is tested first: from 250 a step of 160 down would reach 90, so the spawner rises
// to 410. From 1850 a step of 180 up would reach 2030, so it sinks to 1670.
void FlappySpawner::FindNewY() {
    const float at = y();
    const auto step = static_cast<float>(Random::Range(150, 200));
    bool up = Random::value() < 0.5f;
    if (at - step <= 100)
        up = true;
    else if (at + step >= 2000)
        up = false;
    if (Puppet* puppet = pup())
        puppet->Tween("height",
                      {TransformTweens::MoveY(transform(), up ? at + step : at - step, spawnerMoveTime)
                           .SetEase(Ease::InOutCubic)});
}

void FlappySpawner::update() {
    BasicEnemy::update();
    // The spawner keeps its place on the screen.
    vX = HeroSpeed();
}

// Either outcome comes through here first, dropping both listeners and the remaining steps, so no
// further bag or height change follows once the game is decided.
void FlappySpawner::CancelPupAndListenersAndAll() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->CancelListen("SuccessFlappyGame", Bind<&FlappySpawner::OnSuccessFlappyGame>(this));
    puppet->CancelListen("FailedFlappyGame", Bind<&FlappySpawner::OnFailedFlappyGame>(this));
    for (const char* tag : kStepTags) puppet->CancelWaitToDo(tag);
    puppet->CancelTween("height");
    puppet->CancelTween("gotoPosition");
}

void FlappySpawner::OnSuccessFlappyGame() {
    CancelPupAndListenersAndAll();
    // Scheduled after the cancelling, and under a tag outside kStepTags, so the closing bag
    // survives it.
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { SpawnLastGate(); }, 15, "spawnLastGate");
}

void FlappySpawner::OnFailedFlappyGame() {
    CancelPupAndListenersAndAll();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<FlappySpawner> self(this);
    // InBack pulls the spawner back a little before it moves off to the right; ClearSpawner runs
    // once it has arrived.
    puppet->Tween(
        "leaving",
        {TransformTweens::MoveX(transform(), x() + 250, 0.7f).SetEase(Ease::InBack, 5.6f).OnComplete([self] {
            if (FlappySpawner* s = self.Get()) s->ClearSpawner();
        })});
}

void FlappySpawner::ClearSpawner() {
    Raise("FinishFlappyGame");
    if (Puppet* puppet = pup()) puppet->Pool();
}

void FlappyGate::OnInstantiate() {
    // A reused bag may still carry a flag from its last game, so both are cleared here and
    // PlaceBag sets the right one afterwards.
    BasicEnemy::OnInstantiate();
    isLast = false;
    isVeryLast = false;
    increaseSpdBag = 0;
    init2(1);
}

void FlappyGate::update() {
    // A bag this far left was missed. An ordinary one goes quietly, yet it still costs the game,
    // since `success` can then no longer reach the total. The return keeps a pooled bag from being
    // updated further.
    if (x() < -1000) {
        if (isLast) Raise("FailedFlappyGame");
        if (isVeryLast) Raise("FinishFlappyGame");
        ReturnToPool();
        return;
    }
    BasicEnemy::update();
    // Speeds are relative to the hero. A normal bag starts at -15 and gains 0.5 per update. The
    // closing bag starts at +10 and loses 0.75 per update, so it pulls ahead for 14 updates and
    // falls back from the 15th, when it is at -0.5.
    vX = HeroSpeed() + (isVeryLast ? 10.0f : -15.0f) - increaseSpdBag;
    increaseSpdBag += isVeryLast ? 0.75f : 0.5f;
}

void FlappyGate::die() {
    if (isVeryLast) {
        Raise("FinishFlappyGame");
    } else {
        // Counted before the events, so listeners and the test below see this bag included. With a
        // total of 4, catching the last bag after missing one gives 3 and still fails the game.
        ++FlappySpawner::success;
        Raise("FlappyBagGrabbed");
        if (isLast)
            Raise(FlappySpawner::success == FlappySpawner::totalGateToSpawn ? "SuccessFlappyGame"
                                                                            : "FailedFlappyGame");
    }
    BasicEnemy::die();
}

const StructFields& FieldsOf(const FlappySpawner*) {
    // Function-local statics are built on first call, so the table is ready even when component
    // registration asks for it during static initialisation.
    static const std::vector<FieldInfo> rows = {
        Field<FlappySpawner, int>("spawnFrequency", &FlappySpawner::spawnFrequency),
        Field<FlappySpawner, float>("spawnerMoveTime", &FlappySpawner::spawnerMoveTime),
        Field<FlappySpawner, int>("priority", &FlappySpawner::priority),
        Field<FlappySpawner, SpecialEnemyType>("specialEffect", &FlappySpawner::specialEffect),
    };
    static const StructFields fields = StructFields::Of<FlappySpawner>("FlappySpawner", rows);
    return fields;
}

const StructFields& FieldsOf(const FlappyGate*) {
    static const std::vector<FieldInfo> rows = {
        Field<FlappyGate, bool>("isGroundEnemy", &FlappyGate::isGroundEnemy),
        Field<FlappyGate, bool>("isSpecial", &FlappyGate::isSpecial),
        Field<FlappyGate, int>("priority", &FlappyGate::priority),
        Field<FlappyGate, SpecialEnemyType>("specialEffect", &FlappyGate::specialEffect),
    };
    static const StructFields fields = StructFields::Of<FlappyGate>("FlappyGate", rows);
    return fields;
}
