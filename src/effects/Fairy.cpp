/*
 * Drives followers from the moment their pool hands them out until their job is done. The
 * "OnInstantiate" message registers the listeners and the "mainUpdate" step, which floats the
 * follower after its target; a launch event then changes the spring's settings. A job event
 * replaces the following with tweens, and the end of the flight calls the hero or the interface
 * and pools the follower. Steps and tweens are replaced or cancelled by name, so those names tie
 * the methods together. The fajita and the chili also switch the game to the alternative play
 * state and must bring it back to Play.
 */
#include "effects/Fairy.h"

#include <algorithm>
#include <cmath>

#include "effects/Cameraman.h"
#include "effects/InterfacePoint.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIHandlers.h"

namespace {
// Null when the run or its camera is absent, so callers have to check the result.
Transform* CameraTransform() {
    const GameHelper* run = GameHelper::instance.Get();
    Cameraman* camera = run != nullptr ? run->camera.Get() : nullptr;
    return camera != nullptr ? &camera->transform() : nullptr;
}

// Takes an update off the puppet a few ticks from now, from a puppet that runs in every state.
void CancelUpdateLater(Puppet* puppet, const char* tag, int ticks) {
    // The puppet may be gone when the wait ends, hence the handle. The tag is kept as a bare
    // pointer and must outlive the wait, as a string literal does.
    Handle<Puppet> held = puppet;
    PuppetMaster::WaitToDo(
        [held, tag] {
            if (Puppet* p = held.Get()) p->CancelUpdate(tag);
        },
        ticks, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}

Vector3 Scaled(Vector3 v, float k) {
    return {v.x * k, v.y * k, v.z * k};
}
}  // namespace

// ---- Fairy ---------------------------------------------------------------------------------

void Fairy::Awake() {
    // A follower's show runs while the run's own puppets wait in the alternative play state.
    if (Puppet* puppet = pup(); puppet != nullptr && puppet->activeState == GameState::Play) {
        puppet->activeState = GameState::Multi;
        puppet->activeStates = {GameState::Play, GameState::PlayAlternative};
    }
}

// Without a puppet the follower moves at normal speed.
float Fairy::TimeScale() {
    Puppet* puppet = pup();
    return puppet != nullptr ? puppet->timeScale() : 1.0f;
}

void Fairy::PoolMe() {
    if (Puppet* puppet = pup()) puppet->Pool();
}

// Overrides call this first and then add their own listeners or settings. The bound methods are
// virtual, so an event registered here reaches the subclass's version.
void Fairy::OnInstantiate() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Listen("destroyFairies", Bind<&Fairy::OnDestroyFairies>(this));
    puppet->Listen<float>("translateThem", Bind<&Fairy::onTranslate>(this));
    puppet->Listen("LaunchBegin", Bind<&Fairy::OnLaunch>(this));
    puppet->SetUpdate([this] { FollowQuesoro(); }, "mainUpdate");
    // A random distance and float phase keep followers created together from moving as one.
    dist = 50 + static_cast<float>(Random::Range(0, 50));
    MainChar* hero = MainChar::instance.Get();
    toFollow = hero != nullptr ? hero->gameObject() : nullptr;
    floatPhase = static_cast<float>(Random::Range(0, 360));
    puppet->WaitToDo([this] { localZ(localZ() - 200); }, 10);
    launched = false;
    // At friction 0 and normal time scale the speed is wiped after every step; ramping it up to
    // 0.83 lets the follower gather momentum gradually.
    followFrict = 0;
    puppet->Tween("followFrict", {::Tween::To([this] { return followFrict; },
                                              [this](float v) { followFrict = v; }, 0.83f, 0.2f)
                                      .SetLink(this)});
    floatMult = 0.5f;
}

void Fairy::OnLaunch() {
    dist = 200;
    followForce = 0.015f;
    followFrict = 0.87f;
    localZ(localZ() - 100);
    launched = true;
    // If the launch comes during the ramp, the tween would go on overwriting the friction just
    // set.
    if (Puppet* puppet = pup()) puppet->CancelTween("followFrict");
    floatMult = 1.25f;
}

void Fairy::OnDestroyFairies() {
    Object::Destroy(gameObject());
}

void Fairy::onTranslate(float val) {
    transform().Translate({val, 0, 0}, Transform::Space::World);
}

// One step of the damped spring: pull, wandering float, move, then friction. The aim lies `dist`
// short of the target on the line between them. With the target 300 to the right, dist 200 and
// force 0.01, the pull adds (300 - 200) * 0.01 = 1 to vX; at only 100 away it adds -1 and pushes
// the follower off.
void Fairy::FollowQuesoro() {
    const float ts = TimeScale();
    if (const GameObject* target = toFollow.Get()) {
        const Vector3 to = target->transform().position();
        const float dx = to.x - x();
        const float dy = to.y - y();
        const float length = std::sqrt(dx * dx + dy * dy);
        // Right on top of the target there is no direction to divide out, so the distance offset
        // drops to zero.
        const float ux = length > 1e-5f ? dx / length : 0;
        const float uy = length > 1e-5f ? dy / length : 0;
        vX += followForce * (to.x - ux * dist - x()) * ts;
        vY += followForce * (to.y - uy * dist - y()) * ts;
    }
    floatPhase += floatPhaseSpd * ts;
    const Vector2 push = rotateVector({0, floatStr * floatMult * ts}, floatPhase);
    vX += push.x;
    vY += push.y;
    // Counts updates, not scaled time. It starts at 0, so the first update already picks targets;
    // a drawn 3 is seen as 3, 2, 1, 0 and the fourth update after picks again.
    const float wasTime = floatPhasePhaseTime;
    floatPhasePhaseTime -= 1;
    if (wasTime <= 0) {
        floatPhasePhaseTime = static_cast<float>(Random::Range(3, 20));
        floatStrTarget = Random::Range(0.0f, 3.0f);
        floatPhaseSpdTarget = Random::Range(-5.0f, 5.0f);
    }
    // Speed and strength close a tenth of the gap per update, so a new target never makes the
    // float jump: strength 15 heading for 3 goes to 13.8 first.
    floatPhaseSpd += (floatPhaseSpdTarget - floatPhaseSpd) * 0.1f;
    floatStr += (floatStrTarget - floatStr) * 0.1f;
    if (const GameObject* target = toFollow.Get();
        target != nullptr && y() < target->transform().position().y && vY < 0) {
        // Below the hero and falling: brake the fall and stop the float pulling it down.
        floatPhase = 0;
        floatPhaseSpdTarget = 0;
        // A fall of -10 becomes -6, then -2.8, and soon turns into a rise.
        vY = vY * 0.8f + 2;
    }
    transform().Translate({vX * ts, vY * ts, 0}, Transform::Space::World);
    // Friction is spread linearly over the time scale: 0.83 keeps 0.915 of the speed at half time
    // and all of it at zero. The clamp stops a large scale from turning the factor negative and
    // reversing the motion.
    const float keep = std::clamp(1 + (followFrict - 1) * ts, 0.0f, 1.0f);
    vX *= keep;
    vY *= keep;
}

bool Fairy::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    return Base::ReceiveMessage(name, arg);
}

// ---- FuelFajita ----------------------------------------------------------------------------

void FuelFajita::OnInstantiate() {
    Fairy::OnInstantiate();
    if (Puppet* puppet = pup()) puppet->Listen("callFuel", Bind<&FuelFajita::OnCallFuel>(this));
}

void FuelFajita::OnLaunch() {
    Fairy::OnLaunch();
    Puppet* puppet = pup();
    // Names the base method because that is the binding Fairy::OnInstantiate registered.
    if (puppet != nullptr) puppet->CancelListen<float>("translateThem", Bind<&Fairy::onTranslate>(this));
    Transform* camera = CameraTransform();
    if (camera == nullptr) return;
    transform().SetParent(camera, true);
    GameObject* anchor = anchor_.Get();
    // The anchor is made once and kept for later launches of the same object.
    if (anchor == nullptr) {
        anchor = GameObject::Create("fajitaAnchor");
        anchor_ = anchor;
    }
    anchor->transform().SetParent(camera, false);
    const Vector3 c = camera->position();
    anchor->transform().SetLocalPosition({c.x - 200, c.y + 500, c.z});
    toFollow = anchor;
}

void FuelFajita::OnCallFuel() {
    Audio::Play("QM3_SFX_Rocket_Fuel_Boost");
    PuppetMaster::SetGameState(GameState::PlayAlternative);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Has to come before the tweens below, which start on the cleared puppet and then move the
    // follower alone.
    puppet->CancelEverything();
    z(z() - 100);
    puppet->Tween("tween2",
                  {TransformTweens::Scale(transform(), Vector3{2, 2, 1}, 0.2f).SetEase(Ease::OutBack)});
    // Waits 0.3 so the swelling, which takes 0.2, is over first. The job ends with the move, at
    // 0.6, after the shrink has finished at 0.5.
    puppet->Tween("tween", {TransformTweens::Move(transform(), {-1000, 200, 10}, 0.3f)
                                .SetDelay(0.3f)
                                .SetEase(Ease::InBack)
                                .OnComplete([this] { fajitaAtDestination(); }),
                            TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.2f)
                                .SetDelay(0.3f)
                                .SetEase(Ease::InOutSine)});
}

void FuelFajita::fajitaAtDestination() {
    PoolMe();
    if (MainChar* hero = MainChar::instance.Get()) hero->UpdateStompsWithBonus();
    auto back = [] { PuppetMaster::SetGameState(GameState::Play); };
    // The fajita has just been pooled, so the wait that restores Play is put on another puppet, or
    // on the puppet master when there is none. The callback captures nothing of the fajita.
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        plays->WaitToDo(back, 14);
    } else {
        PuppetMaster::WaitToDo(back, 14, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
    }
}

void FuelFajita::OnDestroy() {
    // The anchor hangs under the camera, not under the fajita, so it would not be destroyed along
    // with it.
    if (GameObject* anchor = anchor_.Get()) Object::Destroy(anchor);
    Fairy::OnDestroy();
}

// ---- ChiliBomb -----------------------------------------------------------------------------

void ChiliBomb::OnInstantiate() {
    Fairy::OnInstantiate();
    spdX = 0;
    returning = false;
    if (Puppet* puppet = pup()) puppet->Listen("useBomb", Bind<&ChiliBomb::OnUseBomb>(this));
    // An object handed out again drops its earlier connection before it listens anew, so that it
    // answers once.
    chiliAnswer_.Cancel();
    chiliAnswer_ =
        GameMaster::caller().ListenEcho("isThereAChiliHere", Bind<&ChiliBomb::isThereAChiliHere>(this));
}

void ChiliBomb::OnLaunch() {
    Fairy::OnLaunch();
    // Set after the base call, which writes its own values: a closer, stiffer and more strongly
    // damped follow.
    dist = 150;
    followForce = 0.05f;
    followFrict = 0.76f;
}

void ChiliBomb::OnUseBomb() {
    Audio::Play("QM3_SFX_Chili_Blasting");
    PuppetMaster::SetGameState(GameState::PlayAlternative);
    z(z() - 100);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // The cancel goes by tag, and BeginCharge reuses that tag for Homein. The wait must therefore
    // run out before the 0.6 flight ends, or it would remove the homing step.
    CancelUpdateLater(puppet, "mainUpdate", 15);
    const MainChar* hero = MainChar::instance.Get();
    // The hero's position is read once, so this flight does not track a moving hero; Homein does
    // that afterwards.
    const Vector3 at = hero != nullptr ? hero->transform().position() : transform().position();
    puppet->Tween("tween2",
                  {TransformTweens::Scale(transform(), Vector3{1.5f, 1.5f, 1}, 0.2f).SetEase(Ease::OutBack)});
    puppet->Tween("tween", {TransformTweens::LocalMove(transform(), {at.x, at.y + 200, at.z - 200}, 0.6f)
                                .SetEase(Ease::InQuad)
                                .OnComplete([this] { BeginCharge(); })});
}

void ChiliBomb::BeginCharge() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Sprite* sprite = spr();
    Handle<Sprite> s = sprite;
    auto colorTo = [s](Color c, float duration) {
        return ::Tween::To([s] { return s.Get() != nullptr ? s->color() : Color{}; },
                           [s](Color v) {
                               if (Sprite* live = s.Get()) live->SetColor(v);
                           },
                           c, duration);
    };
    // Shrinks and turns white from 0.25 to 0.45, then swells and turns black from 0.55 to 0.65,
    // while the homing already moves the bomb.
    puppet->Tween(
        "tween2",
        {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.2f).SetDelay(0.25f).SetEase(Ease::InOutSine),
         colorTo({1, 1, 1, 1}, 0.2f).SetDelay(0.25f),
         TransformTweens::Scale(transform(), Vector3{2, 2, 1}, 0.1f).SetDelay(0.55f).SetEase(Ease::OutBack),
         colorTo({0, 0, 0, 1}, 0.1f).SetDelay(0.55f)});
    // Starts away to the left and upwards, so the bomb swings out before the pull brings it back.
    vX = -36;
    vY = 20;
    puppet->SetUpdate([this] { Homein(); }, "mainUpdate");
}

// Runs in two phases. The pull toward the hero's x strengthens each update, 0, 0.00013, 0.000299,
// until vX turns positive; then `returning` restarts it from zero with a steeper growth of 1.8.
// Vertically, 100 above the hero takes 1.6 off vY per update.
void ChiliBomb::Homein() {
    const MainChar* hero = MainChar::instance.Get();
    // With no hero to reach, the job ends at once, which also brings the game back to Play.
    if (hero == nullptr) {
        atDestination();
        return;
    }
    const Vector3 h = hero->transform().position();
    const float dx = x() - h.x;
    const float dy = y() - h.y;
    // Measured before this update's move but acted on after it, so the bomb still takes its last
    // step.
    const bool arrived = std::sqrt(dx * dx + dy * dy) <= 90;
    transform().Translate({vX, vY, 0}, Transform::Space::World);
    const float spd = spdX;
    vX = (vX - dx * spd) * 0.98f;
    // Extra damping at low speed makes the bomb hang near its turning point: -3 becomes -2.82.
    if (std::abs(vX) < 4) vX *= 0.94f;
    spdX = returning ? (spdX + 2e-7f) * 1.8f : (spdX + 0.0001f) * 1.3f;
    vY = vY * (returning ? 0.84f : 0.97f) - 0.016f * dy;
    if (!returning && vX > 0) {
        spdX = 0;
        returning = true;
        vY *= 0.5f;
    }
    if (arrived) atDestination();
}

void ChiliBomb::atDestination() {
    // Withdrawn before the hero is told, so this bomb no longer answers by the time EndChili runs.
    chiliAnswer_.Cancel();
    if (MainChar* hero = MainChar::instance.Get()) hero->EndChili();
    PoolMe();
    PuppetMaster::SetGameState(GameState::Play);
}

bool ChiliBomb::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        // Back in its pool the chili has been used: it may not promise the hero a rescue.
        chiliAnswer_.Cancel();
        return true;
    }
    return Fairy::ReceiveMessage(name, arg);
}

// ---- Pinata --------------------------------------------------------------------------------

void Pinata::Awake() {
    Fairy::Awake();
    // Read before any flight has changed them, so they hold the look that OnInstantiate restores.
    restingScale_ = transform().localScale();
    restingLayer_ = gameObject()->layer;
}

void Pinata::OnInstantiate() {
    transform().SetLocalScale(restingScale_);
    gameObject()->layer = restingLayer_;
    Fairy::OnInstantiate();
    WithdrawAnswers();
    Caller& bus = GameMaster::caller();
    alreadyAnswer_ = bus.ListenEcho("alreadyPinata", Bind<&Pinata::alreadyPinata>(this));
    useAnswer_ = bus.ListenEcho("usePinata", Bind<&Pinata::OnUseBomb>(this));
    // Takes the launched settings by itself after 25 ticks, without waiting for a "LaunchBegin".
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { OnLaunch(); }, 25);
    if (Sprite* sprite = spr()) sprite->SetSprite("fee_pinataPower");
}

void Pinata::OnLaunch() {
    Fairy::OnLaunch();
    // Clears the flag the base call has just set; the values below likewise replace the base's.
    launched = false;
    dist = 150;
    followForce = 0.05f;
    followFrict = 0.76f;
}

bool Pinata::OnUseBomb() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return true;
    // Following has to stop before the position is converted, or the next step would pull the
    // pinata back toward the hero's place in the world.
    puppet->CancelUpdate("mainUpdate");
    transform().SetPosition(InterfacePointOf(transform().position()));
    // Later scales are multiples of this enlarged one: a resting scale of 1 jumps to 1.5, shrinks
    // to 0.75 and grows to 1.875 on the way in.
    const Vector3 s = Scaled(transform().localScale(), 1.5f);
    transform().SetLocalScale(s);
    gameObject()->layer = 5;
    z(z() - 100);
    CancelUpdateLater(puppet, "mainUpdate", 15);
    const PlanarCamera* camera = UI::camera();
    const Vector3 centre = camera != nullptr ? camera->transform().position() : Vector3{};
    puppet->Tween("tween2", {TransformTweens::Scale(transform(), Vector3{s.x * 0.5f, s.y * 0.5f, 1}, 0.2f)
                                 .SetEase(Ease::OutBack)});
    puppet->Tween("tween", {TransformTweens::LocalMove(
                                transform(), {centre.x + 5.780518f, centre.y - 18.33899f, centre.z}, 0.5f)
                                .SetDelay(0.3f)
                                .SetEase(Ease::InBack)
                                .OnComplete([this] { atDestination(); }),
                            TransformTweens::Scale(transform(), Vector3{s.x * 1.25f, s.y * 1.25f, 1}, 0.5f)
                                .SetDelay(0.3f)
                                .SetEase(Ease::InSine)});
    return true;
}

void Pinata::atDestination() {
    // The handler takes the element that called it and has none to take here: without one it
    // would refuse, and the debrief would wait for a pinata that never opens.
    UIMethod::Resolve(UI::FPI(), "ShowPinataAsk").Invoke(nullptr);
    PoolMe();
}

// Used both on pooling and before listening again, so one pinata never holds two sets of answers.
void Pinata::WithdrawAnswers() {
    alreadyAnswer_.Cancel();
    useAnswer_.Cancel();
}

bool Pinata::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        // A pooled pinata is no pinata: later bags may bring one, and the offer opens once.
        WithdrawAnswers();
        return true;
    }
    return Fairy::ReceiveMessage(name, arg);
}
