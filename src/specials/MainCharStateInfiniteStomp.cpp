/*
 * Drives the boot special through two stages that share the hero's state and a few named waits on
 * his puppet. OnStart puts the boot under him, raises his floor and books Finish under
 * "quitSpecial"; until then OnStomp counts stomps, OnLand bounces him and LandStomp pushes him
 * forward. Success swaps the boot for a deflating balloon and rewrites the time left on
 * "quitSpecial", after which OnUpdate steers the ride through Spprrrrrrrrt. OnFinish cancels the
 * waits, updates and tweens still pending, puts the hero's settings back and pays a boost whose
 * size depends on `succeeded`.
 */
#include "specials/MainCharStateInfiniteStomp.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/Shaker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/EnemyStompGoal.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// The boot under the hero raises its floor; a stomp sinks it to the lower height.
constexpr float kBootRise = 75;
constexpr float kStompRise = 40;

// Draws a whole number and hands it back as a float: Between(18, 21) calls the integer Range with
// 18 and 22.
float Between(int low, int high) {
    return static_cast<float>(Random::Range(low, high + 1));
}

void Shock(float time, Vector2 punch, int vibrato) {
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(time, punch, vibrato, 0.1f);
}

// An angle in degrees read in (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign of its input, so both ends need folding: 350 becomes -10, -190 becomes
    // 170, and exactly -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// Accepts null so that callers can pass a handle's Get() without a test. Objects without a Puppet
// cannot be pooled and are just switched off.
void Pool(GameObject* go) {
    if (go == nullptr) return;
    if (Puppet* p = go->GetComponent<Puppet>())
        p->Pool();
    else
        go->SetActive(false);
}

// The piece's local position is used as a point in the hero's own space: OnStart sets it as the
// boot's local position, Success turns it into a world position. Without the piece the boot sits
// at the hero's origin.
Vector3 AnchorOf(const MainChar& hero) {
    const Transform* anchor = FindPiece(hero, "AnchorBalloonFlated");
    return anchor != nullptr ? anchor->localPosition() : Vector3{0, 0, 0};
}

// Without progress the level counts as 0, which gives the shortest ride, 85 ticks.
int Level() {
    const Progress* progress = GameHelper::prog();
    return progress != nullptr ? progress->hotPepper : 0;
}
}  // namespace

void MainCharStateInfiniteStomp::OnStart() {
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    MissionMaster2::Call("inPricklyPair");
    MissionMaster2::Call("startSpecial");
    Audio::Play("QM3_SFX_Cactus_Activate");
    vR = vRot = 0;
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::raisePriority>(this, 1, std::nullopt);
    hero->maybeTooMuchCurrency = true;
    curNumStomp = 0;
    hero->groundHeightMod = kBootRise;
    if (FakeCollider* c = hero->myColl.Get()) c->radius = 80;
    hero->inNormalState = false;
    hero->infiniteStomp = true;
    hero->playAnim("boot", true);
    // The name matters: OnUpdate and Success look this wait up to change its time, and OnFinish
    // cancels it when the special ends some other way.
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::Finish>(this, 370, "quitSpecial");
    hero->vY = 30;
    hero->stopVerticalFor(1);

    if (GameObject* go = Puppet::instantiate("enemies/BalloonFlated", hero->transform().position())) {
        go->transform().SetParent(&hero->transform(), false);
        go->transform().SetLocalPosition(AnchorOf(*hero));
        go->SetActive(true);
        balloonFlated = go;
        balloon = go->GetComponentInChildren<Sprite>(true);
    }
    balloonScaleIn = {1.3f, 0.7f, 1};
    balloonScaleOut = {1, 1, 1};
    succeeded = false;
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::SpawnGoal>(this, 1, "InstanciateBanana");

    const Progress* progress = GameHelper::prog();
    PlayerStatsZF* record = GameMaster::playerStats.get();
    // The tutorial needs a player record without this event and a drill that is not unlocked; with
    // no progress at all the drill counts as locked. The event is recorded before the waits start,
    // so a second special begun meanwhile does not show the page again.
    if (record == nullptr || (progress != nullptr && progress->isDrillUnlocked)) return;
    std::vector<SpecialEvent>& events = record->specialEvents;
    if (std::find(events.begin(), events.end(), SpecialEvent::FirstCactusHit) != events.end()) return;
    events.push_back(SpecialEvent::FirstCactusHit);
    Handle<MainChar> me(hero);
    SpecialWaits::Later(15, [] {
        if (UIPage* page = UI::GetPage("pop_tutoCactus")) page->Show();
    });
    // Twenty ticks later the hero may be gone, so the callback holds a handle and not the pointer.
    SpecialWaits::Later(20, [me] {
        if (MainChar* h = me.Get()) h->GetStar("FirstCactusHit", 0);
    });
}

void MainCharStateInfiniteStomp::SpawnGoal() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const Vector3 at = hero->transform().position();
    // Detached from any parent with its world position kept, so the goal does not move along with
    // the hero.
    if (GameObject* go = Puppet::instantiate("enemies/StompsGoal", {at.x + 100, at.y + 50, at.z - 6}))
        go->transform().SetParent(nullptr, true);
}

bool MainCharStateInfiniteStomp::IsAnimOk(std::string_view anim) {
    return anim == "boot";
}

void MainCharStateInfiniteStomp::TweenBoot(Vector3 to, float seconds, Ease ease) {
    Puppet* puppet = pup.Get();
    Transform* boot = BootPicture();
    if (puppet == nullptr || boot == nullptr) return;
    puppet->Tween("punchJump", {TransformTweens::Scale(*boot, to, seconds).SetEase(ease)});
}

// Returns null once PoolBoot has reset both handles, which turns TweenBoot into a no-op during the
// ride.
Transform* MainCharStateInfiniteStomp::BootPicture() const {
    if (Sprite* sprite = balloon.Get()) return &sprite->transform();
    GameObject* boot = balloonFlated.Get();
    return boot != nullptr ? &boot->transform() : nullptr;
}

void MainCharStateInfiniteStomp::OnClick() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnClick();
    // The base click decides whether a stomp begins; if none did, the boot and the floor stay as
    // they are.
    if (!hero->stomping) return;
    if (!midAnim) {
        TweenBoot(balloonScaleIn, 0.05f, Ease::OutSine);
        // Sinking the floor from 75 to 40 lasts until groundHeightBack, which OnLand books for
        // three ticks after the landing.
        hero->groundHeightMod = kStompRise;
        return;
    }
    // During the ride a tap that began a stomp ends the special early. The flag is dropped before
    // canStomp is asked; if the answer is yes, this state quits first and the stomp is then
    // started afresh, outside the special.
    hero->stomping = false;
    if (!hero->canStomp()) return;
    // Held: the quit drops the hero's hold on this state.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    Finish();
    hero->Stomp();
}

void MainCharStateInfiniteStomp::OnStomp() {
    // The count is a float but moves in whole steps from 0, so the comparison with 25 is exact. A
    // 26th stomp does not match, so it cannot raise the flag again after OnUpdate has cleared it.
    curNumStomp += 1;
    if (curNumStomp == numStompToWin) lastStomp = true;
}

void MainCharStateInfiniteStomp::OnLand() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->StompCooldown(3);
    // The floor test of the flight keeps the hero above the floor meanwhile.
    if (!canControl || midAnim) return;
    // The plain bounce is left out when both flags are set, that is, when the hero was already
    // stomping before this landing.
    if (!hero->stomping || !hero->wasStomping) BounceOnGround();
    if (!wasIn) {
        wasIn = true;
        SpecialWaits::Later(20, [] { MissionMaster2::Call("inPricklyPair2"); });
    }
    // The base landing may end the special and drop the hero's hold on this object; the extra
    // reference keeps it alive so that finished() can still be read.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    MainCharState::OnLand();
    if (finished()) return;
    hero->StompExplosion();
    Shock(0.2f, {40, 30}, 18);
    // The boot is set to its squashed shape at once, so the elastic tween starts from the full
    // squash even if the one from the tap had not got there.
    if (Transform* boot = BootPicture()) boot->SetLocalScale(balloonScaleIn);
    TweenBoot(balloonScaleOut, 1, Ease::OutElastic);
    // Named so that Success and OnFinish can cancel it; left running, it would lift the floor back
    // to 75 after they had set it to 0.
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::groundHeightBack>(this, 3, "putGroundHeightBack");
}

void MainCharStateInfiniteStomp::groundHeightBack() {
    if (MainChar* hero = myChar.Get()) hero->groundHeightMod = kBootRise;
}

void MainCharStateInfiniteStomp::LandStomp() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    Audio::Play("cactusBounce");
    GameMaster::caller().Call("stompInput");
    // A landed stomp gives a 25th of 33% of the full boost, so 25 of them add up to what Success
    // gives in one go. It is forced because receiveHorizontalBoost drops unforced boosts of 5 or
    // less.
    hero->receiveHorizontalBoost(GummyStats::hotPepperHorizontal() / numStompToWin * 0.33f, 0.25f, true);
}

void MainCharStateInfiniteStomp::OnUpdate() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    MainCharState::OnUpdate();
    if (succeeded) Spprrrrrrrrt();
    // The flag stays up until the hero is below -250 and the goal is not leaving, then is cleared
    // so that the block runs once. The 30 ticks added to the quit wait put Finish off while the
    // final approach plays.
    if (lastStomp && hero->y() < -250 && !EnemyStompGoal::goingAway) {
        if (Delay* quit = puppet->GetWaitToDo("quitSpecial")) quit->time += 30;
        hero->FocusOnQuesoro(1.4f, 0.2f);
        GameMaster::caller().Call("lastStomp");
        lastStomp = false;
    }
}

// Resetting the handles makes a second call harmless: after a success OnFinish calls this again
// and finds nothing to pool.
void MainCharStateInfiniteStomp::PoolBoot() {
    Pool(balloonFlated.Get());
    balloonFlated.Reset();
    balloon.Reset();
}

void MainCharStateInfiniteStomp::Success() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    // `midAnim` is set further down, so a second touch of the goal during the ride is ignored.
    if (hero == nullptr || puppet == nullptr || midAnim) return;
    MissionMaster2::Call("pricklyPairSuccess");
    hero->infiniteStomp = false;
    MissionMaster2::Call("outPricklyPair0");
    canControl = false;
    // `canControl` is static, so the callback needs no capture and gives control back even if this
    // state has ended by then.
    SpecialWaits::Later(25, [] { canControl = true; });
    midAnim = true;
    // The tilt comes before the anchor is worked out, so the balloon appears where the tilted hero
    // carries it and not at the upright spot.
    hero->transform().SetLocalEulerAngles({0, 0, -10});
    const Vector3 anchor = hero->transform().TransformPoint(AnchorOf(*hero));
    PoolBoot();

    const Vector3 at = hero->transform().position();
    Puppet::instantiate("enemies/99_misc/BigSmackExplosion", {at.x, at.y, at.z - 10});
    Shock(0.3f, {25, 25}, 16);
    if (GameObject* go = Puppet::instantiate("enemies/BalloonDeflate", anchor)) {
        go->transform().SetParent(hero->transform().parent(), true);
        go->transform().SetPosition({anchor.x, anchor.y, anchor.z + 0.1f});
        go->SetActive(true);
        balloonDeflate = go;
        if (FakeCollider* c = go->GetComponent<FakeCollider>()) {
            // Ties the balloon's collider to the hero's object for the ride. OnFinish undoes this
            // before pooling, so the pooled balloon does not keep pointing at him.
            c->attachedRigidbody = hero->gameObject();
            balloonCol = c;
        }
    }
    hero->playAnim("bootDeflate", true);
    // Cancelled before the floor is set to 0: a landing in the last three ticks may still have the
    // wait pending, and it would lift the floor to 75 in mid-ride.
    puppet->CancelWaitToDo("putGroundHeightBack");
    hero->groundHeightMod = 0;
    if (FakeCollider* c = hero->myColl.Get()) c->radius = hero->originalRadius;
    succeeded = true;
    aud = Audio::Play("QM3_SFX_Cactus_Reward_Blast_begin");
    hasAud = true;

    Handle<GameObject> deflate = balloonDeflate;
    // The balloon is not the hero's child, so a late update copies his position to it, a little
    // behind in depth. Its rotation is left to Spprrrrrrrrt, which turns it separately from the
    // hero.
    puppet->SetUpdate(
        [deflate] {
            GameObject* b = deflate.Get();
            const MainChar* h = myChar.Get();
            if (b == nullptr || h == nullptr) return;
            const Vector3 p = h->transform().position();
            b->transform().SetPosition({p.x, p.y, p.z + 0.1f});
        },
        "updateBalloon", UpdatePhase::Late, -10000);
    Handle<MainChar> me(hero);
    // Ends the camera focus that OnUpdate began after the last stomp.
    puppet->WaitToDo(
        [me] {
            if (MainChar* h = me.Get()) h->UnFocusOnQuesoro(1, 0.1f, 0);
        },
        15, "unfocus", UpdatePhase::Fixed);

    const int ride = RideTicks(Level());
    // The wait from OnStart is reused with its time overwritten, so whatever was left of the 370
    // ticks no longer counts. At level 2 the ride gets 85 + 18 * 2 = 121 ticks.
    if (Delay* quit = puppet->GetWaitToDo("quitSpecial"))
        quit->time = static_cast<float>(ride);
    else
        SpecialWaits::Wait<&MainCharStateInfiniteStomp::Finish>(this, ride, "quitSpecial");
    // The closing sound starts 105 ticks before the end: after 16 ticks at level 2. At levels 0
    // and 1 the ride is shorter than that (85 and 103), so the wait is clamped to 0.
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::sound2>(this, std::max(ride - 105, 0), "sound2");
    SpecialWaits::Wait<&MainCharStateInfiniteStomp::lowerPriority>(this, ride / 2, "decreasePrior");

    GameMaster::caller().Call("SucceedStomp");
    if (GameHelper* run = GameHelper::instance.Get()) run->sliding = true;
    vR = vRot = 0;
    hero->vY = 0;
    // Spprrrrrrrrt adds to vY from the first update; this limited run of 10 holds it at zero so
    // that the ride starts level.
    puppet->SetLimitedUpdate(
        [me] {
            if (MainChar* h = me.Get()) h->vY = 0;
        },
        "updateNull", 10, UpdatePhase::Update, 100000);
    hero->Kickback(-200, 0, 100, 0.9f, Ease::OutCubic, Ease::InOutQuad);
    // The collider moves by the same -200 as the kickback; OnFinish brings both back to 0.
    if (FakeCollider* c = hero->myColl.Get()) c->offset.x = -200;
    hero->receiveHorizontalBoost(GummyStats::hotPepperHorizontal() * 0.33f, 0.33f, true);
    const Progress* progress = GameHelper::prog();
    if (progress != nullptr && progress->timeAttackOpen)
        hero->ReceiveTimeAttack(hero->transform().position());
}

void MainCharStateInfiniteStomp::sound2() {
    // The blast's two halves cross over rather than cut.
    if (hasAud) aud.FadeOut(0.15f);
    SoundRequest end;
    end.name = "QM3_SFX_Cactus_Reward_Blast_end";
    end.category = "SFX";
    end.fadeIn = 0.15f;
    // Replaces the handle of the first half, so OnFinish stops the sound that is playing now.
    aud = Audio::Play(end);
    hasAud = true;
}

void MainCharStateInfiniteStomp::Spprrrrrrrrt() {
    MainChar* hero = myChar.Get();
    GameObject* deflate = balloonDeflate.Get();
    if (hero == nullptr) return;
    const float t = hero->timeScale();
    // At normal time scale this adds 0.2% of the full boost per update, so 100 updates add 20% of
    // it.
    hero->generalSpeed(hero->generalSpeed() + GummyStats::hotPepperHorizontal() * 0.002f * t);
    // The old value is tested before it is lowered, so a draw of 2 gives the next change of spin
    // on the third update from now.
    if (cooldownChangeRot-- <= 0) {
        // Keeps 45% of the old spin and adds a random kick. The range is lopsided, averaging
        // -0.75, so the balloon tends to turn downward.
        vRot = vRot * 0.45f + Random::Range(-6.0f, 4.5f) * t;
        cooldownChangeRot = Random::Range(2, 7);
    }
    vRot *= 0.96f;
    Vector3 right{1, 0, 0};
    if (deflate != nullptr) {
        Transform& b = deflate->transform();
        Vector3 e = b.localEulerAngles();
        e.z += vRot * t;
        b.SetLocalEulerAngles(e);
        const float a = Signed(e.z);
        // Past 18 degrees either way the spin loses a tenth and gets a push of 1 back. It is a
        // spring and not a clamp, so the angle can overshoot for a while.
        if (a > 18) vRot = vRot * 0.9f - 1;
        if (a < -18) vRot = vRot * 0.9f + 1;
        const float floor = hero->floorY();
        if (b.position().y < floor) {
            Vector3 p = b.position();
            p.y = floor;
            b.SetPosition(p);
        }
        right = b.TransformDirection({1, 0, 0});
    }
    // The balloon's tilt steers the climb: at 18 degrees right.y is about 0.31, which adds about
    // 4.3 at normal time scale. With the balloon gone `right` stays level and adds nothing.
    hero->vY += right.y * t * t * 14;
    // Taken alone, this line draws vY toward 31.3, where the 2 gained equals the 6% lost; the tilt
    // moves it above or below that.
    hero->vY = (hero->vY + 2) * 0.94f;
    Vector3 angles = hero->transform().localEulerAngles();
    // On the floor the fall stops, the hero's tilt eases by a tenth and the balloon's spin is
    // nudged upward, so the ride lifts off again and does not scrape along.
    if (hero->y() <= hero->floorY() && hero->vY < 0) {
        hero->vY = 0;
        angles.z = Signed(angles.z) * 0.9f;
        vRot += 1;
    }
    // The hero leans with his vertical speed: climbing turns him up, falling turns him down, with
    // 5% of the spin lost per update.
    vR = (vR + hero->vY * t * 0.055f) * 0.95f;
    float g = Signed(angles.z + vR * t);
    if (g > 20) vR = vR * 0.9f - 2;
    if (g < -20) vR = vR * 0.9f + 2;
    // Shrinking the angle after the spin is added keeps the lean bounded: at normal time scale a
    // steady spin of 2 settles at 8 degrees, since (8 + 2) * 0.8 = 8.
    g *= 0.8f;
    hero->transform().SetLocalEulerAngles({angles.x, angles.y, g});
    // The balloon was turned by hand above, so its contacts are tested here, after the move.
    if (FakeCollider* c = balloonCol.Get()) c->CheckCollisions();
}

// Reached from the "quitSpecial" wait, or from a tap during the ride that became a stomp.
void MainCharStateInfiniteStomp::Finish() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->stomping = false;
    hero->QuitSpecial();
}

void MainCharStateInfiniteStomp::OnFinish() {
    MainCharState::OnFinish();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr) return;
    hero->stomping = false;
    MissionMaster2::Call("outPricklyPair");
    MissionMaster2::Call("specialFinished");
    if (FakeCollider* c = hero->myColl.Get()) c->offset.x = 0;
    hero->UnFocusOnQuesoro(1, 0.1f, 0);
    if (hasAud) aud.Stop();
    hasAud = false;
    if (puppet != nullptr) {
        // These updates belong to the puppet and would outlive the state; "updateNull" could still
        // wipe out the vertical boost given below.
        puppet->CancelUpdate("updateBalloon");
        puppet->CancelUpdate("updateNull");
        puppet->CancelTween("punchJump");
    }
    if (succeeded) {
        Audio::Play("QM3_SFX_Cactus_Deflate");
        // Success pays the full vertical boost with a minimum bounce of 34 to 36; running out of
        // time pays 15% with 10 to 12. Both are forced, since receiveVerticalBoost in this class
        // drops the rest.
        receiveVerticalBoost(GummyStats::hotPepperVertical(), Between(34, 36), true, true, 0);
        receiveHorizontalBoost(GummyStats::hotPepperHorizontal() * 0.33f, 0.33f, true);
        if (FakeCollider* c = balloonCol.Get()) c->attachedRigidbody.Reset();
        Pool(balloonDeflate.Get());
        balloonDeflate.Reset();
        balloonCol.Reset();
    } else {
        receiveVerticalBoost(GummyStats::hotPepperVertical() * 0.15f, Between(10, 12), false, true, 0);
    }
    PoolBoot();
    if (succeeded) hero->Kickback(0, 0.1f, 0, 0.9f, Ease::OutCubic, Ease::InOutQuad);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/HotPepperBalloonPart", 0,
                               0, -10, 10, false, 0);
    // Cancelled by name because the special can end before they fire; a late "quitSpecial" would
    // run Finish on a state that is already over.
    if (puppet != nullptr) {
        puppet->CancelWaitToDo("quitSpecial");
        puppet->CancelWaitToDo("putGroundHeightBack");
        puppet->CancelWaitToDo("decreasePrior");
        puppet->CancelWaitToDo("sound2");
        puppet->CancelTween("slipAnim");
    }
    StopControlFor(3);
    hero->infiniteStomp = false;
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    if (GameHelper* run = GameHelper::instance.Get()) run->sliding = false;
    hero->maybeTooMuchCurrency = false;
    hero->groundHeightMod = 0;
    SpecialWaits::CheckDoorAfterEnd(hero);
}

void MainCharStateInfiniteStomp::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->vY = hero->calcFinalRebound(Between(18, 21), 0);
}

void MainCharStateInfiniteStomp::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost,
                                                      bool forceBoost, float bounceAbsorb) {
    // Ordinary bounces are dropped during the special, so height comes from the boot and from
    // forced boosts such as the one at a door.
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStateInfiniteStomp::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                        bool forceBoost) {
    // An unforced boost of exactly 5 is dropped; anything above it passes.
    if (horizontalBoost > 5 || forceBoost)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateInfiniteStomp::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->receiveVerticalBoost(GummyStats::hotPepperVertical() * 0.33f, Between(22, 24), false, true, 0);
    hero->receiveHorizontalBoost(GummyStats::hotPepperHorizontal() * 0.33f, 0.5f, true);
}
