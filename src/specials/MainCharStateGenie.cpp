/*
 * Floats the hero under hold and tap control while three dealt cards play out, for at most
 * kDuration. OnStart deals the cards, removes the usual click control and sets named waits that
 * later register the special's own controls and end it. GoUp and GoDownBurst add to vY, and
 * OnUpdate then damps it and tilts the hero to match. Landing goes through BounceOnGround to
 * Finish, and OnFinish cancels the named waits and updates. The control lock, canControl, is
 * static and so outlives the state.
 */
#include "specials/MainCharStateGenie.h"
#include "specials/WizardSparkles.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "data/Progress.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/GenieCard.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// Both controls use this one key, so a press can start a burst through ClickDown and then lift
// through GoUp while it is held.
constexpr int kPointerKey = 323;
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void MainCharStateGenie::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    // The flag is set before the delayed page appears, so the tutorial is queued on the first run
    // only. With no progress object it is skipped.
    if (Progress* progress = GameHelper::prog(); progress != nullptr && !progress->gumblerDone) {
        progress->gumblerDone = true;
        SpecialWaits::Later(10, [] {
            if (UIPage* page = UI::GetPage("pop_tutoGumbler")) page->Show();
        });
    }
    Audio::Play("QM3_SFX_HoneyPot_Activate");
    Audio::Play("QM3_SFX_Wizard_Activate");
    const GenieCard::Deal deal = GenieCard::DealSlots();
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<size_t>(n);
        // Card n takes entry n from each of the deal's three lists, so the lists have to stay in
        // step.
        if (GameObject* go = Puppet::instantiate("enemies/GenieCard", hero->transform().position()))
            if (auto* card = go->GetComponent<GenieCard>())
                card->Begin(n, deal.final[i], deal.second[i], deal.first[i]);
    }
    puppet->UnRegisterControl("click");
    // Until this wait runs out neither hold nor tap steers the hero, as the click control has just
    // been removed. OnFinish cancels it by name; otherwise a special ended early would still get
    // its controls.
    SpecialWaits::Wait<&MainCharStateGenie::RegisterControls>(this, 10, "registerControls");
    hero->vY = 50;
    hero->inNormalState = false;
    SpecialWaits::Wait<&MainCharStateGenie::Finish>(this, kDuration, "finishState");
    hero->repositionCam({hero->defaultCamPos.x, 350}, 0.1f, Ease::OutQuad, kOvershoot, false);
    hero->playAnim("gumblerFly", true);
    // This wait has no name, so OnFinish does not cancel it.
    SpecialWaits::Wait<&MainCharStateGenie::lowerPriority>(this, 1, std::nullopt);
    SpecialWaits::Later(30, [] { Audio::Play("PercussionStinger_1"); });
    WizardSparkles::Attach(*hero, AnchorParticlesWizard, keyWizardGO, keyWizardParticles);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/GeniePart", 0, 0, 0, 12,
                               false, 0);
    Handle<MainChar> me(hero);
    SpecialWaits::Later(2, [me] {
        MainChar* h = me.Get();
        if (h == nullptr) return;
        if (GameObject* go =
                Puppet::instantiate("enemies/02_particles/GeniePartGummy", h->transform().position()))
            if (EnemyVictim* victim = go->GetComponent<EnemyVictim>())
                victim->Start2(false, false, false, true);
    });
    MainCharState::OnStart();
}

void MainCharStateGenie::RegisterControls() {
    Puppet* puppet = pup.Get();
    if (puppet == nullptr) return;
    const StateRef self = ref();
    // Wraps a member function in a callback that first locks the state and checks that it has not
    // finished, so input arriving after the end does nothing.
    auto on = [self](void (MainCharStateGenie::*step)()) {
        return [self, step] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) (static_cast<MainCharStateGenie*>(s.get())->*step)();
        };
    };
    puppet->RegisterControl(InputPhase::Button, kPointerKey, on(&MainCharStateGenie::GoUp), "click", 30, 15);
    puppet->RegisterControl(InputPhase::ButtonDown, kPointerKey, on(&MainCharStateGenie::ClickDown),
                            "clickDown", 30, 15);
}

void MainCharStateGenie::GoUp() {
    MainChar* hero = myChar.Get();
    // While burst is set the push comes from GoDownBurst; without this check a held pointer would
    // add a second 4 in the same tick.
    if (hero == nullptr || !canControl || burst || hero->y() >= kCeiling) return;
    hero->vY += 4 * hero->timeScale();
}

void MainCharStateGenie::ClickDown() {
    MainChar* hero = myChar.Get();
    // A tap counts only when the hero is sinking or nearly still: vY 1.5 starts a burst, vY 2 does
    // not.
    if (hero == nullptr || !canControl || hero->vY >= 2) return;
    burst = true;
    SpecialWaits::Update<&MainCharStateGenie::GoDownBurst>(this, "GoingDownBurst", UpdatePhase::Update, 8);
    SpecialWaits::Wait<&MainCharStateGenie::UnBurst>(this, 8, "UnBurst");
}

// The push is upward, the same 4 per unit of time scale as GoUp, and it needs no held pointer. It
// stops at the ceiling too.
void MainCharStateGenie::GoDownBurst() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || !canControl || hero->y() >= kCeiling) return;
    hero->vY += 4 * hero->timeScale();
}

void MainCharStateGenie::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnUpdate();
    // Drag grows with the time scale but is capped: the factor is 0.97 at scale 1, 0.985 at 0.5,
    // and still 0.97 at 2. Above zero scale it pulls both rises and falls toward zero.
    hero->vY *= 1 - 0.03f * std::clamp(hero->timeScale(), 0.0f, 1.0f);
    // The tilt follows vY against a fixed 150: vY 50 gives about 18 degrees, vY -150 gives -45,
    // and it never reaches 90.
    hero->transform().SetLocalEulerAngles({0, 0, std::atan2(hero->vY, 150.0f) * 180 / kPi});
}

void MainCharStateGenie::OnLand() {
    BounceOnGround();
}

void MainCharStateGenie::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    // Forced, since receiveVerticalBoost below drops everything else.
    hero->receiveVerticalBoost(GummyStats::flappyVertical() * 0.66f,
                               static_cast<float>(Random::Range(22, 26)), false, true, 0);
    hero->receiveHorizontalBoost(GummyStats::flappyHorizontal() * 0.33f, 0.5f, true);
    GameMaster::caller().Call("ClearFlappyGame");
    Finish();
}

void MainCharStateGenie::OnLandOnGummy(BasicEnemy* enem) {
    // Landing on other gummies has no effect here; a police gummy ends the special just as the
    // floor does.
    if (enem == nullptr || enem->specialEffect != SpecialEnemyType::police) return;
    // OnLand quits the special, so this reference keeps the state alive for the base call after
    // it.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    OnLand();
    MainCharState::OnLandOnGummy(enem);
}

void MainCharStateGenie::Finish() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateGenie::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    // Done before the hero check, so the waits and updates are cancelled even when the hero is
    // gone.
    if (puppet != nullptr) {
        puppet->UnRegisterControl("clickDown");
        puppet->CancelWaitToDo("finishState");
        puppet->CancelWaitToDo("registerControls");
        puppet->CancelUpdate("GoingDownBurst");
        puppet->CancelWaitToDo("UnBurst");
    }
    if (hero == nullptr) return;
    hero->repositionCam(hero->defaultCamPos, 0.1f, Ease::OutQuad, kOvershoot, false);
    // Leaves the hero rising whatever he was doing: vY -20 becomes 40, 25 becomes 55, and 45 is
    // capped at 60.
    hero->vY = std::clamp(hero->vY + 30, 40.0f, 60.0f);
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(0.3f, {100, 100}, 16, 0.1f);
    canControl = false;
    // The callback captures nothing because canControl is static; it can therefore give control
    // back after this state is gone.
    SpecialWaits::Later(6, [] { canControl = true; });
    WizardSparkles::Detach(keyWizardGO, keyWizardParticles);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/GenieHand", 0, 0, -5, 15,
                               false, 0);
}

bool MainCharStateGenie::IsAnimOk(std::string_view anim) {
    return anim.find("gumbler") != std::string_view::npos;
}

void MainCharStateGenie::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                              float bounceAbsorb) {
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}
