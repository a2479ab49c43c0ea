/*
 * Runs a chase in which each tap flaps the hero upward against an extra pull added on every
 * update. OnStart listens for the FinishFlappyGame event, and the game ends there, on landing, or
 * when the state itself is ended. These paths meet in OnFinishFlappyGame, which the finished flag
 * lets through once, while ending_ tells it whether the special still has to be quit. Until then
 * unforced vertical boosts and weak horizontal ones are refused, so the bounces handed out on the
 * way are forced ones.
 */
#include "specials/MainCharStateFlappy.h"
#include "specials/WizardSparkles.h"

#include <algorithm>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "entities/FlappyChest.h"
#include "entities/FlappySpawner.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
constexpr float kOvershoot = 1.70158f;

float FV() {
    return GummyStats::flappyVertical();
}
float FH() {
    return GummyStats::flappyHorizontal();
}
}  // namespace

void MainCharStateFlappy::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    puppet->CancelWaitToDo("finishFlappy");
    MissionMaster2::Call("startSpecial");
    SpecialWaits::Later(1, [] { MissionMaster2::Call("inZerezav"); });
    Audio::Play("QM3_SFX_Wizard_Activate");

    WizardSparkles::Attach(*hero, AnchorParticlesWizard, keyWizardGO, keyWizardParticles);

    canClick = true;
    hero->inNormalState = false;
    MainCharState::OnStart();
    hero->playAnim("flappyIdle", true);

    const Vector3 at = hero->transform().position();
    Puppet::instantiate("enemies/FlappyChest", {at.x, at.y, at.z - 0.6f});
    // OnFinishFlappyGame cancels this with the same event name and callback, so change the two
    // together.
    puppet->Listen("FinishFlappyGame", SpecialWaits::On<&MainCharStateFlappy::OnFinishFlappyGame>(this));
    hero->repositionCam({hero->defaultCamPos.x, 350}, 0.1f, Ease::OutQuad, kOvershoot, false);
    hero->SetvYAfter(static_cast<float>(Random::Range(38, 43)));
    finished = false;
    succeeded = false;

    const Progress* progress = GameHelper::prog();
    PlayerStatsZF* record = GameMaster::playerStats.get();
    // Without a player record there is nowhere to note the first hit, so neither the tutorial nor
    // the star follows. A null progress counts as the cactus still being locked.
    if (record == nullptr || (progress != nullptr && progress->isCactusUnlocked)) return;
    std::vector<SpecialEvent>& events = record->specialEvents;
    // The event is stored before the delays below start, so another game begun meanwhile finds it
    // and does not queue the page and the star again.
    if (std::find(events.begin(), events.end(), SpecialEvent::FirstFlappyHit) != events.end()) return;
    events.push_back(SpecialEvent::FirstFlappyHit);
    SpecialWaits::Later(15, [] {
        if (UIPage* page = UI::GetPage("pop_tutoFlappy")) page->Show();
    });
    Handle<MainChar> me(hero);
    SpecialWaits::Later(20, [me] {
        if (MainChar* h = me.Get()) h->GetStar("FirstFlappyHit");
    });
}

void MainCharStateFlappy::OnUpdate() {
    MainCharState::OnUpdate();
    // Acts on top of the base update. Taken alone, it would use up a low flap's 28 in 70 updates.
    if (MainChar* hero = myChar.Get()) hero->vY -= 0.4f;
}

void MainCharStateFlappy::OnClick() {
    if (canClick) Flap();
}

void MainCharStateFlappy::Flap() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // A flap sets vY instead of adding to it: a fall of -30 becomes a rise of 28 at once, and
    // quick taps do not pile up. From a height of exactly 2000 the lift is 10 and the next tap has
    // to wait.
    if (hero->y() < kHighFlap) {
        hero->vY = 28;
        return;
    }
    hero->vY = 10;
    canClick = false;
    // The cooldown may outlast this state, so the callback locks a reference and does nothing if
    // the state is gone.
    const StateRef self = ref();
    if (Puppet* puppet = pup.Get())
        puppet->WaitToDo(
            [self] {
                if (std::shared_ptr<MainCharState> s = self.Lock())
                    static_cast<MainCharStateFlappy*>(s.get())->canClick = true;
            },
            6, "flapCooldown");
}

bool MainCharStateFlappy::IsAnimOk(std::string_view anim) {
    return anim.find("flappy") != std::string_view::npos;
}

void MainCharStateFlappy::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                               float bounceAbsorb) {
    // Unforced boosts are dropped whole, so flaps keep control of the height.
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStateFlappy::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                 bool forceBoost) {
    // An unforced boost of exactly 5 is still dropped; 5.1 gets through.
    if (forceBoost || horizontalBoost > 5)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateFlappy::OnLandOnGummy(BasicEnemy* /*enem*/) {}

// Does not end the game. The flag is read in OnFinishFlappyGame, where a false value adds the
// key's popping sound and particles.
void MainCharStateFlappy::Success() {
    MissionMaster2::Call("zerezavSuccess");
    succeeded = true;
}

void MainCharStateFlappy::OnFinishFlappyGame() {
    if (finished) return;
    // Set before the quit below, which leads back here through OnFinish; that second call has to
    // stop at the check above.
    finished = true;
    GameMaster::caller().Call("ClearFlappyGame");
    if (Puppet* puppet = pup.Get())
        puppet->CancelListen("FinishFlappyGame",
                             SpecialWaits::On<&MainCharStateFlappy::OnFinishFlappyGame>(this));
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/FlappyWizHatPart", 0, 0,
                               -5, 15, false);
    if (!succeeded) {
        Audio::Play("__QM3_SFX_Key_Popping");
        GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/FlappyKeyPart", 0, 0,
                                   -5, 15, false);
    }
    hero->receiveVerticalBoost(0.66f * FV(), static_cast<float>(Random::Range(18, 22)), false, true, 0);
    // When OnFinish made this call the special is already being left, so quitting again is
    // skipped.
    if (!ending_) Finish();
}

void MainCharStateFlappy::Finish() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateFlappy::OnLand() {
    // Kept alive through the quit, which replaces this state, so the landing still runs.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->receiveVerticalBoost(0.66f * FV(), static_cast<float>(Random::Range(22, 26)), false, true, 0);
    hero->receiveHorizontalBoost(0.33f * FH(), 0.5f, true);
    GameMaster::caller().Call("ClearFlappyGame");
    hero->QuitSpecial();
    MainCharState::OnLand();
}

// Gives the hero forced boosts but does not quit the special here.
void MainCharStateFlappy::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->activateBoucaneAfterBurn();
    hero->receiveVerticalBoost(0.33f * FV(), static_cast<float>(Random::Range(22, 25)), false, true, 0);
    hero->receiveHorizontalBoost(0.33f * FH(), 0.5f, true);
}

void MainCharStateFlappy::OnFinish() {
    MissionMaster2::Call("specialFinished");
    MissionMaster2::Call("outZerezav");
    WizardSparkles::Detach(keyWizardGO, keyWizardParticles);
    MainCharState::OnFinish();
    // Raised only around this call, so OnFinishFlappyGame does its cleanup and bounce without
    // asking for another quit.
    ending_ = true;
    OnFinishFlappyGame();
    ending_ = false;
    if (MainChar* hero = myChar.Get())
        hero->repositionCam(hero->defaultCamPos, 0.1f, Ease::OutQuad, kOvershoot, false);
    StopControlFor(10);
}
