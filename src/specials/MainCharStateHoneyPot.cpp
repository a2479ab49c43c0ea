/*
 * Turns the hero into a rolling ball that smashed enemies, loose bodies and particles stick to.
 * OnStart hangs hero and ball under a shared parent, and update keeps the three together late in
 * each tick. Collisions lead through AddToCollection to Stick, which places each body by the
 * running count and so also widens the hero's collider. The first landing starts the timer and the
 * gradual speed gain. OnFinish frees the hero, launches him, throws off what is stuck and pays out
 * the unused speed before destroying the parent.
 */
#include "specials/MainCharStateHoneyPot.h"

#include <cmath>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/PhysicalParticle.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/SpecialWaits.h"

namespace {
constexpr float kPi = 3.14159265358979f;
// Each stuck body is drawn this much toward the ball's centre when another one sticks.
constexpr float kSettle = 0.998f;

// Reads as no scrolling when there is no running game.
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

// For these kinds OnCollideWithEnemy calls the hero's EnterSpecial instead of paying gold, and no
// body is stuck to the ball.
bool PaysThroughEntry(SpecialEnemyType kind) {
    return kind == SpecialEnemyType::explosive || kind == SpecialEnemyType::airExplosive ||
           kind == SpecialEnemyType::cash || kind == SpecialEnemyType::airCash;
}

// While it lives the ball's squash is lifted, so what is placed under it lands where it should.
class Unsquashed {
  public:
    // Callers pass the parent, since that is the object the landing squash scales. The pointer is
    // kept raw, so the object has to outlive this guard.
    explicit Unsquashed(GameObject* ball) : ball_(ball) {
        if (ball_ == nullptr) return;
        saved_ = ball_->transform().localScale();
        ball_->transform().SetLocalScale({1, 1, 1});
    }
    // Puts the interrupted squash back, so a running bounce carries on from the scale it had.
    ~Unsquashed() {
        if (ball_ != nullptr) ball_->transform().SetLocalScale(saved_);
    }
    // A copy would restore the scale a second time, at the end of its own life.
    Unsquashed(const Unsquashed&) = delete;
    Unsquashed& operator=(const Unsquashed&) = delete;

  private:
    GameObject* ball_;
    Vector3 saved_{1, 1, 1};
};
}  // namespace

void MainCharStateHoneyPot::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    MissionMaster2::Call("startSpecial");
    MissionMaster2::Call("inHunnyPotter");
    Audio::Play("QM3_SFX_HoneyPot_Activate");
    allEnemies.clear();
    hero->maybeTooMuchCurrency = true;
    if (Transform* real = FindPiece(*hero, "HoneyReal")) {
        honeyReal = real->gameObject();
        real->gameObject()->SetActive(true);
    }
    vR = static_cast<float>(Random::Range(2, 5));
    finishing = false;
    // The hero's own collider serves as the ball's; getPositionInCollection sets its radius.
    circ = hero->myColl;
    MainCharState::OnStart();

    // The whole speed gain is still owed at this point; OnIncreaseSpd counts it down and OnFinish
    // pays the rest.
    onIncreaseSpdTimeLeft = powerUpDuration;
    firstTimeHitGround = false;
    hero->inNormalState = false;
    hero->inHoneyPot = true;
    hero->playAnim("honey", true);

    GameObject* parent = GameObject::Create("honeyPotParent");
    GameObject* ball = GameObject::Create("honeyPot");
    // The parent takes the hero's place in the hierarchy and his position before he is hung under
    // it, so he starts at its centre. OnFinish reads the parent's own parent to put him back.
    parent->transform().SetParent(hero->transform().parent(), false);
    parent->transform().SetPosition(hero->transform().position());
    ball->transform().SetParent(&parent->transform(), false);
    hero->transform().SetParent(&parent->transform(), true);
    honeyPotParent = parent;
    honeyPot = ball;

    // Runs in the late phase to gather up the movement made earlier in the tick. The callback
    // checks finished so that a state kept alive by someone's reference no longer moves anything.
    const StateRef self = ref();
    puppet->SetUpdate(
        [self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) static_cast<MainCharStateHoneyPot*>(s.get())->update();
        },
        "honeyUpdate", UpdatePhase::Late, -6000000);
    puppet->Listen("nextDoor", SpecialWaits::On<&MainCharStateHoneyPot::OnNextDoor>(this));

    numEnemiesInCollection = 0;
    hero->groundHeightMod = -25;
    // Called for its side effect: with a count of zero it sets the collider radius to 105. The
    // returned position is not needed.
    getPositionInCollection();

    hero->vY = std::max(hero->vY, 32.0f);
    GameHelper::spawnParticles(*hero->gameObject(), hero->vY, "enemies/02_particles/HoneyPotPart", 0, 0, 0,
                               -8, false);
    if (GameObject* go =
            Puppet::instantiate("enemies/02_particles/honeyPartGummy", hero->transform().position()))
        if (EnemyVictim* victim = go->GetComponent<EnemyVictim>()) victim->Start2(false, false, false, false);
    tweening = false;
    beginCheckParticles = false;
    SpecialWaits::Wait<&MainCharStateHoneyPot::allowParticles>(this, 10, std::nullopt);
    const Progress* progress = GameHelper::prog();
    if (progress != nullptr && progress->timeAttackOpen) hero->ReceiveTimeAttack({0, 0, 0});
}

// Reaching the next door ends the special through this event; OnDoor itself only gives boosts.
void MainCharStateHoneyPot::OnNextDoor() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

bool MainCharStateHoneyPot::IsAnimOk(std::string_view anim) {
    return anim == "honey";
}

// Finds the place of the next body from the count and sets the collider radius to match. Bodies
// fill rings: counts 0 to 10 lie 80 from the centre in steps of a fifth of a turn, 11 to 17 lie at
// 105 in sixths, and 18 starts a ring at 130.
Vector3 MainCharStateHoneyPot::getPositionInCollection() {
    int m = numEnemiesInCollection;
    int c = 5;
    float a = 80;
    float b = 105;
    while (m - c >= c + 1) {
        m -= c;
        c += 1;
        a += 25;
        b += 19;
    }
    // The radius grows with each body: 105 at count 0, 128 at 10, and 137.8 at 11, where m is 6
    // and b is 124.
    if (FakeCollider* col = circ.Get()) col->radius = 2.3f * static_cast<float>(m) + b;
    // The second term turns each ring by a different amount. Count 0 gives one full turn, so the
    // first body sits at the top, (0, 80); count 1 adds 72 degrees and gives about (-76, 25).
    const float theta =
        2 * kPi * (static_cast<float>(m) / static_cast<float>(c) + 0.2f * static_cast<float>(c));
    return {-a * std::sin(theta), a * std::cos(theta), 0};
}

void MainCharStateHoneyPot::update() {
    MainChar* hero = myChar.Get();
    GameObject* parent = honeyPotParent.Get();
    GameObject* ball = honeyPot.Get();
    if (hero == nullptr || parent == nullptr || ball == nullptr) return;
    Vector3 angles = hero->transform().localEulerAngles();
    angles.z -= vR * hero->timeScale();
    hero->transform().SetLocalEulerAngles(angles);
    // Moving the parent drags the hero along with it, so his local position is zeroed below. If
    // the parent is at 100 and the hero has moved to 103, the parent goes to 103, the hero would
    // land at 106, and the reset brings him back to 103.
    parent->transform().SetPosition(hero->transform().position());
    ball->transform().SetLocalEulerAngles(hero->transform().localEulerAngles());
    hero->transform().SetLocalPosition({0, 0, 0});
    // Until this flag is set, particles are left alone and the extra downward pull at the end is
    // skipped as well.
    if (!beginCheckParticles) return;
    const FakeCollider* col = circ.Get();
    if (col == nullptr) return;
    {
        Unsquashed flat(parent);
        std::vector<Handle<PhysicalParticle>>& all = PhysicalParticle::allParticles;
        // Walks backwards because switching a particle off shortens the list; the bound is tested
        // again in case more than one entry has gone.
        for (size_t i = all.size(); i-- > 0;) {
            if (i >= all.size()) continue;
            PhysicalParticle* p = all[i].Get();
            if (p == nullptr) continue;
            const Vector3 at = p->transform().position();
            if (!col->TouchesPoint({at.x, at.y})) continue;
            // Switching it off takes it out of the list.
            p->SetEnabled(false);
            // Keeps the particle where it touched, and from here on it turns with the ball.
            p->transform().SetParent(&ball->transform(), true);
            Vector3 local = p->transform().localPosition();
            local.z -= 1;
            p->transform().SetLocalPosition(local);
        }
    }
    hero->vY -= 1;
}

// Settles the bodies already there, then attaches the new one and counts it. With keepInList the
// bodies come from allEnemies and the new one joins that list; otherwise the ball's children are
// searched, which also covers bodies that were never listed.
void MainCharStateHoneyPot::Stick(EnemyVictim& body, BasicEnemy* enem, bool keepInList) {
    MainChar* hero = myChar.Get();
    GameObject* parent = honeyPotParent.Get();
    GameObject* ball = honeyPot.Get();
    if (hero == nullptr || parent == nullptr || ball == nullptr) return;
    {
        Unsquashed flat(parent);
        const Vector3 centre = parent->transform().position();
        const auto settle = [centre](EnemyVictim& stuck) {
            const Vector3 at = stuck.transform().position();
            stuck.transform().SetPosition(centre + (at - centre) * kSettle);
        };
        if (keepInList) {
            // The shrinking adds up over time: a body placed at 80 sits at about 72.4 after 50
            // more have stuck. The new body is added afterwards, so it is not moved by its own
            // arrival.
            for (size_t i = allEnemies.size(); i-- > 0;)
                if (EnemyVictim* stuck = allEnemies[i].Get()) settle(*stuck);
            allEnemies.emplace_back(&body);
        } else {
            const std::vector<Transform*>& children = ball->transform().children();
            for (size_t i = children.size(); i-- > 0;)
                if (EnemyVictim* stuck = children[i]->gameObject()->GetComponent<EnemyVictim>())
                    settle(*stuck);
        }
        body.transform().SetParent(&ball->transform(), false);
        // Uses the count before it is raised below, so the first body gets place 0. Raising it
        // earlier would leave that place empty.
        body.transform().SetLocalPosition(getPositionInCollection());
        body.transform().SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
        body.StartInBall(enem);
    }
    ++numEnemiesInCollection;
    // The shadow widens with the count, for example to 2.1 with ten bodies.
    if (ShadowCaster* shadow = hero->shadow.Get())
        shadow->updateScale(1.6f + 0.05f * static_cast<float>(numEnemiesInCollection));
}

void MainCharStateHoneyPot::AddToCollection(BasicEnemy* enem) {
    if (enem == nullptr) return;
    // Other special kinds leave no body on the ball.
    if (enem->specialEffect != SpecialEnemyType::none && enem->specialEffect != SpecialEnemyType::police)
        return;
    // An enemy without a victim prefab of its own gets a stock ground or flying body.
    std::string path = enem->victimPrefab;
    if (path.empty())
        path = enem->isGroundEnemy ? "enemies/03_victims/VictimGroundEnemy"
                                   : "enemies/03_victims/VictimFlyingEnemy";
    GameObject* go = Puppet::instantiate(path, enem->transform().position());
    EnemyVictim* body = go != nullptr ? go->GetComponent<EnemyVictim>() : nullptr;
    if (body == nullptr) return;
    Stick(*body, enem, true);
}

void MainCharStateHoneyPot::AddToCollection(EnemyVictim* victim) {
    if (victim == nullptr) return;
    Stick(*victim, nullptr, false);
}

// Returns true in every case, even when there is no victim or no ball and nothing is stuck.
bool MainCharStateHoneyPot::TakeVictim(EnemyVictim* victim) {
    // A body already on the ball is part of it.
    const GameObject* ball = honeyPot.Get();
    if (victim == nullptr || ball == nullptr || victim->transform().IsChildOf(&ball->transform()))
        return true;
    AddToCollection(victim);
    return true;
}

void MainCharStateHoneyPot::OnCollideWithEnemy(BasicEnemy* enem, const std::string& /*colIdentity*/,
                                               bool /*victimProxy*/) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || enem == nullptr) return;
    const SpecialEnemyType kind = enem->specialEffect;
    const bool throughEntry = PaysThroughEntry(kind);
    // Comes before the smash because the body is made from the enemy's prefab name and position.
    if (!throughEntry && kind != SpecialEnemyType::police) AddToCollection(enem);
    // Read before getSmashed, after which the enemy may no longer exist; the handle below covers
    // the later use for the same reason.
    const float cash = enem->cashToGive();
    Handle<BasicEnemy> held(enem);
    enem->getSmashed();
    if (throughEntry) {
        if (BasicEnemy* still = held.Get()) hero->EnterSpecial(still);
        return;
    }
    // Police only slow the hero: smashed by the ball, they pay nothing.
    if (kind == SpecialEnemyType::police) return;
    hero->receiveGolds(cash, nullptr, false, false);
}

void MainCharStateHoneyPot::OnLand() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    // The clock starts at the first touch of the ground, so time spent in the air before it is
    // free. Later landings only bounce and adjust the spin.
    if (!firstTimeHitGround) {
        firstTimeHitGround = true;
        aud = Audio::Play(SoundRequest{"QM3_SFX_HoneyPot_Rolling", "", 1, 1, 0, true});
        SpecialWaits::Wait<&MainCharStateHoneyPot::QuitNow>(this, powerUpDuration, "specialEffect");
        // The camera focus starts 3 ahead of the quit. It has its own name so that OnFinish can
        // cancel it when the special ends early.
        SpecialWaits::Wait<&MainCharStateHoneyPot::FocusBeforeTheEnd>(this, powerUpDuration - 3,
                                                                      "specialEffect2");
        SpecialWaits::Update<&MainCharStateHoneyPot::OnIncreaseSpd>(this, "IncreaseSpd", UpdatePhase::Update);
    }
    // Each landing keeps a quarter of the speed and turns it upward: -60 becomes 15.
    hero->vY = std::fabs(0.25f * hero->vY);
    const FakeCollider* col = circ.Get();
    // Falls back to the empty ball's radius, which also keeps the division below away from zero.
    const float radius = col != nullptr && col->radius > 0 ? col->radius : 105.0f;
    // Blends the old spin with the degrees a ball of this radius turns when rolling at the current
    // speed. With vR 4, speed 50 and radius 105 the rolling part is about 27.3, and the new spin
    // is 0.093 * (36 + 27.3), about 5.9.
    vR = 0.093f * (9 * vR + hero->generalSpeed() / (2 * kPi * radius) * 360);
    GameObject* parent = honeyPotParent.Get();
    // Only an impact faster than 40 squashes the ball, as vY has already been cut to a quarter.
    // The tweening flag keeps a second squash from starting over the first.
    if (!tweening && hero->vY > 10 && parent != nullptr) {
        parent->transform().SetLocalScale({1.08f, 1 / 1.08f, 1});
        // The tween reads and writes through a handle because the parent is destroyed when the
        // special ends.
        Handle<GameObject> held(parent);
        Tween squash = Tween::To(
                           [held] {
                               const GameObject* p = held.Get();
                               return p != nullptr ? p->transform().localScale() : Vector3{1, 1, 1};
                           },
                           [held](Vector3 s) {
                               if (GameObject* p = held.Get()) p->transform().SetLocalScale(s);
                           },
                           Vector3{1, 1, 1}, 0.5f)
                           .SetEase(Ease::OutBack, 6);
        puppet->Tween("bounceHoneyPot", {squash});
        tweening = true;
    }
    SpecialWaits::Wait<&MainCharStateHoneyPot::clearTweening>(this, 5, "noTween");
}

void MainCharStateHoneyPot::QuitNow() {
    if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
}

void MainCharStateHoneyPot::FocusBeforeTheEnd() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    hero->FocusOnQuesoro(1, 0.2f);
    Handle<MainChar> me(hero);
    // After the burst, whatever state the hero is in by then.
    SpecialWaits::Later(17, [me] {
        if (MainChar* h = me.Get()) h->UnFocusOnQuesoro(0.7f, 0.55f, 1.2f);
    });
}

void MainCharStateHoneyPot::OnIncreaseSpd() {
    AddSpeedOverTime(1);
    --onIncreaseSpdTimeLeft;
}

// Pays nbFrame shares of the total speed gain. With a gain of 20 over 100 ticks each tick adds
// 0.2; if the special ends after 40, OnFinish adds the other 12 at once, so the total does not
// depend on when it ends.
void MainCharStateHoneyPot::AddSpeedOverTime(int nbFrame) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || powerUpDuration <= 0) return;
    hero->generalSpeed(hero->generalSpeed() + GummyStats::stickyBallHorizontal() *
                                                  static_cast<float>(nbFrame) /
                                                  static_cast<float>(powerUpDuration));
}

void MainCharStateHoneyPot::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost,
                                                 bool forceBoost, float bounceAbsorb) {
    if (!isBigBoost && !forceBoost) return;
    // A boost of 60 counts as 30 while rolling. OnFinish sets finishing before its own boost,
    // which therefore arrives in full.
    MainCharState::receiveVerticalBoost(finishing ? boost : boost * 0.5f, minBounce, forceBoost, false,
                                        bounceAbsorb);
}

void MainCharStateHoneyPot::receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent,
                                                   bool forceBoost) {
    if (horizontalBoost > 5 || forceBoost)
        MainCharState::receiveHorizontalBoost(horizontalBoost, strugglHelpPercent, forceBoost);
}

void MainCharStateHoneyPot::OnDoor() {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("doorReached");
    hero->receiveVerticalBoost(0.22f * GummyStats::barrelVertical(),
                               static_cast<float>(Random::Range(22, 25)), false, true, 0);
    hero->receiveHorizontalBoost(0.33f * GummyStats::barrelHorizontal(), 0.5f, true);
}

// Empties the ball before OnFinish destroys its parent. Bodies are launched through SendFlying,
// while particles return to their former parent, if it still exists, and are switched on again.
void MainCharStateHoneyPot::SendEverythingFlying() {
    Audio::Play("QM3_SFX_HoneyPot_Explosion");
    const MainChar* hero = myChar.Get();
    if (GameObject* ball = honeyPot.Get()) {
        // Copied: each body leaves the ball as it goes.
        std::vector<Transform*> stuck = ball->transform().children();
        for (Transform* t : stuck) {
            GameObject* go = t->gameObject();
            if (EnemyVictim* victim = go->GetComponent<EnemyVictim>()) {
                t->SetParent(nullptr, true);
                victim->SendFlying(false);
            } else if (PhysicalParticle* p = go->GetComponent<PhysicalParticle>()) {
                t->SetParent(p->par.Get() != nullptr ? &p->par.Get()->transform() : nullptr, true);
                p->SetEnabled(true);
                // Particles start from the scroll speed and the hero's vY with some spread.
                // OnFinish boosts the hero first, so they share his launch.
                p->vX = Scroll() + static_cast<float>(Random::Range(0, 150));
                p->vY = (hero != nullptr ? hero->vY : 0.0f) + static_cast<float>(Random::Range(-50, 50));
            }
        }
    }
    allEnemies.clear();
    // These calls capture nothing and are left to run after the state has ended.
    SpecialWaits::Later(22, [] { MissionMaster2::Call("explodePotter"); });
    SpecialWaits::Later(200, [] { MissionMaster2::Call("explodePotterFinish"); });
}

void MainCharStateHoneyPot::OnFinish() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    MainCharState::OnFinish();
    MissionMaster2::Call("specialFinished");
    MissionMaster2::Call("outHunnyPotter");
    if (GameObject* real = honeyReal.Get()) real->SetActive(false);
    GameObject* parent = honeyPotParent.Get();
    if (hero != nullptr) {
        // The hero has to leave the parent before it is destroyed. If the parent is already gone,
        // he stays under the one he has now.
        Transform* outer = parent != nullptr ? parent->transform().parent() : hero->transform().parent();
        hero->transform().SetParent(outer, true);
        // Leaving the parent in mid-squash while keeping the world placement could carry the
        // stretch over to the hero, so his scale is reset.
        hero->transform().SetLocalScale({1, 1, 1});
    }
    if (puppet != nullptr) {
        puppet->CancelListen("nextDoor", SpecialWaits::On<&MainCharStateHoneyPot::OnNextDoor>(this));
        puppet->CancelUpdate("honeyUpdate");
        puppet->CancelUpdate("IncreaseSpd");
        puppet->CancelTween("bounceHoneyPot");
    }
    if (hero == nullptr) return;
    hero->inHoneyPot = false;
    hero->fallStomping(false);
    hero->hurted(false);
    // Undoes the rolling angle that update has been building up.
    hero->transform().SetLocalEulerAngles({0, 0, 0});
    finishing = true;
    hero->maybeTooMuchCurrency = false;
    hero->midExplosion();
    hero->ZoomTo(0.7f, 0.55f, 1.2f, Ease::OutQuad, -1);
    hero->receiveVerticalBoost(GummyStats::stickyBallVertical(), static_cast<float>(Random::Range(34, 37)),
                               true, true, 0);
    aud.Stop();
    SendEverythingFlying();
    if (puppet != nullptr) {
        puppet->CancelWaitToDo("specialEffect2");
        puppet->CancelWaitToDo("specialEffect");
    }
    // Pays whatever part of the speed gain the ticks have not yet given, which is all of it if the
    // ball never touched the ground.
    AddSpeedOverTime(onIncreaseSpdTimeLeft);
    onIncreaseSpdTimeLeft = 0;
    hero->receiveHorizontalBoost(0.15f * GummyStats::stickyBallHorizontal(), 0.25f, true);
    if (parent != nullptr) Object::Destroy(parent);
    honeyPotParent.Reset();
    honeyPot.Reset();
}
