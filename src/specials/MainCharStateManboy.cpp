/*
 * Drives the burglar special as a set of flags that timed callbacks, pointer input and puppet
 * events set, and that OnUpdate reads to choose between running on the log and jumping. OnStart
 * arms the timers and the failure listener, InstantiateLog supplies the log, and until myLog is
 * set OnUpdate does no more than the base update. OnSucceed starts a second set of timers that
 * spawn coins row by row and finally decide the special. The endings meet in OnFinish, which
 * cancels the tagged work. Whoever ends the log must reset myLog, since a log still held there is
 * ended again by EndLog.
 */
#include "specials/MainCharStateManboy.h"

#include <algorithm>
#include <vector>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "entities/ManboyBonus.h"
#include "entities/ManboyLog.h"
#include "entities/ManboySpilledItem.h"
#include "entities/ManboyTotemProgress.h"
#include "entities/SpriteAnimator.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// The primary pointer's key: a tap.
constexpr int kPointerKey = 323;
// This is the highest row index, not the number of rows: idealHeight is clamped to 0..7, which
// makes eight heights.
constexpr int kRows = 7;

// Without a progress object the level counts as 0, which gives the shortest stream.
int Level() {
    const Progress* progress = GameHelper::prog();
    return progress != nullptr ? progress->manboy : 0;
}

bool TimeAttack() {
    const Progress* progress = GameHelper::prog();
    return progress != nullptr && progress->timeAttackOpen;
}

float Between(int low, int high) {
    return static_cast<float>(Random::Range(low, high + 1));
}

// Does nothing when there is no current run or the run has no shaker, so callers need no check of
// their own.
void Shock(float time, Vector2 punch, int vibrato) {
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(time, punch, vibrato, 0.1f);
}
}  // namespace

// The base start runs before the null checks, so it happens even if the hero or puppet is gone;
// everything after them is skipped then. The plain click control is removed here, and the
// special's own controls follow 10 ticks later.
void MainCharStateManboy::OnStart() {
    finishing = false;
    ManboyBonus::numDiamonds = 0;
    MainCharState::OnStart();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    MissionMaster2::Call("startSpecial");
    Audio::Play("QM3_SFX_Cactus_Activate");
    amountReceived = 0;
    hero->maybeTooMuchCurrency = true;
    hero->groundHeightMod = 75;
    if (FakeCollider* c = hero->myColl.Get()) c->radius = 80;
    hero->inNormalState = false;
    hero->playAnim("burglar", true);
    hero->stopVerticalFor(1);
    succeeded = false;
    spawnPos = 0;
    puppet->UnRegisterControl("click");
    SpecialWaits::Wait<&MainCharStateManboy::RegisterControls>(this, 10, "registerControls");
    SpecialWaits::Wait<&MainCharStateManboy::OnFailureTimeUp>(this, kFailureWindow, "finishTimeUp");
    puppet->Listen("manboyFailure", SpecialWaits::On<&MainCharStateManboy::OnFailure>(this));
    Shock(0.5f, {120, 120}, 15);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/BurglarPart", 0, 0, 0, 12,
                               false);
    // The callback runs 2 ticks later, when the hero may no longer exist, so it holds a handle and
    // looks the hero up again instead of keeping the raw pointer.
    Handle<MainChar> me(hero);
    SpecialWaits::Later(2, [me] {
        MainChar* h = me.Get();
        if (h == nullptr) return;
        const Vector3 at = h->transform().position();
        if (GameObject* go =
                Puppet::instantiate("enemies/02_particles/BurglarPartGummy", {at.x, at.y - 40, at.z}))
            if (EnemyVictim* victim = go->GetComponent<EnemyVictim>())
                victim->Start2(false, true, false, false);
    });
    for (int n = 1; n <= 3; ++n)
        if (GameObject* go = Puppet::instantiate("enemies/ManboyTotem", hero->transform().position()))
            if (auto* key = go->GetComponent<ManboySpilledItem>()) key->SetupSpill(n);
    // The flag is set before the delayed page opens, so a second start within those 15 ticks
    // doesn't queue the page again.
    if (Progress* progress = GameHelper::prog(); progress != nullptr && !progress->hasSeenBandit) {
        progress->hasSeenBandit = true;
        SpecialWaits::Later(15, [] {
            if (UIPage* page = UI::GetPage("pop_tutoBandit")) page->Show();
        });
    }
    hero->ZoomTo(0.8f, 0.55f, 0, Ease::OutQuad, -1);
    // The lock stays on until Focus releases it after the safe opens, or OnFinish does if the
    // special ends earlier.
    hero->zoomLocked = true;
}

// The log takes its x and y from the clip, or from the hero when the clip is null, but its depth
// comes from the hero in both cases. If no log can be made, myLog stays unset and the entry hop
// doesn't start.
void MainCharStateManboy::InstantiateLog(Transform* myRotationClip, float vr) {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const Vector3 from =
        myRotationClip != nullptr ? myRotationClip->position() : hero->transform().position();
    const float z = hero->transform().position().z - 1.2f;
    GameObject* go = Puppet::instantiate("enemies/ManboyLog", {from.x, from.y, z});
    ManboyLog* log = go != nullptr ? go->GetComponent<ManboyLog>() : nullptr;
    if (log == nullptr) return;
    myLog = log;
    log->SetupBegin(vr);
    LandInTime();
}

// Starts the entry hop: JumpUpdate holds the speed at 35 until JumpEnd comes 7 ticks later, then
// takes off 1.25 a call. Counting that change alone, 28 calls bring 35 to 0 and the 29th gives
// -1.25, which clears beginning and allows a landing.
void MainCharStateManboy::LandInTime() {
    beginning = true;
    jumping = true;
    SpecialWaits::Wait<&MainCharStateManboy::JumpEnd>(this, kEntryRise, "jumpend");
}

// Height at which the hero stands on the log. The first matching hero flag sets the offset: with
// topHeight 100 the result is 30 by default and 81 for isMoxen. Without a log or hero the value is
// so low that the landing tests don't pass on height.
float MainCharStateManboy::logLandHeight() const {
    const ManboyLog* log = myLog.Get();
    const MainChar* hero = myChar.Get();
    if (log == nullptr || hero == nullptr) return -1000000;
    float offset = -70;
    if (hero->isMoxen)
        offset = -19;
    else if (hero->isDovadivuv)
        offset = -25;
    else if (hero->isReviz)
        offset = -3;
    return log->topHeight + offset;
}

void MainCharStateManboy::RegisterControls() {
    Puppet* puppet = pup.Get();
    if (puppet == nullptr) return;
    // The controls keep a reference that must be locked at each press, not a plain this, so input
    // arriving after the state is gone or finished is dropped.
    const StateRef self = ref();
    auto on = [self](void (MainCharStateManboy::*step)()) {
        return [self, step] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) (static_cast<MainCharStateManboy*>(s.get())->*step)();
        };
    };
    // The press is registered under "clickUp" and the release under "clickDown"; OnFinish removes
    // them by these same tags, so the strings must change together.
    puppet->RegisterControl(InputPhase::ButtonDown, kPointerKey, on(&MainCharStateManboy::JumpBegin),
                            "clickUp", 30, 15);
    puppet->RegisterControl(InputPhase::ButtonUp, kPointerKey, on(&MainCharStateManboy::JumpRelease),
                            "clickDown", 30, 15);
}

// In the air this just records the press. tryingToJump also stays set after a jump has begun,
// because OnUpdate clears it and calls back here, which sets it again. A held press therefore
// jumps anew after each landing until JumpRelease clears it.
void MainCharStateManboy::JumpBegin() {
    if (onGround) {
        onGround = false;
        jumping = true;
        tryingToJumpInput = true;
        SpecialWaits::Wait<&MainCharStateManboy::JumpEnd>(this, kJumpRise, "jumpend");
    }
    tryingToJump = true;
}

void MainCharStateManboy::JumpRelease() {
    MainChar* hero = myChar.Get();
    // Halving the rise makes a short press give a low jump: a release at speed 35 leaves 17.5. The
    // entry hop is not cut, as it doesn't set tryingToJumpInput.
    if (hero != nullptr && tryingToJumpInput && hero->vY > 0) hero->vY *= 0.5f;
    jumping = tryingToJumpInput = tryingToJump = false;
    // A "jumpend" timer left running could clear jumping in the middle of the next jump and cut it
    // short.
    if (Puppet* puppet = pup.Get()) puppet->CancelWaitToDo("jumpend");
}

void MainCharStateManboy::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnUpdate();
    if (myLog.Get() == nullptr) return;
    const float ts = hero->timeScale();
    // Running needs every upward cause to be over. A held press goes to the other branch even on
    // the log, and that is where the next jump starts.
    if ((hero->y() <= logLandHeight() || onGround) && !jumping && !tryingToJump && !beginning &&
        hero->vY <= 0) {
        RunUpdate();
    } else {
        if (hero->vY > 0) onGround = false;
        if (tryingToJump) {
            tryingToJump = false;
            JumpBegin();
        }
        JumpUpdate();
        // Looks one step ahead so the hero doesn't sink through the log. With a landing height of
        // 30, y 50, speed -25 and time scale 1, the next height would be 25, so the hero is put on
        // the log now.
        if (hero->y() + hero->vY * ts <= logLandHeight() && !jumping && !beginning) RunUpdate();
    }
    // RunUpdate may just have ended the special, and a finished state must not add more speed.
    if (finished()) return;
    hero->generalSpeed(hero->generalSpeed() + GummyStats::manboyConstantBoost() * ts);
}

void MainCharStateManboy::JumpUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (jumping) {
        hero->vY = kJumpSpeed;
    } else {
        // The fall is capped at -50, which is reached 40 calls after the speed passes 0 if nothing
        // else changes it.
        hero->vY = std::max(hero->vY - 1.25f, -50.0f);
        if (hero->vY < 0) beginning = false;
    }
    hero->playAnim("burglarJump", false);
}

void MainCharStateManboy::RunUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // A pending end is carried out at touchdown, before onGround is set. A hero coming down from a
    // jump therefore reaches OnFinish with onGround false, which decides the boosts given there.
    if (finishing) {
        if (succeeded)
            FinishSuccess();
        else
            Finish();
        return;
    }
    tryingToJumpInput = false;
    onGround = true;
    hero->y(logLandHeight());
    hero->vY = 0;
    hero->playAnim("burglar", false);
}

// In the air the choice of ending is left to RunUpdate, which reads succeeded at the landing. If
// the safe opens between this call and the landing, the special ends as a success.
void MainCharStateManboy::EndWhenOnLog() {
    if (onGround)
        Finish();
    else
        finishing = true;
}

// Works as a pair with OnFailure: whichever comes second ends the special. A failure at tick 50
// just sets failed and takes effect here at tick 160; one at tick 200 finds timeUpFinished set and
// acts at once.
void MainCharStateManboy::OnFailureTimeUp() {
    if (failed)
        EndWhenOnLog();
    else
        timeUpFinished = true;
}

void MainCharStateManboy::OnFailure() {
    if (timeUpFinished)
        EndWhenOnLog();
    else
        failed = true;
}

void MainCharStateManboy::AcquireTotemPiece(ManboySpilledItem* piece) {
    if (piece != nullptr) piece->GetDestroyed();
}

// The succeeded test keeps a repeated call from starting a second stream and a second set of
// timers.
void MainCharStateManboy::OnSucceed() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr || succeeded) return;
    succeeded = true;
    Audio::Play("__QM3_SFX_Chest_Burst");
    puppet->Tween("explodeMagic", {Tween::To([] { return ManboyBonus::shownDistance; },
                                             [](float v) { ManboyBonus::shownDistance = v; }, 2200, 0.6f)
                                       .SetEase(Ease::Linear)
                                       .SetDelay(0.385f)});
    gridPosition = 0;
    ManboyBonus::shownDistance = 0;
    idealHeight = Random::Range(0, kRows + 1);
    SpecialWaits::Update<&MainCharStateManboy::GridUpdate>(this, "updateGrid", UpdatePhase::Fixed);
    SpecialWaits::Later(6, [] { Audio::Play("QM3_SFX_Punch_Punch"); });
    SpecialWaits::Wait<&MainCharStateManboy::Focus>(this, 10, "focus");
    SpecialWaits::Wait<&MainCharStateManboy::ExplodeDoor>(this, 12, "burstOpenSafe");
    const int level = Level();
    // Each of these timers turns one later coin into an important one. They are drawn to fall
    // before the stream stops: at level 0 the second comes by tick 56 and the stream stops at 70;
    // at level 4 the third comes by tick 100 and the stream stops at 110.
    SpecialWaits::Wait<&MainCharStateManboy::FlagImportant>(this, Random::Range(40, 45), "wait1");
    SpecialWaits::Wait<&MainCharStateManboy::FlagImportant>(
        this, Random::Range(55, 55 + 8 * std::min(level, 3) + 1), "wait2");
    if (level >= 4)
        SpecialWaits::Wait<&MainCharStateManboy::FlagImportant>(this, Random::Range(85, 100), std::nullopt);
    SpecialWaits::Wait<&MainCharStateManboy::TimeUp1>(this, StreamTicks(level), "quitSpecial");
    // Fallback in case "endManboy" doesn't arrive. At level 0 it fires 300 ticks after the safe
    // opens, and Decided follows 10 ticks later.
    SpecialWaits::Wait<&MainCharStateManboy::TimeUpSuccess>(this, DecideTicks(level), "quitSpecial2");
    if (TimeAttack()) hero->ReceiveTimeAttack({0, 0, 0});
}

void MainCharStateManboy::Focus() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->zoomLocked = false;
    hero->FocusOnBoulder(0.45f, 0.2f);
    // Reuses the "focus" tag, so the one cancel in OnFinish covers both camera steps.
    SpecialWaits::Wait<&MainCharStateManboy::ExplodeMagic>(this, 17, "focus");
}

void MainCharStateManboy::ExplodeMagic() {
    if (MainChar* hero = myChar.Get()) hero->UnFocusOnQuesoro2(0.8f, 0.3f, 0);
}

// The log is required, but its totem may be missing; then the door still opens with shake and
// event, just without the particles and smoke placed at the totem.
void MainCharStateManboy::ExplodeDoor() {
    ManboyLog* log = myLog.Get();
    if (log == nullptr) return;
    log->playAnim("open", true);
    ManboyTotemProgress* totem = log->myTotem.Get();
    if (totem != nullptr)
        GameHelper::spawnParticles(totem->transform(), "enemies/02_particles/BurglarSafeDoorPart", 0, 0, 12,
                                   12, false);
    Shock(0.7f, {150, 150}, 15);
    GameMaster::caller().Call("doorExplosion");
    if (totem != nullptr)
        Puppet::instantiate("MainCharEffects/boucaneBurstSafe", totem->transform().position());
}

// Rows drift left by 20 a call while the spawn edge moves right by 20, until it reaches 2000. From
// zero, the first call makes a row at x 80, the fourth at 120 and the sixth at 180. Once the edge
// stands still, a row comes every fifth call. gridDimensions.x must be positive or the loop would
// not advance.
void MainCharStateManboy::GridUpdate() {
    gridPosition -= gridSpeed;
    while (spawnPos > gridPosition && !finished()) {
        gridPosition += gridDimensions.x;
        SpawnCoinsRow(gridPosition);
        // SpawnCoinsRow cancels this update after the last row, so the loop has to stop here or it
        // could add rows beyond it.
        if (Puppet* puppet = pup.Get(); puppet != nullptr && puppet->GetUpdate("updateGrid") == nullptr)
            return;
    }
    if (spawnPos < 2000) spawnPos += gridSpeed;
}

// Builds one column of up to three different heights: the wandering idealHeight, a neighbour above
// or below it, and a random extra unless that is already taken. The neighbour may lie one row
// outside the range, at -1 or 8.
void MainCharStateManboy::SpawnCoinsRow(float offset) {
    idealHeight = std::clamp(idealHeight, 0, kRows);
    int rows[3];
    int count = 0;
    rows[count++] = idealHeight;
    rows[count++] = Random::Range(0.0f, 1.0f) > 0.5f ? idealHeight + 1 : idealHeight - 1;
    // Moves the height for the next row and pulls it towards the middle: the chance to go up is
    // 0.8 at row 0, 0.5 at row 4 and 0.275 at row 7. A step out of range is clamped at the next
    // call.
    if (Random::Range(0.0f, 1.0f) > 0.2f + 0.075f * static_cast<float>(idealHeight))
        ++idealHeight;
    else
        --idealHeight;
    const int extra = Random::Range(0, kRows + 1);
    if (std::find(rows, rows + count, extra) == rows + count) rows[count++] = extra;
    const bool timeAttack = TimeAttack();
    for (int i = count; i-- > 0;) {
        // In a time attack a row stays empty unless an important coin is due. SpawnCoin clears the
        // flag, so the remaining heights of that row are skipped too.
        if (timeAttack && !spawnImportant) continue;
        const float y = gridDimensions.y * static_cast<float>(rows[i]) - 300;
        SpawnCoin(offset, y, false);
        if (timeAttack) continue;
        const float a = 360 * Random::Range(0.0f, 1.0f);
        // Two more coins sit 35 to 85 away from the first. Turning the third by 60 to 270 degrees
        // from the second keeps their directions at least 60 degrees apart.
        const Vector2 second = GameMaster::Rotate({0, Random::Range(35.0f, 85.0f)}, a);
        const Vector2 third =
            GameMaster::Rotate({0, Random::Range(35.0f, 85.0f)}, a + Random::Range(60.0f, 270.0f));
        SpawnCoin(offset + second.x, y + second.y, false);
        SpawnCoin(offset + third.x, y + third.y, finishingSpawn);
    }
    // The row that sees finishingSpawn is the last one; its marked coins are the third of each
    // group.
    if (finishingSpawn)
        if (Puppet* puppet = pup.Get()) puppet->CancelUpdate("updateGrid");
}

void MainCharStateManboy::SpawnCoin(float x, float y, bool isLast) {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // The flag is used up by the first coin spawned after it was set, so one timer gives one
    // important coin.
    const bool important = spawnImportant;
    spawnImportant = false;
    const float depth = important ? 19.0f : 20.0f;
    // The growing order shifts each coin by 0.01 in depth, so neighbours in the stream don't share
    // the same z.
    const float z = hero->transform().position().z + depth + 0.01f * order;
    GameObject* go =
        Puppet::instantiate(important ? "enemies/ManboyImportantCash" : "enemies/ManboyMinorCash", {x, y, z});
    if (go != nullptr && isLast) {
        Handle<GameObject> held(go);
        SpecialWaits::Later(2, [held] {
            if (GameObject* g = held.Get())
                if (auto* coin = g->GetComponent<ManboyBonus>()) coin->isLast = true;
        });
    }
    order += 1;
}

// Doesn't stop the stream itself: the next row sees the flag, marks its coins and cancels the
// update. "endManboy" is listened for from here on, so an earlier one has no effect.
void MainCharStateManboy::TimeUp1() {
    finishingSpawn = true;
    if (Puppet* puppet = pup.Get())
        puppet->Listen("endManboy", SpecialWaits::On<&MainCharStateManboy::TimeUpSuccess>(this));
}

// May run twice, from the event and from the "quitSpecial2" timer. That is harmless, as Decided
// just sets two flags that stay set.
void MainCharStateManboy::TimeUpSuccess() {
    SpecialWaits::Wait<&MainCharStateManboy::Decided>(this, 10, std::nullopt);
}

void MainCharStateManboy::Decided() {
    succeeded = true;
    finishing = true;
}

// A log still held here means the failure ending: the hero hops off at speed 30 and the log is
// told its time is up. myLog is cleared before QuitSpecial so that EndLog has nothing left to end.
void MainCharStateManboy::Finish() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (ManboyLog* log = myLog.Get()) {
        hero->vY = 30;
        log->TimeUp();
        myLog.Reset();
    }
    hero->QuitSpecial();
}

// The log must be released before Finish is called; otherwise Finish would replace the boosted
// speed with 30 and call TimeUp on a log that has already burst.
void MainCharStateManboy::FinishSuccess() {
    receiveVerticalBoost(GummyStats::manboyVertical(), 18, true, true, 0);
    if (ManboyLog* log = myLog.Get()) {
        log->TotemBurst(amountReceived);
        myLog.Reset();
    }
    Finish();
}

// Covers the special being quit from elsewhere. Finish, FinishSuccess and OnDoor release the log
// themselves, which turns this into a no-op.
void MainCharStateManboy::EndLog() {
    ManboyLog* log = myLog.Get();
    if (log == nullptr) return;
    // The log is released once, so its cash is paid once.
    myLog.Reset();
    if (succeeded)
        log->TotemBurst(amountReceived);
    else
        log->TimeUp();
}

void MainCharStateManboy::OnFinish() {
    EndLog();
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero != nullptr) hero->zoomLocked = false;
    if (puppet != nullptr) {
        // A timer that outlived the state could undo the resets below; "putGroundHeightBack", for
        // one, would raise groundHeightMod to 75 again.
        for (const char* tag : {"focus", "jumpend", "quitSpecial", "quitSpecial2", "registerControls",
                                "burstOpenSafe", "finishTimeUp", "putGroundHeightBack"})
            puppet->CancelWaitToDo(tag);
        puppet->UnRegisterControl("clickUp");
        puppet->UnRegisterControl("clickDown");
        puppet->CancelUpdate("updateGrid");
        puppet->CancelTween("explodeMagic");
    }
    MainCharState::OnFinish();
    if (puppet != nullptr) {
        puppet->CancelListen("manboyFailure", SpecialWaits::On<&MainCharStateManboy::OnFailure>(this));
        puppet->CancelListen("endManboy", SpecialWaits::On<&MainCharStateManboy::TimeUpSuccess>(this));
    }
    if (hero == nullptr) return;
    hero->stomping = false;
    MissionMaster2::Call("specialFinished");
    if (FakeCollider* c = hero->myColl.Get()) c->offset.x = 0;
    hero->UnFocusOnQuesoro(1, 0.5f, 0);
    // The vertical boosts here are for a hero standing on the log. One that ended by landing from
    // a jump has onGround false and keeps the speed Finish or FinishSuccess gave it.
    if (succeeded) {
        if (onGround) receiveVerticalBoost(GummyStats::manboyVertical(), Between(34, 36), true, true, 0);
        receiveHorizontalBoost(GummyStats::manboyHorizontal() * 0.33f, 0.33f, true);
    } else if (onGround) {
        receiveVerticalBoost(GummyStats::manboyVertical() * 0.15f, Between(10, 12), false, true, 0);
    }
    StopControlFor(10);
    hero->infiniteStomp = false;
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    hero->maybeTooMuchCurrency = false;
    hero->groundHeightMod = 0;
    SpecialWaits::CheckDoorAfterEnd(hero);
}

void MainCharStateManboy::OnLand() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->StompCooldown(3);
    // The floor test of the flight keeps the hero above the floor meanwhile.
    if (!canControl || midAnim) return;
    if (!(hero->stomping && hero->wasStomping)) BounceOnGround();
    // The base OnLand may end the special and drop the last owner of this state; the extra
    // reference keeps the object alive for the finished() test and the lines after it.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    MainCharState::OnLand();
    if (finished()) return;
    hero->StompExplosion();
    Shock(0.2f, {40, 30}, 18);
    SpecialWaits::Wait<&MainCharStateManboy::groundHeightBack>(this, 3, "putGroundHeightBack");
}

void MainCharStateManboy::groundHeightBack() {
    if (MainChar* hero = myChar.Get()) hero->groundHeightMod = 75;
}

void MainCharStateManboy::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->vY = hero->calcFinalRebound(Between(18, 21), 0);
}

// Boosts that aren't forced are ignored, so ordinary bounces can't disturb the jump speed; the
// special's own calls pass forceBoost.
void MainCharStateManboy::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                               float bounceAbsorb) {
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

// Weak pushes are dropped: an unforced boost of 5 is ignored, while 5.5 goes through.
void MainCharStateManboy::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                 bool forceBoost) {
    if (horizontalBoost > 5 || forceBoost)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateManboy::Success() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || midAnim) return;
    hero->infiniteStomp = false;
    canControl = false;
    // The lambda captures nothing, since canControl isn't tied to one state object; control comes
    // back after 25 ticks even if this state has ended by then.
    SpecialWaits::Later(25, [] { canControl = true; });
    midAnim = true;
    MainCharState::Success();
}

// A door ends the ride at once, without waiting for a landing. Since succeeded is set when the
// safe opens, a door reached in mid-stream still pays the coins taken so far. myLog is cleared
// first so that EndLog can't pay them again.
void MainCharStateManboy::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->receiveVerticalBoost(GummyStats::manboyVertical() * 0.33f, Between(22, 24), false, true, 0);
    hero->receiveHorizontalBoost(GummyStats::manboyHorizontal() * 0.33f, 0.5f, true);
    if (ManboyLog* log = myLog.Get()) {
        myLog.Reset();
        if (succeeded)
            log->TotemBurst(amountReceived);
        else
            log->OnDoor();
    }
    if (Puppet* puppet = pup.Get()) puppet->CancelUpdate("updateGrid");
    MainCharState::OnDoor();
}

bool MainCharStateManboy::IsAnimOk(std::string_view anim) {
    return anim == "burglar" || anim == "burglarJump";
}
