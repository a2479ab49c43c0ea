/*
 * Brings the last boss or the stopwatch level with the hero, stops the hero there and, for the
 * boss, plays out the hit. The update slot first tracks the hero's height and waits for contact,
 * then StopMainChar swaps it for updateAfter. The boss's damage comes off the health saved in
 * Progress, and that decides between the kickback and the explosion. From there the clip leads:
 * its askForStop message runs OnAskForStop, and explodeForReal runs SendMainChar, which frees the
 * hero and pools the boss.
 */
#include "entities/LastBoss.h"

#include <algorithm>

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/MovieClip.h"
#include "run/GameHelper.h"
#include "run/RunAssets.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

const StructFields& FieldsOf(const LastBoss*) {
    static const std::vector<FieldInfo> rows = {
        Field<LastBoss, bool>("isStopwatch", &LastBoss::isStopwatch),
        Reference("charPosTransform", &LastBoss::charPosTransform),
    };
    static const StructFields fields = StructFields::Of<LastBoss>("LastBoss", rows);
    return fields;
}

namespace {
Progress* Prog() {
    return GameHelper::prog();
}

GameObject* Figure(const MovieClip* clip, std::string_view name) {
    if (clip == nullptr) return nullptr;
    Transform* found = FindPiece(*clip, name);
    return found != nullptr ? found->gameObject() : nullptr;
}

void PlaceHeroAt(MainChar* hero, const Handle<GameObject>& spot) {
    if (hero == nullptr) return;
    if (const GameObject* at = spot.Get()) hero->transform().SetPosition(at->transform().position());
}

void SetHeroRendererOn(MainChar* hero, bool on) {
    if (hero == nullptr) return;
    if (Renderer* r = hero->rend()) r->SetEnabled(on);
}

}  // namespace

// Stopwatches take over instance too, and instance stays set after a return to the pool, so both
// inField_ and isStopwatch have to be checked.
bool LastBoss::BossInField() {
    const LastBoss* boss = instance.Get();
    return boss != nullptr && boss->inField_ && !boss->isStopwatch;
}

bool LastBoss::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    if (name == "OnPool") {
        Leave();
        return true;
    }
    return Base::ReceiveMessage(name, arg);
}

void LastBoss::Awake() {
    // In the field from its making, before its first frame: a second landing in the same frame
    // must already see it.
    instance = this;
    inField_ = true;
}

void LastBoss::OnDestroy() {
    Leave();
    // Another boss or stopwatch may have taken instance since, and that one must stay registered.
    if (instance == this) instance.Reset();
}

void LastBoss::Leave() {
    inField_ = false;
    aud.Stop();
}

void LastBoss::OnInstantiate() {
    // A boss back from its pool stops the hero again.
    SetEnabled(true);
    if (!isStopwatch) {
        mc = gameObject()->GetComponentInChildren<MovieClip>(true);
        MovieClip* clip = mc.Get();
        if (clip != nullptr) {
            // The clip stays with a pooled boss, so the old listeners go first; otherwise each
            // reuse would add another and one message would run the handlers several times.
            clip->caller.CancelListen("askForStop", Bind<&LastBoss::OnAskForStop>(this));
            clip->caller.CancelListen("explodeForReal", Bind<&LastBoss::SendMainChar>(this));
            clip->Listen("askForStop", Bind<&LastBoss::OnAskForStop>(this));
            clip->Listen("explodeForReal", Bind<&LastBoss::SendMainChar>(this));
        } else {
            Log::Warning("LastBoss: " + gameObject()->name() +
                         " has no clip; its attack and explosion do not play");
        }
        quesoroGO = Figure(clip, "18_46");
        dovadivuvGO = Figure(clip, "20_48");
        revizGO = Figure(clip, "19_47");
        fauvoGO = Figure(clip, "17_45");
        fauvoGO2 = Figure(clip, "10_38");
        quesoroGO2 = Figure(clip, "11_39");
        dovadivuvGO2 = Figure(clip, "13_41");
        revizGO2 = Figure(clip, "12_40");
        if (FPI* frontEnd = FPI::inst.Get()) frontEnd->ShowLastBossLifebar();
        Progress* progress = Prog();
        if (progress != nullptr) {
            progress->lastBossHealth = std::min(progress->lastBossHealth, bossHealth);
            // The bar takes a fraction: a saved health of 400 out of 1000 shows as 0.4.
            if (GameHelper* run = GameHelper::instance.Get())
                run->UpdateLastBossHealth(progress->lastBossHealth / bossHealth, true);
        }
        RunAssets::SetTerm("bossName", "op last boss title");
    }
    // Repeated from Awake for a boss that comes back from its pool, where Leave has cleared
    // inField_.
    instance = this;
    inField_ = true;
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate([this] { update(); }, "update", UpdatePhase::Update, 0);
        puppet->SetUpdate([this] { updateToCenter(); }, "update2", UpdatePhase::Update, 0);
    }
}

// Waits until the boss is at most 2000 ahead of the hero, then empties its own slot so that
// centerQuesoro is called once per appearance. With the hero at x 0, a boss at 2100 still waits
// and one at 2000 triggers it.
void LastBoss::updateToCenter() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr || x() > hero->x() + 2000) return;
    if (Puppet* puppet = pup()) puppet->SetUpdate(nullptr, "update2");
    if (MainChar* mover = MainChar::instance.Get()) mover->centerQuesoro(2);
}

void LastBoss::update() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    float atY = hero->y();
    if (isStopwatch) {
        const Cameraman* cam = Cameraman::inst.Get();
        // While the camera's lower limit is above -500, the stopwatch does not follow the hero
        // below this height.
        if (cam != nullptr && cam->lowerLimit > -500) atY = std::max(atY, -312.3384f);
    }
    y(atY);
    if (x() <= hero->x()) StopMainChar();
}

void LastBoss::updateAfter() {
    phase += floatDiff;
}

// Runs once per contact. The order matters: GetHurt has to lower the saved health before
// StoppedByLastBoss is told whether the boss is dead.
void LastBoss::StopMainChar() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    if (isStopwatch) {
        hero->StoppedByStopWatch(this);
    } else {
        // Only the hero in play appears in the boss's grip; the title hero is the fallback.
        const bool reviz = hero->isReviz, dovadivuv = hero->isDovadivuv, fauvo = hero->isFauvo;
        const bool quesoro = !reviz && !dovadivuv && !fauvo;
        const std::pair<Handle<GameObject>*, bool> figures[] = {
            {&quesoroGO, quesoro},     {&quesoroGO2, quesoro},     {&revizGO, reviz}, {&revizGO2, reviz},
            {&dovadivuvGO, dovadivuv}, {&dovadivuvGO2, dovadivuv}, {&fauvoGO, fauvo}, {&fauvoGO2, fauvo},
        };
        for (const auto& [figure, shown] : figures)
            if (GameObject* go = figure->Get()) go->SetActive(shown);
        const GameHelper* run = GameHelper::instance.Get();
        // The speed of the run sets the force of the hit, so it is read before the hero's speed is
        // set to 0 at the end. Without a run only the fixed part of the damage counts.
        GetHurt(run != nullptr ? run->generalSpeed() : 0.0f);
        const Progress* progress = Prog();
        hero->StoppedByLastBoss(this, progress != nullptr && progress->lastBossHealth <= 0);
        // A figure inside the clip now stands in for the hero; SendMainChar turns the hero's own
        // renderer back on.
        SetHeroRendererOn(hero, false);
    }
    SetEnabled(false);
    // Taking over the "update" slot ends the contact check, which would otherwise stop and hurt
    // again on each frame that the boss is level with or behind the hero.
    if (Puppet* puppet = pup())
        puppet->SetUpdate([this] { updateAfter(); }, "update", UpdatePhase::Update, 0);
    GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr)
        shaker->Shock(0.2f, {100, 0}, 20, 0.1f);
    PlaceHeroAt(hero, charPosTransform);
    hero->generalSpeed(0);
}

void LastBoss::GetHurt(float p) {
    Audio::Play("QM3_SFX_Final_Boss_Impact");
    Progress* progress = Prog();
    if (progress == nullptr) return;
    // A hit at speed 30 costs 80, taking 1000 to 920 and the bar to 0.92. Nothing holds the health
    // at 0, so it can go negative and death is tested with <= 0.
    progress->lastBossHealth -= p + 50;
    GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr) run->UpdateLastBossHealth(progress->lastBossHealth / bossHealth, false);
    // A killing hit returns early, so that "kickback" does not replace the "explode" that
    // GetKilled has just started.
    if (progress->lastBossHealth <= 0) {
        GetKilled();
        return;
    }
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("kickback");
    if (run != nullptr) run->UpdateMyHealth(0, false);
}

// Starts the ending only. The hero is let go later, when SendMainChar hears explodeForReal from
// the clip.
void LastBoss::GetKilled() {
    Audio::Play("QM3_SFX_Final_Explosion");
    if (MainChar* hero = MainChar::instance.Get())
        if (Puppet* puppet = hero->pup()) puppet->CancelWaitToDo("CompileRun");
    if (MovieClip* clip = mc.Get()) clip->gotoAndPlay("explode");
    if (MainChar* hero = MainChar::instance.Get()) hero->centerQuesoro4(2);
}

void LastBoss::GetHurtByChili() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    Log::Info("LastBoss: the hero's big explosion is not available yet; skipped");
    Handle<MainChar> me(hero);
    if (Puppet* puppet = hero->pup())
        puppet->WaitToDo(
            [me] {
                if (MainChar* h = me.Get()) h->savedByChili2 = false;
            },
            10, std::nullopt, UpdatePhase::Fixed);
}

void LastBoss::OnAskForStop() {
    MainChar* hero = MainChar::instance.Get();
    // A hero saved by chili is set down at quesoroGO and the clip halts there, so neither the
    // cooking loop nor centerQuesoro3 starts.
    if (hero != nullptr && hero->savedByChili2) {
        PlaceHeroAt(hero, quesoroGO);
        if (MovieClip* clip = mc.Get()) clip->Stop();
        return;
    }
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [this] {
                // Stops a loop that is still held before aud is overwritten; once its handle was
                // lost, Leave could no longer stop it.
                aud.Stop();
                SoundRequest loop;
                loop.name = "QM3_SFX_Final_Boss_Cooking_loop";
                loop.category = "SFX";
                loop.loop = true;
                aud = Audio::Play(loop);
            },
            20, "sizzle", UpdatePhase::Fixed);
    if (MainChar* centred = MainChar::instance.Get()) centred->centerQuesoro3(2);
}

// Gives the hero back: position and boss state first, then the renderer, and the hurt reaction one
// fixed tick later. The spot is quesoroGO whichever hero is in play.
void LastBoss::SendMainChar() {
    MainChar* hero = MainChar::instance.Get();
    if (hero != nullptr) {
        PlaceHeroAt(hero, quesoroGO);
        hero->onLastBoss = false;
        hero->EndChili();
    }
    // Runs on PuppetMaster and captures nothing, so hiding the bar does not depend on this boss,
    // which is pooled below.
    PuppetMaster::WaitToDo(
        [] {
            if (UIPage* bar = UI::GetPage("bossHealth", false)) bar->Hide(false);
        },
        10, std::nullopt, GameState::Generic, 0, UpdatePhase::Update);
    SetHeroRendererOn(hero, true);
    if (hero != nullptr) {
        Handle<MainChar> me(hero);
        if (Puppet* puppet = hero->pup())
            puppet->WaitToDo(
                [me] {
                    if (MainChar* h = me.Get()) h->OnHurt(false);
                },
                1, std::nullopt, UpdatePhase::Fixed);
    }
    // Comes last because the steps above still use the boss's figures.
    if (Puppet* puppet = pup()) puppet->Pool();
}
