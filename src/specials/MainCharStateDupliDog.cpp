/*
 * Drives the hero through a timed bouncing ride on a boot picture hung from its transform. A tap
 * that begins a stomp squashes the boot, and a landing bounces the hero, springs the boot back,
 * leaves a dog behind and adds speed. OnStart arms the timer that leads to Finish; Finish sets the
 * finished field and waits kClosing ticks before QuitNow asks the hero to quit. OnFinish throws
 * the hero up, releases the boot and cancels the named wait and tweens.
 */
#include "specials/MainCharStateDupliDog.h"

#include <algorithm>

#include "data/GummyStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/DupliDogDog.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
bool Holiday() {
    return Master::occasion == "holiday";
}

// The one added to high matches an integer Range that leaves out its upper bound: Between(18, 21)
// asks for Range(18, 22).
float Between(int low, int high) {
    return static_cast<float>(Random::Range(low, high + 1));
}

// The lambda keeps only the pointer, so name must still be valid when the wait fires; the string
// literals passed here are. The page is looked up at that moment, and a missing one is skipped.
void ShowPage(const char* name) {
    SpecialWaits::Later(15, [name] {
        if (UIPage* page = UI::GetPage(name)) page->Show();
    });
}

// Never wider than tall-squashed: x at least 1, y at most 1.
void Limit(Transform& t) {
    // A scale of (0.9, 1.2, 1) becomes (1, 1, 1), while the squashed (1.3, 0.7, 1) passes
    // unchanged.
    Vector3 s = t.localScale();
    s.x = std::max(s.x, 1.0f);
    s.y = std::min(s.y, 1.0f);
    t.SetLocalScale(s);
}
}  // namespace

void MainCharStateDupliDog::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    Audio::Play("QM3_SFX_Cactus_Activate");
    MissionMaster2::Call("startSpecial");
    hero->maybeTooMuchCurrency = true;
    hero->groundHeightMod = 0;
    if (FakeCollider* c = hero->myColl.Get()) {
        c->radius = 80;
        c->offset = {0, -70};
    }
    hero->inNormalState = false;
    hero->infiniteStomp = true;
    const bool holiday = Holiday();
    hero->playAnim(holiday ? "bootPumpkinHoliday" : "bootPumpkin", true);
    // The wait is named so that OnFinish can cancel it when the ride ends before its time.
    SpecialWaits::Wait<&MainCharStateDupliDog::Finish>(this, GummyStats::dupliDogTime(), "quitSpecial");
    hero->vY = 30;
    hero->stopVerticalFor(1);

    if (GameObject* go =
            Puppet::instantiate(holiday ? "enemies/PumpkinFlatedHoliday" : "enemies/PumpkinFlated",
                                hero->transform().position())) {
        const GameObject* anchor = hero->anchorPumpkin.Get();
        go->transform().SetParent(&hero->transform(), false);
        go->transform().SetLocalPosition(anchor != nullptr ? anchor->transform().localPosition()
                                                           : Vector3{0, 0, 0});
        go->SetActive(true);
        balloonFlated = go;
        balloon = go->GetComponentInChildren<Sprite>(true);
    }
    balloonScaleIn = {1.3f, 0.7f, 1};
    balloonScaleOut = {1, 1, 1};

    Progress* progress = GameHelper::prog();
    SpecialWaits::Later(10,
                        [holiday] { Audio::Play(holiday ? "hohoho" : "417826__fxauthor__witch-cackle"); });
    if (progress == nullptr) return;
    // A reference into the progress data, so setting seen below marks the matching flag there. The
    // two variants have separate flags, and each shows its page on the first ride only.
    bool& seen = holiday ? progress->dupliDogsHolidayHit : progress->dupliDogsHit;
    if (seen) return;
    seen = true;
    ShowPage(holiday ? "pop_tutoPumpkinHoliday" : "pop_tutoPumpkin");
}

// Prefers the sprite's transform and falls back to the whole boot. The result is null once
// OnFinish has reset both handles, so callers must check it.
Transform* MainCharStateDupliDog::BootPicture() const {
    if (Sprite* sprite = balloon.Get()) return &sprite->transform();
    GameObject* boot = balloonFlated.Get();
    return boot != nullptr ? &boot->transform() : nullptr;
}

bool MainCharStateDupliDog::IsAnimOk(std::string_view anim) {
    return anim == "boot";
}

void MainCharStateDupliDog::OnClick() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || finished) return;
    // Taken before the base click, which may start a stomp. Only a change from not stomping to
    // stomping squashes the boot; a tap during a stomp leaves the picture alone.
    const bool already = hero->stomping;
    MainCharState::OnClick();
    if (already || !hero->stomping) return;
    Transform* boot = BootPicture();
    Puppet* puppet = pup.Get();
    if (boot == nullptr || puppet == nullptr) return;
    // The elastic tween from a landing may still be running and can overshoot its target, leaving
    // x under 1 or y over 1. Clamping first makes the squash start from a flat or neutral shape.
    Limit(*boot);
    puppet->Tween("punchJump", {TransformTweens::Scale(*boot, balloonScaleIn, 0.05f).SetEase(Ease::OutSine)});
}

void MainCharStateDupliDog::OnLand() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->StompCooldown(3);
    // The floor test of the flight keeps the hero above the floor meanwhile.
    if (!canControl) return;
    // The bounce is skipped only when stomping and wasStomping are both set. It comes before the
    // base landing, so that code already sees the new vY.
    if (!hero->stomping || !hero->wasStomping) BounceOnGround();
    wasIn = true;
    // Holds a reference to this state through the base landing, in case that call lets go of the
    // last other one; the members used below would then be gone.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    MainCharState::OnLand();
    // The qualified name is needed because the finished field hides the base method. This test
    // asks whether the state itself is over; the plain finished further down tells whether the
    // closing wait has begun.
    if (this->MainCharState::finished()) return;
    hero->StompExplosionMiniGame();
    if (Transform* boot = BootPicture()) {
        boot->SetLocalScale(balloonScaleIn);
        if (Puppet* puppet = pup.Get()) {
            // The tween may outlast the state, so its callback goes through this reference and
            // does nothing once the state is gone or over.
            const StateRef self = ref();
            puppet->Tween(
                "punchJump",
                {TransformTweens::Scale(*boot, balloonScaleOut, 1).SetEase(Ease::OutElastic).OnUpdate([self] {
                    std::shared_ptr<MainCharState> s = self.Lock();
                    if (s != nullptr && !s->finished())
                        static_cast<MainCharStateDupliDog*>(s.get())->BeSureItHasCorrectScale();
                })});
        }
    }
    // Landings during the closing wait still bounce and spring the boot, but add neither a dog nor
    // speed.
    if (finished) return;
    SpawnDupliDog();
    hero->generalSpeed(hero->generalSpeed() + GummyStats::duplidogSpeedAdd());
}

// Clamps only while the hero falls. On the way up the elastic tween may stretch the boot freely,
// for instance to a y of 1.2.
void MainCharStateDupliDog::BeSureItHasCorrectScale() {
    const MainChar* hero = myChar.Get();
    Transform* boot = BootPicture();
    if (hero != nullptr && boot != nullptr && hero->vY < 0) Limit(*boot);
}

void MainCharStateDupliDog::SpawnDupliDog() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("duplicatedDog");
    const Vector3 at = hero->transform().position();
    // The random part puts each dog between 10 and 11 deeper in z than the hero, so dogs left at
    // one spot rarely share a depth.
    Puppet::instantiate(Holiday() ? "enemies/DupliDogDogHoliday" : "enemies/DupliDogDog",
                        {at.x, at.y, at.z + 10 + Random::Range(0.0f, 1.0f)});
}

void MainCharStateDupliDog::LandStomp() {
    Audio::Play("cactusBounce");
    GameMaster::caller().Call("stompInput");
}

void MainCharStateDupliDog::Finish() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    finished = true;
    hero->FocusOnQuesoro(1, 0.2f);
    hero->stomping = false;
    SpecialWaits::Wait<&MainCharStateDupliDog::QuitNow>(this, kClosing, std::nullopt);
}

void MainCharStateDupliDog::QuitNow() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateDupliDog::OnFinish() {
    MainCharState::OnFinish();
    GameMaster::caller().Call("outHunnyPotter");
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr) return;
    hero->flashExplosion();
    const Vector3 at = hero->transform().position();
    if (GameObject* goo =
            Puppet::instantiate("MainCharEffects/EnemyExplosionByCottonSplurt", at + Vector3{0, 10, 20})) {
        if (ParticleSystem* p = goo->GetComponentInChildren<ParticleSystem>(true))
            p->startColor = {0.87f, 0, 1, 0.8f};
        goo->transform().SetParent(hero->transform().parent(), true);
    }
    hero->midExplosion();
    hero->UnFocusOnQuesoro(0.75f, 0.1f, 1.2f);
    hero->stomping = false;
    MissionMaster2::Call("specialFinished");
    if (FakeCollider* c = hero->myColl.Get()) c->offset.x = 0;
    // The force flag must be true here, since this class's override drops vertical boosts without
    // it.
    receiveVerticalBoost(GummyStats::stickyBallVertical(), Between(34, 36), true, true, 0);
    if (GameObject* boot = balloonFlated.Get()) {
        if (Puppet* p = boot->GetComponent<Puppet>())
            p->Pool();
        else
            boot->SetActive(false);
    }
    // With the handles empty BootPicture returns null, so a late callback cannot rescale a boot
    // already given back to the pool.
    balloonFlated.Reset();
    balloon.Reset();
    if (puppet != nullptr) {
        puppet->CancelWaitToDo("quitSpecial");
        puppet->CancelTween("punchJump");
        puppet->CancelTween("slipAnim");
    }
    StopControlFor(3);
    hero->infiniteStomp = false;
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    hero->maybeTooMuchCurrency = false;
    SpecialWaits::CheckDoorAfterEnd(hero);
}

void MainCharStateDupliDog::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->vY = hero->calcFinalRebound(Between(18, 21), 0);
}

// Unforced boosts are ignored, which leaves the height of ordinary bounces to BounceOnGround, as
// that writes vY directly.
void MainCharStateDupliDog::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost,
                                                 bool forceBoost, float bounceAbsorb) {
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStateDupliDog::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                   bool forceBoost) {
    // A push of 5 is dropped and one of 6 goes through; a forced push of 2 goes through as well.
    if (horizontalBoost > 5 || forceBoost)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateDupliDog::OnDoor() {
    GameMaster::caller().Call("finishDogsNow");
    if (MainChar* hero = myChar.Get())
        hero->receiveVerticalBoost(GummyStats::hotPepperVertical() * 0.33f, Between(22, 24), false, true, 0);
}
