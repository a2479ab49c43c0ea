// The run's dramatic camera: zooms of the level camera and their zoom-back, the hero's place
// on the screen, and slow motion on the global clock.
#include <algorithm>

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "hud/LayoutHelpers.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// The customary overshoot of Back easings, handed on by the camera moves below except
// centerQuesoro20, which passes 1.6.
constexpr float kOvershoot = 1.70158f;

// The current run's own camera comes first; the global one is the fallback when there is no run or
// its camera handle is empty. Null is possible, so callers check.
Cameraman* RunCamera() {
    const GameHelper* run = GameHelper::instance.Get();
    Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
    return cam != nullptr ? cam : Cameraman::inst.Get();
}

// Looks the camera up once and keeps it in camZoom. An empty handle triggers a new lookup, and a
// failed lookup leaves it empty, so the next call tries again.
PlanarCamera* ZoomCamera(MainChar& hero) {
    if (PlanarCamera* c = hero.camZoom.Get()) return c;
    Cameraman* cam = RunCamera();
    PlanarCamera* c = cam != nullptr ? cam->camera() : nullptr;
    hero.camZoom = c;
    return c;
}

::Tween ZoomTween(PlanarCamera* camera, float amount, float time, Ease ease) {
    // The tween can outlive the camera, so both callbacks go through a handle: with the camera
    // gone the getter answers 1 and the setter does nothing.
    Handle<PlanarCamera> held(camera);
    return ::Tween::To([held] { return held ? held->zoomFactor : 1.0f; },
                       [held](float v) {
                           if (PlanarCamera* c = held.Get()) c->ZoomFactor(v);
                       },
                       amount, time)
        .SetEase(ease);
}

// The zoom and its zoom-back, on the puppet that carries them.
void Zoom(MainChar& hero, Puppet* puppet, float amount, float time, float resetTime, Ease ease,
          float backTime, bool backWhateverTheTime) {
    if (puppet == nullptr || hero.zoomLocked) return;
    // Only zooms below 1 are refused in doors and in the rift; amounts of 1 and above still go
    // through.
    if (amount < 1 && (hero.inDoorMode || hero.inDoor2() || hero.inRift)) return;
    // The -1 default ties the return to the zoom's length: a time of 0.5 gives a return of 1.1.
    if (backTime == -1) backTime = time * 2.2f;
    // A zoom to 1 or less goes at least as far out as the resting zoom: with regularZoom 0.8, a
    // request for 0.9 becomes 0.8. Amounts above 1 are left alone.
    if (amount <= 1 && hero.regularZoom < amount) amount = hero.regularZoom;
    PlanarCamera* camera = ZoomCamera(hero);
    if (camera == nullptr) return;
    puppet->Tween("ZoomCam", {ZoomTween(camera, amount, time, ease)});
    // With resetTime 0 the camera stays at the new zoom. A return time of 0 also means no way back
    // for ZoomTo, while ZoomTo2 still schedules one.
    if (resetTime == 0 || (backTime <= 0 && !backWhateverTheTime)) return;
    Handle<MainChar> me(&hero);
    // The way back names its puppet rather than holding it, which keeps the wait's callable
    // within its own room.
    const bool onAllPlays = puppet != hero.pup();
    // The wait is set up together with the zoom, so resetTime counts from the zoom's start and not
    // from its end: 0.5 is 30 fixed ticks.
    puppet->WaitToDo(
        [me, onAllPlays, backTime] {
            MainChar* h = me.Get();
            // The hero may have gone or the zoom been locked during the wait, so both are checked
            // again before the camera moves.
            if (h == nullptr || h->zoomLocked) return;
            Puppet* p = onAllPlays ? GameMaster::allPlaysPuppet.Get() : h->pup();
            if (p == nullptr) return;
            PlanarCamera* c = ZoomCamera(*h);
            if (c == nullptr) return;
            // Read when the wait ends, so a door entered in the meantime brings the camera back to
            // 1 instead of regularZoom.
            const float rest = h->inDoor2() ? 1.0f : h->regularZoom;
            p->Tween("ZoomCam", {ZoomTween(c, rest, backTime, Ease::InQuart)});
        },
        static_cast<int>(resetTime * 60), std::nullopt, UpdatePhase::Fixed);
}

// The camera stops following a transform horizontally and holds the hero where it stands now.
void HandOver(MainChar& hero, bool onlyWithATarget) {
    Cameraman* cam = RunCamera();
    if (cam == nullptr || cam->followX() == nullptr) return;
    if (onlyWithATarget && cam->toFollow() == nullptr) return;
    // repositionCam starts its tween from wantedPosition. Storing the hero's present screen x
    // there before the follow is dropped lets the move begin where the hero is seen; y is kept.
    const Vector3 onScreen = cam->positionFromCam(hero.transform());
    cam->wantedPosition({onScreen.x, cam->wantedPosition().y});
    cam->followX(nullptr);
}

// A tween of the global clock's scale that runs on the clock's own time: as the clock slows,
// so does the tween, and a fade back from slow motion speeds up as the clock does.
::Tween ClockTween(GlobalClock* clock, float to, float duration) {
    Handle<GlobalClock> held(clock);
    ::Tween t = ::Tween::To([held] { return held ? held->localTimeScale() : 1.0f; },
                            [held](float v) {
                                if (GlobalClock* c = held.Get()) c->SetLocalTimeScale(v);
                            },
                            to, duration);
    t.OnUpdate([t, held]() mutable { t.SetTimeScale(held ? held->localTimeScale() : 1.0f); });
    return t;
}

// The scale returns to 1, whatever it was before the slow motion. The clock and puppet are fetched
// again after the wait, because either may have changed or gone by then.
void BackToNormalAfter(int sustain, float fade) {
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    plays->WaitToDo(
        [fade] {
            GlobalClock* c = GlobalClock::theClock.Get();
            Puppet* p = GameMaster::allPlaysPuppet.Get();
            if (c == nullptr) return;
            // Without a puppet to carry the fade, or with no fade time, the clock goes back to 1
            // in one step.
            if (p == nullptr || fade <= 0) {
                c->SetLocalTimeScale(1);
                return;
            }
            p->Tween("time", {ClockTween(c, 1.0f, fade)});
        },
        sustain, "time", UpdatePhase::Fixed);
}
}  // namespace

// ---- zoom --------------------------------------------------------------------------------

void MainChar::ZoomTo(float amount, float time, float resetTime, Ease easeType, float backTime) {
    Zoom(*this, pup(), amount, time, resetTime, easeType, backTime, false);
}

// Runs on the puppet shared by all plays instead of the hero's own.
void MainChar::ZoomTo2(float amount, float time, float resetTime, Ease easeType, float backTime) {
    Zoom(*this, GameMaster::allPlaysPuppet.Get(), amount, time, resetTime, easeType, backTime, true);
}

// ---- the hero's place on the screen ----------------------------------------------------------

void MainChar::repositionCam(Vector2 pos, float time, Ease easeType, float overshoot, bool doAnyway) {
    // Once finished2 is set, only callers that pass doAnyway can still move the hero's place on
    // screen; here that is centerQuesoro20.
    if (finished2 && !doAnyway) return;
    Cameraman* cam = RunCamera();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (cam == nullptr || plays == nullptr) return;
    Handle<Cameraman> held(cam);
    plays->Tween("repositionCam", {::Tween::To(
                                       [held] {
                                           return held ? held->wantedPosition() : Vector2{0, 0};
                                       },
                                       [held](Vector2 v) {
                                           if (Cameraman* c = held.Get()) c->wantedPosition(v);
                                       },
                                       pos, time)
                                       .SetEase(easeType, overshoot)});
}

void MainChar::centerQuesoro(float time) {
    // After this rescue the current framing is kept: the follow is not dropped and no move starts.
    if (savedByChili) return;
    HandOver(*this, false);
    const float ratio = ScaleWithCamera::GetRatio();
    // A ratio strictly between 0 and 1 puts the hero at x 375; any other ratio, 0 included, uses
    // 300.
    const Vector2 target = ratio > 0 && ratio < 1 ? Vector2{375, 150} : Vector2{300, 150};
    repositionCam(target, time, Ease::OutQuad, kOvershoot, false);
}

void MainChar::centerQuesoro2(float time, Ease easeType) {
    if (savedByChili) return;
    HandOver(*this, true);
    repositionCam({500, 400}, time, easeType, kOvershoot, false);
}

void MainChar::centerQuesoro3(float time) {
    if (savedByChili) return;
    HandOver(*this, false);
    repositionCam({450, defaultCamPos.y}, time, Ease::OutQuad, kOvershoot, false);
}

void MainChar::centerQuesoro4(float time) {
    HandOver(*this, false);
    // Relative to the default height: with defaultCamPos at {200, 550} the target is {-100, 450}.
    repositionCam({-100, defaultCamPos.y - 100}, time, Ease::OutQuad, kOvershoot, false);
}

void MainChar::centerQuesoro20(float time, Ease easeType) {
    HandOver(*this, true);
    repositionCam({600, 300}, time, easeType, 1.6f, true);
}

void MainChar::ResetCenterQuesoro(float time, Ease easeType) {
    HandOver(*this, false);
    repositionCam(defaultCamPos, time, easeType, kOvershoot, false);
}

void MainChar::centerQuesoroForCake(float time) {
    HandOver(*this, false);
    repositionCam({300, 400}, time, Ease::OutQuad, kOvershoot, false);
}

// ---- focus --------------------------------------------------------------------------------

void MainChar::FocusOnQuesoro(float time, float slowMoStr) {
    // The sustain counts from the start of the fade-in, so it includes it: a time of 1 gives 17
    // ticks before the clock starts back.
    SlowMoFade(slowMoStr, static_cast<int>(time * 17), 0.5f, 0.05f);
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->WaitToDo(
            [me, time] {
                if (MainChar* hero = me.Get()) hero->ZoomTo(1.3f, time, 0.5f, Ease::OutQuart);
            },
            3, std::nullopt, UpdatePhase::Fixed);
    }
    centerQuesoro2(0.5f, Ease::OutQuad);
}

void MainChar::FocusOnBoulder(float time, float slowMoStr) {
    SlowMoFade(slowMoStr, static_cast<int>(time * 35), 0.5f, 0.05f);
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->WaitToDo(
            [me, time] {
                // The final 0 makes Zoom skip its return, so the 1.3 zoom holds until another zoom
                // replaces it.
                if (MainChar* hero = me.Get()) hero->ZoomTo(1.3f, time, 0.5f, Ease::OutQuart, 0);
            },
            3, std::nullopt, UpdatePhase::Fixed);
    }
    // This move takes 1 whatever the time argument is, and it leaves a horizontal follow in place
    // because HandOver is not called.
    repositionCam({500, 1100}, 1, Ease::OutQuad, kOvershoot, false);
}

void MainChar::FocusOnQuesoroNoSlomo(float time) {
    if (savedByChiliInEndGame) return;
    // The shared puppet, ZoomTo2 and centerQuesoro20 go together here: the recentring also works
    // once finished2 is set.
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        Handle<MainChar> me(this);
        plays->WaitToDo(
            [me, time] {
                if (MainChar* hero = me.Get()) hero->ZoomTo2(1.2f, time, 0.5f, Ease::OutQuart);
            },
            3, std::nullopt, UpdatePhase::Fixed);
    }
    centerQuesoro20(time, Ease::OutQuad);
}

void MainChar::UnFocusOnQuesoro(float amount, float time, float resetTime) {
    // The zoom may be refused, for example 0.9 inside a door, and the recentring below still runs.
    ZoomTo(amount, time, resetTime, Ease::OutQuad);
    ResetCenterQuesoro(0.3f, Ease::OutQuad);
}

// Same as UnFocusOnQuesoro with a slower recentring, 0.66 against 0.3.
void MainChar::UnFocusOnQuesoro2(float amount, float time, float resetTime) {
    ZoomTo(amount, time, resetTime, Ease::OutQuad);
    ResetCenterQuesoro(0.66f, Ease::OutQuad);
}

// ---- slow motion ------------------------------------------------------------------------------

void MainChar::SlowMoFade(float timeScale, int timeSustain, float timeFadeIn, float timeFadeOut) {
    if (!clock) clock = GlobalClock::theClock;
    GlobalClock* globalClock = clock.Get();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    // The shared puppet carries both the fade and the return, so without it the clock is left
    // untouched.
    if (globalClock == nullptr || plays == nullptr) return;
    plays->Tween("time", {ClockTween(globalClock, timeScale, timeFadeIn)});
    BackToNormalAfter(timeSustain, timeFadeOut);
}

void MainChar::SlowMoInstant(float scale, int sustain, float fade) {
    if (!clock) clock = GlobalClock::theClock;
    GlobalClock* globalClock = clock.Get();
    if (globalClock == nullptr) return;
    // A fade still running would write its own scale over the new one on its next step, so it is
    // cancelled before the scale is set.
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) plays->CancelTween("time");
    globalClock->SetLocalTimeScale(scale);
    BackToNormalAfter(sustain, fade);
}

void MainChar::ShowCrit() {
    const Vector3 at = transform().position();
    GameObject* crit = Puppet::instantiate("ui/crit", {at.x + 125, at.y - 25, at.z + 0.1f});
    if (crit == nullptr) return;
    // Placed beside the hero first, then attached to the camera so that it moves with the view
    // rather than staying behind in the level.
    if (Cameraman* cam = RunCamera()) crit->transform().SetParent(&cam->transform(), true);
}
