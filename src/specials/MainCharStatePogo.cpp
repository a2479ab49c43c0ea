/*
 * Runs a timing game on a punching glove held under the hero: a click and a landing that fall
 * close together, in either order, earn a strong boost that grows with each success. Landings and
 * clicks set short-lived flags, and bounceMore fires when both are up. Bounces are counted down a
 * little later, and once they run out a watch on vertical speed ends the special as a win after
 * three or more punches, or as a miss otherwise. OnFinish puts the glove and the raised floor away
 * and settles whichever result is still open.
 */
#include "specials/MainCharStatePogo.h"

#include <algorithm>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
constexpr const char* kGlove = "enemies/PunchGlove";
// The glove under the hero lifts its floor by this much; a punch by this much more.
constexpr float kGloveRise = 70;
constexpr float kPunchRise = 190;

// Both ends are meant to be reachable, hence the added one: Between(26, 29) asks for the range 26
// to 30.
float Between(int low, int high) {
    return static_cast<float>(Random::Range(low, high + 1));
}
}  // namespace

void MainCharStatePogo::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    numSuccess = 0;
    MissionMaster2::Call("startSpecial");
    MissionMaster2::Call("inPuncheus");
    Audio::Play("QM3_SFX_Punch_Activate");
    hero->playAnim("pogo", true);
    hero->inNormalState = false;
    canClick = true;

    // The glove hangs at the anchor's local position, or at the hero's origin if there is no
    // anchor. Out is 70 below in: with an anchor at -40 the glove rests at -40 and punches to
    // -110.
    if (GameObject* go = Puppet::instantiate(kGlove, hero->transform().position())) {
        const Transform* anchor = FindPiece(*hero, "AnchorPunchGlove");
        const Vector3 local = anchor != nullptr ? anchor->localPosition() : Vector3{0, 0, 0};
        go->transform().SetParent(&hero->transform(), false);
        go->transform().SetLocalPosition(local);
        go->SetActive(true);
        punchGlove = go;
        if (FakeCollider* c = go->GetComponent<FakeCollider>()) {
            // The glove's contacts are the hero's: a punched glove that reaches a gummy lands
            // the hero on it.
            c->attachedRigidbody = hero->gameObject();
            col = c;
        }
        glovePosIn = local.y;
        glovePosOut = local.y - kGloveRise;
    }

    // Keeps two thirds of the speed but at least 46: 80 becomes 52.8, while 60 would give 39.6 and
    // so becomes 46.
    hero->vY = std::max(hero->vY * 0.66f, 46.0f);
    prevvX = prevvY = 0;
    success = false;
    SpecialWaits::Update<&MainCharStatePogo::updateCol>(this, "updateColForPogo", UpdatePhase::Update);
    Handle<MainChar> me(hero);
    SpecialWaits::Later(2, [me] {
        MainChar* h = me.Get();
        if (h == nullptr) return;
        if (GameObject* go =
                Puppet::instantiate("enemies/02_particles/pogoPartGummy", h->transform().position()))
            if (EnemyVictim* victim = go->GetComponent<EnemyVictim>())
                victim->Start2(false, false, true, false);
    });
    alreadyFinished = false;
    MainCharState::OnStart();
    hero->groundHeightMod = kGloveRise;

    const Progress* progress = GameHelper::prog();
    PlayerStatsZF* record = GameMaster::playerStats.get();
    // The lesson and its star are given once per record. The event is stored before the waits
    // start, so another pogo begun in the meantime already finds it.
    if (record == nullptr || (progress != nullptr && progress->isBarrelUnlocked)) return;
    std::vector<SpecialEvent>& events = record->specialEvents;
    if (std::find(events.begin(), events.end(), SpecialEvent::FirstPogoHit) != events.end()) return;
    events.push_back(SpecialEvent::FirstPogoHit);
    SpecialWaits::Later(15, [] {
        if (UIPage* page = UI::GetPage("pop_tutoPunchGlove")) page->Show();
    });
    SpecialWaits::Later(20, [me] {
        if (MainChar* h = me.Get()) h->GetStar("FirstPogoHit", 0);
    });
}

// Runs on every update while the special lasts; OnFinish both cancels it and clears the handle.
void MainCharStatePogo::updateCol() {
    if (FakeCollider* c = col.Get()) c->CheckCollisions();
}

bool MainCharStatePogo::IsAnimOk(std::string_view anim) {
    return anim == "pogo";
}

// Adds an extra pull of 0.5 to the hero's own gravity. The flag remembers that a real fall took
// place, faster than -5, and DecreaseNumBounces counts a bounce only if it is set, so a contact
// while barely sinking costs nothing.
void MainCharStatePogo::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->updateGravity();
    hero->vY -= 0.5f;
    if (hero->vY < -5) wasGoingDown = true;
}

// Moves the glove and the hero's floor together under one tween name, so that OnFinish can cancel
// both at once. Both targets are end values rather than steps: a punch takes groundHeightMod from
// 70 to 190. The setters look the objects up each time, as either may vanish during the move.
void MainCharStatePogo::MoveGlove(float gloveY, float gloveTime, Ease gloveEase, float floorRise,
                                  float floorTime, bool backInAfter) {
    Puppet* puppet = pup.Get();
    GameObject* glove = punchGlove.Get();
    if (puppet == nullptr || glove == nullptr) return;
    Handle<GameObject> held(glove);
    Tween gloveTween = Tween::To(
        [held] {
            const GameObject* g = held.Get();
            return g != nullptr ? g->transform().localPosition().y : 0.0f;
        },
        [held](float y) {
            if (GameObject* g = held.Get()) {
                Vector3 p = g->transform().localPosition();
                p.y = y;
                g->transform().SetLocalPosition(p);
            }
        },
        gloveY, gloveTime);
    if (gloveEase == Ease::OutElastic)
        gloveTween.SetEase(gloveEase, 1);
    else
        gloveTween.SetEase(gloveEase);
    // Hangs on the glove's tween, not the floor's, so the return waits for the full reach even
    // though the floor arrives sooner.
    if (backInAfter) {
        const StateRef self = ref();
        gloveTween.OnComplete([self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) static_cast<MainCharStatePogo*>(s.get())->GloveBackIn();
        });
    }
    Tween floorTween = Tween::To(
        [] {
            const MainChar* h = myChar.Get();
            return h != nullptr ? h->groundHeightMod : 0.0f;
        },
        [](float v) {
            if (MainChar* h = myChar.Get()) h->groundHeightMod = v;
        },
        floorRise, floorTime);
    puppet->Tween("punchNow", {gloveTween, floorTween});
}

// The click counts for 4 ticks, but the next one is accepted only after 30, so rapid clicking
// cannot keep the window open. The flag must be set before OnClickOrBounce, which reads it.
void MainCharStatePogo::OnClick() {
    if (!canClick) return;
    Audio::Play("QM3_SFX_Punch_Punch");
    MoveGlove(glovePosOut, 0.4f, Ease::OutElastic, kPunchRise, 0.1f, true);
    justClicked = true;
    canClick = false;
    SpecialWaits::Wait<&MainCharStatePogo::clearJustClicked>(this, 4, "checkIfClickedAndBouncedClick");
    SpecialWaits::Wait<&MainCharStatePogo::allowClick>(this, 30, "canClickPogo");
    OnClickOrBounce();
}

void MainCharStatePogo::GloveBackIn() {
    MoveGlove(glovePosIn, 0.1f, Ease::InSine, kGloveRise, 0.2f, false);
}

// Called by whichever of the two comes first and again by the second. If its partner is not there
// yet, a short poll waits for it.
void MainCharStatePogo::OnClickOrBounce() {
    if (justClicked && justBounced) {
        bounceMore();
        return;
    }
    SpecialWaits::Update<&MainCharStatePogo::checkIfClickedAndBouncedUpdate>(this, "checkClickBounce",
                                                                             UpdatePhase::Update, 4);
}

void MainCharStatePogo::checkIfClickedAndBouncedUpdate() {
    if (justClicked && justBounced) bounceMore();
}

void MainCharStatePogo::BounceOnSomething(bool isGround) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->stopVerticalFor(-1);
    justBounced = true;
    OnClickOrBounce();
    // Only the ground gives a weak bounce and costs a try. A landing on a gummy gives neither
    // unless the punch is timed right, since bounceMore then does the counting.
    if (isGround) {
        Audio::Play("groundImpact");
        // Saved before the weak boost, so that a click arriving just after the landing can take
        // that boost back in bounceMore.
        prevvY = hero->vY;
        prevvX = hero->generalSpeed();
        receiveHorizontalBoost(GummyStats::pogoHorizontal() * 0.1f, 0.5f, false);
        receiveVerticalBoost(GummyStats::pogoVertical() * 0.25f, Between(26, 29), false, true, 0);
        // One tick longer than the 4 in which the landing counts, because DecreaseNumBounces wipes
        // the saved speeds that a late click still needs.
        SpecialWaits::Wait<&MainCharStatePogo::DecreaseNumBounces>(this, 5, "decreaseNumBounce");
    }
    SpecialWaits::Wait<&MainCharStatePogo::clearJustBounced>(this, 4, "checkIfClickedAndBouncedBounce");
}

void MainCharStatePogo::OnLand() {
    BounceOnSomething(true);
}

void MainCharStatePogo::OnLandOnGummy(BasicEnemy* /*enem*/) {
    // Further gummies touched within the same window are the same landing.
    if (justBounced) return;
    BounceOnSomething(false);
}

// The boosted flag allows one strong boost per bounce, and DecreaseNumBounces clears it after the
// next counted fall.
void MainCharStatePogo::bounceMore() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || boosted) return;
    SpecialWaits::Wait<&MainCharStatePogo::DecreaseNumBounces>(this, 1, "decreaseNumBounce");
    // Zero means nothing was saved. Otherwise the speeds from before the weak bounce return, so
    // the strong boost replaces it instead of adding to it.
    if (prevvY != 0) {
        hero->vY = prevvY;
        hero->generalSpeed(prevvX);
        prevvY = prevvX = 0;
    }
    // Taken before numSuccess goes up, so the first punch uses 0. The vertical factor runs 0.75,
    // 0.9, 1.05 over the first three punches, and the horizontal one 0.297, 0.33, 0.363.
    const auto n = static_cast<float>(numSuccess);
    receiveVerticalBoost(GummyStats::pogoVertical() * (0.75f + 0.15f * n), Between(34, 36), true, true, 0);
    hero->ZoomTo(0.9f, 0.55f, 1.2f, Ease::OutQuad, -1);
    boosted = true;
    MissionMaster2::Call("puncheusPilotHit");
    if (hero->y() > -100) MissionMaster2::Call("puncheusPilotHitHigh");
    ++numSuccess;
    justBounced = false;
    receiveHorizontalBoost(GummyStats::pogoHorizontal() * (0.9f + 0.1f * n) * 0.33f, 0.75f, false);
    hero->midExplosion();
    if (Puppet* puppet = pup.Get()) puppet->CancelUpdate("checkClickBounce");
    hero->EndBounce();
}

// Takes a try only if the hero fell since the last count, and then allows a new strong boost. When
// no tries are left the special does not stop at once: checkOnPogoVY waits for a fitting moment.
// The saved speeds are dropped in either case, as the chance to use them is over.
void MainCharStatePogo::DecreaseNumBounces() {
    if (alreadyFinished) return;
    if (wasGoingDown) {
        wasGoingDown = false;
        --numBounces;
        if (numBounces <= 0)
            SpecialWaits::Update<&MainCharStatePogo::checkOnPogoVY>(this, "onCheckOnPogoVY",
                                                                    UpdatePhase::Update);
        boosted = false;
    }
    prevvY = prevvX = 0;
}

// With three or more punches it waits until the climb has nearly ended, at 4 or less, and starts
// the win. With fewer it waits for a clear fall of -12 or faster and quits. Each path first
// cancels this watch, so it acts once.
void MainCharStatePogo::checkOnPogoVY() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    if (numSuccess > 2) {
        if (hero->vY > 4) return;
        puppet->CancelUpdate("onCheckOnPogoVY");
        // Marks the win as earned before it is paid, so that OnFinish can still pay it if the
        // special ends within the 17 ticks.
        success = true;
        hero->FocusOnQuesoro(1, 0.2f);
        SpecialWaits::Wait<&MainCharStatePogo::successLater>(this, 17, "success2");
        return;
    }
    if (hero->vY > -12) return;
    puppet->CancelUpdate("onCheckOnPogoVY");
    hero->midExplosion();
    hero->QuitSpecial();
}

void MainCharStatePogo::successLater() {
    if (MainChar* hero = myChar.Get()) hero->bigExplosion();
    Success();
}

void MainCharStatePogo::Success() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || alreadyFinished) return;
    MainCharState::Success();
    MissionMaster2::Call("puncheusPilotSuccess");
    receiveVerticalBoost(GummyStats::pogoVertical() * 0.66f, Between(22, 24), false, true, 0);
    receiveHorizontalBoost(GummyStats::pogoHorizontal() * 0.33f, 0.5f, true);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/PogoPartExplode", -15,
                               -75, 0, 0, false, 0);
    // Must be set before QuitSpecial: OnFinish reads it and returns early, otherwise it would pay
    // a second result.
    alreadyFinished = true;
    // Held: quitting drops the hero's hold on this state.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    hero->QuitSpecial();
    hero->UnFocusOnQuesoro(0.8f, 0.55f, 1.2f);
    hero->activateBoucaneAfterBurn();
    const Progress* progress = GameHelper::prog();
    if (progress != nullptr && progress->timeAttackOpen)
        hero->ReceiveTimeAttack(hero->transform().position());
}

void MainCharStatePogo::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    MissionMaster2::Call("specialFinished");
    MissionMaster2::Call("outPuncheus");
    // A strong boost still in effect is cut by a quarter, so a vY of 40 leaves as 30.
    if (boosted && hero != nullptr) {
        boosted = false;
        hero->vY *= 0.75f;
    }
    if (puppet != nullptr) {
        puppet->CancelWaitToDo("checkIfClickedAndBouncedBounce");
        puppet->CancelWaitToDo("decreaseNumBounce");
        puppet->CancelWaitToDo("success2");
        puppet->CancelUpdate("onCheckOnPogoVY");
        puppet->CancelTween("punchNow");
        puppet->CancelUpdate("updateColForPogo");
        puppet->CancelUpdate("checkClickBounce");
    }
    if (GameObject* glove = punchGlove.Get()) {
        // The glove is cut loose from the hero before it goes back to the pool, so that its next
        // use does not report contacts to this hero.
        if (FakeCollider* c = col.Get()) c->attachedRigidbody.Reset();
        if (Puppet* gp = glove->GetComponent<Puppet>())
            gp->Pool();
        else
            glove->SetActive(false);
    }
    punchGlove.Reset();
    col.Reset();
    if (hero != nullptr) hero->groundHeightMod = 0;
    MainCharState::OnFinish();
    StopControlFor(10);
    // After Success the result is already paid and only the clean-up above was needed.
    if (alreadyFinished || hero == nullptr) return;
    alreadyFinished = true;
    if (success) {
        // Replaced while its win was pending: the win is still paid.
        alreadyFinished = false;
        Success();
        return;
    }
    Audio::Play("groundImpact");
    // The miss gets a small forced hop, since an unforced one would be dropped while the hero is
    // falling.
    receiveVerticalBoost(GummyStats::pogoVertical() * 0.22f, Between(7, 9), false, true, 0);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/PogoPartFail", 0, -75,
                               -20, 5, false, 0);
}

// Unforced boosts count only while the hero is rising, so a fall towards the next punch is not cut
// short.
void MainCharStatePogo::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                             float bounceAbsorb) {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (hero->vY > 0 || forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStatePogo::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                               bool forceBoost) {
    // Pushes of zero or less are dropped, so nothing sent through here can slow the hero.
    if (horizontalBoost > 0)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStatePogo::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->activateBoucaneAfterBurn();
    hero->receiveVerticalBoost(GummyStats::pogoVertical() * 0.33f, Between(22, 24), false, true, 0);
    hero->receiveHorizontalBoost(GummyStats::pogoHorizontal() * 0.33f, 0.5f, true);
    MainCharState::OnDoor();
}

// Unlike a landing handled by OnLand, this gives the full horizontal stat and leaves the click
// flags and the count of tries alone.
void MainCharStatePogo::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->CalculateReboundOnGround();
    receiveHorizontalBoost(GummyStats::pogoHorizontal(), 0.5f, false);
}
