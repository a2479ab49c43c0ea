/*
 * Moves the hero from barrel to barrel, with inBarrel and isLastShoot deciding what input and
 * physics do. OnStart puts the hero in a barrel and throws two more ahead; OnClick turns the spin
 * angle into a shot, and TouchBarrel catches the hero again or, on a lastBarrel, schedules
 * lastShoot. A shot is wound down by named waits on the shared Puppet: stopShoot starts the
 * slowing and extra gravity, then endMode sets the flag that lets OnUpdate quit. A catch must
 * cancel those waits, or the old shot would slow or end the new ride. Speed still owed is kept in
 * remainingSpeedToRemove, which OnFinish settles.
 */
#include "specials/MainCharStateBarrel.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/Cameraman.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/StandInLook.h"
#include "engine/Transform.h"
#include "entities/BarrelBonus.h"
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
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;

// Without a run this gives 0, so thrown barrels then move at just their own speed.
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

float Angle(const MainChar& hero) {
    return hero.transform().localEulerAngles().z;
}

// The whole Euler triple is read first so that x and y survive; z alone is replaced.
void SetAngle(MainChar& hero, float degrees) {
    Vector3 angles = hero.transform().localEulerAngles();
    angles.z = degrees;
    hero.transform().SetLocalEulerAngles(angles);
}

// A barrel may be drawn by a Renderer, a StandInLook or both, so both are switched. The object
// itself stays active and goes on moving.
void Show(BarrelBonus& barrel, bool visible) {
    if (Renderer* r = barrel.rend()) r->SetEnabled(visible);
    if (StandInLook* look = barrel.gameObject()->GetComponent<StandInLook>()) look->SetEnabled(visible);
}

void SetLook(BarrelBonus& barrel, const char* sprite) {
    if (Sprite* s = barrel.spr()) s->SetSprite(sprite);
    if (StandInLook* look = barrel.gameObject()->GetComponent<StandInLook>()) look->sprite = sprite;
}

// The callback holds a handle to the hero and no reference to the state, so it doesn't depend on
// the special still running after the 5 ticks.
void ClearImmuneLater(MainChar& hero) {
    Handle<MainChar> me(&hero);
    SpecialWaits::Later(5, [me] {
        if (MainChar* h = me.Get()) h->immune = false;
    });
}

void Raise(const char* event) {
    GameMaster::caller().Call(event);
}
}  // namespace

void MainCharStateBarrel::OnStart() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("startSpecial");
    MissionMaster2::Call("inJelEBoom");
    Audio::Play("QM3_SFX_Barrels_Activate");
    StopControlFor(10);

    inBarrel = true;
    firstShotPower = secondShotPower = lastShotPower = 0;
    justShot = isLastShoot = lastExplosion = endThisShoot = false;
    totalSpeedToRemove = remainingSpeedToRemove = 0;
    slowingSpan = 26;
    timeBeforeSlowing = 22;
    // numShot refers to static storage and outlives the state. Left over from an earlier special,
    // it would make the first tap store its power in secondShotPower.
    numShot = 0;

    hero->playAnim("barrel", true);
    hero->inNormalState = false;
    hero->stomping = false;
    MainCharState::OnStart();

    vR = 5;
    // A low hero is thrown up harder.
    const float h = 24 * std::clamp(1 - hero->y() / 1750, 0.0f, 1.0f);
    // At y 0 h is 24 and the throw lies between 29 and 32; at 875 h is 12, giving 17 to 20; from
    // 1750 up it is 5 to 8. The clamp stops a hero below 0 from getting more than the y 0 throw.
    const float throwUp = Random::Range(h + 5, h + 8);
    hero->vY = throwUp;
    Handle<MainChar> me(hero);
    // The same throw is written again one tick later, so changes to vY in between, such as the 0.8
    // OnUpdate adds, don't alter the launch. The weak reference skips this if the special has
    // ended.
    const StateRef self = ref();
    // The hero is found again rather than captured, so the hook fits its callable's own room.
    SpecialWaits::Later(1, [self, throwUp] {
        std::shared_ptr<MainCharState> s = self.Lock();
        MainChar* h2 = myChar.Get();
        if (s != nullptr && !s->finished() && h2 != nullptr) h2->vY = throwUp;
    });

    // SpawnBarrel adds the hero's vY to the barrel's, so vY must be set by now. The order matters
    // too: OnClick takes the front of the list as the next target, and the golden barrel has to
    // come second.
    SpawnBarrel(1);
    SpawnBarrel(2);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/BarrelPart", 0, 0, 0, 12,
                               false);
    SpecialWaits::Later(2, [me] {
        MainChar* h2 = me.Get();
        if (h2 == nullptr) return;
        if (GameObject* go =
                Puppet::instantiate("enemies/02_particles/BarrelPartGummy", h2->transform().position()))
            if (EnemyVictim* victim = go->GetComponent<EnemyVictim>())
                victim->Start2(false, true, false, false);
    });
    hero->repositionCam({hero->defaultCamPos.x, 300}, 0.5f, Ease::OutQuad, kOvershoot, false);

    const Progress* progress = GameHelper::prog();
    PlayerStatsZF* record = GameMaster::playerStats.get();
    if (record == nullptr || (progress != nullptr && progress->isCorruptedCopsUnlocked)) return;
    std::vector<SpecialEvent>& events = record->specialEvents;
    if (std::find(events.begin(), events.end(), SpecialEvent::FirstBarrelHit) != events.end()) return;
    // The event is recorded before the page is shown, so another special started within the 15
    // ticks finds it and returns above.
    events.push_back(SpecialEvent::FirstBarrelHit);
    SpecialWaits::Later(15, [] {
        if (UIPage* page = UI::GetPage("pop_tutoBarrel")) page->Show();
    });
    SpecialWaits::Later(20, [me] {
        if (MainChar* h2 = me.Get()) h2->GetStar("FirstBarrelHit");
    });
}

// The swap takes the kept buffer and leaves spareBarrels without one until a destructor hands it
// back.
MainCharStateBarrel::MainCharStateBarrel() {
    barrels.swap(spareBarrels);
}

// The list is cleared first so that the spare keeps room but no handles. Comparing capacities
// keeps the larger buffer: a state built while another held the spare got an empty one, and must
// not replace a reserved one with it.
MainCharStateBarrel::~MainCharStateBarrel() {
    barrels.clear();
    if (barrels.capacity() > spareBarrels.capacity()) barrels.swap(spareBarrels);
}

void MainCharStateBarrel::ReserveBarrels() {
    // The two barrels of a shot and one not yet aimed at.
    spareBarrels.reserve(4);
}

void MainCharStateBarrel::SpawnBarrel(int number) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    GameObject* go = Puppet::instantiate("enemies/BarrelForBonus", hero->transform().position());
    BarrelBonus* barrel = go != nullptr ? go->GetComponent<BarrelBonus>() : nullptr;
    if (barrel == nullptr) return;
    const auto n = static_cast<float>(number);
    const auto a = static_cast<float>(Random::Range(6, 11));
    // For barrel 1 the term with a is zero, so it flies 36 to 40 faster than the scroll. For
    // barrel 2 it is 76 less a, with a between 6 and 11, so 63 to 72 faster, which puts it farther
    // ahead.
    barrel->vX = Scroll() + 38 * n - a * (n - 1) + Random::Range(-2.0f, 2.0f);
    // Barrel 1 rises 3.25 to 4.25 faster than the hero, barrel 2 5.5 to 6.5 faster.
    barrel->vY = 2.25f * n + hero->vY + Random::Range(1.0f, 2.0f);
    barrel->vR = 0.75f * n + Random::Range(6.0f, 7.0f);
    if (Random::Range(0.0f, 1.0f) > 0.5f) barrel->vR = -barrel->vR;
    if (number == 2) {
        SetLook(*barrel, "barrelGolden");
        // After the barrel's own placement, which clears the flag.
        Handle<BarrelBonus> held(barrel);
        if (Puppet* puppet = pup.Get())
            puppet->WaitToDo(
                [held] {
                    if (BarrelBonus* b = held.Get()) b->lastBarrel = true;
                },
                1, "YepLastBarrel");
    } else {
        SetLook(*barrel, "barrel");
    }
    barrels.emplace_back(barrel);
}

void MainCharStateBarrel::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const float ts = hero->timeScale();
    if (inBarrel) {
        // Inside a barrel the fall is softened: a vY of -10 becomes -9.2, then -9.016 after the 2
        // percent damping.
        hero->vY += 0.8f;
        if (hero->vY < 0) hero->vY *= 0.98f;
    } else {
        // While justShot holds, vY is put back to the shot's value on every update, so the flight
        // stays straight until stopShoot clears the flag.
        if (justShot) hero->vY = dir.y;
        vR = -26 * ts;
    }
    SetAngle(*hero, Angle(*hero) + vR * ts);
    // An ordinary shot that caught nothing ends here, once endMode has run and the hero no longer
    // rises. A golden shot is left out and ends through BounceOnGround instead.
    if (hero->vY <= 0 && !isLastShoot && !inBarrel && endThisShoot) {
        Raise("UnfreezeBarrelY");
        hero->QuitSpecial();
    }
    MainCharState::OnUpdate();
}

// Uses the same prefab as the thrown barrels but doesn't add it to the list, so it can't become an
// aiming target. It must run before FollowMarker, which takes marker_.
void MainCharStateBarrel::PlaceMarker() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    GameObject* go = Puppet::instantiate("enemies/BarrelForBonus", hero->transform().position());
    BarrelBonus* marker = go != nullptr ? go->GetComponent<BarrelBonus>() : nullptr;
    if (marker == nullptr) return;
    marker->vR = vR;
    Show(*marker, false);
    marker->vX = Scroll();
    marker->vY = 0;
    marker->transform().SetLocalEulerAngles(hero->transform().localEulerAngles());
    // From here myBarrel refers to the marker, no longer to the barrel the hero was fired from.
    myBarrel = marker;
    marker_ = marker;
}

// The camera lets go of the marker's transform before the marker is destroyed. Resetting the
// handle makes a second call destroy nothing.
void MainCharStateBarrel::startCameraFollow() {
    if (Cameraman* cameraman = Cameraman::inst.Get()) cameraman->followX(nullptr);
    if (BarrelBonus* marker = marker_.Get()) marker->GetDestroyed();
    marker_.Reset();
}

namespace {
// The camera follows the marker for 10 ticks; then the marker goes back to its pool, whether or
// not the special is still running.
void FollowMarker(MainCharStateBarrel& state, BarrelBonus* marker) {
    if (marker == nullptr) return;
    if (Cameraman* cameraman = Cameraman::inst.Get()) cameraman->followX(&marker->transform());
    const StateRef self = state.ref();
    if (Puppet* puppet = MainCharState::pup.Get())
        puppet->WaitToDo(
            [self] {
                if (std::shared_ptr<MainCharState> s = self.Lock())
                    static_cast<MainCharStateBarrel*>(s.get())->startCameraFollow();
            },
            10, "cameramanFollow");
}
}  // namespace

// Fires the hero from an ordinary barrel. Taps in flight, or once the golden barrel has caught the
// hero, are ignored, so a barrel gives one shot.
void MainCharStateBarrel::OnClick() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || !inBarrel || isLastShoot) return;
    inBarrel = false;
    ++numShot;
    hero->playAnim("barrelLaunch", false);

    // The up vector has length 1, so its x is the share of the shot that goes forward: 0 when
    // upright, 1 when the barrel lies on its side facing ahead.
    dir = hero->transform().up();
    float& power = numShot == 1 ? firstShotPower : secondShotPower;
    power = dir.x;
    // Aim help: a tap close enough to the next barrel flies straight at it.
    Vector3 t{0, 0, 0};
    // Just the first barrel in the list is tried, aiming 50 above its position. If there is no
    // target, or it lies at the hero's own spot, t stays zero, the dot product below is 0 and no
    // help is given; the length test also prevents a division by zero.
    if (!barrels.empty()) {
        if (const BarrelBonus* next = barrels.front().Get()) {
            const Vector3 to =
                next->transform().position() + Vector3{0, 50, 0} - hero->transform().position();
            const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
            if (length >= 0.00001f) t = to * (1 / length);
        }
    }
    // Both vectors have length 1, so the dot product is the cosine of the angle between them:
    // above 0.9 means within about 26 degrees. A helped shot counts with full power 1, whatever
    // its slope.
    if (t.x * dir.x + t.y * dir.y + t.z * dir.z > 0.9f) {
        dir = {t.x, t.y, 0};
        power = 1;
    } else {
        priority = 1;
    }
    // A barrel tilted 30 degrees forward from upright gives about x 22.5 and y 39. A shot aimed
    // backwards loses its x, so it can't take forward speed away, but keeps its vertical part.
    dir = dir * 45;
    if (dir.x < 0) dir.x = 0;

    // The marker copies the hero's rotation and the explosion uses its angle, so both come before
    // SetAngle turns the hero to the flight direction.
    PlaceMarker();
    hero->midExplosion(Angle(*hero));
    SetAngle(*hero, std::atan2(dir.y, dir.x) * 180 / kPi);
    MissionMaster2::Call("barrelShoot");
    FollowMarker(*this, marker_.Get());
    // The front barrel is dropped whether or not the shot was aimed at it, so the next tap looks
    // at the one behind.
    if (!barrels.empty()) barrels.erase(barrels.begin());

    // Needs this shot's dir and power, so it can't move above the aiming.
    totalSpeedToRemove = remainingSpeedToRemove = calcSpdToRemove();
    hero->vY = dir.y;
    justShot = true;
    Audio::Play("QM3_SFX_Barrels_Shoot");
    if ((hero->isMoxen || hero->isFauvo) && hero->vY < hero->fallStompPoint) hero->fallStomping(true);
    hero->Kickback(-300, 0.04f, 0.18f, 0.18f, Ease::OutCubic, Ease::InOutQuad);
    GameHelper::addedSpeed = dir.x;
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/BarrelSinglePart", 0, 0,
                               -0.5f * dir.x, 0, true);
    // This wait runs stopShoot but bears the name endMode, as does the one stopShoot starts for
    // endMode itself. Cancelling that one name therefore stops the wind-down at either stage.
    SpecialWaits::Wait<&MainCharStateBarrel::stopShoot>(this, timeBeforeSlowing, "endMode");
    const StateRef self = ref();
    // With the starting values this comes 0.5 * 26 + 22 = 35 ticks after the shot.
    if (Puppet* puppet = pup.Get())
        puppet->WaitToDo(
            [self] {
                if (std::shared_ptr<MainCharState> s = self.Lock())
                    static_cast<MainCharStateBarrel*>(s.get())->justShot = false;
            },
            static_cast<int>(0.5f * static_cast<float>(slowingSpan) + static_cast<float>(timeBeforeSlowing)),
            "justShot");
    Raise("LaunchFromBarrel");
}

// Works out how much of the shot's forward speed has to be taken back: dir.x less the bonus the
// hero may keep. With dir.x 40 and a bonus of 12, 28 is removed; with a bonus of 50 the result is
// 0, so the slowing can't speed the hero up.
float MainCharStateBarrel::calcSpdToRemove() const {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return 0;
    const float b = hero->calcSpeedBonusBasedOnStrugglSpd(
        0.5f * GummyStats::barrelHorizontal() * (firstShotPower + secondShotPower + lastShotPower),
        GameHelper::targetHelpSpdBoost(), hero->generalSpeed(), 0.66f);
    return std::max(dir.x - b, 0.0f);
}

// Second stage of a shot: forward speed is drained while gravity grows. The slowing has a fixed
// length, but the gravity has none and goes on until TouchBarrel or OnFinish cancels it.
void MainCharStateBarrel::stopShoot() {
    justShot = false;
    SpecialWaits::Update<&MainCharStateBarrel::stopShootUpdate>(this, "updateStop", UpdatePhase::Update,
                                                                slowingSpan - 1);
    SpecialWaits::Update<&MainCharStateBarrel::increaseGravity>(this, "increasedGravity",
                                                                UpdatePhase::Update);
    SpecialWaits::Wait<&MainCharStateBarrel::endMode>(this, slowingSpan - 1, "endMode");
}

void MainCharStateBarrel::stopShootUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // With 26 to remove over a span of 26, a tick takes 1 at normal time scale. The update is
    // given one tick less than the span, so about 1 is still owed at the end and stays in
    // remainingSpeedToRemove for OnFinish.
    const float step = totalSpeedToRemove / static_cast<float>(slowingSpan) * hero->timeScale();
    hero->generalSpeed(hero->generalSpeed() - step);
    remainingSpeedToRemove -= step;
}

void MainCharStateBarrel::increaseGravity() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const float ts = hero->timeScale();
    // Steeper shots are pulled down harder: at time scale 1 a flat shot loses 0.86 per tick, one
    // with dir.y 45 loses about 1.25.
    hero->vY += -0.86f * (1 + 0.01f * dir.y) * ts * ts;
}

// Doesn't quit by itself: it sets the flag OnUpdate checks, so a hero still rising finishes the
// climb first. The immunity cleared here is the one lastShoot gave.
void MainCharStateBarrel::endMode() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    ClearImmuneLater(*hero);
    endThisShoot = true;
    hero->stomping = false;
}

// Catches a hero in flight and hands over the barrel's height, speed, angle and spin, so the ride
// goes on from the barrel's own motion. A hero already in a barrel is left alone.
void MainCharStateBarrel::TouchBarrel(BarrelBonus* barrel) {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || barrel == nullptr || inBarrel) return;
    priority = 6;
    MissionMaster2::Call("touchBarrel");
    if (puppet != nullptr) {
        // The shot that led here may still be winding down. Its waits and updates have to go, or
        // they would slow the hero or set endThisShoot inside the new barrel.
        puppet->CancelUpdate("updateStop");
        puppet->CancelWaitToDo("endMode");
        puppet->CancelWaitToDo("increasedGravity");
        puppet->CancelUpdate("increasedGravity");
    }
    // The hero takes the barrel's speed below, so nothing is owed for the previous shot any more.
    totalSpeedToRemove = remainingSpeedToRemove = 0;

    hero->y(barrel->y());
    const GameHelper* run = GameHelper::instance.Get();
    // Read before generalSpeed is overwritten. A raw speed above 1000 is kept: at 1200, a barrel
    // moving at 60 doesn't slow the hero.
    const float raw = run != nullptr ? run->rawSpeed() : 0.0f;
    hero->generalSpeed(barrel->vX);
    if (raw > 1000) hero->generalSpeed(raw);

    hero->transform().SetLocalEulerAngles(barrel->transform().localEulerAngles());
    vR = barrel->vR;
    inBarrel = true;
    // Left set, this flag would let OnUpdate quit the special after the next tap as soon as vY was
    // not above 0.
    endThisShoot = false;
    hero->vY = barrel->vY;
    hero->stomping = false;
    hero->playAnim("barrel", false);

    Show(*barrel, false);
    if (FakeCollider* c = barrel->col()) c->SetEnabled(false);
    myBarrel = barrel;
    Raise("UnfreezeBarrelY");
    Audio::Play("QM3_SFX_Barrels_Landing");

    // An ordinary barrel now waits for a tap. The golden one goes on to set isLastShoot, which
    // makes OnClick ignore taps, and a longer slowing span for its stronger shot.
    if (!barrel->lastBarrel) return;
    hero->playAnim("barrelGold", true);
    isLastShoot = true;
    slowingSpan = 70;
    // Up then points 16 degrees above the forward direction.
    SetAngle(*hero, -74);
    // Without spin the angle stays as set until lastShoot reads it as the direction of the shot.
    vR = 0;
    hero->vY = 0;
    hero->FocusOnQuesoro(1, 0.2f);
    // The wait shares its name with the one OnClick uses to clear justShot; OnFinish cancels by
    // that name, so a pending golden shot can't fire after the special.
    SpecialWaits::Wait<&MainCharStateBarrel::lastShoot>(this, 17, "justShot");
}

// Fires the golden barrel, either from the wait in TouchBarrel or from OnFinish when the special
// ends before that wait is over.
void MainCharStateBarrel::lastShoot() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("jelEBoomSuccess");
    Audio::Play("QM3_SFX_Barrels_Shoot_Reward");
    hero->midExplosion(Angle(*hero));
    hero->UnFocusOnQuesoro(1, 0.1f, 0);
    hero->playAnim("barrelLaunch", false);
    hero->stomping = false;
    inBarrel = false;

    // At the -74 degrees set on the catch this gives about x 52.9 and y 15.2, a long flat shot.
    dir = hero->transform().up() * 55;
    if (dir.x < 0) dir.x = 0;
    PlaceMarker();
    hero->bigExplosion(Angle(*hero));
    priority = 1;
    FollowMarker(*this, marker_.Get());

    hero->Kickback(-300, 0.04f, 0.18f, 0.18f, Ease::OutCubic, Ease::InOutQuad);
    // calcSpdToRemove sums the three powers, so this one has to be set first for the golden shot
    // to raise the bonus that is kept.
    lastShotPower = 1;
    totalSpeedToRemove = remainingSpeedToRemove = calcSpdToRemove();
    hero->vY = dir.y;
    GameHelper::addedSpeed = dir.x;
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/BarrelSingleGoldenPart",
                               0, 0, -0.33f * dir.x, -8, true);
    SpecialWaits::Wait<&MainCharStateBarrel::stopShoot>(this, timeBeforeSlowing, "endMode");
    hero->immune = true;
    hero->activateBoucaneAfterBurn();
    const Progress* progress = GameHelper::prog();
    if (progress != nullptr && progress->timeAttackOpen) hero->ReceiveTimeAttack({0, 0, 0});
}

void MainCharStateBarrel::OnLand() {
    BounceOnGround();
}

// Turns a landing into a bounce and ends the special. The golden flag picks the strong bounce with
// the full vertical value; otherwise a third of it is used.
void MainCharStateBarrel::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const float H = GummyStats::barrelHorizontal();
    const float V = GummyStats::barrelVertical();
    float factor = 0.5f;
    if (inBarrel) {
        hero->midExplosion();
        hero->receiveHorizontalBoost(0.33f * H, 0.5f, true);
        factor = 1.5f;
    } else if (isLastShoot) {
        hero->midExplosion();
    }
    // Must come before the vertical boosts: inside a barrel, receiveVerticalBoost refuses even a
    // forced one until this flag is set.
    lastExplosion = true;
    // Landing inside a barrel multiplies vY by 1.5, landing after a shot halves it: -20 becomes
    // -30 or -10 before the boost is applied.
    hero->vY *= factor;
    if (isLastShoot) {
        hero->receiveVerticalBoost(V, static_cast<float>(Random::Range(34, 37)), true, true, 0);
        hero->ZoomTo(0.7f, 0.55f, 1.2f, Ease::OutQuad, -1);
        hero->immune = true;
        ClearImmuneLater(*hero);
    } else {
        hero->receiveVerticalBoost(0.33f * V, static_cast<float>(Random::Range(27, 30)), false, true, 0);
    }
    Raise("UnfreezeBarrelY");
    hero->QuitSpecial();
}

// A door gives boosts but doesn't end the special; inBarrel and the running waits stay as they
// are.
void MainCharStateBarrel::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->activateBoucaneAfterBurn();
    hero->receiveVerticalBoost(0.22f * GummyStats::barrelVertical(),
                               static_cast<float>(Random::Range(22, 25)), false, true, 0);
    hero->receiveHorizontalBoost(0.33f * GummyStats::barrelHorizontal(), 0.5f, true);
}

void MainCharStateBarrel::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                               float bounceAbsorb) {
    // Outside a barrel every boost passes. Inside, it takes both forceBoost and lastExplosion, so
    // a bounce can't disturb the ride before the landing blast.
    if (!inBarrel || (forceBoost && lastExplosion))
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStateBarrel::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                 bool forceBoost) {
    // Unlike the vertical case, being forced is enough here, even inside a barrel.
    if (forceBoost || !inBarrel)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

// The empty override keeps the base class's reaction to landing on an enemy from running during
// this special.
void MainCharStateBarrel::OnLandOnGummy(BasicEnemy* /*enem*/) {}

void MainCharStateBarrel::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    // Taken before lastShoot, which clears inBarrel and would make the later test fail.
    const bool goldenShotAtEnd = isLastShoot && inBarrel;
    // Fired before the cancelling below, so that the slowing wait it starts is removed too and its
    // speed to remove is settled at the end.
    if (goldenShotAtEnd) lastShoot();
    MissionMaster2::Call("outJelEBoom");
    MissionMaster2::Call("specialFinished");
    if (hero != nullptr) hero->repositionCam(hero->defaultCamPos, 0.5f, Ease::OutQuad, kOvershoot, false);
    if (puppet != nullptr) {
        puppet->CancelUpdate("updateStop");
        puppet->CancelWaitToDo("increasedGravity");
        puppet->CancelUpdate("increasedGravity");
        puppet->CancelWaitToDo("justShot");
        puppet->CancelWaitToDo("endMode");
    }
    if (hero != nullptr) {
        // The golden shot fired here never reaches its slowing, whose end would have cleared the
        // immunity: clear it as that end does, or the police could never touch the hero again.
        if (goldenShotAtEnd) ClearImmuneLater(*hero);
        hero->transform().SetLocalEulerAngles({0, 0, 0});
    }
    Raise("UnBarrel");
    // Whatever the slowing hadn't yet taken goes in one step: 28 still owed means 28 off at once.
    // The max keeps a negative remainder from adding speed.
    if (hero != nullptr) hero->generalSpeed(hero->generalSpeed() - std::max(remainingSpeedToRemove, 0.0f));
    MainCharState::OnFinish();
}
