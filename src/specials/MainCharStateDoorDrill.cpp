/*
 * Gives the hero a brief forward boost by tweening the general speed, with the tween's end and the
 * ThroughDoor event both leading to QuitSpecial, and OnFinish dropping the tween and the event
 * hook.
 */
#include "specials/MainCharStateDoorDrill.h"

#include "engine/Ease.h"
#include "engine/Tween.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

namespace {
constexpr int kPointerKey = 323;

void QuitToNormal() {
    if (MainChar* hero = MainCharState::myChar.Get()) hero->QuitSpecial();
}
}  // namespace

void MainCharStateDoorDrill::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    hero->vY = 20;
    hero->y(hero->y() + 5);
    hero->generalSpeed(50);
    Handle<MainChar> h(hero);
    // Getter and setter go through a handle: if the hero is gone, reading gives 0 and writing does
    // nothing.
    puppet->Tween("drillBoost", {Tween::To([h] { return h.Get() != nullptr ? h->generalSpeed() : 0.0f; },
                                           [h](float v) {
                                               if (MainChar* c = h.Get()) c->generalSpeed(v);
                                           },
                                           20.0f, 2.0f)
                                     .SetEase(Ease::OutQuint)
                                     .OnComplete(QuitToNormal)});
    const StateRef self = ref();
    puppet->RegisterControl(
        InputPhase::Button, kPointerKey,
        [self] {
            if (auto s = std::static_pointer_cast<MainCharStateDoorDrill>(self.Lock())) s->GoDown();
        },
        "click", 30, 15);
    puppet->Listen("ThroughDoor", Handler<void()>(Bind<&MainChar::QuitSpecial>(hero)));
}

void MainCharStateDoorDrill::GoDown() {
    if (MainChar* hero = myChar.Get()) hero->vY += 2;
}

void MainCharStateDoorDrill::OnUpdate() {
    MainCharState::OnUpdate();
    // Damps climb and fall alike after the base update: on its own it takes 20 to 18, then to
    // 16.2.
    if (MainChar* hero = myChar.Get()) hero->vY *= 0.9f;
}

void MainCharStateDoorDrill::OnFinish() {
    Puppet* puppet = pup.Get();
    MainChar* hero = myChar.Get();
    if (puppet == nullptr) return;
    // The handler is built again from the same method and hero, to match the one OnStart
    // registered.
    if (hero != nullptr)
        puppet->CancelListen("ThroughDoor", Handler<void()>(Bind<&MainChar::QuitSpecial>(hero)));
    puppet->CancelTween("drillBoost");
}
