// The hero's side of the cake doors: the door mode announced before a door, the speed tests
// at its face and back, the speed lost breaking in and out and carving each block of cake, the
// stomp in a door, the slam and the break-out.
#include <algorithm>
#include <cmath>

#include "data/FieldStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/NormalParticleExplosion.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "entities/CakePartManager.h"
#include "entities/Door.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// Values are given in field order. A larger slowFactor makes cake take more speed: at 1.25 a loss
// of 4 becomes 5.
struct HeroDoorConstants {
    float carveRadius;
    float blastRadius;
    float slowFactor;
};
// Moxen, Reviz, Dovadivuv, Fauvo.
constexpr HeroDoorConstants kMoxen{80, 430, 1};
constexpr HeroDoorConstants kReviz{70, 420, 1.15f};
constexpr HeroDoorConstants kDovadivuv{60, 410, 1.25f};
constexpr HeroDoorConstants kFauvo{75, 425, 1};

// Fauvo is the fallback, so a hero with none of the other flags set gets its values.
const HeroDoorConstants& ConstantsOf(const MainChar& hero) {
    if (hero.isMoxen) return kMoxen;
    if (hero.isReviz) return kReviz;
    if (hero.isDovadivuv) return kDovadivuv;
    return kFauvo;
}

// Does nothing without a run or a shaker, so callers need not check.
void Shake(float time, Vector2 punch, int vibrato, float randomness) {
    GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(time, punch, vibrato, randomness);
}

void HidePopup(const char* name) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide();
}

// Gives 0 when no run exists.
int RunStep() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->currentStep : 0;
}
}  // namespace

void MainChar::ListenDoors() {
    if (Puppet* puppet = pup()) puppet->Listen("nextDoor", Bind<&MainChar::enterDoorState>(this));
}

float MainChar::cakeCarveRadius() const {
    return ConstantsOf(*this).carveRadius;
}

float MainChar::stompInDoorBlastRadius() const {
    return ConstantsOf(*this).blastRadius;
}

float MainChar::carvingSlowDownFactor() const {
    return ConstantsOf(*this).slowFactor;
}

// Runs on the nextDoor message. A stomp under way keeps its own animation.
void MainChar::enterDoorState() {
    inDoorMode = true;
    hurted(false);
    if (!stomping && inNormalState) playAnim("attackDoor", false);
    ZoomTo(1.2f, 0.6f, 0, Ease::OutQuad);
}

// Compares speed with the door's force less the hero's strength. For force 80 and strength 20,
// going in needs 60, and coming out needs 76 - 20 = 56, or 68 - 20 = 48 in a rift. However strong
// the hero, at least 35 is needed going in and 30 coming out.
bool MainChar::CanBreakDoor(float forceToHave, bool exiting) {
    if (savedByChili || inCottonCandy()) {
        if (exiting && inCottonCandy()) MissionMaster2::Call("doorCottonCrash");
        return true;
    }
    const GameHelper* run = GameHelper::instance.Get();
    const float speed = generalSpeed();
    // The last door has its own fixed speed; force and strength play no part.
    if (exiting && run != nullptr && run->isEnding)
        return speed >= FieldStats::speedNeededToGothroughLastDoor;
    float force = forceToHave;
    float least = 35;
    if (exiting) {
        force *= CakePartManager::InRift() ? 0.85f : 0.95f;
        least = 30;
    }
    return speed >= std::max(least, force - strength);
}

// Both directions start from the force not covered by strength. For 60 uncovered at step 3, going
// in costs 60 * 0.3 = 18 and coming out costs 30 * (0.11 * 2 + 0.4) = 18.6. In a rift they cost 60
// and 12. The speed left is at least 20.
void MainChar::SlowDueToBreakDoor(float forceToHave, bool exiting) {
    const float f = forceToHave - strength;
    const bool rift = CakePartManager::InRift();
    const int step = RunStep();
    float loss = 0;
    float least = 0;
    if (!exiting) {
        // The division is between integers, so the cost going in rises once every 8 steps: steps 0
        // to 7 share the factor 0.3.
        loss = rift ? f : f * (static_cast<float>(step / 8) + 0.3f);
        least = 5;
    } else {
        loss = f * 0.5f * ((rift ? 0.0f : 0.11f) * static_cast<float>(step - 1) + 0.4f);
        least = 2.5f;
    }
    // A chili used at the door cuts one loss to a twentieth and is then spent. The minimum loss
    // still applies, so 18 becomes 0.9 and then 5.
    if (usedChiliOnDoorEntry) {
        usedChiliOnDoorEntry = false;
        loss *= 0.05f;
    }
    generalSpeed(std::max(generalSpeed() - std::max(least, loss), 20.0f));
}

// An underground passage only marks the hero as inside; the crash, the end of the special and the
// centring are for real doors.
void MainChar::beginThroughDoor(bool isUnderground) {
    inDoor2(true);
    if (isUnderground) return;
    Audio::Play("QM3_SFX_Crash_Through_Door_Impact");
    Shake(0.25f, {30, 5}, 18, 0.1f);
    QuitSpecial();
    if (isReviz || isFauvo) {
        Unclick(true);
        transform().SetLocalEulerAngles({0, 0, 0});
    }
    // Control comes back inside the cake only for a hero that has a stomp to use there.
    if (canStompInDoor()) MainCharState::canControl = true;
    if ((isDovadivuv || isFauvo) && hooking) HookFinish(false);
    centerQuesoroForCake(0.5f);
}

// Called for carved cake with p as the speed to lose. Returns false once the hero is too slow and
// the round has been ended, true while it goes on.
bool MainChar::SlowDown(float p) {
    p *= carvingSlowDownFactor();
    if (cakeRemoveSlow > 0) {
        // The ease spares that share of the loss: at 0.5, half of p is taken. Carving uses it up
        // by 0.01 a call, on top of the timed decrease in cakeRemoveSlowUpdate().
        p *= 1 - cakeRemoveSlow;
        cakeRemoveSlow -= 0.01f;
    }
    const float s = generalSpeed();
    const float v = vY;
    const float frame = Time::smoothDeltaTime > 0 ? Time::smoothDeltaTime : kFrameUnit;
    // On a frame of normal length the hero stops below a total speed of 5: 3 across and 3 down
    // gives 18 and stops, 3 and 4 gives 25 and goes on. A longer frame asks for more speed.
    if ((s * s + v * v) / frame * kFrameUnit < 25) {
        StopInCake();
        return false;
    }
    const float m = std::sqrt(s * s + v * v);
    // The loss is taken along the direction of travel and shared out. At 30 across and 40 down
    // (total 50), a loss of 5 leaves 45 * 30 / 50 = 27 across. The tiny limit avoids dividing by
    // zero.
    const float c = m > 0.00001f ? std::max(0.0f, (m - p) * s / m) : 0.0f;
    generalSpeed(c);
    Puppet* puppet = pup();
    if (!slowingFall && !inCottonCandy() && vY < 0 && puppet != nullptr) {
        // Several blocks may be carved in one tick; the flag lets the first of them start the
        // slowed fall.
        slowingFall = true;
        puppet->SetLimitedUpdate([this] { SlowFall(); }, "slowFallInDoor", 2, UpdatePhase::Fixed);
        puppet->WaitToDo([this] { slowingFall = false; }, 1, std::nullopt, UpdatePhase::Fixed);
    }
    if (!inCottonCandy()) {
        if (c < 10) {
            vY *= 0.9f;
        } else {
            // Vertical speed moves only part of the way to its reduced value, more when falling
            // and more when the hero is slow. At c = 27 and falling, the share is 50 / 27 * 0.075,
            // about 0.14, so -40 moves towards -36 and ends near -39.4.
            const float d = vY < 0 ? 0.075f : 0.0025f;
            const float ratio = 50 / c;
            const float f = ratio < 1 ? d : std::min(ratio, 5.0f) * d;
            const float reduced = m > 0.00001f ? (m - p) * v / m : 0.0f;
            vY += std::clamp(f, 0.0f, 1.0f) * (reduced - vY);
        }
    }
    stomping = false;
    fallStomping(false);
    if (!alreadyParticling && puppet != nullptr) {
        // Limits the effects to one pass per fixed tick, while alreadyParticling2 keeps running
        // particles and sound from being started again.
        alreadyParticling = true;
        puppet->WaitToDo([this] { alreadyParticling = false; }, 1, std::nullopt, UpdatePhase::Fixed);
        if (!alreadyParticling2) {
            alreadyParticling2 = true;
            // Covers indexes 9 down to 4, fewer if the array is shorter. The test comes before the
            // decrement, so the unsigned index does not wrap inside the loop.
            for (size_t i = std::min<size_t>(arrayOfCakeParticles.size(), 10); i-- > 4;) {
                if (ParticleSystem* ps = arrayOfCakeParticles[i].Get()) ps->Play();
            }
            // A loop that has been played before is resumed, since the wait below pauses it rather
            // than stopping it.
            if (cakeLoop.id != 0) {
                cakeLoop.Resume();
            } else {
                cakeLoop = Audio::Play("QM3_SFX_Cake_Carving_Loop");
            }
        }
        playAnim("inCakeSpin", false);
        puppet->WaitToDo(
            [this] {
                alreadyParticling2 = false;
                for (size_t i = std::min<size_t>(arrayOfCakeParticles.size(), 10); i-- > 4;) {
                    if (ParticleSystem* ps = arrayOfCakeParticles[i].Get()) ps->Stop();
                }
                cakeLoop.Pause();
            },
            2, "cakeParticles", UpdatePhase::Fixed);
    }
    return true;
}

void MainChar::StopInCake() {
    endOfRound("cake");
}

// The slower the hero, the more its fall is braked; from speed 100 up, g is 0 and nothing changes.
// At speed 50 a fall of -40 becomes 0.315 - 39 = -38.685.
void MainChar::SlowFall() {
    const float g = std::max(0.0f, (100 - generalSpeed()) / 100);
    vY = g * g * 1.2f * 1.05f + vY * (1 - 0.1f * g * g);
}

void MainChar::EaseThroughCake() {
    EaseThroughCake2(0.5f);
}

// Starts the ease over at p, replacing what was left of an earlier one.
void MainChar::EaseThroughCake2(float p) {
    cakeRemoveSlow = p;
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { cakeRemoveSlowUpdate(); }, "updateRemoveSlow");
}

// Wears the ease off with time; from 0.5 it takes 17 updates if no cake is carved meanwhile.
void MainChar::cakeRemoveSlowUpdate() {
    cakeRemoveSlow -= 0.03f;
    if (cakeRemoveSlow > 0) return;
    cakeRemoveSlow = 0;
    if (Puppet* puppet = pup()) puppet->CancelUpdate("updateRemoveSlow");
}

// The ease grows with the fourth root of the level and shrinks with speed. Level 11 gives a root
// of 2, so speed 5 gets 0.4 * (2 - 1) = 0.4 and speed 10 or more gets none.
float MainChar::StompInDoorEase(int level, float speed) {
    // Below level 7 there is nothing to take the root of: no ease.
    const float under = 4.0f * static_cast<float>(level) - 28.0f;
    const float root = under > 0 ? std::sqrt(std::sqrt(under)) : 0.0f;
    return std::max(0.0f, 0.4f * (root - 0.2f * speed));
}

void MainChar::DoStompInDoor() {
    if (inRift) return;  // the rift's end
    GameMaster::caller().Call("appearBombs");
    Puppet* puppet = pup();
    if (puppet != nullptr) {
        // The pending ends of the run are called off so that they cannot cut in on the stomp; a
        // dead hero gets a new, later one below.
        puppet->CancelWaitToDo("CompileRun2");
        puppet->CancelWaitToDo("CompileRun");
        puppet->CancelWaitToDo("CompileRun23");
    }
    HidePopup("pop_youCanClick");
    stompPoints(stompPoints() - 1);
    if (slammedInDoor) {
        postPoneDeathForStompInDoor();
    } else if (isDead && puppet != nullptr) {
        // Asks again when it fires, because the explosion may have revived the hero by then.
        puppet->WaitToDo(
            [this] {
                if (isDead) endOfRound("cake");
            },
            120, "CompileRun", UpdatePhase::Fixed);
    }
}

void MainChar::postPoneDeathForStompInDoor() {
    if (!isDead) return;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // This wait has a name of its own, so cancelling CompileRun does not drop it.
    puppet->WaitToDo([this] { endOfRound("doorEnd"); }, 50, "spacakestai", UpdatePhase::Fixed);
    puppet->CancelWaitToDo("CompileRun");
}

// The blast half of the stomp. A hero not slammed against the door gets speed, lift and an ease,
// and is revived if dead; a slammed one is only centred and given more time. Both then blow up the
// cake around them.
void MainChar::DoStompInDoorExplode() {
    if (inRift) return;
    if (slammedInDoor) {
        centerQuesoro(2);
        if (isDead) postPoneDeathForStompInDoor();
    } else {
        const float s = generalSpeed();
        const Progress* progress = GameHelper::prog();
        const int level = progress != nullptr ? progress->stompInDoor : 0;
        // Adds up to 10 but lifts no further than 25: 3 becomes 13, 20 becomes 25, and 30 stays.
        // Speed below follows the same rule up to 50, plus 1.5 for each level above 7.
        vY = std::max(vY, std::min(vY, 15.0f) + 10);
        generalSpeed(std::max(s, std::min(s, 40.0f) + 10) +
                     static_cast<float>(std::max(level - 7, 0)) * 1.5f);
        // Uses the speed from before the boost, which gives the larger ease.
        EaseThroughCake2(StompInDoorEase(level, s));
        if (isDead) rekindle(true);
    }
    CakePartManager* cake = CakePartManager::currentManager.Get();
    if (cake != nullptr) cake->touchChar = false;
    if (Puppet* puppet = pup()) puppet->CancelWaitToDo("CompileRun23");
    HidePopup("pop_youCanClick");
    cakeSplosionExplosion();
    if (cake == nullptr) return;
    // The hero counts as alive while the blast picks its blocks; the real value is put back
    // straight after.
    const bool wasDead = isDead;
    isDead = false;
    // The sum is in percent: 12 and 8 give 0.2. It does not drop below 0.025, so a weak stomp can
    // still destroy blocks.
    const float chance =
        std::max(0.025f, (stompInDoor + FieldStats::chanceOfBlockGettingDestroyed()) * 0.01f);
    cake->VerifyDistanceSections(transform().position().xy(), stompInDoorBlastRadius(), chance);
    isDead = wasDead;
}

void MainChar::RemindThatYouCanStompInDoor() {
    if (!canStompInDoor()) return;
    if (UIPage* page = UI::GetPage("pop_youCanClick", false)) page->Show();
}

// A crash into the entry face or, with exit true, into the back of the door. It leaves the hero
// dead with no speed and its collider off.
void MainChar::SlamIntoDoor(bool exit) {
    if (exit) stopVerticalFor(250);
    Progress* progress = GameHelper::prog();
    Puppet* puppet = pup();
    // Tests isDead before it is set below, so a hero already dead gets no rescue. There is no
    // early return: the slam runs in full and the chili goes off 20 fixed ticks later.
    if (!isDead && progress != nullptr && progress->chiliBomb > 0 && !alreadySavedByChili &&
        puppet != nullptr) {
        isDeadDefinitive = true;
        // Keeps the cake updating during the rescue. The manager is looked up on each call, so
        // nothing is held if it goes away.
        PuppetMaster::SetUpdate(
            [] {
                if (CakePartManager* cake = CakePartManager::currentManager.Get()) cake->fixedUpdate();
            },
            "justToBeSure");
        FocusOnQuesoroNoSlomo(1);
        // One rescue, one chili: a revival at the face does not spend a second one.
        puppet->WaitToDo(
            [this, exit] {
                if (!exit) inDoorMode = false;
                UseChiliBomb(!exit);
            },
            20, std::nullopt, UpdatePhase::Fixed);
    }
    JuiceExplosion2();
    Audio::Play("QM3_SFX_Crash_Into_Door");
    isDead = true;
    if (isReviz || isFauvo) Unclick(true);
    if ((isDovadivuv || isFauvo) && hooking) HookFinish(false);
    finishHookUpdates();
    vY = 0;
    if (FakeCollider* c = myColl.Get()) c->SetEnabled(false);
    attackedSomeone = false;
    inDoorMode = true;
    Shake(0.25f, {50, 5}, 18, 0.1f);
    QuitSpecial();
    if (!exit) {
        stopVerticalFor(25);
    } else if (!savedByChili && !doNotDie) {
        endOfRound("doorEnd");
        // Makes a later stomp in the door take the slammed path, which postpones the end instead
        // of giving speed.
        slammedInDoor = true;
        stopVerticalFor(100000);
    }
    hurted(false);
    generalSpeed(0);
    playAnim("doorHurt", false);
}

// Leaves door mode, frames the camera again, pays the door's money and records progress. The state
// is reset first because the early exit below must not leave the hero in the door.
void MainChar::exitDoor(float /*slowDown*/, float money) {
    Audio::Play("QM3_SFX_Crash_Through_Door_Impact_End");
    GameHelper* run = GameHelper::instance.Get();
    const bool lastDoor = run != nullptr && run->isEnding;
    if (lastDoor) {
        MissionMaster2::Call("reachStoryEnd");
        UI::HideGroup("hud");
        UI::HideGroup("pauseHud");
        EndingBeginning();
    }
    inDoorMode = false;
    inDoor2(false);
    attackedSomeone = false;
    if (!inRift) {
        repositionCam(defaultCamPos, 1, Ease::OutQuad, 1.70158f, false);
        if (Puppet* puppet = pup())
            puppet->WaitToDo(
                [this, lastDoor] { ZoomTo(lastDoor ? 1.01f : regularZoom, 0.35f, 0, Ease::OutQuad); }, 5,
                std::nullopt, UpdatePhase::Fixed);
    }
    // A hero this far down gets no slow motion, money or progress from the door.
    if (y() < -600) return;
    SlowMoInstant(0.1f, 4, 0.1f);
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this] { exitDoor2(); }, 30, std::nullopt, UpdatePhase::Fixed);
    // The break's chunks fly on with the hero and up with its climb, and the burst goes back to
    // its pool once they are off screen.
    if (GameObject* chunks = Puppet::instantiate("Doors/doorBreak", transform().position())) {
        if (NormalParticleExplosion* burst = chunks->GetComponent<NormalParticleExplosion>()) {
            burst->explosionXForce = run != nullptr ? run->generalSpeed() : 0.0f;
            burst->explosionYForce = vY * 0.25f;
            burst->explode(transform().position());
        }
    }
    // Aims the camera at the hero's present place across the screen and keeps the height it was
    // already after.
    if (Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr)
        cam->wantedPosition({cam->positionFromCam(transform()).x, cam->wantedPosition().y});
    receiveGolds(money, nullptr, false, true);
    Shake(0.2f, {70, 0}, 20, 0.1f);
    MainCharState::StopControlFor(2);
    // Comes after the camera test above, which still needs to know that this was a rift.
    if (inRift) EndRift();
    hurted(false);
    rolling = false;
    playAnim("attackDoor", false);
    GameMaster::caller().Call("ThroughDoor");
    Progress* progress = GameHelper::prog();
    const int step = RunStep();
    // Only the first four steps outside a rift announce new missions, and only when the step
    // passes the saved one, so replaying a step stays silent.
    if (progress != nullptr && step <= 4 && step > progress->lastStep && progress->rift == 0) {
        progress->lastStep = step;
        SpawnNotificationNewMissions();
    }
}

void MainChar::exitDoor2() {
    // By now door mode is normally off, so this picks the next attack without replaying the door
    // animation.
    if (!isDead) switchAttack();
}

void MainChar::CheckIfFinishedOnDoor() {
    const Door* door = Door::inst.Get();
    // Puts a dead hero 100 units before the door.
    if (isDead && door != nullptr) x(door->x() - 100);
}
