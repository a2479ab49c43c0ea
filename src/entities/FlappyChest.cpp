/*
 * Flies the wizard's chest through rounds of strike, retreat and approach, and settles the special
 * when the chest is won, dies or gets away. OnInstantiate stages the first retreat by calling
 * getSmashed with `initial` set, so that call costs no strike. getSmashed leads through KickBack
 * to FindNewY, whose tween ends in MoveForwardIn and then StartApproach, which switches the
 * collider back on for the next strike. hitTaken picks the stage of the fight, while
 * lastHitSuccess and finishing tell OnPool how the game ended, so they must be set before the
 * chest is pooled.
 */
#include "entities/FlappyChest.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateFlappy.h"

namespace {
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

void Shock(float time, float punch) {
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(time, {punch, punch}, 9, 0.1f);
}

void Splurt(const char* path, Vector3 at, Color color) {
    GameObject* go = Puppet::instantiate(path, at);
    if (go == nullptr) return;
    if (ParticleSystem* p = go->GetComponentInChildren<ParticleSystem>(true)) p->startColor = color;
}
}  // namespace

FlappyChest::FlappyChest() {
    isGroundEnemy = true;
    myStep = -1;
    coverMeWithDoor = true;
}

void FlappyChest::Awake() {
    BasicEnemy::Awake();
    doesntGiveMoney = true;
    // contShaker keeps this object across games: SetShakeCont puts the chest inside it for play,
    // and OnPool hangs it back under the chest.
    GameObject* shaker = GameObject::Create("SpecialGummyContainerForShake");
    // The chest rides in it from its first flight on: its place is made here, not in the flight.
    shaker->transform().ReserveChildren(2);
    contShaker = shaker;
    if (Transform* visual = FindPiece(*this, "visual")) wizRenderer = visual->gameObject();
    if (Transform* riding = FindPiece(*this, "riding")) rideRenderer = riding->gameObject();
}

// A piece that Awake did not find leaves its handle empty, and showing or hiding it then does
// nothing.
void FlappyChest::Show(Handle<GameObject>& part, bool visible) {
    if (GameObject* go = part.Get()) go->SetActive(visible);
}

void FlappyChest::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->WaitToDo([this] { SetShakeCont(); }, 0, "SetShakeCont");
    // A pooled chest comes back with the values of its last game, so the round's state is reset
    // here; hitTaken and initial must be set before getSmashed reads them.
    increaseSpdBag = 6;
    wentWhere = 0;
    hitTaken = 0;
    initial = true;
    // The knock-off from the hero: not a strike.
    getSmashed();
    slowed = movingTowardPlayer = finishing = lastHitSuccess = false;
    // The strike before last shrinks this circle in getSmashed, so a reused chest needs the full
    // size again. The collider itself stays off until StartApproach.
    if (FakeCollider* c = col()) {
        c->offset = {30, 41};
        c->radius = 100;
    }
    playAnim("knockOffKey", true);
    Show(rideRenderer, false);
    Show(wizRenderer, true);
    isDead = false;
    // At 60 waits to the second, the puff comes after about 0.47 s and the ride 6 later, at about
    // 0.57 s, just before the 0.6 s flight of FindNewY ends.
    puppet->WaitToDo(
        [this] {
            SpawnChest();
            if (Puppet* p = pup())
                p->WaitToDo(
                    [this] {
                        playAnim("fly", true);
                        Show(rideRenderer, true);
                    },
                    6);
        },
        28);
    transform().DetachFromParent();
    puppet->Listen("ClearFlappyGame", Bind<&FlappyChest::ClearFlappy>(this));
}

// The shaker has to leave the chest before the chest goes into it, because OnPool made it the
// chest's child and the two cannot be each other's parent. It is reset to the origin without
// rotation so that it adds no shift or turn of its own.
void FlappyChest::SetShakeCont() {
    GameObject* shaker = contShaker.Get();
    if (shaker == nullptr) return;
    shaker->transform().DetachFromParent();
    shaker->transform().SetPosition({0, 0, 0});
    shaker->transform().SetLocalEulerAngles({0, 0, 0});
    transform().SetParent(&shaker->transform(), true);
}

// moveTo is written by FindNewY only while `initial` is set, so the puff appears near the end
// point of the first flight, at x 1250 - 160 = 1090.
void FlappyChest::SpawnChest() {
    Puppet::instantiate("MainCharEffects/wizardChestBoucane", moveTo + Vector3{-160, 0, -100});
}

// Picks the next height and flies there. The first flight climbs 450, capped at kHighest; later
// ones go up or down by a random step.
void FlappyChest::FindNewY() {
    const float y0 = y();
    const auto up = static_cast<float>(Random::Range(275, 425));
    const auto down = static_cast<float>(Random::Range(175, 275));
    float target = y0;
    if (initial) {
        target = std::min(y0 + 450, kHighest);
        moveTo = {kHoldX, target, z()};
    } else {
        // Two moves the same way in a row turn the wizard back; either way it stays in its band,
        // so it never climbs out of reach or dives into the ground for the rest of the game.
        bool goUp = wentWhere <= -2 || (wentWhere < 2 && Random::value() <= 0.5f);
        if (goUp && y0 + up >= kHighest)
            goUp = false;
        else if (!goUp && y0 - down <= kLowest)
            goUp = true;
        target = goUp ? y0 + up : y0 - down;
        wentWhere = std::clamp(wentWhere + (goUp ? 1 : -1), -2, 2);
    }
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<FlappyChest> self(this);
    // The height overshoots first: from 700 to a target of 500 the chest rises to 800 in 0.15 s,
    // then drops to 500 by 0.5 s. The sideways move takes 0.6 s and ends last, so its completion
    // starts the next approach.
    puppet->Tween(
        "newPos",
        {TransformTweens::MoveX(transform(), kHoldX, 0.6f).SetEase(Ease::OutQuad).OnComplete([self] {
             if (FlappyChest* w = self.Get()) w->MoveForwardIn();
         }),
         TransformTweens::MoveY(transform(), std::max(target, y0) + 100, 0.15f).SetEase(Ease::OutQuad),
         TransformTweens::MoveY(transform(), target, 0.35f).SetEase(Ease::InQuad).SetDelay(0.15f)});
}

void FlappyChest::StartApproach() {
    movingTowardPlayer = true;
    if (FakeCollider* c = col()) c->SetEnabled(true);
}

// The end of the first flight clears `initial`, so from here on each getSmashed counts as a
// strike. That first approach also waits 15 longer, under a tag that die and cancelAllListener can
// cancel.
void FlappyChest::MoveForwardIn() {
    if (!initial) {
        StartApproach();
        return;
    }
    initial = false;
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { StartApproach(); }, 15, "movingForward");
}

// Handles a strike as well as the opening knock-off. With totalHitToTake at 3, strike 1 only
// throws the wizard back, strike 2 also hides him and shrinks the circle, and strike 3 wins the
// chest and pools it.
void FlappyChest::getSmashed() {
    Audio::Play("QM3_SFX_Wizard_Impact");
    // Off for the whole retreat, so one contact cannot count as several strikes; StartApproach
    // switches it on again.
    if (FakeCollider* c = col()) c->SetEnabled(false);
    movingTowardPlayer = false;
    MainChar* hero = MainChar::instance.Get();
    if (!initial) {
        ++hitTaken;
        if (hero != nullptr) hero->Kickback(275, 0.12f, 0.04f, 0.32f, Ease::OutCubic, Ease::InOutQuad);
    }
    increaseSpdBag = 0;
    const Vector3 at = transform().position();
    if (totalHitToTake == hitTaken + 1) {
        Splurt("MainCharEffects/EnemySplurt", at + Vector3{12, 65, 20}, {1, 1, 0, 0.8f});
        GameHelper::spawnParticles(*gameObject(), vY, "enemies/02_particles/FlappyWizAllDeadPart", 12, 65, 0,
                                   22, false);
        Show(wizRenderer, false);
        if (FakeCollider* c = col()) {
            c->offset = {21, 9.75f};
            c->radius = 73;
        }
    }
    if (hitTaken == totalHitToTake) {
        KickBack(false);
        Shock(0.3f, 25);
        if (hero != nullptr) {
            const float FH = GummyStats::flappyHorizontal();
            hero->UnFocusOnQuesoro(0.75f, 0.55f, 1.2f);
            hero->SlowMoInstant(0.9f, 1, 0.1f);
            hero->receiveHorizontalBoost(0.75f * FH, 0.33f, true);
            hero->receiveVerticalBoost(GummyStats::flappyVertical(),
                                       static_cast<float>(Random::Range(27, 30)), true, true, 0);
            hero->midExplosion();
            // The local shared_ptr keeps the state alive through Success, even if that call
            // replaces hero->currentState.
            if (std::shared_ptr<MainCharState> state = hero->currentState) state->Success();
        }
        // Set before Pool, because OnPool pays the chest's cash only when it finds this flag.
        lastHitSuccess = true;
        const float heroVY = hero != nullptr ? hero->vY : 0.0f;
        Splurt("MainCharEffects/SplurtWizard", at + Vector3{250, 2.5f * heroVY + 10, 20}, {1, 1, 1, 1});
        if (Puppet* puppet = pup()) puppet->Pool();
        return;
    }
    // The flap animation restarts only while the hero is still in the flappy state; a missing
    // state fails the cast and is skipped too.
    if (!initial && hero != nullptr &&
        dynamic_cast<MainCharStateFlappy*>(hero->currentState.get()) != nullptr)
        hero->playAnim("flappy", true);
    Splurt("MainCharEffects/SplurtWizard", at + Vector3{250, (hero != nullptr ? hero->vY : 0.0f) + 10, 20},
           {1, 1, 1, 1});
    KickBack(true);
    Shock(0.2f, 18);
    if (hero != nullptr) hero->receiveHorizontalBoost(0.5f * GummyStats::flappyHorizontal(), 0.33f, true);
    if (Puppet* puppet = pup()) puppet->CancelTween("ecrase");
}

// Spins the chest once and sends it to a new height. With doRot false it does nothing, which suits
// the winning strike, where the chest is pooled at once.
void FlappyChest::KickBack(bool doRot) {
    if (!doRot) return;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    transform().SetLocalEulerAngles({0, 0, 0});
    Handle<FlappyChest> self(this);
    puppet->Tween("newShake",
                  {TransformTweens::LocalRotate(transform(), {0, 0, -360}, 0.5f, RotateMode::FastBeyond360)
                       .SetEase(Ease::OutSine)
                       .OnComplete([self] {
                           if (FlappyChest* w = self.Get()) w->finishKickBack();
                       })});
    FindNewY();
}

// Clears whatever angle the full turn ended on, so the next spin starts from zero.
void FlappyChest::finishKickBack() {
    transform().SetLocalEulerAngles({0, 0, 0});
}

void FlappyChest::update() {
    BasicEnemy::update();
    const float k = Time::smoothDeltaTime / kFrameUnit * timeScale();
    if (!isDead) x(x() + Scroll() * k);
    if (!movingTowardPlayer) {
        vX = 0;
        return;
    }
    // Each strike taken makes the approach start faster and gain speed sooner. With no strikes vX
    // starts at -5 and reaches -15 after ten full frame units; with two it starts at -6 and
    // reaches -22.
    vX = -0.5f * static_cast<float>(hitTaken) - increaseSpdBag - 5;
    increaseSpdBag += (1 + 0.3f * static_cast<float>(hitTaken)) * k;
    if (totalHitToTake != hitTaken + 1 || slowed || finishing) return;
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // The height difference counts double, so the focus range is 950 sideways but only 475 up or
    // down, and the hero may be less than 100 past the chest. `slowed` limits the focus to once
    // per game.
    const float dx = hero->x() - x();
    const float dy = 2 * (hero->y() - y());
    if (dx * dx + dy * dy < 950 * 950 && dx < 100) {
        slowed = true;
        hero->FocusOnQuesoro(1, 0.2f);
    }
}

void FlappyChest::cancelAllListener() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->CancelTween("newPos");
    puppet->CancelTween("newShake");
    puppet->CancelTween("gotoPosition");
    puppet->CancelWaitToDo("SetShakeCont");
    puppet->CancelWaitToDo("movingForward");
    puppet->CancelListen("ClearFlappyGame", Bind<&FlappyChest::ClearFlappy>(this));
}

// Called when the game is cleared from outside. With the flight tweens cancelled nothing else
// would start the approach, so movingTowardPlayer is set directly and the chest moves off.
// `finishing` keeps OnPool from raising the finish event again.
void FlappyChest::ClearFlappy() {
    cancelAllListener();
    movingTowardPlayer = true;
    finishing = true;
}

void FlappyChest::die() {
    if (Puppet* puppet = pup()) puppet->CancelWaitToDo("movingForward");
    GameMaster::caller().Call("FinishFlappyGame");
    BasicEnemy::die();
}

// Three endings meet here: a won chest pays and finishes at once, a cleared one raises nothing,
// and an escaped one finishes after a delay.
void FlappyChest::OnPool() {
    MainChar* hero = MainChar::instance.Get();
    if (lastHitSuccess) {
        if (hero != nullptr) hero->receiveCashChest(this, GummyStats::flappyChestCash(), {0, 0, 0});
        GameMaster::caller().Call("FinishFlappyGame");
    } else if (!finishing) {
        // A wizard that got away ends the game a second later.
        if (Puppet* heroPuppet = hero != nullptr ? hero->pup() : nullptr)
            heroPuppet->WaitToDo([] { GameMaster::caller().Call("FinishFlappyGame"); }, 60, "finishFlappy");
    }
    cancelAllListener();
    transform().SetLocalEulerAngles({0, 0, 0});
    if (GameObject* shaker = contShaker.Get()) shaker->transform().SetParent(&transform(), true);
}

bool FlappyChest::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // The chest settles its ending before the base class handles the same message.
    if (name == "OnPool") {
        OnPool();
        return BasicEnemy::ReceiveMessage(name, arg);
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const FlappyChest*) {
    static const std::vector<FieldInfo> rows = {
        Field<FlappyChest, bool>("isSpecial", &FlappyChest::isSpecial),
        Field<FlappyChest, int>("priority", &FlappyChest::priority),
        Field<FlappyChest, int>("totalHitToTake", &FlappyChest::totalHitToTake),
        Field<FlappyChest, SpecialEnemyType>("specialEffect", &FlappyChest::specialEffect),
    };
    static const StructFields fields = StructFields::Of<FlappyChest>("FlappyChest", rows);
    return fields;
}
