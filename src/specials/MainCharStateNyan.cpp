/*
 * Flies the hero through three phases of vertical speed: OnUpdate eases the launch down to zero,
 * two tweens then take turns swinging it, and a timer set in OnStart stops them so that OnUpdate
 * can pull the hero down. Touching the ground bursts and asks the hero to quit, while OnFinish
 * pays the reward and undoes what OnStart changed, from music and trail to tilt and immunity.
 * Delayed callbacks hold handles or a state reference and look them up when they fire, since the
 * target may be gone by then.
 */
#include "specials/MainCharStateNyan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/GummyStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/EnemyVictim.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "specials/SpecialWaits.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// What each season dresses the flight in; empty texts are nothing. The last row is every other
// time of the year. The reward bags are placed by the hero's own reward.
struct NyanSeason {
    const char* occasion;
    const char* trail;
    const char* clip;
    const char* victim;
    const char* extra;
};
constexpr std::array<NyanSeason, 4> kSeasons = {{
    {"easter", "MainCharEffects/NyanJuiceEaster", "nyanEaster", "enemies/02_particles/NyanPartGummy",
     "enemies/02_particles/NyanPartEasterHat"},
    {"holiday", "MainCharEffects/NyanJuice", "nyanHoliday", "enemies/02_particles/NyanPartGummy", ""},
    {"halloween", "MainCharEffects/NyanJuiceHalloween", "nyanHalloween",
     "enemies/02_particles/NyanPartGummyHalloween", ""},
    {"", "MainCharEffects/NyanJuice", "", "", ""},
}};

// Rows are tried in order, and an occasion that no row names falls to the last one, so callers
// need no check for a missing season.
const NyanSeason& Season() {
    for (const NyanSeason& s : kSeasons)
        if (Master::occasion == s.occasion) return s;
    return kSeasons.back();
}

void SetEmission(GameObject& go, bool on) {
    for (ParticleSystem* p : go.GetComponentsInChildren<ParticleSystem>(true)) p->emission.enabled = on;
}

// Replaces only the z angle; x and y are read first and written back unchanged.
void SetAngle(Transform& t, float degrees) {
    Vector3 angles = t.localEulerAngles();
    angles.z = degrees;
    t.SetLocalEulerAngles(angles);
}
}  // namespace

void MainCharStateNyan::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    const Progress* progress = GameHelper::prog();
    if (progress != nullptr && progress->timeAttackOpen) hero->ReceiveTimeAttack({0, 0, 0});
    Audio::Play("QM3_SFX_HoneyPot_Activate");
    Audio::Play("QM3_SFX_Wizard_Activate");
    // The flight's own tune replaces the run's: the run's music waits paused. The tune is a voice
    // of the music category rather than the music channel itself, so it is not silenced with it.
    hero->music.Pause();
    // Must be read before PauseMusic, or the music would already count as paused and OnFinish
    // would never resume it.
    pausedRunMusic = !Audio::musicPaused();
    Audio::PauseMusic();
    SoundRequest tune;
    tune.name = "nyan";
    tune.category = "BGM";
    tune.loop = true;
    // The tune loops, so this handle is kept for OnFinish to stop it.
    nyanMusic = Audio::Play(tune);
    puppet->WaitToDo([] { Audio::Play("QM3_SFX_Fly_Perfect_Launch"); }, 15, "nyanLaunchSound");

    const NyanSeason& season = Season();
    if (GameObject* trail = Puppet::instantiate(season.trail, hero->transform().position())) {
        SetEmission(*trail, true);
        trail->transform().SetParent(&hero->transform(), false);
        trail->transform().SetLocalPosition(hero->isFauvo ? Vector3{-55, 10, 5} : Vector3{-45, 0, 5});
        nyan = trail;
    }
    MissionMaster2::Call("startSpecial");
    hero->inNormalState = false;
    MainCharState::OnStart();
    if (*season.clip != '\0') hero->playAnim(season.clip, true);
    hero->SetvYAfter(static_cast<float>(Random::Range(38, 43)));
    hero->immune = true;
    fallToFinish = false;
    startUpDownAnim = false;
    const StateRef self = ref();
    // Starts the fall after timeNyan ticks. The tween is cancelled together with setting the flag,
    // otherwise it would keep writing vY against the fall in OnUpdate. A flight that ended sooner
    // is caught by the finished test.
    puppet->WaitToDo(
        [self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s == nullptr || s->finished()) return;
            static_cast<MainCharStateNyan*>(s.get())->fallToFinish = true;
            if (Puppet* p = pup.Get()) p->CancelTween("NyanAnim");
        },
        timeNyan, "fallNyan");
    priority = kPriority;
    // Guarantees a least climb: a vY of 20 becomes 35, one of 40 stays.
    hero->vY = std::max(hero->vY, 35.0f);
    if (*season.victim != '\0') {
        // The delayed callback can keep this bare pointer because the season texts are string
        // literals, which live as long as the program.
        const char* victim = season.victim;
        Handle<MainChar> me(hero);
        SpecialWaits::Later(2, [me, victim] {
            MainChar* h = me.Get();
            if (h == nullptr) return;
            if (GameObject* go = Puppet::instantiate(victim, h->transform().position()))
                if (EnemyVictim* v = go->GetComponent<EnemyVictim>()) v->Start2(false, true, false, false);
        });
    }
}

void MainCharStateNyan::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnUpdate();
    // Tested first, so the fall wins even if the climb has not levelled off yet. By this formula
    // alone the speed goes from 0 to about -0.54 in one update and settles near -36.
    if (fallToFinish) {
        hero->vY = (hero->vY - 0.55f) * 0.985f;
    } else if (!startUpDownAnim) {
        // Shrinking by 3% never reaches zero exactly, so anything at or below 0.1 is snapped to 0
        // and the bobbing starts, once. From 35, this factor alone needs 193 updates to get there.
        // Afterwards neither branch writes vY until the fall, which leaves it to the tweens.
        if (hero->vY > 0.1f) {
            hero->vY *= 0.97f;
        } else {
            hero->vY = 0;
            startUpDownAnim = true;
            NyanDown();
        }
    }
    // Spreads about two thirds of the stat over timeNyan updates: a stat of 63 gives 0.2 per
    // update, or 42 after 210. The fall does not stop the gain.
    hero->generalSpeed(hero->generalSpeed() +
                       2 * GummyStats::nyanHorizontal() / 3 / static_cast<float>(timeNyan));
    // The tilt follows the climb against a fixed forward 60, not the real speed: a vY of 60 gives
    // 45 degrees, -6 gives about -5.7. The hero turns half as much again, and the trail, being its
    // child, adds its own angle to that.
    const float angle = std::atan2(hero->vY, 60.0f) * 180 / kPi;
    if (GameObject* trail = nyan.Get()) SetAngle(trail->transform(), angle);
    SetAngle(hero->transform(), 1.5f * angle);
}

// Swings vY from its present value to the target, then calls Next on completion. NyanDown and
// NyanUp name each other as Next, so the swing repeats until the tween is cancelled or the state
// is finished or gone.
template <void (MainCharStateNyan::*Next)()>
void MainCharStateNyan::Bob(float to) {
    Puppet* puppet = pup.Get();
    if (puppet == nullptr) return;
    const StateRef self = ref();
    puppet->Tween("NyanAnim", {::Tween::To([] { return myChar ? myChar->vY : 0.0f; },
                                           [](float v) {
                                               if (MainChar* h = myChar.Get()) h->vY = v;
                                           },
                                           to, 0.25f)
                                   .SetEase(Ease::InOutSine)
                                   .OnComplete([self] {
                                       std::shared_ptr<MainCharState> s = self.Lock();
                                       if (s != nullptr && !s->finished())
                                           (static_cast<MainCharStateNyan*>(s.get())->*Next)();
                                   })});
}

void MainCharStateNyan::NyanDown() {
    Bob<&MainCharStateNyan::NyanUp>(-6);
}

void MainCharStateNyan::NyanUp() {
    Bob<&MainCharStateNyan::NyanDown>(12);
}

void MainCharStateNyan::OnLand() {
    BounceOnGround();
}

// The boosts are forced, because an unforced one is dropped by this state's receiveVerticalBoost.
void MainCharStateNyan::BounceOnGround() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->receiveVerticalBoost(30, static_cast<float>(Random::Range(22, 26)), false, true, 0);
    hero->receiveHorizontalBoost(10, 0.5f, true);
    hero->QuitSpecial();
}

void MainCharStateNyan::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->activateBoucaneAfterBurn();
    hero->receiveVerticalBoost(GummyStats::nyanVertical(), static_cast<float>(Random::Range(22, 26)), false,
                               true, 0);
    hero->receiveHorizontalBoost(GummyStats::nyanHorizontal() / 3, 0.5f, true);
    MainCharState::OnDoor();
}

// Matches the text anywhere in the name and by case, so every season's clip passes, such as
// nyanEaster.
bool MainCharStateNyan::IsAnimOk(std::string_view anim) {
    return anim.find("nyan") != std::string_view::npos;
}

void MainCharStateNyan::OnLandOnGummy(BasicEnemy* /*enem*/) {}

// Unforced vertical boosts are ignored, so that pickups and bounces cannot disturb the flight's
// height.
void MainCharStateNyan::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                                             float bounceAbsorb) {
    if (forceBoost)
        MainCharState::receiveVerticalBoost(boost, minBounce, isBigBoost, forceBoost, bounceAbsorb);
}

// Small unforced pushes are dropped: 5 is ignored, 6 goes through.
void MainCharStateNyan::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                               bool forceBoost) {
    if (forceBoost || horizontalBoost > 5)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateNyan::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    MissionMaster2::Call("specialFinished");
    // Stops the swing first, so that no tween step overwrites the vertical speed the hero leaves
    // with.
    if (puppet != nullptr) puppet->CancelTween("NyanAnim");
    if (hero != nullptr) {
        hero->SpawnNyanHolidayRewardLikeCashbag(hero->transform().position());
        const NyanSeason& season = Season();
        if (*season.extra != '\0') GameHelper::spawnParticlesOffWorld(hero->transform(), season.extra, 0, 0);
    }
    MainCharState::OnFinish();
    StopControlFor(10);
    // Emission stops at once but the object stays for 20 more ticks, giving particles already out
    // time to fade. The callback copies the handle because this state may be gone by then.
    if (GameObject* trail = nyan.Get()) {
        SetEmission(*trail, false);
        Handle<GameObject> held = nyan;
        SpecialWaits::Later(20, [held] {
            GameObject* g = held.Get();
            if (g == nullptr) return;
            if (Puppet* p = g->GetComponent<Puppet>())
                p->Pool();
            else
                g->SetActive(false);
        });
    }
    if (puppet != nullptr) puppet->CancelWaitToDo("nyanLaunchSound");
    nyanMusic.Stop();
    nyanMusic = PlayingSound{};
    // Only the pause taken here is let go: a pause someone else took stands.
    if (pausedRunMusic) Audio::ResumeMusic();
    pausedRunMusic = false;
    // Tested only here, so the tune is stopped and the run's music resumed even without a hero.
    if (hero == nullptr) return;
    hero->midExplosion();
    hero->activateBoucaneAfterBurn();
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    hero->music.Resume();
    hero->music.SetVolume(1);
    Handle<MainChar> me(hero);
    // Immunity outlasts the flight by 5 ticks, covering the moment of the burst.
    SpecialWaits::Later(5, [me] {
        if (MainChar* h = me.Get()) h->immune = false;
    });
}
