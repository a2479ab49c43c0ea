/*
 * Runs a special in which the hero hovers on a rocket and bites tomatoes out of the air. OnStart
 * brings in the thrower, and 40 ticks later SetMyY fixes the height he holds and opens the taps.
 * AddCanBeCaught queues items within reach; a tap eats the first live one and speeds him up, or
 * with an empty queue plunges him and blocks taps for a while. A missed item starts a crash, in
 * which OnUpdate lets go of his height until OnLand quits and throws him up again. OnFinish shows
 * the score if it is not up yet and restores camera, rocket and mouth.
 */
#include "specials/MainCharStateKirby.h"

#include <algorithm>
#include <cmath>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/HomingBags.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "entities/EnemyKirby.h"
#include "entities/KirbyThrower.h"
#include "entities/KirbyToCatch.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
constexpr float kOvershoot = 1.70158f;
const Color kTomato{0.937255f, 0.1882353f, 0.2588235f, 0.8f};
// Where the splats land from the mouth.
constexpr Vector3 kSplat1{40, 0, 20};
constexpr Vector3 kSplat2{20, 0, 20};

// Falls back to the hero's own position when the mouth object is missing, so splats and the aiming
// height still get a usable point.
Vector3 Mouth(const MainChar& hero) {
    if (const GameObject* mouth = hero.tomatoSplash.Get()) return mouth->transform().position();
    return hero.transform().position();
}

GameObject* Splat(const char* path, Vector3 at) {
    GameObject* go = Puppet::instantiate(path, at);
    if (go != nullptr)
        if (ParticleSystem* p = go->GetComponentInChildren<ParticleSystem>(true)) p->startColor = kTomato;
    return go;
}

void Raise(const char* event) {
    GameMaster::caller().Call(event);
}
}  // namespace

// The size is stored even without a hero or rocket, because OnUpdate also takes the hover from it.
// The 5 set in OnStart draws the rocket at scale 1.5.
void MainCharStateKirby::flameSize(float size) {
    _flameSize = size;
    if (const MainChar* hero = myChar.Get())
        if (GameObject* rocket = hero->bullRocket.Get())
            rocket->transform().SetLocalScale({0.3f * size, 0.3f * size, 1});
}

void MainCharStateKirby::OnStart() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (GameHelper* run = GameHelper::instance.Get()) run->hasAlreadyPlayedCookinator = true;
    MissionMaster2::Call("startSpecial");
    Audio::Play("QM3_SFX_Wizard_Activate");
    // Two gates guard the taps: `canClick` closes and opens with empty bites and misses, while
    // `canClick2` stays shut until SetMyY has a height to return to.
    canClick = true;
    canClick2 = false;
    hero->inNormalState = false;
    MainCharState::OnStart();
    hero->playAnim("cookinator", true);
    SpecialWaits::Wait<&MainCharStateKirby::SpawnThrower>(this, 1, std::nullopt);
    hero->repositionCam({hero->defaultCamPos.x, 300}, 0.1f, Ease::OutQuad, kOvershoot, false);
    hero->SetvYAfter(static_cast<float>(Random::Range(38, 43)));
    finished = false;

    PlayerStatsZF* record = GameMaster::playerStats.get();
    Progress* progress = GameHelper::prog();
    if (record != nullptr && progress != nullptr && !progress->sawKirby) {
        std::vector<SpecialEvent>& events = record->specialEvents;
        if (std::find(events.begin(), events.end(), SpecialEvent::FirstKirbyHit) == events.end()) {
            events.push_back(SpecialEvent::FirstKirbyHit);
            progress->sawKirby = true;
            SpecialWaits::Later(15, [] {
                if (UIPage* page = UI::GetPage("pop_tutoCookinator")) page->Show();
            });
        }
    }
    flameSize(5);
    ready = false;
    if (GameObject* rocket = hero->bullRocket.Get()) rocket->SetActive(true);
    counter.Reset();
    number = 0;
    hero->vY = 0;
    // Zero means that the height is not fixed yet; OnUpdate does not pull the hero toward it until
    // SetMyY has run.
    myY = 0;
    SpecialWaits::Wait<&MainCharStateKirby::SetMyY>(this, 40, std::nullopt);
}

void MainCharStateKirby::SetMyY() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    myY = hero->y();
    // Thrown items aim for the mouth and not the hero's origin, so this is taken at the same
    // moment as the height he will hold.
    KirbyToCatch::yToAim = Mouth(*hero).y;
    canClick2 = true;
}

void MainCharStateKirby::SpawnThrower() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const Vector3 at = hero->transform().position();
    Puppet::instantiate("enemies/KirbyThrower", {at.x, at.y, at.z - 0.6f});
}

void MainCharStateKirby::GoToSameHeightAsCook(float y) {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    // The tween belongs to the puppet and can outlive this state, so its callback takes a
    // reference that may fail to lock and also checks that the state has not finished. The cast is
    // sound because the reference was made from this object.
    const StateRef self = ref();
    puppet->Tween(
        "gotoY",
        {TransformTweens::MoveY(hero->transform(), y, 0.6f).SetEase(Ease::OutQuad).OnComplete([self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) static_cast<MainCharStateKirby*>(s.get())->Ready();
        })});
}

bool MainCharStateKirby::IsAnimOk(std::string_view anim) {
    return anim.find("flappy") != std::string_view::npos;
}

void MainCharStateKirby::OnUpdate() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MainCharState::OnUpdate();
    // Draws the flame toward 1 by half a percent of the gap per update: from 5 the next value is
    // 4.98. Bites push it up again.
    if (ready) flameSize(flameSize() * 0.995f + 0.005f);
    // A bigger flame bobs faster and wider: at size 5 the phase moves 0.225 radians per update,
    // about 28 updates per bob, and vY swings to 4.4 either way.
    sinePhase1 += (flameSize() + 2.5f) * 0.03f;
    // With taps blocked vY is held at zero, so the plunge tween alone moves the hero. In a crash
    // vY is left untouched so that he can fall.
    if (!crashing) hero->vY = canClick ? (flameSize() + 3) * std::sin(sinePhase1) * 0.55f : 0.0f;
    hero->transform().SetLocalEulerAngles({0, 0, hero->vY * 1.2f});
    // The pull starts beyond 30 units, so it does not fight the bob: 50 units off closes by 10 in
    // one update. It is off during the plunge of an empty bite, which goes 170 down on purpose.
    if (!crashing && myY != 0 && std::fabs(hero->y() - myY) > 30 && canClick)
        hero->y(hero->y() + (myY - hero->y()) / 5);
}

void MainCharStateKirby::OnClick() {
    if (canClick && canClick2) Munch();
}

void MainCharStateKirby::Munch() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    Audio::Play("PinataHit");
    hero->playAnim("cookinatorHit", true);
    if (myToCatches.empty()) {
        EmptyMunch();
        return;
    }
    SuccessMunch();
    SpecialWaits::Wait<&MainCharStateKirby::CloseMouthAnim>(this, 5, "closeMouthAnim");
}

void MainCharStateKirby::CloseMouthAnim() {
    if (MainChar* hero = myChar.Get()) hero->playAnim("cookinator", true);
}

void MainCharStateKirby::SuccessMunch() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    flameSize(flameSize() + 1.5f);
    // Tomatoes pooled meanwhile have left the list's reach.
    while (!myToCatches.empty() && myToCatches.front().Get() == nullptr)
        myToCatches.erase(myToCatches.begin());
    if (!myToCatches.empty()) Eat(myToCatches.front().Get());
    hero->generalSpeed(hero->generalSpeed() + 5);
    Raise("KirbyToCatchCaught");
    ++number;
}

void MainCharStateKirby::Eat(KirbyToCatch* item) {
    canClick = true;
    if (item == nullptr) return;
    Handle<KirbyToCatch> held(item);
    // The item leaves the queue before GetEaten runs, so nothing that call sets off can find it
    // there. Repeated entries for the same item go too.
    myToCatches.erase(std::remove(myToCatches.begin(), myToCatches.end(), held), myToCatches.end());
    item->GetEaten();
}

void MainCharStateKirby::EmptyMunch() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    canClick = false;
    // Named so that MissedOne can cancel it; otherwise it would open the taps again in the middle
    // of a crash.
    SpecialWaits::Wait<&MainCharStateKirby::Reenable>(this, 20, "flapCooldown");
    SpecialWaits::Wait<&MainCharStateKirby::CloseMouthEmpty>(this, 5, std::nullopt);
    Transform& t = hero->transform();
    // Two moves in one tween: 170 down in 0.1 s, then up in 0.26 s. The return aims at `myY` and
    // not at the starting height, so repeated empty bites do not leave the hero lower.
    puppet->Tween("punchDown", {TransformTweens::MoveY(t, hero->y() - 170, 0.1f).SetEase(Ease::OutQuart),
                                TransformTweens::MoveY(t, myY, 0.26f).SetEase(Ease::InQuad).SetDelay(0.1f)});
}

void MainCharStateKirby::Reenable() {
    canClick = true;
    if (MainChar* hero = myChar.Get()) hero->playAnim("cookinator", true);
}

void MainCharStateKirby::CloseMouthEmpty() {
    Audio::Play("QM3_SFX_Bear_Trap", 1, 2);
    if (MainChar* hero = myChar.Get()) hero->playAnim("cookinatorJammed", true);
}

void MainCharStateKirby::AddCanBeCaught(KirbyToCatch* item) {
    // Added at the back, so SuccessMunch, which takes from the front, eats items in the order they
    // came within reach.
    if (item != nullptr) myToCatches.emplace_back(item);
}

void MainCharStateKirby::EatForReal(KirbyToCatch* /*item*/) {
    CloseMouthFull();
}

void MainCharStateKirby::CloseMouthFull() {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    Audio::Play("QM3_SFX_Cactus_Activate", 0.8f);
    Splat("MainCharEffects/TomatoSplurt", Mouth(*hero) + kSplat1);
}

void MainCharStateKirby::MissedOne(KirbyToCatch* /*item*/) {
    MainChar* hero = myChar.Get();
    // The first miss starts the crash; further misses during it are ignored.
    if (hero == nullptr || crashing) return;
    if (Puppet* puppet = pup.Get()) puppet->CancelWaitToDo("flapCooldown");
    canClick = false;
    // From here OnUpdate no longer sets vY or corrects the height, so the hero drops until OnLand
    // ends the special.
    crashing = true;
    Raise("MissedOneTomate");
    Audio::Play("gummy_squash", 3);
    const Vector3 mouth = Mouth(*hero);
    Splat("MainCharEffects/EnemyExplosionByCottonSplurt", mouth + kSplat1);
    Splat("MainCharEffects/EnemyExplosionByCottonSplurt", mouth + kSplat2);
    SpecialWaits::Wait<&MainCharStateKirby::CrashPhase2>(this, 5, std::nullopt);
    Audio::Play("QM3_SFX_Cotton_Candy_Crash_Whistle", 0.33f);
    hero->SplurtMe(kTomato, mouth + kSplat2);
    hero->playAnim("cookinatorJammed", true);
    // The score appears at the crash from five bites on; for fewer, OnFinish makes it.
    if (counter.Get() == nullptr && number > 4) MakeCounter(0);
    if (GameObject* m = hero->tomatoSplash.Get()) m->SetActive(true);
}

void MainCharStateKirby::CrashPhase2() {
    if (MainChar* hero = myChar.Get()) hero->activateBoucaneAfterBurn();
}

void MainCharStateKirby::MakeCounter(float dz) {
    const MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    const Vector3 at = hero->transform().position();
    GameObject* go = Puppet::instantiate("MainCharEffects/TomatoCounter", {at.x, at.y, at.z + dz});
    TomatoCounter* made = go != nullptr ? go->GetComponent<TomatoCounter>() : nullptr;
    if (made == nullptr) return;
    // Remembered so that OnFinish does not put up a second counter.
    counter = made;
    made->Set(number);
}

void MainCharStateKirby::OnLand() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    // Quitting drops the hero's hold on this state, so the extra reference keeps it alive to the
    // end of the method. The boosts come after the quit and are therefore not handled as part of
    // this special.
    std::shared_ptr<MainCharState> keep = shared_from_this();
    hero->QuitSpecial();
    hero->receiveVerticalBoost(Random::Range(15.0f, 25.0f), Random::Range(34.0f, 37.0f), true, true, 0);
    hero->ZoomTo(0.7f, 0.55f, 1.2f, Ease::OutQuad, -1);
    hero->immune = true;
    Handle<MainChar> me(hero);
    // Five ticks of immunity cover the bounce off the ground; the handle allows for the hero being
    // gone by then.
    SpecialWaits::Later(5, [me] {
        if (MainChar* h = me.Get()) h->immune = false;
    });
    hero->midExplosion();
    hero->receiveHorizontalBoost(GummyStats::flappyHorizontal() * 0.33f, 0.5f, true);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/KirbyEnd", 50, 0, 25,
                               hero->vY - 50, false);
    MissionMaster2::Call("touchGround");
}

void MainCharStateKirby::Finish() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateKirby::OnFinish() {
    MainChar* hero = myChar.Get();
    if (counter.Get() == nullptr) MakeCounter(-400);
    Raise("FinishKIrbyThrower");
    MainCharState::OnFinish();
    if (!finished) {
        // Raised before Finish is called, so a quit that leads back into this method does not quit
        // again.
        finished = true;
        // The hero still names this state: the quit builds a further ordinary state at once, and
        // the transition under way completes afterwards with its own.
        Finish();
    }
    if (hero == nullptr) return;
    // Undoes the camera height of 300 set in OnStart.
    hero->repositionCam(hero->defaultCamPos, 0.1f, Ease::OutQuad, kOvershoot, false);
    StopControlFor(10);
    hero->bigExplosion();
    hero->activateBoucaneAfterBurn();
    if (GameObject* rocket = hero->bullRocket.Get()) rocket->SetActive(false);
    if (GameObject* m = hero->tomatoSplash.Get()) m->SetActive(false);
}
