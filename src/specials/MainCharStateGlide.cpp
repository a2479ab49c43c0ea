/*
 * Throws the hero up and then brakes his fall until a tap, a landing or the timer quits the
 * special. OnUpdate latches gliding once the fall is fast enough, and OnLandOnGummy ends the
 * special only after that. Taps and ground landings quit first and then run the base behaviour.
 */
#include "specials/MainCharStateGlide.h"

#include <algorithm>

#include "framework/Puppet.h"
#include "hero/MainChar.h"

void MainCharStateGlide::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    // Never slows a faster rise: 10 becomes 44, 60 stays 60.
    hero->vY = std::max(hero->vY, 44.0f);
    const StateRef self = ref();
    puppet->WaitToDo(
        [self] {
            if (auto s = std::static_pointer_cast<MainCharStateGlide>(self.Lock())) s->Finish();
        },
        120, "endUmbrella", UpdatePhase::Fixed);
}

void MainCharStateGlide::Finish() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateGlide::OnUpdate() {
    MainCharState::OnUpdate();
    MainChar* hero = myChar.Get();
    if (hero == nullptr || hero->stomping) return;
    // The latch keeps the brake on after the speed drops: -24 becomes -16.8, which alone would no
    // longer pass the -23 test. A stomp is left unbraked.
    if (gliding || hero->vY < -23) {
        gliding = true;
        hero->vY *= 0.7f;
    }
}

void MainCharStateGlide::OnClick() {
    // Kept alive through the quit, which replaces this state, so the stomp still runs.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
    MainCharState::OnClick();
}

void MainCharStateGlide::OnLand() {
    std::shared_ptr<MainCharState> keep = shared_from_this();
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
    MainCharState::OnLand();
}

void MainCharStateGlide::OnLandOnGummy(BasicEnemy* /*enem*/) {
    if (!gliding) return;
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateGlide::OnFinish() {
    MainCharState::OnFinish();
    // Finish quits whatever special the hero is in, so the timer must not outlive this one.
    if (Puppet* puppet = pup.Get()) puppet->CancelWaitToDo("endUmbrella");
}
