// The player's tap: the title hero's stomp, the held flap and dive, the stomp landing and its
// cool-down, the stomp gauge with its flying pucks, and the smoke, juice and kickback around
// them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "data/CharacterStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/CashBag.h"
#include "effects/Explosion.h"
#include "effects/FXRocketFlame.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/BasicEnemy.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Caller.h"
#include "framework/ParticlePuppet.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "hud/PucksCollection.h"
#include "run/GameHelper.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"

namespace {
// Without a state the hero keeps its own move. Where the state answers yes, the flap and the hook
// are skipped for the plain stomp.
bool EveryHeroStomps(const MainChar& hero) {
    return hero.currentState != nullptr && hero.currentState->everyHeroStomps();
}

void ShowRockets(MainChar& hero) {
    if (FXRocketFlame* r = hero.rocket1.Get()) r->Show();
    if (FXRocketFlame* r = hero.rocket2.Get()) r->Show();
}

// Plays every particle system of a smoke taken from its pool.
void PlaySmoke(GameObject* smoke) {
    if (smoke == nullptr) return;
    if (auto* particles = smoke->GetComponent<ParticlePuppet>()) {
        particles->play();
        return;
    }
    for (ParticleSystem* p : smoke->GetComponentsInChildren<ParticleSystem>(false)) p->Play();
}

// Stops the systems of an active object and its active descendants, this object first and
// depth first. Smokes stop on every stomp burst, so the systems are visited in place rather
// than gathered into a fresh list each time; stopping one never changes the hierarchy.
void StopSystemsUnder(GameObject& go, ParticlePuppet* particles) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        if (c->destroyPending()) continue;
        ParticleSystem* p = c->As<ParticleSystem>();
        if (p == nullptr) continue;
        if (particles != nullptr)
            particles->Stop(p);
        else
            p->Stop();
    }
    for (Transform* child : go.transform().children()) StopSystemsUnder(*child->gameObject(), particles);
}

void StopSmoke(GameObject* smoke) {
    if (smoke == nullptr) return;
    StopSystemsUnder(*smoke, smoke->GetComponent<ParticlePuppet>());
}

void PoolSmoke(GameObject* smoke) {
    if (smoke == nullptr) return;
    if (Puppet* p = smoke->GetComponent<Puppet>()) p->Pool();
}

}  // namespace

// ---- the template's parts ---------------------------------------------------------------

void MainChar::FindTapParts() {
    // Goes by name among the direct children only; a part not found leaves its handle as it was,
    // and the code here that uses it checks for null.
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (go->name() == "rocket1") rocket1 = go->GetComponent<FXRocketFlame>();
        if (go->name() == "rocket2") rocket2 = go->GetComponent<FXRocketFlame>();
        if (isFauvo && go->name() == "juice") juiceSystem = go->GetComponent<ParticleSystem>();
    }
    if (ParticleSystem* juice = juiceSystem.Get()) {
        // The trail starts silent: SetJuiceTrail raises the distance rate when a flap begins.
        juice->emission.rateOverDistance = 0;
        juice->emission.rateOverTime = 0;
        juiceInheritVelocity = 0;
    }
    stompHud = UI::Get<PucksCollection>("hud_pucks", false);
}

// ---- the tap ------------------------------------------------------------------------------

void MainChar::BeginStompControl() {
    MainCharState::canControl = true;
}

// Stomps at once if allowed. Otherwise the tap is remembered for a short spell on the Generic
// puppet and canStomp is asked again on its updates, so a tap made slightly early can still count.
void MainChar::TryToStompOnInput() {
    if (canStomp()) {
        Stomp();
        return;
    }
    // In a cake door a tap with points left is the doors' stomp, not a retry.
    if (inDoor2() && canStompInDoor()) return;
    // Reported only when points are lacking in the normal state; a tap refused for another reason
    // stays silent. The retry is set up either way.
    if (stompPoints() < 1 && inNormalState) PuppetMaster::caller().Call("badStomp");
    Puppet* generic = PuppetMaster::GetStaticPuppet(GameState::Generic);
    if (generic == nullptr) return;
    Handle<MainChar> me(this);
    generic->SetLimitedUpdate(
        [me] {
            if (MainChar* hero = me.Get()) hero->checkIfCanStompLater();
        },
        "checkStompLater", 5, UpdatePhase::Update);
}

// Asks canStomp alone, so a retry that fails neither repeats badStomp nor extends the wait.
void MainChar::checkIfCanStompLater() {
    if (canStomp()) Stomp();
}

// Common start of a stomp for every hero. It does not check the points itself; both callers above
// ask canStomp first. The point is spent, then the way splits: isDovadivuv hands over to
// BeginHook, isReviz and isFauvo start a held flap, and the others dive with rockets.
void MainChar::Stomp() {
    cancelFloat();
    if (hurted()) hurted(false);
    fallStomping(false);
    stomping = true;
    if (!infiniteStomp) stompPoints(stompPoints() - 1);
    const bool stompSpecial = EveryHeroStomps(*this);
    if (isDovadivuv && !stompSpecial) {
        BeginHook();
        return;
    }
    if (currentState != nullptr) {
        // A copy keeps the state alive through OnStomp, should the call replace currentState.
        std::shared_ptr<MainCharState> state = currentState;
        state->OnStomp();
    }
    playAnim("stomp", false);
    // Down at 45 at least, and faster if already falling fast: vY 10 becomes -45, vY -60 becomes
    // -65.
    vY = std::min(vY - 5, -45.0f);
    if ((isReviz || isFauvo) && !stompSpecial) {
        if (isReviz) MissionMaster2::Call("flyingReviz");
        hooking = false;
        vY *= 0.8f;
        flyAud = Audio::Play("QM3_SFX_ElReviz_Flap_Fly");
        holdingBackStomp1 = true;
        if (isFauvo) {
            SetJuiceTrail(0.15f, 0);
            JuiceExplosion();
        }
        if (Puppet* puppet = pup()) {
            Handle<MainChar> me(this);
            // The hold proper starts 5 fixed ticks later under a name, so that an Unclick before
            // then can cancel it.
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->BeginSustain();
                },
                5, "beginSustain", UpdatePhase::Fixed);
            // Ends a flap that nothing has released after 75, with the same dive or hook as an
            // earlier release.
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->Unclick(false);
                },
                75, "unholdbackStomp", UpdatePhase::Late, -10000);
            puppet->SetUpdate(
                [me] {
                    if (MainChar* hero = me.Get()) hero->rotateForDive();
                },
                "rotateForDive", UpdatePhase::Update);
        }
        playAnim("stompHold", false);
        return;
    }
    if (!infiniteStomp) {
        ShowRockets(*this);
        burstStompBoucane();
    }
}

// ---- the held flap ------------------------------------------------------------------------

void MainChar::BeginSustain() {
    touchedGround = false;
    stomping = true;
    vY *= 0.8f;
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        puppet->SetUpdate(
            [me] {
                if (MainChar* hero = me.Get()) hero->HoldBackStomp();
            },
            "holdBackStomp", UpdatePhase::Update);
    }
}

// Each update turns the dive into a climb. Up to 6 it gains a further 5, so the fall ends quickly:
// with no other force, -28.8 goes to about -17.6, -6.9, 3.3 and then 8.2, where the dive animation
// starts. The speed would level out only near 125, so it does pass 39, where the hold and the tilt
// stop.
void MainChar::HoldBackStomp() {
    vY = vY * 0.96f + 5;
    if (vY > 6) {
        playAnim("stompDive", false);
    } else {
        vY += 5;
    }
    if (vY > 39) {
        playAnim("stompHold", false);
        transform().SetLocalEulerAngles({0, 0, 0});
        if (Puppet* puppet = pup()) {
            puppet->SetUpdate(nullptr, "rotateForDive");
            puppet->SetUpdate(nullptr, "holdBackStomp");
        }
    }
}

void MainChar::rotateForDive() {
    // Climbing tilts fully, falling only by a quarter: vY 32 gives 45 degrees, vY -32 counts as -8
    // and gives about -14.
    const float v = vY > 0 ? vY : vY * 0.25f;
    const auto degrees = static_cast<float>(std::atan2(v, 32.0f) * 180 / std::numbers::pi);
    const Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, degrees});
}

// Ends the held flap. The clean-up at the top runs on every call; the part after it depends on
// holdingBackStomp1, so a second release does not dive again. With onCancel the hold is dropped
// and the speed is left to the caller.
void MainChar::Unclick(bool onCancel) {
    if (!touchedGround) MissionMaster2::Call("notFlyingReviz");
    MissionMaster2::Call("notFlyingReviz2");
    touchedGround = false;
    if (flyAud.IsPlaying()) flyAud.Stop();
    flyAud = PlayingSound{};
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate(nullptr, "rotateForDive");
        puppet->SetUpdate(nullptr, "holdBackStomp");
        // The timers go by the names Stomp gave them; a leftover beginSustain would take up the
        // hold again after the release.
        puppet->CancelWaitToDo("beginSustain");
        puppet->CancelWaitToDo("unholdbackStomp");
        puppet->CancelWaitToDo("holdBack2");
    }
    if (stomping) transform().SetLocalEulerAngles({0, 0, 0});
    if (onCancel) {
        holdingBackStomp1 = false;
        return;
    }
    if (!holdingBackStomp1) return;
    holdingBackStomp1 = false;
    if (inDoor2()) {
        stomping = false;
    } else if (isFauvo) {
        BeginHook();
    } else {
        playAnim("stomp", false);
        ShowRockets(*this);
        burstStompBoucane();
        // The release dives harder than the start: vY 20 becomes -55, vY -50 becomes -60.
        vY = std::min(vY - 10, -55.0f);
    }
}

void MainChar::StopStomping() {
    // Unclick comes first, because it straightens the hero only while stomping is still true.
    Unclick(true);
    stomping = false;
    // Drops the retry a tap may have left, which could otherwise start a new stomp right after
    // this one was stopped.
    if (Puppet* generic = PuppetMaster::GetStaticPuppet(GameState::Generic))
        generic->SetUpdate(nullptr, "checkStompLater");
    fallStomping(false);
    vY = 0;
}

// ---- the stomp landing and the cool-down --------------------------------------------------

void MainChar::LandStomp() {
    if (isDead) return;
    if (!hurted()) playAnim("att1Impact", false);
    if (!inCottonCandy() && inNormalState) MissionMaster2::Call("startStomp");
    if (Puppet* puppet = pup())
        puppet->WaitToDo([] { MissionMaster2::Call("stompFinished"); }, 6, std::nullopt, UpdatePhase::Fixed);
    StompCooldown(2);
    BeginBounce();
    if (!canGoUnder) vY = calcFinalRebound(35, 0);
    if (!inCottonCandy()) {
        if (!EveryHeroStomps(*this)) {
            Audio::Play("QM3_SFX_Rocketslam_Ground_Impact");
            StompExplosion();
            // hooking is read here and cleared only after the blast; clearing it earlier would
            // leave an isFauvo hook unfinished.
            if (isDovadivuv || (isFauvo && hooking)) {
                HookFinish(true);
                playAnim("att1Impact", false);
            }
        }
    } else if (y() < 0) {
        CottonCandyExplosion();
    }
    hooking = false;
    switchedAttack = false;
    if (currentState != nullptr) {
        std::shared_ptr<MainCharState> state = currentState;
        state->LandStomp();
    }
    EndBounce();
    JuiceExplosion2();
}

// Holds inStompCooldown for the given fixed ticks under one name, so a longer request replaces a
// shorter one: 5 over a pending 2 starts afresh, while 2 over a pending 5 or 2 changes nothing.
void MainChar::StompCooldown(int time) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // A shorter cool-down never cuts a longer one short.
    if (const Delay* pending = puppet->GetWaitToDo("stompCooldown");
        pending != nullptr && !pending->destroyed && pending->time >= static_cast<float>(time))
        return;
    inStompCooldown = true;
    Handle<MainChar> me(this);
    puppet->WaitToDo(
        [me] {
            if (MainChar* hero = me.Get()) hero->inStompCooldown = false;
        },
        time, "stompCooldown", UpdatePhase::Fixed);
}

// ---- the gauge ----------------------------------------------------------------------------

void MainChar::receiveStompBoost(float points, BasicEnemy* source) {
    // Whole points travel as a puck, fractions are added at once. The state's share applies to
    // fractions alone: with a share of 0.5, 0.4 adds 0.2.
    if (points < 1 && currentState != nullptr) points *= currentState->smallStompShare();
    if (PucksCollection* hud = stompHud.Get()) hud->val(stompPoints());
    if (points >= 1) {
        spawnStompPuck(-points, source);
        return;
    }
    stompPoints(stompPoints() + points);
}

// The sign turns twice: a gain of 1 comes in as -1, and giveStomp gets 1 again.
void MainChar::spawnStompPuck(float pts, BasicEnemy* enemy) {
    const Vector3 at = enemy != nullptr ? enemy->transform().position() : transform().position();
    GameObject* puck = Puppet::instantiate("MainCharEffects/stompPuckShow", {at.x, at.y, at.z - 1});
    if (puck == nullptr) return;
    if (auto* show = puck->GetComponent<StompPuckShow>()) show->giveStomp = -pts;
}

void MainChar::sompHudFeedback(float stomp) {
    stompPoints(stompPoints() + stomp);
    if (PucksCollection* hud = stompHud.Get()) hud->AwesomeFeedback();
}

// Fills the gauge past its normal size: capacity 3 and fuel 2 give a maximum and a stock of 5, of
// which 2 show as special pucks. The points are set even when there is no gauge to draw.
void MainChar::UpdateStompsWithBonus() {
    if (Progress* progress = GameHelper::prog()) progress->fuelFajita -= 1;
    const float fuel = CharacterStats::fuelAdd();
    const auto capacity = static_cast<float>(CharacterStats::maxStomp());
    PucksCollection* hud = stompHud.Get();
    if (hud != nullptr) {
        hud->total = 1;
        hud->populate();
    }
    maxStomp = capacity + fuel;
    _stompPoints = capacity + fuel;  // past the setter's clamp: the fuel overfills
    if (hud == nullptr) return;
    hud->total = capacity + fuel;
    hud->numSpecialPucks = fuel;
    hud->populate();
    hud->setValSpecial(capacity + fuel);
    hud->AwesomeFeedback();
}

// ---- effects --------------------------------------------------------------------------------

void MainChar::StompExplosion() {
    const char* path =
        isMoxen || isFauvo ? "MainCharEffects/quesoroStompExplosion" : "MainCharEffects/stompExplosion";
    const FakeCollider* c = myColl.Get();
    const float radius = c != nullptr ? c->radius : 0.0f;
    const Vector3 at = transform().position();
    // The height follows the hero's lower edge: at y 100, with a radius of 50 and no ground
    // offset, the blast sits at 80. With no collider the radius counts as 0.
    GameObject* blast =
        Puppet::instantiate(path, {at.x + vX, at.y + 30 - radius - groundHeightMod, at.z - 10});
    if (blast == nullptr) return;
    if (Transform* parent = transform().parent()) blast->transform().SetParent(parent, true);
    if (auto* explosion = blast->GetComponent<Explosion>()) explosion->init2(1, UnderBlast(blast));
}

void MainChar::SetJuiceTrail(float rateOverDistance, float inheritVelocity) {
    if (!isFauvo) return;
    if (ParticleSystem* juice = juiceSystem.Get()) juice->emission.rateOverDistance = rateOverDistance;
    juiceInheritVelocity = inheritVelocity;
}

namespace {
// The splash takes the colour of the hero's own juice. Without a juice system it still appears, in
// the colour it came with.
void Juice(MainChar& hero, const char* path) {
    if (!hero.isFauvo || !hero.inNormalState) return;
    const Vector3 at = hero.transform().position();
    GameObject* splurt = Puppet::instantiate(path, {at.x, at.y - 20, at.z + 20});
    if (splurt == nullptr) return;
    const ParticleSystem* juice = hero.juiceSystem.Get();
    if (juice == nullptr) return;
    for (ParticleSystem* p : splurt->GetComponentsInChildren<ParticleSystem>(true))
        p->startColor = juice->startColor;
}
}  // namespace

void MainChar::JuiceExplosion() {
    Juice(*this, "MainCharEffects/EnemySplurt");
}

void MainChar::JuiceExplosion2() {
    Juice(*this, "MainCharEffects/EnemyExplosionSplurt");
}

void MainChar::burstStompBoucane() {
    Audio::Play("QM3_SFX_RocketSlam_Activate");
    const Vector3 at = transform().position();
    const FXRocketFlame* r1 = rocket1.Get();
    const FXRocketFlame* r2 = rocket2.Get();
    const Vector3 p1 = r1 != nullptr ? r1->transform().position() : at;
    const Vector3 p2 = r2 != nullptr ? r2->transform().position() : at;
    Handle<GameObject> first = Puppet::instantiate("MainCharEffects/boucaneBurst", {p1.x, p1.y, p1.z + 40});
    Handle<GameObject> second = Puppet::instantiate("MainCharEffects/boucaneBurst", {p2.x, p2.y, p2.z - 40});
    PlaySmoke(first.Get());
    PlaySmoke(second.Get());
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Each burst holds its own two smokes: a second stomp within the 36 ticks, from the same
    // pinned x, must not cancel the first one's return to the pool.
    puppet->WaitToDo(
        [first, second] {
            StopSmoke(first.Get());
            StopSmoke(second.Get());
            PoolSmoke(first.Get());
            PoolSmoke(second.Get());
        },
        36, std::nullopt, UpdatePhase::Fixed);
}

// Keeps one smoke per hero. While it exists a new call stops it and plays it again one tick later;
// otherwise one is taken and hung on the anchor. Either way the sprite is darkened and fades back,
// and an update waits for the last particle to clean up.
void MainChar::activateBoucaneAfterBurn() {
    if (onLastBoss) return;
    Puppet* puppet = pup();
    GameObject* smoke = boucaneAfterBurn ? boucaneAfterBurn->gameObject() : nullptr;
    if (isThereBoucaneAfterBurn && smoke != nullptr) {
        StopSmoke(smoke);
        if (puppet != nullptr) {
            Handle<GameObject> held(smoke);
            puppet->WaitToDo([held] { PlaySmoke(held.Get()); }, 1,
                             "playBoucaneAfterBurn" + std::to_string(static_cast<int>(x())),
                             UpdatePhase::Fixed);
        }
    } else {
        GameObject* anchor = AnchorBoucaneAfterBurn.Get();
        const Vector3 at = anchor != nullptr ? anchor->transform().position() : transform().position();
        smoke = Puppet::instantiate("MainCharEffects/boucaneAfterBurn", at);
        if (smoke == nullptr) return;
        if (anchor != nullptr) {
            smoke->transform().SetParent(&anchor->transform(), false);
            smoke->transform().SetLocalPosition({0, 0, 0});
        }
        boucaneAfterBurn = smoke->GetComponentInChildren<ParticleSystem>(true);
        isThereBoucaneAfterBurn = true;
        PlaySmoke(smoke);
    }
    const ParticleSystem* system = boucaneAfterBurn.Get();
    // The fade lasts as long as the smoke system, or 1 if there is none.
    const float duration = system != nullptr ? system->duration : 1.0f;
    if (puppet == nullptr) return;
    if (Sprite* look = gameObject()->GetComponent<Sprite>()) {
        look->SetColor({0.33f, 0.33f, 0.33f, 1});
        Handle<Sprite> held(look);
        puppet->Tween("BurnFade", {::Tween::To(
                                       [held] {
                                           return held ? held->color() : Color{1, 1, 1, 1};
                                       },
                                       [held](Color c) {
                                           if (Sprite* s = held.Get()) s->SetColor(c);
                                       },
                                       Color{1, 1, 1, 1}, duration)
                                       .SetEase(Ease::OutSine)});
    }
    Handle<MainChar> me(this);
    puppet->SetUpdate(
        [me] {
            MainChar* hero = me.Get();
            if (hero == nullptr) return;
            ParticleSystem* p = hero->boucaneAfterBurn.Get();
            // The smoke goes back to the pool only when its last particle is gone; before that it
            // would vanish in mid-air.
            if (p != nullptr && p->particleCount() > 0) return;
            if (p != nullptr) {
                StopSmoke(p->gameObject());
                PoolSmoke(p->gameObject());
            }
            // Both are reset, so that the next call takes a new smoke instead of playing one that
            // is back in the pool.
            hero->boucaneAfterBurn.Reset();
            hero->isThereBoucaneAfterBurn = false;
            if (Puppet* own = hero->pup()) own->SetUpdate(nullptr, "waitTillNoMoreParticlesBoucane");
        },
        "waitTillNoMoreParticlesBoucane", UpdatePhase::Update);
}

// Does nothing while a smoke is still held, which includes the 120 ticks
// deactivateBoucaneFinishSlide leaves it to fade.
void MainChar::activateBoucaneFinishSlide() {
    if (boucaneFinishSlide) return;
    GameObject* anchor = AnchorBoucaneFinishSlide.Get();
    const Vector3 at = anchor != nullptr ? anchor->transform().position() : transform().position();
    GameObject* smoke = Puppet::instantiate("MainCharEffects/boucaneFinishSlide", at);
    if (smoke == nullptr) return;
    if (anchor != nullptr) {
        smoke->transform().SetParent(&anchor->transform(), false);
        smoke->transform().SetLocalPosition({0, 0, 0});
    }
    boucaneFinishSlide = smoke->GetComponentInChildren<ParticleSystem>(true);
    PlaySmoke(smoke);
}

void MainChar::deactivateBoucaneFinishSlide() {
    ParticleSystem* system = boucaneFinishSlide.Get();
    if (system == nullptr) return;
    Handle<GameObject> smoke(system->gameObject());
    StopSmoke(smoke.Get());
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<MainChar> me(this);
    puppet->WaitToDo(
        [me, smoke] {
            PoolSmoke(smoke.Get());
            if (MainChar* hero = me.Get()) hero->boucaneFinishSlide.Reset();
        },
        120, std::nullopt, UpdatePhase::Fixed);
}

void MainChar::LoopFreeFallStompAnim() {
    if (SpriteAnimator* animator = freeFallStompAnimator.Get()) animator->Play("loop");
}

// ---- kickback -------------------------------------------------------------------------------

void MainChar::myKick(float value) {
    _myKick = value;
    const Vector3 at = transform().position();
    // Only a positive kick moves the hero back, while the camera follows both ways by a quarter. A
    // kick of 40 puts the hero 40 behind initx and the camera offset at 10; -20 leaves the hero at
    // initx and gives -5.
    transform().SetPosition({initx - std::max(value, 0.0f), at.y, at.z});
    const GameHelper* run = GameHelper::instance.Get();
    if (Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr) cam->wantedOffset.x = value * 0.25f;
}

void MainChar::Kickback(float amount, float kickTime, float sustain, float easeBack, Ease kickEase,
                        Ease backEase) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<MainChar> me(this);
    // A hero that is gone reads as 0 and is not written to, so running tweens may outlive it.
    auto get = [me] { return me ? me->myKick() : 0.0f; };
    auto set = [me](float v) {
        if (MainChar* hero = me.Get()) hero->myKick(v);
    };
    // The return carries the kick and the sustain as its delay: with 0.1 and 0.2 it begins at 0.3,
    // and it aims at 0 whatever the kick reached.
    puppet->Tween("kickback",
                  {::Tween::To(get, set, amount, kickTime).SetEase(kickEase),
                   ::Tween::To(get, set, 0.0f, easeBack).SetEase(backEase).SetDelay(kickTime + sustain)});
}
