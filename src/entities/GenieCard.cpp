/*
 * Runs one card of the card special from deal to reveal as a chain of timed steps on its Puppet.
 * Begin stores the card's slots and schedules StartDeal; after that a finished tween or wait
 * starts the next step: getSmashed2, FindNewY, MoveForwardIn, then Rush. The collider gates
 * touches: it stays off until Rush, and die and Discover do nothing while it is off. Cards hold no
 * pointers to one another and react to each other through the DiscoverCard and DiscoverGoodCard
 * events. A reveal ends in ReturnToPool2, and OnPool destroys the card.
 */
#include "entities/GenieCard.h"

#include <algorithm>
#include <vector>

#include "effects/Cameraman.h"
#include "effects/HomingBags.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/StandInLook.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "shop/Loto.h"
#include "shop/PinataCard.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"

namespace {
// Zero when no run exists, so update then adds no scroll.
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

// Draws an entry of the list by a uniform index until it passes the test, removes and returns it.
template <class Accept>
int DrawFrom(std::vector<int>& list, Accept accept) {
    // Loops until an entry passes, so the list must hold at least one that does. The upper bound
    // of the index is the size itself and is never drawn.
    for (;;) {
        const auto i = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
        if (!accept(list[i])) continue;
        const int slot = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return slot;
    }
}

// A missing piece gives an empty Tween rather than a null dereference.
Tween ScaleOf(Transform* t, float to, float seconds) {
    return t != nullptr ? TransformTweens::Scale(*t, to, seconds) : Tween();
}
}  // namespace

// Draws the prize card's three stops first, while each list still has all its slots: each test
// refuses one slot of three, so DrawFrom always finds one. For example first 2, then second from
// {0, 1}, say 0, then final from {1, 2}. The other two cards share what is left, which keeps each
// stop a permutation.
GenieCard::Deal GenieCard::DealSlots() {
    std::vector<int> first{0, 1, 2}, second{0, 1, 2}, final{0, 1, 2};
    Deal deal{};
    // The prize card: never slot 0 first, and each stop a different number from the one before.
    deal.first[0] = DrawFrom(first, [](int s) { return s != 0; });
    deal.second[0] = DrawFrom(second, [&](int s) { return s != deal.first[0]; });
    deal.final[0] = DrawFrom(final, [&](int s) { return s != deal.second[0]; });
    auto any = [](int) { return true; };
    deal.first[1] = DrawFrom(first, any);
    deal.second[1] = DrawFrom(second, any);
    deal.final[1] = DrawFrom(final, any);
    deal.first[2] = first.front();
    deal.second[2] = second.front();
    deal.final[2] = final.front();
    return deal;
}

// Slot 0 stays level, slot 1 goes one way by the step and slot 2 the other. The third step is
// negative, so the sides swap there: at stop 1 slot 1 is 300 up, at stop 3 it is 350 down and slot
// 2 is 350 up. A stop outside 1 to 3 is clamped, so entry 0 of the table is never read.
float GenieCard::StopHeight(int stop, int slot) {
    static constexpr float kStep[4] = {0, 300, 325, -350};
    const float step = kStep[std::clamp(stop, 1, 3)];
    if (slot == 1) return step;
    if (slot == 2) return -step;
    return 0;
}

void GenieCard::Awake() {
    BasicEnemy::Awake();
    doesntGiveMoney = true;
}

void GenieCard::SetColliderOn(bool on) {
    if (FakeCollider* c = col()) c->SetEnabled(on);
}

// A card comes in untouchable and without a parent, so it moves in world space until GoodCard
// hangs it on the camera.
void GenieCard::OnInstantiate() {
    BasicEnemy::OnInstantiate();
    if (Renderer* r = rend()) r->SetEnabled(true);
    increaseSpdBag = 6;
    movingTowardPlayer = false;
    transform().DetachFromParent();
    SetColliderOn(false);
}

// The four slots are plain ints in the order card number, final, second stop, first stop; a
// swapped pair would still compile and send the card to the wrong heights. Everything is scaled to
// zero here, and StartDeal grows it back.
void GenieCard::Begin(int destinationSlotArg, int finalSlotArg, int destinationSlot2Arg,
                      int destinationSlot1Arg) {
    destinationSlot = destinationSlotArg;
    finalSlot = finalSlotArg;
    destinationSlot2 = destinationSlot2Arg;
    destinationSlot1 = destinationSlot1Arg;
    isGood = destinationSlot == 0;
    const MainChar* hero = MainChar::instance.Get();
    moveYStart = (hero != nullptr ? hero->y() : y()) + 450;
    // With the hero at y 100 the deal's height is 550: the prize goes to 550, card 2 to 850 and
    // card 1 to 250. The prize also stops 80 further right.
    const float dy = destinationSlot == 2 ? 300.0f : destinationSlot == 1 ? -300.0f : 0.0f;
    moveTo = {x() + 500 + (isGood ? 80.0f : 0.0f), moveYStart + dy, transform().position().z};
    transform().SetLocalScale({0, 0, 0});
    if (Transform* c = FindPiece(*this, "container")) c->SetLocalScale({0, 0, 0});
    if (Transform* g = FindPiece(*this, "glow")) g->SetLocalScale({0, 0, 0});
    if (Transform* face = FindPiece(*this, "contained"))
        if (Sprite* s = face->gameObject()->GetComponent<Sprite>())
            s->SetSprite(isGood ? "ui_card_ingame_verso" : "en_sp_carrier_bomb_onlyTheBomb");
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<GenieCard> self(this);
    // Bomb cards start 13 ticks after the prize. StartDeal makes up for it with a shorter hold, 27
    // ticks against 40, so cards begun on the same tick start their shuffle together.
    puppet->WaitToDo(
        [self] {
            if (GenieCard* g = self.Get()) g->StartDeal();
        },
        isGood ? 0 : 13, std::nullopt, UpdatePhase::Fixed);
    // The prize is shifted in depth by 5. moveTo was filled in with the old depth, so it is
    // updated too; otherwise the move would undo the shift.
    if (isGood) {
        Vector3 p = transform().position();
        p.z += 5;
        transform().SetPosition(p);
        moveTo.z = p.z;
    }
}

// Pops the card up to 1.5, spins and moves it into place, then shrinks it to 0.75 for the shuffle.
// The pieces are looked up by name, and a missing frame, face or glow just loses its own tween.
// Callbacks hold a Handle, not the raw pointer, because the card can be destroyed before they run.
void GenieCard::StartDeal() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Transform& t = transform();
    t.SetLocalEulerAngles({0, 0, 0});
    Handle<GenieCard> self(this);
    Transform* face = FindPiece(*this, "contained");
    Transform* frame = FindPiece(*this, "container");
    Transform* glow = FindPiece(*this, "glow");
    const float late = isGood ? 0.8f : 0.4f;
    puppet->Tween("scaleCard", {TransformTweens::Scale(t, 1.5f, 0.4f).SetEase(Ease::OutBack)});
    if (face != nullptr) puppet->Tween("scaleCard4", {ScaleOf(face, 0.4f, 0.4f).SetDelay(0.6f)});
    puppet->Tween(
        "rotateCard0",
        {TransformTweens::Rotate(t, {0, 0, 360}, 0.25f, RotateMode::FastBeyond360).SetEase(Ease::OutQuad)});
    // The shuffle is timed from the end of this move. For the prize that is 0.4 s plus 40 ticks,
    // about 1.07 s after its start.
    puppet->Tween("newPos", {TransformTweens::Move(t, moveTo, 0.4f).SetEase(Ease::OutQuad).OnComplete([self] {
                      GenieCard* g = self.Get();
                      Puppet* p = g != nullptr ? g->pup() : nullptr;
                      if (p == nullptr) return;
                      p->WaitToDo(
                          [self] {
                              if (GenieCard* g2 = self.Get()) g2->getSmashed2();
                          },
                          g->isGood ? 40 : 27, "smashMe", UpdatePhase::Fixed);
                  })});
    if (frame != nullptr)
        puppet->Tween("scaleContainer", {ScaleOf(frame, 1, 0.25f).SetEase(Ease::OutBack).SetDelay(late)});
    puppet->Tween(
        "scaleCard2",
        {TransformTweens::Scale(t, 0.75f, isGood ? 0.25f : 0.2f).SetEase(Ease::OutQuad).SetDelay(late)});
    // The glow marks the prize for the player: it is full at 0.4 s and gone at 1 s, just before
    // the shuffle begins.
    if (isGood && glow != nullptr) {
        puppet->Tween("scaleGlow", {ScaleOf(glow, 1, 0.4f).SetEase(Ease::InQuad)});
        puppet->Tween("scaleGlow2", {ScaleOf(glow, 0, 0.4f).SetEase(Ease::InQuad).SetDelay(0.6f)});
    }
}

// Ends the deal and starts the shuffle. The speed gain is cleared here so that the later rush
// begins at its base speed of 5.
void GenieCard::getSmashed2() {
    SetColliderOn(false);
    movingTowardPlayer = false;
    increaseSpdBag = 0;
    FindNewY();
}

// Queues the whole shuffle at once as delayed tweens under one tag, so cancelling "newPos" stops
// all of it. The timings are random for each card, but restOfTime evens them out so that the cards
// rush together.
void GenieCard::FindNewY() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    const float y1 = moveYStart + StopHeight(1, destinationSlot1);
    const float y2 = moveYStart + StopHeight(2, destinationSlot2);
    const float y3 = moveYStart + StopHeight(3, finalSlot);
    moveTo = {1250, y3, transform().position().z};
    const float d0 = Random::Range(0.0f, 0.2f);
    const float T1 = Random::Range(0.25f, 0.5f);
    const float T2 = Random::Range(0.25f, 0.5f);
    const float T3 = Random::Range(0.25f, 0.5f);
    // t2 and t3 are the starts of the second and third legs. With d0 = 0 and three legs of 0.25 s,
    // t3 is 0.5 and restOfTime 1.25; with the longest values, 0.2 and three times 0.5, restOfTime
    // is 0.3. It therefore stays positive.
    const float t2 = d0 + T1;
    const float t3 = t2 + T2;
    restOfTime = 2 - t3 - T3;
    Transform& t = transform();
    const float turn = Random::Range(0.0f, 1.0f) > 0.5f ? -360.0f : 360.0f;
    Handle<GenieCard> self(this);
    const Ease e = Ease::InOutSine;
    // The x legs run 0.1 s behind the y legs, which bends the path. The last x leg ends at t3 + T3
    // + 0.2, after the spin and the y legs, so it carries the callback. Adding restOfTime gives
    // 2.2 s from here, whatever was drawn. The spin is a full turn either way, so the card ends
    // upright.
    puppet->Tween(
        "newPos",
        {TransformTweens::Rotate(t, {0, 0, turn}, t3 + T3 + 0.1f, RotateMode::FastBeyond360)
             .SetEase(Ease::InOutQuad),
         TransformTweens::MoveX(t, static_cast<float>(Random::Range(900, 1100)), T1 + 0.1f)
             .SetEase(e)
             .SetDelay(d0),
         TransformTweens::MoveX(t, static_cast<float>(Random::Range(600, 750)), T2)
             .SetEase(e)
             .SetDelay(t2 + 0.1f),
         TransformTweens::MoveX(t, 1250, T3 + 0.1f).SetEase(e).SetDelay(t3 + 0.1f).OnComplete([self] {
             if (GenieCard* g = self.Get()) g->MoveForwardIn();
         }),
         TransformTweens::MoveY(t, y1, T1).SetEase(e).SetDelay(d0),
         TransformTweens::MoveY(t, y2, T2).SetEase(e).SetDelay(t2),
         TransformTweens::MoveY(t, y3, T3).SetEase(e).SetDelay(t3)});
}

// Turns the leftover seconds into ticks at 60 a second: 1.25 s becomes 75 ticks. The tag lets die
// and cancelAllListener stop a rush that has not begun.
void GenieCard::MoveForwardIn() {
    Handle<GenieCard> self(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [self] {
                if (GenieCard* g = self.Get()) g->Rush();
            },
            std::max(static_cast<int>(restOfTime * 60), 0), "movingForward", UpdatePhase::Fixed);
}

// Turns the card on from its present angle by a random 50 to 150 degrees, so it rushes in tilted.
void GenieCard::ContinueRotate() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Vector3 e = transform().localEulerAngles();
    e.z += static_cast<float>(Random::Range(50, 150));
    puppet->Tween(
        "rotateCard0",
        {TransformTweens::Rotate(transform(), e, 0.6f, RotateMode::FastBeyond360).SetEase(Ease::InSine)});
}

// From here the card can be touched and hears the other cards. Turning on the collider and
// listening belong together: without the listeners, a second card could still be touched after the
// first.
void GenieCard::Rush() {
    ContinueRotate();
    movingTowardPlayer = true;
    SetColliderOn(true);
    if (Puppet* puppet = pup()) {
        puppet->Listen("DiscoverCard", Bind<&GenieCard::onDiscover>(this));
        puppet->Listen("DiscoverGoodCard", Bind<&GenieCard::onDiscoverGoodCard>(this));
    }
}

// k is the frame's length in frame units, so the scroll and the speed gain don't depend on the
// frame rate. The scroll is added to x directly, apart from vX.
void GenieCard::update() {
    BasicEnemy::update();
    if (isDead) return;
    const float k = Time::smoothDeltaTime / kFrameUnit;
    x(x() + Scroll() * k * timeScale());
    // The rush gets faster by 1 per frame unit: at k = 1, vX goes -5, -6, -7 and so on. vX is set
    // anew each frame, so a value written elsewhere doesn't last.
    if (movingTowardPlayer) {
        vX = -(5 + increaseSpdBag);
        increaseSpdBag += k;
    } else {
        vX = 0;
    }
}

// Runs on every rushing card as soon as one is touched, so only one card of a deal can be picked.
void GenieCard::onDiscover() {
    SetColliderOn(false);
}

void GenieCard::onDiscoverGoodCard() {
    if (!isGood) BeginShowBomb(true);
}

// The collider is tested before the DiscoverCard call, because this card listens to that event too
// and onDiscover turns its collider off.
void GenieCard::Discover() {
    const FakeCollider* c = col();
    if (c == nullptr || !c->isOn()) return;
    GameMaster::caller().Call("DiscoverCard");
    if (isGood) {
        GameMaster::caller().Call("DiscoverGoodCard");
        GoodCard();
        return;
    }
    Audio::Play("QM3_SFX_Wizard_Activate");
    BeginShowBomb(false);
}

// The order matters: the card is hung on the camera before Flip reads its position, and Flip sends
// the card back to the pool, so the lines after it use only the hero.
void GenieCard::GoodCard() {
    Audio::Play("QM3_SFX_Wizard_Activate");
    if (Puppet* puppet = pup()) puppet->CancelUpdate();
    const GameHelper* run = GameHelper::instance.Get();
    if (Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr)
        transform().SetParent(&cam->transform(), true);
    Puppet::instantiate("MainCharEffects/wizardChestBoucane", transform().position());
    Flip();
    if (MainChar* hero = MainChar::instance.Get()) {
        hero->ReceiveTimeAttack(hero->transform().position());
        hero->SlowMoFade(0.1f, 17, 0.5f, 0.05f);
    }
}

// Replaces the card with a ticket at the same spot on the screen, but in the UI camera's world.
// With a camera missing, the ticket stays at the card's world position and heads for the default
// target.
void GenieCard::Flip() {
    const Vector3 seen = transform().position();
    GameObject* go = Puppet::instantiate("ui/bonusTicket", seen);
    PinataCard* ticket = go != nullptr ? go->GetComponent<PinataCard>() : nullptr;
    if (ticket != nullptr) {
        const GameHelper* run = GameHelper::instance.Get();
        const Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
        const PlanarCamera* from = cam != nullptr ? cam->camera() : nullptr;
        const PlanarCamera* to = UI::camera();
        Vector3 target{0, 0, 200};
        if (from != nullptr && to != nullptr) {
            // Viewport coordinates run from 0 to 1 in both cameras, which makes them the bridge
            // between the two worlds. On a mirrored screen x is flipped, so 0.2 becomes 0.8. run
            // can't be null here, since from was reached through it.
            Vector3 v = from->WorldToViewportPoint(seen);
            if (run->reverseScreen) v.x = 1 - v.x;
            Vector3 place = to->ViewportToWorldPoint(v);
            place.z = seen.z;
            go->transform().SetPosition(place);
            target = to->transform().position() + Vector3{0, 0, 200};
        }
        FPI* fpi = FPI::inst.Get();
        if (fpi != nullptr && fpi->loto != nullptr) fpi->loto->ShowPrizeModular(ticket, target);
        ticket->BeginOverride();
    }
    ReturnToPool2();
}

// A bomb card touched by the hero goes off at once. When the prize was found instead, the bomb
// cards wait 8 ticks, and card 1 gets a delay of 0.01 against 0.15 for card 2, so the two bombs
// don't go off together.
void GenieCard::BeginShowBomb(bool onDiscoverGood) {
    if (!onDiscoverGood) {
        ShowBomb();
        return;
    }
    Handle<GenieCard> self(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [self, onDiscoverGood] {
                GenieCard* g = self.Get();
                if (g == nullptr) return;
                const Vector3 at = g->transform().position();
                Puppet::instantiate("MainCharEffects/wizardChestBoucane", at);
                if (GameObject* go = Puppet::instantiate("MainCharEffects/BombCardLikeCashbag", at))
                    if (auto* bomb = go->GetComponent<BombLikeCashbag>()) {
                        bomb->timeDelay = onDiscoverGood ? (g->destinationSlot == 1 ? 0.01f : 0.15f) : 0.0f;
                        bomb->Go();
                    }
                g->ReturnToPool2();
            },
            8, std::nullopt, UpdatePhase::Fixed);
}

void GenieCard::ShowBomb() {
    const Vector3 at = transform().position();
    Puppet::instantiate("MainCharEffects/wizardChestBoucane", at);
    if (GameObject* go = Puppet::instantiate("MainCharEffects/BombCardLikeCashbag", at))
        if (auto* bomb = go->GetComponent<BombLikeCashbag>()) {
            bomb->timeDelay = 0;
            bomb->Go();
        }
    ReturnToPool2();
}

// Only a touchable card can die, so hits during the deal and the shuffle are ignored.
void GenieCard::die() {
    const FakeCollider* c = col();
    if (c == nullptr || !c->isOn()) return;
    if (Puppet* puppet = pup()) puppet->CancelWaitToDo("movingForward");
    GameMaster::caller().Call("FinishFlappyGame");
    Handle<GenieCard> self(this);
    Discover();
    // Discover normally pools and destroys the card, so the handle is read again before the card
    // is used. The base death runs only if the card is still there and not pooled.
    if (GenieCard* g = self.Get(); g != nullptr && !g->pup()->pooled) BasicEnemy::die();
}

// A smash and an explosion both count as a touch and pass through the collider test in die.
void GenieCard::getSmashed() {
    die();
}

void GenieCard::getExploded(bool /*byCotton*/, bool /*sustain*/, bool /*isBoulder*/) {
    die();
}

// Stops tweens and waits by their tags; the event listeners added in Rush are not removed here.
void GenieCard::cancelAllListener() {
    if (Puppet* puppet = pup()) {
        puppet->CancelTween("newPos");
        puppet->CancelTween("newShake");
        puppet->CancelTween("gotoPosition");
        puppet->CancelWaitToDo("SetShakeCont");
        puppet->CancelWaitToDo("movingForward");
        puppet->CancelWaitToDo("FindingNewYSoon");
    }
}

// Does nothing for a card already in the pool, so it can be called twice. Without a Puppet there
// is no pool, and the object is only switched off.
void GenieCard::ReturnToPool2() {
    if (Puppet* puppet = pup(); puppet != nullptr && !puppet->pooled)
        puppet->Pool();
    else if (puppet == nullptr)
        gameObject()->SetActive(false);
}

// The FinishGenie call is due 60 ticks later, after this card is gone, so it waits on the hero's
// Puppet and its lambda captures nothing of the card.
void GenieCard::OnPool() {
    if (Puppet* heroPuppet = MainCharState::pup.Get())
        heroPuppet->WaitToDo([] { GameMaster::caller().Call("FinishGenie"); }, 60, "finishFlappy",
                             UpdatePhase::Fixed);
    cancelAllListener();
    transform().SetLocalEulerAngles({0, 0, 0});
    // A fresh card each deal; the pool skips a destroyed object, so it is never handed out again.
    Object::Destroy(gameObject());
}

bool GenieCard::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") OnPool();
    return BasicEnemy::ReceiveMessage(name, arg);
}

// The static tables are built on the first call, which comes from the registration in the header
// during start-up, so they don't depend on the order in which files are initialised.
const StructFields& FieldsOf(const GenieCard*) {
    static const std::vector<FieldInfo> rows = {
        Field<GenieCard, bool>("isGroundEnemy", &GenieCard::isGroundEnemy),
        Field<GenieCard, int>("priority", &GenieCard::priority),
        Field<GenieCard, SpecialEnemyType>("specialEffect", &GenieCard::specialEffect),
    };
    static const StructFields fields = StructFields::Of<GenieCard>("GenieCard", rows);
    return fields;
}
