// The camera, kick, afterburn and blast moves that the specials ask of the hero.

#include <algorithm>
#include <cmath>

#include "effects/Cameraman.h"
#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"

namespace {
// The zoom in and the zoom back use the same tween name on the hero's puppet. The camera is held
// by handle, so a tween that outlives it reads 1 and writes nothing.
void TweenZoom(Puppet& puppet, Handle<PlanarCamera> camera, float to, float time, Ease ease) {
    puppet.Tween("ZoomCam", {::Tween::To([camera] { return camera ? camera->zoomFactor : 1.0f; },
                                         [camera](float v) {
                                             if (PlanarCamera* c = camera.Get()) c->ZoomFactor(v);
                                         },
                                         to, time)
                                 .SetEase(ease)});
}
}  // namespace

// Zooms to amount and, if resetTime is not 0, back again later. Requests below 1 are ignored in
// door mode, door 2 and the rift.
void MainChar::ZoomTo(float amount, float time, float resetTime, Ease easeType, float backTime) {
    if (zoomLocked) return;
    if (amount < 1 && (inDoorMode || inDoor2() || inRift)) return;
    Puppet* puppet = pup();
    if (puppet == nullptr || !camZoom) return;
    // -1 asks for the default return, 2.2 times the way in: 0.5 seconds in, 1.1 back. A backTime
    // of 0 or less after this leaves the zoom where it is.
    if (backTime == -1) backTime = time * 2.2f;
    // Amounts up to 1 never end above regularZoom: if that is 0.8, a request for 1 gives 0.8 and
    // one for 0.6 stays 0.6.
    if (amount <= 1) amount = std::min(amount, regularZoom);
    TweenZoom(*puppet, camZoom, amount, time, easeType);
    if (resetTime == 0 || backTime <= 0) return;
    Handle<MainChar> me(this);
    // The wait starts together with the zoom in, so resetTime includes it: 0.5 waits for 30. The
    // lock and the door are checked again when it ends, since both may have changed.
    puppet->WaitToDo(
        [me, backTime] {
            MainChar* hero = me.Get();
            if (hero == nullptr || hero->zoomLocked) return;
            if (Puppet* p = hero->pup())
                TweenZoom(*p, hero->camZoom, hero->inDoor2() ? 1.0f : hero->regularZoom, backTime,
                          Ease::InQuart);
        },
        static_cast<int>(resetTime * 60));
}

// Tweens the position the cameraman aims for, not the camera itself. Once finished2 is set, only
// calls with doAnyway get through.
void MainChar::repositionCam(Vector2 pos, float time, Ease easeType, float overshoot, bool doAnyway) {
    if (finished2 && !doAnyway) return;
    Cameraman* cameraman = Cameraman::inst.Get();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (cameraman == nullptr || plays == nullptr) return;
    Handle<Cameraman> held(cameraman);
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

void MainChar::FocusOnQuesoro(float time, float slowMoStr) {
    // The count is cut to a whole number: a time of 0.5 gives 8.5, so 8. The slow motion starts
    // first and the zoom follows after a wait of 3.
    SlowMoInstant(slowMoStr, static_cast<int>(time * 17), 0.05f);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<MainChar> me(this);
    puppet->WaitToDo(
        [me, time] {
            if (MainChar* hero = me.Get()) hero->ZoomTo(1.3f, time, 0.5f, Ease::OutQuart, -1);
        },
        3);
}

void MainChar::UnFocusOnQuesoro(float amount, float time, float resetTime) {
    ZoomTo(amount, time, resetTime, Ease::OutQuad, -1);
}

void MainChar::ResetCenterQuesoro(float time, Ease easeType) {
    // The camera stops following a marker and brings the hero back to its usual place.
    if (Cameraman* cameraman = Cameraman::inst.Get()) cameraman->followX(nullptr);
    // Passes false for doAnyway, so after finished2 the marker is released but the camera target
    // stays.
    repositionCam(defaultCamPos, time, easeType, 1.70158f, false);
}

// Two tweens on one value: out to amount, then back to 0 once kickTime and sustain have passed.
// The position is worked out from initx each time, so repeated kicks do not add up.
void MainChar::Kickback(float amount, float kickTime, float sustain, float easeBack, Ease kickEase,
                        Ease backEase) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<MainChar> me(this);
    auto get = [me] { return me ? me->_myKick : 0.0f; };
    // The kick pushes the hero back from its place and leads the camera a little.
    auto set = [me](float v) {
        MainChar* hero = me.Get();
        if (hero == nullptr) return;
        hero->_myKick = v;
        // A kick of 40 puts the hero 40 behind initx and sets the camera offset to 10. An ease
        // that dips below 0 leaves him at initx, while the camera offset does go negative.
        hero->x(hero->initx - std::max(v, 0.0f));
        if (Cameraman* c = Cameraman::inst.Get()) c->wantedOffset.x = v * 0.25f;
    };
    puppet->Tween("kickback",
                  {::Tween::To(get, set, amount, kickTime).SetEase(kickEase),
                   ::Tween::To(get, set, 0.0f, easeBack).SetEase(backEase).SetDelay(kickTime + sustain)});
}

void MainChar::StopStomping() {
    Unclick(true);
    stomping = false;
    // A stomp check still waiting would otherwise run after the stomp has ended.
    if (Puppet* puppet = pup()) puppet->CancelWaitToDo("checkStompLater");
    fallStomping(false);
    // Comes last, so it overrides any vertical speed left by the calls above.
    vY = 0;
}

void MainChar::activateBoucaneAfterBurn() {
    if (onLastBoss) return;
    if (ParticleSystem* smoke = boucaneAfterBurn.Get()) {
        // An effect that already exists is restarted rather than created again.
        smoke->Stop();
        smoke->Play();
        return;
    }
    GameObject* anchor = AnchorBoucaneAfterBurn.Get();
    GameObject* go =
        Puppet::instantiate("MainCharEffects/boucaneAfterBurn",
                            anchor != nullptr ? anchor->transform().position() : transform().position());
    if (go == nullptr) return;
    // With an anchor the smoke moves along with it; without one it stays where the hero was.
    if (anchor != nullptr) {
        go->transform().SetParent(&anchor->transform(), false);
        go->transform().SetLocalPosition({0, 0, 0});
    }
    isThereBoucaneAfterBurn = true;
    if (ParticleSystem* smoke = go->GetComponentInChildren<ParticleSystem>(true)) {
        boucaneAfterBurn = smoke;
        smoke->Play();
    }
}

namespace {
void Blast(MainChar& hero, const char* path, float rotation, float shake) {
    const FakeCollider* c = hero.myColl.Get();
    const float r = c != nullptr ? c->radius : 0.0f;
    const Vector3 at = hero.transform().position();
    // Placed near the hero's lower edge: at y = 100 with a radius of 40 and no ground offset, the
    // blast is at 90.
    GameObject* go = Puppet::instantiate(path, {at.x, at.y + 30 - r - hero.groundHeightMod, at.z - 30});
    Audio::Play("QM3_SFX_Bomb_Squash");
    if (go == nullptr) return;
    go->transform().SetLocalEulerAngles({0, 0, rotation});
    if (Explosion* blast = go->GetComponent<Explosion>()) blast->init2(shake, {});
}
}  // namespace

void MainChar::midExplosion() {
    Blast(*this, "MainCharEffects/ExplosionMid", 0, 1);
}

// Unlike the version without arguments, this one passes a shake of 0.
void MainChar::midExplosion(float rotation) {
    Blast(*this, "MainCharEffects/ExplosionMid", rotation, 0);
}

void MainChar::bigExplosion(float rotation) {
    Blast(*this, "MainCharEffects/ExplosionBig", rotation, 1);
}
