// The end of a run: the stop with its reason, the one chili-bomb rescue, the hand-over to the
// debrief with the best distance of the mode, the story's end, the rift's end, the stops by the
// last boss and the stopwatch, and the notification stars.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/CharacterStats.h"
#include "data/FieldStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/MissionSave.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/HostParticleExplosion.h"
#include "effects/NotificationStar.h"
#include "effects/ShadowCaster.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/CakePartManager.h"
#include "entities/FakeCollider.h"
#include "entities/LastBoss.h"
#include "entities/SpriteAnimator.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/CharForEnding.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateEnding.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
// Null as long as no save object exists, so each caller here checks the result before use.
Progress* Prog() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

// Without a run record the answer is false, so a missing record reads as an ordinary run with no
// special event.
bool RunHas(SpecialEvent event) {
    const PlayerStatsZF* record = GameMaster::playerStats.get();
    if (record == nullptr) return false;
    return std::find(record->specialEvents.begin(), record->specialEvents.end(), event) !=
           record->specialEvents.end();
}

// Appends without looking for an earlier entry, so an event added twice is listed twice. Without a
// run record the event is dropped.
void RunAdds(SpecialEvent event) {
    if (PlayerStatsZF* record = GameMaster::playerStats.get()) record->specialEvents.push_back(event);
}

bool TimeAttackOpen() {
    const Progress* progress = Prog();
    return progress != nullptr && progress->timeAttackOpen;
}

// The whole hundreds of a distance: records are compared at this grain.
int WholeHundreds(float distance) {
    return CheckedNumbers::ToInt(distance * 0.01f);
}

void HideYouCanClick() {
    if (UIPage* popup = UI::GetPage("pop_youCanClick", false)) popup->Hide(false);
}

}  // namespace

// ---- the stop --------------------------------------------------------------------------------

void MainChar::endOfRound(const std::string& reason) {
    endReason = reason;
    // A substring test, so "lastBossKilled" counts as killed while "lastBoss" does not. A killed
    // stop gets no chili rescue and leaves this method before "mainDied" is raised.
    const bool killed = reason.find("Killed") != std::string::npos;
    Puppet* puppet = pup();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    GameHelper* run = GameHelper::instance.Get();
    Progress* progress = Prog();

    // A hook under way lets go, or its freeze would outlast the run.
    releaseHook();
    PauseMusic(0.5f);
    Debrief::debriefStep = 0;
    MissionMaster2::Call("endRun");
    stopFreeFallStompAnim();
    // The run clock is taken off whatever the mode; rekindle puts it back only when time attack is
    // open.
    if (plays != nullptr) plays->SetUpdate(nullptr, "updateTime");

    // Set by tryChili once the end cutscene has its own rescue. The stop that follows, whatever
    // its reason, only plays the cutscene's last part and clears the hero's waits, updates and
    // tweens, so no debrief timer is left on him.
    if (savedByChiliInEndGame) {
        if (run != nullptr) run->GameEndCutsceneAfterChili();
        playAnim("finishOnGround", false);
        if (puppet != nullptr) {
            puppet->CancelWaitToDo();
            puppet->CancelUpdate();
            puppet->CancelAllTweens();
        }
        return;
    }
    if (reason == "finished") {
        if (run != nullptr) run->EndGamePrepare();
        // Read by rekindle, which then installs speedUpdate2 in place of speedUpdate.
        finished2 = true;
    }

    // GameEndCutscene records the event before it calls here, so the stop that completes the story
    // already sees it and skips the rescue.
    const bool storyDone = RunHas(SpecialEvent::FinishedGame);
    // A bomb in stock is not enough: a rift end, a stopwatch stop, a killed stop, a finished
    // story, time attack or an earlier rescue in this run each rule it out. The bomb is only
    // counted here; EndChili takes it off.
    const bool rescue = progress != nullptr && progress->chiliBomb > 0 && reason != "rift" &&
                        !alreadySavedByChili && !storyDone && !killed && reason != "stopwatch" &&
                        !progress->timeAttackOpen;
    if (rescue && puppet != nullptr) {
        // Inside a door with the stomp open the rescue waits a second: a stomp in the door
        // meanwhile saves the hero and keeps the bomb.
        const int wait = inDoor2() && canStompInDoor() ? 60 : 1;
        Handle<MainChar> me(this);
        puppet->WaitToDo(
            [me] {
                MainChar* hero = me.Get();
                if (hero == nullptr) return;
                hero->FocusOnQuesoroNoSlomo(1);
                hero->isDeadDefinitive = true;
                Puppet* p = hero->pup();
                if (p == nullptr) return;
                // Without this the debrief booked by the stop would open while the bomb, sent 60
                // ticks later, is still on its way.
                p->CancelWaitToDo("CompileRun");
                // Tagged, so a revival meanwhile (a door's own rescue, a bomb gummy) calls this
                // bomb off too: one rescue, one chili.
                p->WaitToDo(
                    [me] {
                        if (MainChar* h = me.Get()) h->UseChiliBomb(false);
                    },
                    60, "chiliBomb", UpdatePhase::Fixed);
            },
            wait, "CompileRun2", UpdatePhase::Fixed);
    }

    // Collider and control stay off until rekindle turns both on again.
    if (FakeCollider* c = myColl.Get()) c->SetEnabled(false);
    GameMaster::canControl = false;
    // Clears the updates the hero has so far. Updates that must live through the stop are
    // therefore set after this line, as the ground and rift cases do below.
    if (puppet != nullptr) puppet->CancelUpdate();
    // A door keeps carving while the hero's own updates are stopped.
    PuppetMaster::SetUpdate(
        [] {
            // Looked up on each call, so a cake manager that has gone is skipped. Rekindle removes
            // this update by its tag.
            if (CakePartManager* cake = CakePartManager::currentManager.Get()) cake->fixedUpdate();
        },
        "justToBeSure");

    // A rift end keeps the hero's current rotation and hurt state; the other reasons reset both.
    if (reason != "rift") {
        transform().SetLocalEulerAngles({0, 0, 0});
        hurted(false);
    }
    fallStomping(false);
    isDead = true;
    QuitSpecial();
    if (reason == "finished") playAnim("finishOnGround", true);

    // The finished story goes to the debrief after 30 ticks. It skips the handling by reason below
    // and does not raise "mainDied".
    if (storyDone) {
        if (puppet != nullptr)
            puppet->WaitToDo([this] { CompileRun(); }, 30, "CompileRun", UpdatePhase::Fixed);
        return;
    }

    if (reason == "rift") {
        // CompileRun looks for this event to open the debrief directly instead of through the
        // hero's puppet.
        RunAdds(SpecialEvent::NewRift);
    } else if (reason == "ground") {
        if (puppet != nullptr) {
            // Both updates go in after the CancelUpdate above, which would have removed them.
            // Rekindle clears "patchMeUp" again.
            puppet->SetUpdate([this] { patchForGoThroughFloor(); }, "patchMeUp", UpdatePhase::Update, 0);
            puppet->SetUpdate([this] { grindOnFloor(); }, "mainUpdate", UpdatePhase::Update, 0);
        }
        playAnim("finishOnGround", false);
        centerQuesoro(2);
    } else if (reason == "police" || reason == "doorEnd") {
        vY = 0;
        centerQuesoro(2);
    } else if (reason == "cake") {
        vY = 0;
        // Just after a chili revival savedByChili is still set, and the cake stop then leaves the
        // camera alone.
        if (!savedByChili) centerQuesoro(2);
    } else if (reason == "lastBoss" || reason == "stopwatch") {
        centerQuesoro2(4, Ease::OutQuad);
        fallStomping(false);
        // The copy is taken before savedByChili is cleared a few lines down. That clearing is what
        // lets a boss or stopwatch stop get past the early return below and reach the debrief even
        // after a chili hit.
        savedByChili2 = savedByChili;
        // The boss's health bar slides out only when no chili brought the hero here; after a chili
        // hit it stays where it is.
        if (!savedByChili && reason == "lastBoss") {
            if (UIItem* bar = UI::Get("bossHealth", false)) {
                if (Transform* content = bar->transform().Find("content"))
                    TransformTweens::LocalMove(*content, {-450, 0, 0}, 0.7f)
                        .SetEase(Ease::InOutSine)
                        .SetDelay(2.8f);
            }
        }
        savedByChili = false;
    }

    // Up to here the stop only froze the hero. The lines below announce the death and book the
    // debrief, which a chili revival under way, a killed stop or doNotDie must not trigger.
    if (savedByChili || killed || doNotDie) return;
    GameMaster::caller().Call("mainDied");
    if (puppet == nullptr) return;

    // The updates were cancelled above, so the rift end installs the display and base updates anew
    // and the hero goes on moving during the 30 ticks before the debrief. In cotton candy the
    // display update stays off.
    if (reason == "rift") {
        GameMaster::caller().Call("RiftEnding");
        puppet->WaitToDo([this] { CompileRun(); }, 30, "CompileRun", UpdatePhase::Fixed);
        if (inCottonCandy())
            puppet->SetUpdate(nullptr, "displayUpdate");
        else
            puppet->SetUpdate([this] { HurtUpdate(); }, "displayUpdate", UpdatePhase::Update, 0);
        puppet->SetUpdate([this] { BaseUpdate(); }, "mainUpdate", UpdatePhase::Update, 0);
        return;
    }
    if (reason == "stopwatch") {
        puppet->WaitToDo([this] { CompileRun(); }, 90, "CompileRun", UpdatePhase::Fixed);
        return;
    }
    // While the door can still be stomped the player gets 180 ticks: the reminder comes at 90,
    // halfway, and the debrief at the end. A revival in between cancels both by their tags.
    if (canStompInDoor()) {
        GameMaster::caller().Call("appearBombs");
        puppet->WaitToDo([this] { RemindThatYouCanStompInDoor(); }, 90, "CompileRun23", UpdatePhase::Fixed);
        puppet->WaitToDo([this] { CompileRun(); }, 180, "CompileRun", UpdatePhase::Fixed);
        return;
    }
    // A boss stop waits 180 ticks, three times the 60 of a plain stop. The tag matters: the rescue
    // and rekindle both cancel this wait by name.
    puppet->WaitToDo([this] { CompileRun(); }, reason == "lastBoss" ? 180 : 60, "CompileRun",
                     UpdatePhase::Fixed);
}

void MainChar::stopFreeFallStompAnim() {
    // Other characters return here, so the effect handles are looked at for these two only.
    if (!isMoxen && !isFauvo) return;
    if (GameObject* effect = freeFallStompGO.Get()) effect->SetActive(false);
    if (SpriteAnimator* animator = freeFallStompAnimator.Get()) animator->Stop();
}

void MainChar::PauseMusic(float fade) {
    Audio::PauseMusic(fade);
}

void MainChar::UnpauseMusic() {
    Audio::ResumeMusic();
}

// ---- the chili rescue ------------------------------------------------------------------------

void MainChar::UseChiliBomb(bool isDoorEntry) {
    HideYouCanClick();
    if (alreadySavedByChili) {
        // One rescue per run: a second call would send a second follower and spend a second
        // bomb for the same stop.
        Log::Info("MainChar: the run's chili rescue is already used");
        return;
    }
    Progress* progress = Prog();
    // Only tidies a count below zero back to 0; no bomb is spent here. A rescue can be sent with
    // an empty stock, because the caller decides whether one is due.
    if (progress != nullptr && progress->chiliBomb <= 0) progress->chiliBomb = 0;
    if (isDoorEntry) usedChiliOnDoorEntry = true;
    // Both flags are set before "useBomb" goes out, so a repeated call made by a listener is
    // turned away, and EndChili can tell a sent bomb from the boss's own explosion.
    alreadySavedByChili = true;
    chiliInFlight = true;
    BeginChili();
}

void MainChar::BeginChili() {
    // GameEndCutscene sets finished3, so this mission call is made only for a chili used after the
    // end cutscene has begun.
    if (finished3) MissionMaster2::Call("chiliBunkerPortal");
    GameMaster::caller().Call("useBomb");
}

void MainChar::EndChili() {
    // Set before the boss branch, because endOfRound reads it there to keep the health bar in
    // place.
    savedByChili = true;
    activateBoucaneAfterBurn();
    Progress* progress = Prog();
    // Only a bomb that was sent costs one; the boss's own explosion also ends here and is free.
    if (chiliInFlight) {
        // The flag is cleared with the payment, so one bomb sent costs one. With 3 in stock,
        // UseChiliBomb leaves 3 and this makes it 2; a second explosion finds the flag down and
        // leaves 2.
        chiliInFlight = false;
        if (progress != nullptr && progress->chiliBomb > 0) progress->chiliBomb -= 1;
    }
    // Against the last boss the chili does damage instead of reviving the hero: there is no
    // rekindle on this path, and the run is stopped a second time with the new outcome.
    if (onLastBoss) {
        if (LastBoss* boss = LastBoss::instance.Get()) {
            boss->GetHurtByChili();
            boss->GetHurt(CharacterStats::chiliBoomHorizontal());
        }
        savedByChili2 = false;
        // Health is read after both hits, so the blow that brings it to 0 already gives
        // "lastBossKilled". With no save the boss counts as still standing.
        const bool bossDown = progress != nullptr && progress->lastBossHealth <= 0;
        endOfRound(bossDown ? "lastBossKilled" : "lastBoss");
        return;
    }
    rekindle(false);
    if (finished) {
        generalSpeed(80);
        const Cameraman* cam = Cameraman::inst.Get();
        const PlanarCamera* view = cam != nullptr ? cam->camera() : nullptr;
        // The rebound point lies 40 units inside the right edge of the view: an edge at 1000 gives
        // 960. With no camera it is the hero's own x, so speedUpdate2 rebounds on its first step.
        willRebound = view != nullptr ? view->ViewportToWorldPoint({1, 0.5f, 0}).x - 40 : x();
    } else {
        const float push = CharacterStats::chiliBoomHorizontal();
        // Door mode gets three quarters of the push: a push of 40 becomes 30.
        generalSpeed(inDoorMode ? push * 0.75f : push);
    }
    const float lift = CharacterStats::chiliBoomVertical();
    // With a lift of 40, a y of -500 gives the full 40 and a y of -100 gives 20. Once finished is
    // set the value is a fixed 30, whatever the height.
    vY = finished ? 30 : (y() <= -450 ? lift : lift / 2);
    EaseThroughCake();
    if (CakePartManager* cake = CakePartManager::currentManager.Get()) {
        cake->touchChar = false;
        cake->VerifyDistanceSections(transform().position().xy(), CharacterStats::chiliBoomExplosRadius(), 1);
    }
    // After the end of the level the ending state is put back, as a fresh object like the one
    // EndGame makes.
    if (finished) currentState = MainCharState::Make<MainCharStateEnding>();
    bigExplosion();
}

// Undoes endOfRound: control, collider and updates come back, and the timers that lead to the
// debrief are cancelled. With onStomp false it also opens the short savedByChili window and sends
// the camera to its default place.
void MainChar::rekindle(bool onStomp) {
    // EndRift sets inRift, and from then on no revival gets through; the rift's end has to run on
    // to its debrief.
    if (inRift) return;
    HideYouCanClick();
    if (Renderer* r = rend()) r->SetEnabled(true);
    Puppet* puppet = pup();
    Handle<MainChar> me(this);
    if (!onStomp) {
        // Stays set for two fixed ticks. A stop inside that window leaves endOfRound before
        // "mainDied" and the debrief.
        savedByChili = true;
        if (puppet != nullptr)
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->savedByChili = false;
                },
                2, std::nullopt, UpdatePhase::Fixed);
    }
    GameMaster::canControl = true;
    MainCharState::canControl = true;
    isDeadToMe = false;
    isDeadDefinitive = false;
    GameMaster::caller().Call("revive");
    if (puppet != nullptr) {
        // The handler is built from the same method and object as in CompileRun, so that it
        // matches the one registered there. Left in place, it would call CompileRunMaybe for a
        // hero who is alive again.
        puppet->CancelListen("canFinish", Handler<void()>(Bind<&MainChar::CompileRunMaybe>(this)));
        // These waits would end the run, show the door reminder or send a bomb after the revival.
        // A new delayed step on the way to the debrief needs its tag added here.
        for (const char* tag : {"CompileRun", "CompileRun2", "chiliBomb", "CompileRun23", "spacakestai"})
            puppet->CancelWaitToDo(tag);
    }
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    // The two safeguards sit on the shared plays puppet, so the cancels on the hero's own puppet
    // above do not reach them.
    if (plays != nullptr) {
        plays->CancelWaitToDo("safeguard2");
        plays->CancelWaitToDo("safeguard");
    }
    isDead = false;
    hurted(false);
    if (FakeCollider* c = myColl.Get()) c->SetEnabled(true);
    ChangeNormalStance();
    resumeVertical();
    if (puppet != nullptr) {
        // After the story's "finished" stop the hero runs to the rebound point and slams into the
        // door; otherwise the normal speed update returns.
        if (finished2)
            puppet->SetUpdate([this] { speedUpdate2(); }, "SpeedUpdate", UpdatePhase::Late, 0);
        else
            puppet->SetUpdate([this] { speedUpdate(); }, "SpeedUpdate", UpdatePhase::Late, 0);
        puppet->SetUpdate([this] { BaseUpdate(); }, "baseUpdate", UpdatePhase::Late, 0);
        puppet->SetUpdate(nullptr, "gravityUpdate");
        puppet->SetUpdate(nullptr, "patchMeUp");
    }
    PuppetMaster::SetUpdate(nullptr, "justToBeSure", GameState::Generic);
    if (onStomp)
        centerQuesoroForCake(0.5f);
    else if (!savedByChiliInEndGame)
        repositionCam(defaultCamPos, 0.1f, Ease::OutQuad, 1.70158f, false);
    if (TimeAttackOpen() && plays != nullptr)
        plays->SetUpdate([this] { UpdateTime(); }, "updateTime", UpdatePhase::Update, 0);
    // Pairs with the "endRun" that endOfRound sent, since the run goes on.
    MissionMaster2::Call("launch");
    UnpauseMusic();
    PuppetMaster::SetUpdate(
        [me] {
            // Keeps running in play until CompileRun removes it by tag; the handle covers a hero
            // who goes away first.
            if (MainChar* hero = me.Get()) hero->BeSureLa();
        },
        "BeSure", GameState::Play, 0, UpdatePhase::Update);
}

// One step can overshoot, so x is set back to the rebound point before the slam. At x 940 with
// speed 80 and a point of 960, the step reaches 1020 and is pulled back to 960. The rebounded flag
// keeps the slam to one time while the movement itself goes on.
void MainChar::speedUpdate2() {
    x(x() + generalSpeed());
    if (rebounded || x() < willRebound) return;
    x(willRebound);
    rebounded = true;
    SlamIntoDoor(false);
}

// ---- the hand-over to the debrief ------------------------------------------------------------

void MainChar::CompileRun() {
    HideYouCanClick();
    GameHelper* run = GameHelper::instance.Get();
    Puppet* puppet = pup();
    if (run != nullptr && !run->canFinish) {
        // Cash still flying: wait for it, and not forever.
        if (puppet != nullptr) {
            const Handler<void()> maybe(Bind<&MainChar::CompileRunMaybe>(this));
            // CompileRun can come here more than once before the cash has landed. Dropping the old
            // listener first leaves one registered, not one for each call.
            puppet->CancelListen("canFinish", maybe);
            puppet->Listen("canFinish", maybe);
        }
        if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
            Handle<MainChar> me(this);
            // After 300 ticks CompileRunMaybe is tried even if "canFinish" was not heard. The wait
            // belongs to another puppet, so it holds a handle to the hero instead of a bare
            // pointer.
            plays->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->CompileRunMaybe();
                },
                300, "safeguard", UpdatePhase::Fixed);
        }
        return;
    }
    isDeadDefinitive = true;
    // The listener and the safeguard can both lead here. The first one through banks the records
    // and opens the debrief; later calls stop at this line.
    if (debriefing) return;
    PuppetMaster::SetUpdate(nullptr, "BeSure", GameState::Play);
    debriefing = true;
    Debrief& debrief = Debrief::inst();
    // Cleared before the record checks, because ShowBestDistance only ever turns it on and an
    // earlier run's value would remain.
    debrief.willShowBestDist = false;
    Progress* progress = Prog();
    if (FPI* frontEnd = FPI::inst.Get(); frontEnd != nullptr && progress != nullptr)
        frontEnd->previousGold = progress->golds;

    if (progress != nullptr && run != nullptr) {
        if (progress->timeAttackOpen) {
            // Both sides in whole hundreds: a run is a record only when it reaches a higher
            // hundred than the saved one.
            if (WholeHundreds(std::trunc(run->distance)) > WholeHundreds(progress->bestDistanceTA)) {
                progress->bestDistanceTA = run->distance;
                ShowBestDistance();
            }
        } else if (run->riftLevel <= 0) {
            // The cap is applied before the comparison, so the record and the total shown for the
            // run stay within the same limit.
            run->distance = std::min(run->distance, static_cast<float>(Level1::dLvl5 + 10000));
            if (WholeHundreds(progress->bestDistance) < WholeHundreds(run->distance)) {
                progress->bestDistance = run->distance;
                ShowBestDistance();
            }
            run->distanceTotal = run->distance;
        } else {
            const FPI* frontEnd = FPI::inst.Get();
            // A rift run cannot count for more than the length the front end holds for it. Without
            // a front end the distance is left uncapped.
            if (frontEnd != nullptr) run->distance = std::min(run->distance, frontEnd->totalDistance);
            const float cumulated = progress->bestDistanceCumulated;
            // Rift records include the distance carried over from before. A run of 1250 on top of
            // 4000 gives hundred 52; against a saved 5150, hundred 51, that is a record and 5250
            // is stored.
            if (WholeHundreds(progress->bestDistanceRift) <
                CheckedNumbers::ToInt(cumulated * 0.01f + run->distance * 0.01f)) {
                progress->bestDistanceRift = run->distance + cumulated;
                ShowBestDistance();
            }
            run->distanceTotal = run->distance + cumulated;
        }
    }

    if (RunHas(SpecialEvent::NewRift)) {
        debrief.ShowDebrief();
    } else if (puppet != nullptr) {
        // The wait lambda takes nothing from the hero and asks for the debrief anew when it runs.
        // On this path a missing puppet means no debrief is shown.
        puppet->WaitToDo([] { Debrief::inst().ShowDebrief(); }, 0, "DebriefShow", UpdatePhase::Fixed);
    }
    if (!RunHas(SpecialEvent::FinishedGame)) ZoomTo(1.3f, 2, 0, Ease::OutQuad);
}

void MainChar::CompileRunMaybe() {
    isDeadToMe = false;
    // A dead hero who can no longer stomp in the door goes straight on, and inside the rift the
    // door does not matter. Otherwise there are 300 more ticks for a stomp, and rekindle cancels
    // that wait if the hero is revived.
    if (isDead && (!canStompInDoor() || inRift)) {
        CompileRun();
        return;
    }
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        Handle<MainChar> me(this);
        plays->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) hero->CompileRunEnd();
            },
            300, "safeguard2", UpdatePhase::Fixed);
    }
}

void MainChar::CompileRunEnd() {
    // The door stomp is given up first; then CompileRun is called directly, without going through
    // the test in CompileRunMaybe again.
    stompInDoor = 0;
    CompileRun();
}

void MainChar::ShowBestDistance() {
    const Progress* progress = Prog();
    if (progress == nullptr) return;
    // Callers store the new record before calling, so this sees the updated value. A first best of
    // 450 is banked but not announced, one of 600 is; time attack has no such threshold.
    if (progress->bestDistance > 500 || progress->timeAttackOpen) Debrief::inst().willShowBestDist = true;
}

void MainChar::DestroyBestDist() {
    if (GameObject* marker = bestDistanceSymb.Get()) Puppet::PoolOrDestroy(*marker);
    // The handle is emptied once the marker has been handed back, so a second call finds nothing
    // and does not return it twice.
    bestDistanceSymb.Reset();
}

// ---- the story's end -------------------------------------------------------------------------

void MainChar::EndingBeginning() {
    const float needed = FieldStats::speedNeededToGothroughLastDoor;
    // Raises the speed but does not lower it: with 60 needed, 45 becomes 60 and 75 stays. The
    // limited update below repeats this for a while, so that a slowdown just after the start
    // cannot leave the hero short of the last door.
    generalSpeed(std::max(generalSpeed(), needed));
    if (Puppet* puppet = pup())
        puppet->SetLimitedUpdate([this, needed] { generalSpeed(std::max(generalSpeed(), needed)); },
                                 "vX Steady", 1, UpdatePhase::Update, 0);
}

void MainChar::EndGame() {
    vY = 50;
    Handle<MainChar> me(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [me] {
                // Written again one tick later, so a change made to vY during the current step
                // does not last.
                if (MainChar* hero = me.Get()) hero->vY = 50;
            },
            1, std::nullopt, UpdatePhase::Fixed);
    // From here EndChili uses its ending values: a speed of 80, a rebound point and a vY of 30.
    finished = true;
    currentState = MainCharState::Make<MainCharStateEnding>();
    stopFreeFallStompAnim();
}

void MainChar::GameEndCutscene() {
    playAnim("finishOnGround", true);
    finished3 = true;
    Progress* progress = Prog();
    // The story can be completed once per save. Later arrivals, or a game without a save, end as a
    // plain "ground" stop, where a chili rescue is possible again.
    if (progress == nullptr || progress->reachedBag) {
        endOfRound("ground");
        return;
    }
    if (progress->ngp == 0) progress->clickedMissions = false;
    progress->reachedBag = true;
    // Has to be recorded before endOfRound is called, which looks for this event to skip the
    // rescue and go to the debrief in 30 ticks.
    RunAdds(SpecialEvent::FinishedGame);
    MissionMaster2::Increment("storyCompleted", 1);
    endOfRound("finished");
}

void MainChar::SpawnMyAllies() {
    using Spawn = void (MainChar::*)(int);
    // The default pair suits a hero who is neither of the two. The branches below swap out the
    // hero's own character, so that no one meets a copy of himself.
    Spawn first = &MainChar::SpawnRevizAlly;
    Spawn second = &MainChar::SpawnDovadivuvAlly;
    if (isReviz) {
        first = &MainChar::SpawnDovadivuvAlly;
        second = &MainChar::SpawnQuesoroAlly;
    } else if (isDovadivuv) {
        first = &MainChar::SpawnRevizAlly;
        second = &MainChar::SpawnQuesoroAlly;
    }
    (this->*first)(1);
    Handle<MainChar> me(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [me, second] {
                // The second ally follows 20 ticks after the first, with order 2. The chosen
                // method is captured by value, as the local variable is gone by then.
                if (MainChar* hero = me.Get()) (hero->*second)(2);
            },
            20, std::nullopt, UpdatePhase::Fixed);
    ZoomTo(1, 1.2f, 0, Ease::InOutSine);
    Cameraman* cameraman = Cameraman::inst.Get();
    Puppet* camPuppet = cameraman != nullptr ? cameraman->puppet() : nullptr;
    if (camPuppet == nullptr) return;
    Transform& view = cameraman->transform();
    const Vector3 at = view.position();
    // Rises 100 units in the same 1.2 and with the same easing as the zoom above, so both
    // movements start and end together.
    camPuppet->Tween("allies",
                     {TransformTweens::Move(view, {at.x, at.y + 100, at.z}, 1.2f).SetEase(Ease::InOutSine)});
}

namespace {
// The order, 1 or 2, is passed on to the ally's ending character. A path that yields no object, or
// an object without that component, is passed over quietly.
void SpawnAlly(std::string_view path, int order) {
    GameObject* ally = Puppet::instantiate(path);
    if (ally == nullptr) return;
    if (CharForEnding* character = ally->GetComponentInChildren<CharForEnding>(true))
        character->InstantiateMe(order);
}
}  // namespace

void MainChar::SpawnDovadivuvAlly(int order) {
    SpawnAlly("MainCharEffects/dovadivuvForEnding", order);
}

void MainChar::SpawnRevizAlly(int order) {
    SpawnAlly("MainCharEffects/revizForEnding", order);
}

void MainChar::SpawnQuesoroAlly(int order) {
    SpawnAlly("MainCharEffects/quesoroMoxenForEnding", order);
}

void MainChar::tryChili() {
    const bool chili = GameMaster::caller().Echo("isThereAChiliHere");
    // With no chili answering, or the run's rescue already used, the scene moves straight on to
    // its part after the chili.
    if (!chili || alreadySavedByChili) {
        if (GameHelper* run = GameHelper::instance.Get()) run->GameEndCutsceneAfterChili();
        return;
    }
    savedByChili = true;
    // Makes the next endOfRound take its early exit, and keeps rekindle from moving the camera. It
    // is set at once, while the bomb itself goes off 40 ticks later.
    savedByChiliInEndGame = true;
    Handle<MainChar> me(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) hero->UseChiliBomb(false);
            },
            40, std::nullopt, UpdatePhase::Fixed);
}

// ---- the stops by the boss and the stopwatch ----------------------------------------------------

void MainChar::StoppedByLastBoss(LastBoss* lastBoss, bool killed) {
    // Set before the stop, since a rescue that starts from it ends in EndChili, which then hurts
    // the boss instead of reviving the hero.
    onLastBoss = true;
    if (lastBoss != nullptr)
        if (const GameObject* at = lastBoss->charPosTransform.Get())
            transform().SetPosition(at->transform().position());
    // Far longer than the stop lasts, so in practice the hold ends when rekindle calls
    // resumeVertical.
    stopVerticalFor(100000);
    endOfRound(killed ? "lastBossKilled" : "lastBoss");
}

void MainChar::StoppedByStopWatch(LastBoss* watch) {
    stoppedByStopwatch = true;
    StopStomping();
    // Read before the state, the hook and the animation are touched, so the height held below is
    // the one at the moment of the stop.
    const float heldY = y();
    stopVerticalFor(1000000);
    Audio::Play("QM3_SFX_Final_Boss_Impact");
    if (currentState != nullptr) {
        // This copy keeps the state object alive for the whole call, even if OnDoor puts another
        // one in currentState.
        std::shared_ptr<MainCharState> state = currentState;
        state->OnDoor();
    }
    if (hooking) HookFinish(false);
    playAnim("doorHurt", true);
    Handle<MainChar> me(this);
    Handle<LastBoss> held(watch);
    const auto hold = [me, held, heldY] {
        MainChar* hero = me.Get();
        if (hero == nullptr) return;
        hero->playAnim("doorHurt", true);
        // The same pose, height and hold are applied again at ticks 1, 2 and 5, which undoes
        // anything that moved the hero in between. The watch is brought to his x each time.
        hero->y(heldY);
        hero->stopVerticalFor(1000000);
        if (LastBoss* w = held.Get()) w->x(hero->x());
    };
    if (Puppet* puppet = pup())
        for (int tick : {1, 2, 5}) puppet->WaitToDo(hold, tick, std::nullopt, UpdatePhase::Fixed);
    endOfRound("stopwatch");
    // After the stop, which cancels the hero's updates: the watch stays glued to the hero.
    if (Puppet* puppet = pup())
        puppet->SetUpdate(
            [me, held] {
                MainChar* hero = me.Get();
                LastBoss* w = held.Get();
                if (hero != nullptr && w != nullptr) w->x(hero->x());
            },
            "updateThis", UpdatePhase::Update, 0);
}

// ---- the rift --------------------------------------------------------------------------------

void MainChar::SwitchRift() {
    gameObject()->layer = 9;
    StartBestDist();
    if (UIItem* level = UI::Get("fieldRiftLevelHud", false)) {
        level->gameObject()->SetActive(true);
        const Progress* progress = Prog();
        // The level's text is filled in only when both the label and the save are there; the panel
        // is shown either way.
        if (TextMesh* text = level->gameObject()->GetComponentInChildren<TextMesh>(true);
            text != nullptr && progress != nullptr)
            text->SetText(std::to_string(progress->rift));
    }
    // Both door flags are cleared together. isNowSupposedToBeInRift tests inDoor2 and would hold
    // the rift's end back while it is set.
    inDoorMode = false;
    inDoor2(false);
    MissionMaster2::Call("startRift");
}

void MainChar::isNowSupposedToBeInRift() {
    supposedToBeInRift = true;
    if (Puppet* puppet = pup())
        puppet->SetUpdate(
            [this] {
                // Polled on each update: the rift's end waits until the hero is in his normal
                // state, out of the door and out of cotton candy. The inRift test keeps it from
                // starting twice.
                if (!inNormalState || inDoor2() || inRift || inCotton2 || inCotton3) return;
                // The poll removes itself before EndRift starts, so it cannot fire again during
                // the two seconds that follow.
                if (Puppet* p = pup()) p->SetUpdate(nullptr, "checkRift");
                EndRift();
            },
            "checkRift", UpdatePhase::Update, 0);
}

void MainChar::EndRift() {
    if (Master::isContentUpdate) {
        SpawnNotificationRift();
        CheckIfNewUnlock();
    }
    SlowMoInstant(1, 1000, 1);
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        // An older clock tween is dropped first, so that two of them do not write the time scale
        // at once.
        plays->CancelTween("time");
        if (GlobalClock* clock0 = GlobalClock::theClock.Get()) {
            Handle<GlobalClock> held(clock0);
            // Starts from the clock's current scale and eases it back to 1 over two seconds. The
            // clock is held by handle, and if it goes the getter answers 1 and the setter does
            // nothing.
            plays->Tween("time", {::Tween::To([held] { return held ? held->localTimeScale() : 1.0f; },
                                              [held](float v) {
                                                  if (GlobalClock* g = held.Get()) g->SetLocalTimeScale(v);
                                              },
                                              1.0f, 2.0f)});
        }
        // The end of the run rides on a tween of its own: a slow motion in these two seconds
        // (a stomp, a special) takes the clock's group over, and must not take the end with it,
        // or the hero would hang at the rift's end with nothing banked.
        Handle<MainChar> me(this);
        // The tweened value is thrown away; the tween serves as a two-second timer whose
        // completion stops the run with the reason "rift".
        plays->Tween("riftEnd", {::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 2.0f).OnComplete([me] {
                         if (MainChar* hero = me.Get()) hero->endOfRound("rift");
                     })});
    }
    UI::HideGroup("hud", true);
    UI::HideGroup("pauseHud", true);
    // From this line on rekindle refuses revivals and CompileRunMaybe no longer waits for a door
    // stomp.
    inRift = true;
    GameMaster::canControl = false;
    GameHelper* run = GameHelper::instance.Get();
    if (Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr)
        if (PlanarCamera* view = cam->camera()) view->minZoom(1);
    GameMaster::caller().Call("noGravity");
    if (inCottonCandy()) {
        vR = 0;
    } else {
        vY = 0;
        gravity = 0;
        vR = 0.2f;
        if (Puppet* puppet = pup())
            puppet->SetUpdate([this] { HurtUpdate(); }, "displayUpdate", UpdatePhase::Update, 0);
    }
    // The speed lines switch themselves off on "noGravity", raised above.
    if (ShadowCaster* s = shadow.Get()) s->disable();
    // The list is shared by the explosions as a whole, so clearing it affects more than the hero's
    // own.
    HostParticleExplosion::allColliders.clear();
    centerQuesoroForCake(0.5f);
}

// ---- notification stars ----------------------------------------------------------------------

NotificationStar* MainChar::GetStar(std::string_view nature, int waitFor) {
    const Vector3 at = transform().position();
    GameObject* star = Puppet::instantiate("ui/notificationStar", {at.x, at.y, at.z - 1});
    if (star == nullptr) return nullptr;
    NotificationStar* notification = star->GetComponentInChildren<NotificationStar>(true);
    if (notification == nullptr) return nullptr;
    // A waitFor of 0 or less keeps the delay the star already has.
    if (waitFor > 0) notification->delay = waitFor;
    notification->ListenToNaturesCall(nature);
    notification->TranslateToInterfaceCam();
    return notification;
}

void MainChar::SpawnNotificationNewMissions() {
    const Vector3 at = transform().position();
    GameObject* star = Puppet::instantiate("ui/notificationStarRift", at);
    NotificationStar* notification =
        star != nullptr ? star->GetComponentInChildren<NotificationStar>(true) : nullptr;
    // Covers both a star that could not be made and one without the component.
    if (notification == nullptr) return;
    notification->delay = 50;
    notification->TranslateToInterfaceCam();
}

void MainChar::SpawnNotificationRift() {
    const Vector3 at = transform().position();
    GameObject* star = Puppet::instantiate("ui/notificationRift", at);
    if (NotificationStar* notification =
            star != nullptr ? star->GetComponentInChildren<NotificationStar>(true) : nullptr)
        notification->TranslateToInterfaceCam();
    const Progress* progress = Prog();
    const MissionSave* missions =
        SaveObject::instance() != nullptr ? SaveObject::Get<MissionSave>() : nullptr;
    // The new-missions star follows only up to rift 30 and while fewer than 103 missions are
    // allowed: 102 still shows it, 103 does not. The rift star above has been shown by then in
    // either case.
    if (progress == nullptr || progress->rift > 30 || missions == nullptr ||
        missions->numMissionsAllowed >= 103)
        return;
    Handle<MainChar> me(this);
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [me] {
                // Comes 20 ticks after the rift star, so the two do not appear together.
                if (MainChar* hero = me.Get()) hero->SpawnNotificationNewMissions();
            },
            20, std::nullopt, UpdatePhase::Fixed);
}

void MainChar::CheckIfNewUnlock() {
    const Progress* progress = Prog();
    // Unlocks are announced only while ngp is 0; a higher value ends the check here.
    if (progress == nullptr || progress->ngp > 0) return;
    // Matches exact rift numbers, so a level that is skipped gives no later catch-up. The event is
    // recorded even if its star could not be made, since the result of GetStar is not used.
    switch (progress->rift) {
        case 1:
            GetStar("Recipe", 120);
            RunAdds(SpecialEvent::RecipesUnlocked);
            break;
        case 2:
            RunAdds(SpecialEvent::GlitchUnlocked);
            GetStar("Glitch", 120);
            break;
        case 5:
            GetStar("TimeTravel", 120);
            RunAdds(SpecialEvent::TimeTravelUnlocked);
            break;
        default:
            break;
    }
}
