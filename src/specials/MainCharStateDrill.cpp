/*
 * Runs a ride in which a worm replaces the hidden hero and dives through a stream of moles.
 * OnStart fills the ground ahead and starts SpawnTHAMOLES, which keeps rescheduling itself, while
 * OnUpdate handles crossing the surface, buoyancy and the worm's angle. Success, a missed golden
 * mole, the 400-tick limit and certain doors all lead to Finish. Finish doesn't quit: it sets
 * finishing and takes control away, after which OnUpdate lifts the hero above -450 and calls
 * QuitSpecial. OnFinish then restores the hero's look, depth and camera.
 */
#include "specials/MainCharStateDrill.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/HiDistance.h"
#include "effects/HomingBags.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/StandInLook.h"
#include "engine/Transform.h"
#include "entities/EnemyVictim.h"
#include "entities/Mole.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
constexpr int kPointerKey = 323;
constexpr float kPi = 3.14159265358979f;

float D() {
    return GummyStats::drillHorizontal();
}

// Without progress data this is false, so rewards fall back to their ordinary size.
bool TimeAttack() {
    const Progress* progress = GameHelper::prog();
    return progress != nullptr && progress->timeAttackOpen;
}

// The worm is shown instead of the hero while it rides.
void ShowHero(MainChar& hero, bool visible) {
    if (Renderer* r = hero.rend()) r->SetEnabled(visible);
    if (StandInLook* look = hero.gameObject()->GetComponent<StandInLook>()) look->SetEnabled(visible);
}

void SetGroundCamera(bool on) {
    const GameHelper* run = GameHelper::instance.Get();
    if (GameObject* cam = run != nullptr ? run->groundCam.Get() : nullptr) cam->SetActive(on);
}
}  // namespace

// A missing hero counts as above ground, which also makes the steering methods do nothing.
bool MainCharStateDrill::Underground() const {
    const MainChar* hero = myChar.Get();
    return hero != nullptr && hero->y() < kGround;
}

void MainCharStateDrill::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    MissionMaster2::Call("startSpecial");
    MissionMaster2::Call("inWormageddon");
    Audio::Play("QM3_SFX_Cotton_Worm_Gummy");
    const GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr && run->riftLevel > 0)
        puppet->Listen("doorSpawned", SpecialWaits::On<&MainCharStateDrill::OnDoorSpawned>(this));
    // Moles are placed relative to this z, so the move comes before any are spawned. OnFinish puts
    // the hero back to initZ.
    hero->z(hero->initZ - 100);

    numMoles = 0;
    previousMoleYPos = 0;
    numMolesToSpawn = maxMolesToSpawn = 27;
    // Steering stays off until the first dive, when OnUpdate sets this; registering the controls
    // alone isn't enough.
    canControl = false;
    hero->wasUnderground = false;
    hero->immune = true;
    hero->inNormalState = false;
    hero->canGoUnder = true;
    firstTimeUnderground = false;
    // These are heights below zero, so the names go by depth: -880 is the upper edge of the mole
    // band and -1300 the lower. Both must be set before the ground is filled.
    minMoleY = -880;
    maxMoleY = -1300;
    numDiamonds = 0;

    puppet->Listen("GoldenMoleMissed", SpecialWaits::On<&MainCharStateDrill::Finish>(this));
    // The ride binds its own controls and update; the base's start is not run.
    SpecialWaits::Update<&MainCharStateDrill::OnUpdate>(this, "currentUpdate", UpdatePhase::Fixed);
    // The stream spawns at kMoleX, some way ahead. Filling the stretch up to there first gives the
    // hero moles to meet before the stream arrives.
    FillUndergroundWithMoles();
    SpawnTHAMOLES();
    // The click control in place is dropped, and the ride's own pair follows 10 ticks later.
    // Finish cancels that wait, so a ride that ends early doesn't bind them.
    puppet->UnRegisterControl("click");
    SpecialWaits::Wait<&MainCharStateDrill::RegisterControls>(this, 10, "registerControls");

    hero->stopVerticalFor(1);
    hero->receiveHorizontalBoost(0.2f * D(), 0.33f, true);
    // Guarantees a leap before the dive: a vY of 20 is raised to 55, while 70 stays.
    hero->vY = std::max(hero->vY, 55.0f);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/DrillPart", 0, 0, 0, -30,
                               false);
    if (GameObject* go =
            Puppet::instantiate("enemies/02_particles/drillPartGummy", hero->transform().position()))
        if (EnemyVictim* victim = go->GetComponent<EnemyVictim>()) victim->Start2(false, false, false, false);
    WormAppears();

    Progress* progress = GameHelper::prog();
    const PlayerStatsZF* record = GameMaster::playerStats.get();
    const bool seen =
        record != nullptr && std::find(record->specialEvents.begin(), record->specialEvents.end(),
                                       SpecialEvent::FirstDrillHit) != record->specialEvents.end();
    if (progress != nullptr && !progress->drillHit && !seen) {
        SpecialWaits::Later(15, [] {
            if (UIPage* page = UI::GetPage("pop_tutoWorm")) page->Show();
        });
        // Set at once, not when the page appears, so a second ride within the 15 ticks doesn't
        // queue the page again.
        progress->drillHit = true;
    }

    ShowHero(*hero, false);
    SetGroundCamera(true);
    // An earlier ride may have left its 15-tick wait to switch the ground camera off. Without the
    // cancel it would go dark in the middle of this one.
    puppet->CancelWaitToDo("removeGround");
    SpecialWaits::Wait<&MainCharStateDrill::Finish>(this, 400, "finishWorm");
    hero->ZoomTo(1.01f, 0.55f, 0, Ease::OutQuad, -1);
}

void MainCharStateDrill::WormAppears() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    GameObject* go = Puppet::instantiate("MainCharEffects/worm", hero->transform().position());
    Worm* w = go != nullptr ? go->GetComponent<Worm>() : nullptr;
    if (w == nullptr) return;
    // The worm is told to follow the hero's object, so the physics here keep acting on the hidden
    // hero. The handle kept below is what OnUpdate reads the angle from.
    w->toFollow = hero->gameObject();
    worm = w;
}

// ---- the mole stream ----------------------------------------------------------------------

void MainCharStateDrill::FillUndergroundWithMoles() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    bool first = true;
    // x is advanced before placing, so the first mole stands 400 to 700 along, and the last may
    // lie up to 700 past kMoleX.
    for (float x = 0; x <= kMoleX;) {
        x += static_cast<float>(Random::Range(400, 700));
        const float height = first ? Random::Range(maxMoleY, minMoleY) : FindNewSpawnY();
        first = false;
        Puppet::instantiate("enemies/DrillMole", {x, height, hero->z() + 0.1f});
    }
}

// Picks a random height and moves it if it falls within 55 of the previous mole. With the previous
// at -1000, a pick of -980 becomes -945, and -1100 stays. Near an edge it flips to the other side:
// previous -900 and pick -890 would give -845, above the band, so the result is -955. It stores
// nothing; the caller must save the result.
float MainCharStateDrill::FindNewSpawnY() const {
    const float r = Random::Range(maxMoleY, minMoleY);
    const float p = previousMoleYPos;
    // Two moles in a row are at least about 55 apart in height.
    if (p <= r && r <= p + 55) return p + 55 > minMoleY ? p - 55 : p + 55;
    if (p - 55 <= r && r < p) return p - 55 < maxMoleY ? p + 55 : p - 55;
    return r;
}

// One step of the stream. The counter runs down past zero and selects the phase: 27 to 1 ordinary
// moles, 0 the golden one, -1 to -11 a dense burst, -12 a mole followed by a 25-tick gap, and
// below that a steady trickle.
void MainCharStateDrill::SpawnTHAMOLES() {
    const int n = numMolesToSpawn;
    previousMoleYPos = FindNewSpawnY();
    int next = 0;
    if (n >= 1) {
        SpawnMole();
        // The stream quickens as it nears the golden mole.
        const int b = static_cast<int>(4 * (1 - static_cast<float>(n) / 27));
        // At n 27 b is 0 and the bounds are 7 and 9; at 14 b is 1, giving 6 and 8; at 1 b is 3,
        // giving 4 and 6. The cast drops the fraction.
        next = Random::Range(7 - b, 9 - b);
    } else if (n == 0) {
        SpawnGoldenMole();
        next = 2;
    } else if (n >= -11) {
        SpawnMole();
        next = Random::Range(2, 5);
    } else if (n == -12) {
        SpawnMole();
        next = 25;
    } else {
        SpawnMole();
        next = Random::Range(6, 10);
    }
    --numMolesToSpawn;
    // Finish leaves this chain running, so moles still appear while the hero climbs out; OnFinish
    // cancels it by name.
    SpecialWaits::Wait<&MainCharStateDrill::SpawnTHAMOLES>(this, next, "SpawnNextMole");
}

void MainCharStateDrill::SpawnMole() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // The height comes from previousMoleYPos, which the caller has just set. The growing z offset
    // puts successive moles at different depths, so overlapping ones don't share a plane.
    Puppet::instantiate("enemies/DrillMole",
                        {kMoleX, previousMoleYPos, hero->z() + 0.1f + 0.01f * static_cast<float>(numMoles)});
    ++numMoles;
}

void MainCharStateDrill::SpawnGoldenMole() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // The height is drawn without the spacing rule, and the 0.05 offset lies nearer the hero's z
    // than the ordinary moles, which start at 0.1.
    GameObject* go = Puppet::instantiate("enemies/DrillGoldenMole",
                                         {kMoleX, Random::Range(maxMoleY, minMoleY), hero->z() + 0.05f});
    if (Mole* mole = go != nullptr ? go->GetComponent<Mole>() : nullptr) mole->isGolden = true;
}

// ---- the ride -----------------------------------------------------------------------------

void MainCharStateDrill::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const float ts = hero->timeScale();
    if (Underground()) {
        // wasUnderground holds the state from the last update, so this block runs once per dive.
        if (!hero->wasUnderground) {
            // The looping sound is started on the first dive, then paused on surfacing and resumed
            // on the next, so dives don't stack new loops.
            if (audStarted) {
                aud.Resume();
            } else {
                SoundRequest eating;
                eating.name = "QM3_SFX_Worm_Ground_Eating";
                eating.loop = true;
                aud = Audio::Play(eating);
                audStarted = true;
            }
            MissionMaster2::Call("belowGround");
            hero->wasUnderground = true;
            // A slow entry is pushed to at least 65 downwards. On the first dive the factor below
            // then eases it, so an entry at -40 becomes -65 and then -48.75.
            hero->vY = std::min(hero->vY, -65.0f);
            const GameHelper* run = GameHelper::instance.Get();
            if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
                shaker->Shock(0.75f, {30, 30}, 9, 0.1f);
            if (!firstTimeUnderground) {
                firstTimeUnderground = true;
                canControl = true;
                priority = 1;
                hero->vY *= 0.75f;
            }
        }
        UndergroundUpdate();
    } else if (hero->wasUnderground) {
        if (audStarted) aud.Pause();
        hero->wasUnderground = false;
        // Surfacing gives at least 35 upwards, so the worm leaps clear instead of sinking straight
        // back.
        hero->vY = std::max(hero->vY, 35.0f);
        if (hero->inDoorMode) {
            if (hero->inRift) MissionMaster2::Call("doorReached");
            // The wait has no name, so the cancels in Finish don't reach it. If the ride is
            // already finishing when it fires, Finish returns at once.
            SpecialWaits::Wait<&MainCharStateDrill::Finish>(this, 4, std::nullopt);
        }
    }
    if (const Worm* w = worm.Get()) {
        // The vector is turned into a rotation about z: (1, 0) gives 0 degrees, (1, 1) gives 45.
        const Vector2 m = w->mountAngle();
        Vector3 angles = hero->transform().localEulerAngles();
        angles.z = std::atan2(m.y, m.x) * 180 / kPi;
        hero->transform().SetLocalEulerAngles(angles);
    }
    MainCharState::OnUpdate();
    // A heavier fall in the air.
    if (!Underground()) hero->vY += hero->vY < 0 ? -2.5f : -1.0f;
    if (!finishing) return;
    // A finishing ride quits once the hero is above -450, with a last forward boost. Below that,
    // it is pushed up by 10 per tick, capped at 70.
    if (hero->y() > -450) {
        hero->receiveHorizontalBoost(0.2f * D(), 0.33f, true);
        hero->QuitSpecial();
        return;
    }
    hero->vY = std::min(hero->vY + 10 * ts, 70.0f);
}

void MainCharStateDrill::UndergroundUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const float ts = hero->timeScale();
    // Buoyancy: without steering the hero drifts upwards. With the 10 percent damping below, these
    // two terms alone settle at 28.8 for time scale 1, since (28.8 + 3.2) * 0.9 is 28.8.
    hero->vY += 3.2f * ts;
    // The floor of the ride. Placing the hero just above it with a small upward speed stops the
    // dive there.
    if (hero->y() < -1600) {
        hero->y(-1599);
        hero->vY = 1;
    }
    hero->vY *= 1 - 0.1f * std::clamp(ts, 0.0f, 1.0f);
}

// Binds holding to GoDown and pressing to ClickDown. Both callbacks hold a weak reference, so they
// do nothing once the state has gone.
void MainCharStateDrill::RegisterControls() {
    Puppet* puppet = pup.Get();
    if (puppet == nullptr) return;
    const StateRef self = ref();
    puppet->RegisterControl(
        InputPhase::Button, kPointerKey,
        [self] {
            if (std::shared_ptr<MainCharState> s = self.Lock())
                static_cast<MainCharStateDrill*>(s.get())->GoDown();
        },
        "click", 30, 15);
    puppet->RegisterControl(
        InputPhase::ButtonDown, kPointerKey,
        [self] {
            if (std::shared_ptr<MainCharState> s = self.Lock())
                static_cast<MainCharStateDrill*>(s.get())->ClickDown();
        },
        "clickDown", 30, 15);
}

void MainCharStateDrill::GoDown() {
    MainChar* hero = myChar.Get();
    // During a burst GoDownBurst already applies the same pull, and without this test a held
    // pointer would count twice.
    if (hero == nullptr || !canControl || !Underground() || burst) return;
    hero->vY += -3.6f * hero->timeScale();
}

void MainCharStateDrill::ClickDown() {
    MainChar* hero = myChar.Get();
    // A hero already sinking at 2 or faster gets no burst, so rapid taps can't pile up speed on a
    // dive.
    if (hero == nullptr || !canControl || !Underground() || hero->vY <= -2) return;
    burst = true;
    // Even a brief tap pulls for 8 ticks: at time scale 1 that is 8 * 3.6 = 28.8 downwards before
    // buoyancy and damping.
    SpecialWaits::Update<&MainCharStateDrill::GoDownBurst>(this, "GoingDownBurst", UpdatePhase::Update, 8);
    const StateRef self = ref();
    if (Puppet* puppet = pup.Get())
        puppet->WaitToDo(
            [self] {
                if (std::shared_ptr<MainCharState> s = self.Lock())
                    static_cast<MainCharStateDrill*>(s.get())->burst = false;
            },
            8, "UnBurst");
}

void MainCharStateDrill::GoDownBurst() {
    MainChar* hero = myChar.Get();
    if (hero != nullptr && canControl && Underground()) hero->vY += -3.6f * hero->timeScale();
}

void MainCharStateDrill::receiveMole() {
    // The boost is passed as forced because this class's override drops unforced ones of 5 or
    // less. Time attack doubles it.
    receiveHorizontalBoost(D() * (TimeAttack() ? 0.036f : 0.018f), 0.75f, true);
    ++numDiamonds;
    // The count is raised first, so the pitch climbs with each mole: 0.87 for the first, 1.05 for
    // the tenth.
    Audio::Play("QM3_SFX_Worm_Gummy_Increment_01", 1, 0.85f + 0.02f * static_cast<float>(numDiamonds));
}

void MainCharStateDrill::Success() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("wormageddonSuccess");
    hero->receiveHorizontalBoost(0.06f * D(), 0.75f, true);
    SpawnBigDiamond();
    hero->SlowMoInstant(0.9f, 1, 0.1f);
    hero->UnFocusOnQuesoro(1, 0.1f, 0);
    // Read by OnFinish, which then holds control back for 10 ticks.
    succeeded = true;
    Finish();
}

void MainCharStateDrill::SpawnBigDiamond() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (TimeAttack()) {
        hero->ReceiveTimeAttack({0, 0, 0});
        // In time attack the reward has just been given through ReceiveTimeAttack, so the diamond
        // is sent off with a count of 0.
        numDiamonds = 0;
    }
    GameObject* go =
        Puppet::instantiate("MainCharEffects/WormDiamond2", hero->transform().position() + Vector3{25, 0, 0});
    WormDiamond* diamond = go != nullptr ? go->GetComponent<WormDiamond>() : nullptr;
    if (diamond == nullptr) return;
    diamond->posToGo = {0, 0};
    diamond->numDiamonds = numDiamonds;
    diamond->Go();
}

void MainCharStateDrill::Finish() {
    // Several paths lead here and may overlap, such as the time limit and a door; the first one
    // wins.
    if (finishing) return;
    if (Puppet* puppet = pup.Get()) {
        puppet->CancelWaitToDo("finishWorm");
        puppet->CancelWaitToDo("UnBurst");
        puppet->CancelWaitToDo("registerControls");
        puppet->CancelUpdate("GoingDownBurst");
        puppet->CancelListen("doorSpawned", SpecialWaits::On<&MainCharStateDrill::OnDoorSpawned>(this));
        puppet->UnRegisterControl("clickDown");
    }
    finishing = true;
    // The click control is still registered during the climb out, but GoDown returns while this is
    // false.
    canControl = false;
}

void MainCharStateDrill::OnDoor() {
    MainChar* hero = myChar.Get();
    const GameHelper* run = GameHelper::instance.Get();
    if (hero == nullptr || run == nullptr) return;
    // Early doors are ridden through; in a rift and late in a run they end the ride.
    if (run->riftLevel <= 0 && run->currentStep <= 4) return;
    // A deep hero is turned upwards at once, so OnUpdate's climb doesn't first have to cancel out
    // a dive.
    if (hero->y() < -450) hero->vY = 25;
    Finish();
}

void MainCharStateDrill::OnDoorSpawned() {
    OnDoor();
}

void MainCharStateDrill::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                              float bounceAbsorb) {
    // During the ride ordinary vertical boosts are dropped, which leaves height to buoyancy and
    // steering.
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

void MainCharStateDrill::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                bool forceBoost) {
    // An unforced boost of 5 is ignored and one of 5.1 gets through.
    if (forceBoost || horizontalBoost > 5)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

// The empty override keeps the base reaction to landing on an enemy from running during the ride.
void MainCharStateDrill::OnLandOnGummy(BasicEnemy* /*enem*/) {}

// Pauses the loop now and again 2 ticks later. The later call works on its own copy of the sound
// handle, so it doesn't need the state to exist by then.
void MainCharStateDrill::PauseEating() {
    if (!audStarted) return;
    aud.Pause();
    PlayingSound held = aud;
    SpecialWaits::Later(2, [held]() mutable { held.Pause(); });
    audStarted = false;
}

void MainCharStateDrill::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    // When the ride is replaced before it finished by itself, this does the cancelling. Otherwise
    // it returns at once.
    Finish();
    MissionMaster2::Call("specialFinished");
    MissionMaster2::Call("outWormageddon");
    if (puppet != nullptr) {
        puppet->CancelListen("GoldenMoleMissed", SpecialWaits::On<&MainCharStateDrill::Finish>(this));
        puppet->CancelWaitToDo("SpawnNextMole");
    }
    if (hero == nullptr) {
        MainCharState::OnFinish();
        return;
    }
    hero->canGoUnder = false;
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    hero->ResetCenterQuesoro(0.3f, Ease::OutQuad);
    MainCharState::OnFinish();
    if (succeeded)
        StopControlFor(10);
    else
        canControl = true;
    succeeded = false;
    if (Worm* w = worm.Get()) w->Explode();
    worm.Reset();
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/DrillGlassesPart", 0, 0,
                               0, 0, false);
    ShowHero(*hero, true);
    hero->z(hero->initZ);
    // The callback captures nothing, so it works after the state has gone. Its name lets the
    // OnStart of a new ride cancel it.
    if (puppet != nullptr) puppet->WaitToDo([] { SetGroundCamera(false); }, 15, "removeGround");
    PauseEating();
    // Immunity lasts 5 ticks beyond the ride, and the handle covers a hero that has gone by then.
    hero->immune = true;
    Handle<MainChar> me(hero);
    SpecialWaits::Later(5, [me] {
        if (MainChar* h = me.Get()) h->immune = false;
    });
}
