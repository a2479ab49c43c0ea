/*
 * Carries the hero from its last leap to a standstill. OnStart sends it upward and places the boss
 * ahead if that still has health and none is in the field. OnLand clears the puppet's running work
 * and installs Slide as a fixed update, which then lowers the speed tick by tick, places the
 * pedestal on the way and starts the cutscene at the end.
 */
#include "specials/MainCharStateEnding.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "entities/LastBoss.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
// The world position is kept when the parent changes. Without a level container the object stays
// where it was created, with no new parent.
void PlaceUnderLevel(GameObject* placed) {
    const GameHelper* run = GameHelper::instance.Get();
    Transform* container = run != nullptr ? run->levelContainer() : nullptr;
    if (placed != nullptr && container != nullptr) placed->transform().SetParent(container, true);
}
}  // namespace

void MainCharStateEnding::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // Turns a fall into a rise of at least 60: a vY of -80 becomes 80, and -10 or 20 becomes 60.
    hero->vY = std::max(std::fabs(hero->vY), 60.0f);
    const Progress* progress = GameHelper::prog();
    // Every landing at the end starts the state anew; the boss already waiting stays the one.
    if (progress == nullptr || progress->lastBossHealth <= 0 || LastBoss::BossInField()) return;
    const Vector3 at = hero->transform().position();
    PlaceUnderLevel(Puppet::instantiate("enemies/00_opponents/lastBoss", {at.x + 7000, at.y, at.z - 1}));
}

void MainCharStateEnding::OnLand() {
    // The landing at the end of the level makes a new ending state first (the hero's own
    // landing does); this one then takes the slide over and stops everything else.
    MainCharState::OnLand();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    // These cancels name nothing in particular, so they must come before the updates and waits set
    // below, or they would take the slide away too.
    puppet->CancelUpdate();
    puppet->CancelWaitToDo();
    hero->vY = 0;

    hero->ZoomTo(1.4f, 1.2f, 0, Ease::OutQuad);
    numFrames = 0;
    hero->playAnim("finishOnGroundSlide", true);
    hero->activateBoucaneFinishSlide();
    // The slide holds its state for as long as it runs, even once another state is current.
    std::shared_ptr<MainCharStateEnding> self =
        std::static_pointer_cast<MainCharStateEnding>(shared_from_this());
    puppet->SetUpdate([self] { self->Slide(); }, "Slide", UpdatePhase::Fixed, 0);
    Handle<MainChar> me(hero);
    puppet->SetUpdate(
        [me] {
            if (MainChar* h = me.Get()) h->speedUpdate();
        },
        "SpeedUpdate", UpdatePhase::Late, 1);
    hero->PauseMusic(2);
    const Progress* progress = GameHelper::prog();
    GameHelper* run = GameHelper::instance.Get();
    if (progress != nullptr && !progress->reachedBag && run != nullptr) {
        SoundRequest loop;
        loop.name = "QM3_SFX_Portal_Loop";
        loop.category = "SFX";
        loop.loop = true;
        run->portalLoop = Audio::Play(loop);
    }
    // By the sixth fixed tick a running slide has counted at least 5 frames. A lower count means
    // Slide is no longer being called, so the smoke it would have turned off at its end is turned
    // off here.
    puppet->WaitToDo(
        [self] {
            MainChar* slider = myChar.Get();
            if (self->numFrames < 5 && slider != nullptr) slider->deactivateBoucaneFinishSlide();
        },
        6, std::nullopt, UpdatePhase::Fixed);
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    // Levels the hero once more on the next fixed tick, in case something later in the landing
    // tick still turns it.
    puppet->WaitToDo(
        [me] {
            if (MainChar* h = me.Get()) h->transform().SetLocalEulerAngles({0, 0, 0});
        },
        1, std::nullopt, UpdatePhase::Fixed);
}

void MainCharStateEnding::Slide() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    ++numFrames;
    // Each tick keeps 98 percent of the speed, and from 15 down a further 98.5 percent of that:
    // 15.2 drops to 14.896 and then to about 14.67.
    float speed = hero->generalSpeed() * 0.98f;
    if (speed <= 15) speed *= 0.985f;
    hero->generalSpeed(speed);
    // The speed stays under 43 for the rest of the slide, so without the flag a new pedestal would
    // appear on every tick.
    if (!spawnedAltar && speed <= 43) {
        spawnedAltar = true;
        GameObject* pedestal = Puppet::instantiate("Backgrounds/Environment6Pedestal");
        if (pedestal != nullptr) {
            PlaceUnderLevel(pedestal);
            pedestal->transform().SetPosition({hero->x() + 2115, -430, 222});
            if (GameHelper* run = GameHelper::instance.Get()) run->bag = pedestal;
        }
    }
    // Multiplying never brings the speed to exactly zero, so 4 or less counts as stopped.
    if (speed <= 4) {
        hero->generalSpeed(0);
        hero->GameEndCutscene();
        hero->deactivateBoucaneFinishSlide();
    }
}
