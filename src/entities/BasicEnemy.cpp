/*
 * Drives a pooled gummy: its colour, hat and speed at spawn, its movement against the scrolling
 * run, and the ways it can be smashed, blown up, hooked or sent back to its pool. Create() does
 * the work needed once per object, while OnInstantiate() and init2() renew the state for each use.
 * Movement runs under the update name "mainUpdate", which update(), updateEscape() and bounce()
 * share, so cancelling that name stops whichever is running. The flags isDead, hooked and hatAway
 * keep later calls from repeating or disturbing an end already under way.
 */
#include "entities/BasicEnemy.h"

#include <algorithm>
#include <cmath>

#include "data/FieldStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/StandInLook.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/FakeCollider.h"
#include "entities/GummyKinds.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "specials/MainCharState.h"

namespace {
GameHelper* Run() {
    return GameHelper::instance.Get();
}
MainChar* Hero() {
    return MainChar::instance.Get();
}
float Scroll() {
    const GameHelper* run = Run();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
// True while the mod "hatGummiesMask" is active. It raises the stomp a gummy gives and lowers its
// cash, see stompToGive() and cashToGive().
bool HatGlitch() {
    const Progress* progress = GameHelper::prog();
    if (progress == nullptr) return false;
    const auto& mods = progress->activeMods;
    return std::find(mods.begin(), mods.end(), "hatGummiesMask") != mods.end();
}
// A hero with no current state counts as not normal, because the cast of a null pointer gives
// null.
bool InNormalState(const MainChar& hero) {
    return dynamic_cast<const MainCharStateNormal*>(hero.currentState.get()) != nullptr;
}
}  // namespace

// The eased speed, unlike Scroll() above, which asks the run for its generalSpeed(). Spawn speeds
// and the slowing in update() are measured against this one, the movement on screen against the
// other.
float BasicEnemy::generalSpeed() {
    const GameHelper* run = Run();
    return run != nullptr ? run->easedSpeed : 0.0f;
}

void BasicEnemy::Awake() {
    BasicSimpleEntity::Awake();
    // A gummy going down queues its blast, its end and its return to the pool at once, over
    // the waits of its flight: room for them with the pooled gummy.
    constexpr size_t kGummyTasks = 8;
    if (Puppet* puppet = pup()) puppet->ReserveTasks(kGummyTasks);
    Create();
    // A gummy is round: its stand-in is drawn as the circle it collides with.
    if (StandInLook* look = gameObject()->GetComponent<StandInLook>();
        look != nullptr && look->radius <= 0.0f) {
        // Only a look without a radius of its own takes the collider's.
        if (FakeCollider* c = col(); c != nullptr && c->radius > 0.0f) look->radius = c->radius;
    }
}

// Called from both Awake() and init2(), with the work done on the first call only. The flag is set
// before the early returns, so an object draws for a hat at most once and keeps the outcome
// through its later uses.
void BasicEnemy::Create() {
    if (created_) return;
    created_ = true;
    if (Transform* s = FindPiece(*this, "Sprite0", Piece::Optional)) {
        shadow = s->gameObject();
        const Settings* settings = GameMaster::settings();
        s->gameObject()->SetActive(settings == nullptr || settings->quality > 2);
    }
    // Taken before the hat's early returns, so gummies without a hat get their starting colour
    // too.
    if (Sprite* sprite = spr()) initialColor = sprite->color();
    const GameHelper* run = Run();
    if (myHatContainer.empty() || run == nullptr || run->howManyDifferentActiveHats <= 0) return;
    Transform* container = FindPiece(*this, myHatContainer);
    // With hatSpawnPercent at 0.25, a draw of 0.3 leaves the gummy bareheaded and 0.2 goes on to
    // pick a hat.
    if (container == nullptr || Random::value() >= run->hatSpawnPercent) return;
    // The smaller of the two counts keeps the index inside the list: 5 active hats with 3 names
    // loaded draw among 3.
    const int count = std::min<int>(run->howManyDifferentActiveHats,
                                    static_cast<int>(run->allPossibleActiveHatsnew.size()));
    if (count <= 0) return;
    GameObject* hat = Puppet::instantiate("enemies/01_base/basicGummies_Hats");
    if (hat == nullptr) return;
    myHatAtlasName = run->allPossibleActiveHatsnew[static_cast<size_t>(Random::Range(0, count))];
    // The first hat reads badly on a flyer; it wears the next one instead.
    if (!isGroundEnemy && myHatAtlasName == "en_bs_gummy_hats_000") myHatAtlasName = "en_bs_gummy_hats_001";
    if (Sprite* hatSprite = hat->GetComponentInChildren<Sprite>(true)) hatSprite->SetSprite(myHatAtlasName);
    hat->transform().SetParent(container, false);
    // Set after the parenting, because these values are relative to the container.
    hat->transform().SetLocalPosition({0, 0, 0});
    hat->transform().SetLocalEulerAngles({0, 0, Random::Range(-3.0f, 3.0f)});
    hat->transform().SetLocalScale({1, 1, 1});
    myHat = hat;
    myHatPuppet = hat->GetComponent<Puppet>();
    hasHat = true;
}

// Clears what the previous use left behind. hasHat is not among the flags, since the hat stays
// with the object; clearing hatAway lets its particles fly again. The flags hooked, exploded and
// quittedScreen are cleared in init2().
void BasicEnemy::OnInstantiate() {
    onDoor = isDeadByCotton = caught2 = hatAway = calledPolice = alreadyGiven = false;
    invincible = isDead = isBoulder = caught = false;
    vY = 0;
    transform().SetLocalScale({1, 1, 1});
    Transform* hookMe = FindPiece(*this, "hookMe", Piece::Optional);
    hookMeTransform = hookMe != nullptr ? hookMe->gameObject() : nullptr;
    if (FakeCollider* other = otherCol.Get()) other->SetEnabled(true);
    if (FakeCollider* c = col()) c->SetEnabled(true);
    if (Puppet* puppet = pup()) {
        puppet->Listen("mainDied", Bind<&BasicEnemy::onMainDied>(this));
        // Only kinds that ask to be covered by a door go back to the pool on this event.
        if (coverMeWithDoor) puppet->Listen("doorCovered", Bind<&BasicEnemy::ReturnToPool>(this));
        puppet->Listen("ClearEverything", Bind<&BasicEnemy::ReturnToPool>(this));
        puppet->Listen("useBomb", Bind<&BasicEnemy::OnUseBomb>(this));
    }
    BasicSimpleEntity::OnInstantiate();
}

void BasicEnemy::init2(float /*percentOne*/) {
    if (FakeCollider* c = col()) c->SetEnabled(true);
    isDead = quittedScreen = hooked = exploded = false;
    if (isGroundEnemy && anim() != nullptr) playAnim("run", true);
    Create();
    transform().SetLocalScale({1, 1, 1});

    const float p = NormalSpawner::percentOne;
    const float e = generalSpeed();
    // With an eased speed of 50 and a gummyBoost of 1, the larger term is 45.5; a draw of -5.5
    // makes vX 40. With p at 0.5 the floor minvX is then 20 * 0.5 = 10, and vX is scaled by 0.75
    // to 30. At p = 1 neither is scaled down.
    vX = std::max(e * 0.91f, e * gummyBoost - 11) + Random::Range(-13.0f, 3.0f);
    minvX = std::max(Random::Range(6.0f, 13.0f), vX * 0.5f) * p;
    if (vX < minvX) vX = minvX;
    slowCoefficient = 1;
    vX *= 0.5f + 0.5f * p;
    // How much slower than the run the gummy starts, 50 - 30 = 20 in the example above. update()
    // compares the present difference with it to decide when to brake.
    targetVXInScreen = e - vX;

    GameHelper* run = Run();
    // Human flavour wins over rainbow, and both win over the gummy's own colour list. Gummies that
    // aren't of a basic colour keep the colour Create() read from the sprite.
    if (isBasicColor && run != nullptr) {
        priority = 2;
        if (run->humanFlavored) {
            initialColor = {1, 0.7764706f, 0.49411765f, 1};
        } else if (run->rainbowFlavored) {
            initialColor = GameHelper::rainbowColor;
            if (Puppet* puppet = pup())
                puppet->SetUpdate(
                    [this] {
                        // The sprite is painted again on each run of this update, so it follows
                        // rainbowColor as that changes.
                        if (Sprite* sprite = spr()) sprite->SetColor(GameHelper::rainbowColor);
                    },
                    "colorUpdate", UpdatePhase::Update, 0);
        } else if (!colors.empty()) {
            const int last = static_cast<int>(colors.size()) - 1;
            int i = 0;
            // A negative step uses the run's ground or air colour, a rift one of its three
            // colours, and otherwise the step itself is the index. The clamp below covers the
            // run's own colour numbers too: with 4 colours, a groundColor of 5 picks entry 3.
            if (run->currentStep < 0)
                i = isGroundEnemy ? run->groundColor : run->airColor;
            else if (run->riftLevel >= 1)
                i = isGroundEnemy ? (Random::value() > 0.5f ? run->color1 : run->color2) : run->color3;
            else
                i = std::min(run->currentStep, last);
            initialColor = colors[static_cast<size_t>(std::clamp(i, 0, last))];
        }
    }
    looksStraight(true);
    // A gummy marked with numDoors keeps that mark instead of taking the current step.
    if (run != nullptr && myStep != LevelEventMonitor::numDoors) myStep = run->currentStep;
    if (isBasicColor) {
        // The small shift goes into a copy, so initialColor stays the plain shade. The splurt
        // below uses the shifted copy, to match the body, unless a flavour sets its own.
        Color c = initialColor;
        c.r += Random::Range(-0.06f, 0.06f);
        c.g += Random::Range(-0.06f, 0.06f);
        c.b += Random::Range(-0.06f, 0.06f);
        c.a = 1;
        if (Sprite* sprite = spr()) sprite->SetColor(c);
        const bool human = run != nullptr && run->humanFlavored;
        const bool rainbow = run != nullptr && run->rainbowFlavored;
        if (human && rainbow)
            splurtColor = GameHelper::rainbowColor;
        else if (human)
            splurtColor = {0.7372549f, 0.1254902f, 0.078431375f, 1};
        else
            splurtColor = c;
    }
    // An earlier use may have ended spinning in bounce().
    transform().SetLocalEulerAngles({0, 0, 0});
    // Takes the first step at once, so the gummy has already moved, or even been pooled, when
    // init2() returns.
    update();
}

// Being far ahead is not enough to be dropped: a gummy slower than the scroll will still come into
// view.
bool BasicEnemy::ultimateCheckIfOutInAdvance() const {
    return vX > Scroll();
}

// One step of a living gummy. The early returns come in a set order: a hooked gummy belongs to
// hookedUpdate() and skips everything, even the bounds, while a dead one is still tested against
// the bounds but no longer moved.
void BasicEnemy::update() {
    if (hooked) return;
    const float at = x();
    if (at < -1550 || (at > 4000 && ultimateCheckIfOutInAdvance())) {
        ReturnToPool();
        return;
    }
    // calledPolice makes this count once per use.
    if (isPolice && !calledPolice && at < -600) {
        calledPolice = true;
        MissionMaster2::Call("policePassed");
    }
    if (isDead) {
        vX = 0;
        return;
    }
    // The run is looked up once: nothing below can end it.
    const GameHelper* run = Run();
    const float s = run != nullptr ? run->generalSpeed() : 0.0f;
    const float t = GameHelper::timeTimeScale;
    Transform& self = transform();
    Vector3 p = self.position();
    // The world scrolls by, so only the difference shows: a vX of 40 against a scroll of 50 drifts
    // 10 to the left per unit of time.
    p.x += (vX - s) * t;
    p.y += vY * t;
    self.SetPosition(p);
    if (p.x < 0) quittedScreen = true;

    // How fast the gummy falls back against the eased speed; below zero it is pulling ahead. When
    // it is more than 6 ahead, the target grows, which makes the braking below last longer.
    const float a = (run != nullptr ? run->easedSpeed : 0.0f) - vX;
    if (slowCoefficient <= 0.8f) slowCoefficient = 0.8f;
    if (a < -6) targetVXInScreen += 0.1f;
    const float margin = quittedScreen ? 6.0f : 4.0f;
    // Brakes until the gummy falls back fast enough. At an eased speed of 50, a vX of 45 gives 5,
    // under a target of 2 plus 4. The first pass multiplies by 1, the second by 0.99, giving
    // 44.55, and so on with a growing bite, down to a factor of about 0.8. Each braking pass also
    // lowers the target, faster once the gummy has crossed x = 0.
    if (a < targetVXInScreen + margin) {
        vX *= slowCoefficient;
        slowCoefficient *= 0.99f;
        targetVXInScreen = (targetVXInScreen - 0.0005f) * 0.997f;
        if (quittedScreen) targetVXInScreen -= 0.17f;
    }
    // The last word on speed: however long the braking lasts, vX never stays under minvX.
    if (vX <= minvX) vX = minvX;
    // Reads the position afresh, since `p` was already written back. A hook in use pulls the
    // gummies left by half its speed.
    if (run != nullptr) x(x() - 0.5f * run->hookSpeed);
}

// Movement after the hero's death: nothing is subtracted for the scroll, and vX grows by about 1
// every 30 passes, so the gummies run off to the right.
void BasicEnemy::updateEscape() {
    const float t = GameHelper::timeTimeScale;
    Vector3 p = transform().position();
    p.x += vX * t;
    p.y += vY * t;
    transform().SetPosition(p);
    vX += 0.03333f;
    if (p.x < -550 || (p.x > 4000 && ultimateCheckIfOutInAdvance())) ReturnToPool();
}

void BasicEnemy::onMainDied() {
    if (Puppet* puppet = pup())
        puppet->SetUpdate([this] { updateEscape(); }, "mainUpdate", UpdatePhase::Update, 0);
}

// Brings back normal movement, for example after onMainDied() had switched to the escape.
void BasicEnemy::OnUseBomb() {
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
}

float BasicEnemy::bounceBoostToGive() const {
    return isGroundEnemy ? FieldStats::groundGummyBounce() : FieldStats::airGummyBounce();
}

float BasicEnemy::bounceAbsorbToGive() const {
    return isGroundEnemy ? 0.0f : 0.6f;
}

// Special gummies push 2.5 times as hard.
float BasicEnemy::horizontalBoostToGive() const {
    const float boost = isGroundEnemy ? FieldStats::groundGummyBoost() : FieldStats::airGummyBoost();
    return isSpecial ? boost * 2.5f : boost;
}

// The kinds named in the switch skip every modifier below it. For the rest, a ground stomp of 10
// gives 12, halved to 6 when the hero has maybeTooMuchCurrency set; the hat mod turns the 12 into
// 30.
float BasicEnemy::stompToGive() const {
    switch (specialEffect) {
        case SpecialEnemyType::goodPolice:
            return 0;
        case SpecialEnemyType::mole:
            return 0.75f * FieldStats::groundGummyStomp();
        case SpecialEnemyType::goldenMole:
            return 3 * FieldStats::groundGummyStomp();
        default:
            break;
    }
    const MainChar* hero = Hero();
    const float m = hero != nullptr && hero->maybeTooMuchCurrency ? 0.5f : 1.0f;
    float g = (isGroundEnemy ? FieldStats::groundGummyStomp() : FieldStats::airGummyStomp()) * m * 1.2f;
    if (HatGlitch()) g *= isGroundEnemy ? 2.5f : 1.4f;
    return g;
}

// The hat mod drops the multiplier to 1: a groundGummyMoney() of 2 pays 20 normally and 2 with it.
float BasicEnemy::cashToGive() const {
    if (isPolice || doesntGiveMoney) return 0;
    const bool glitch = HatGlitch();
    if (isGroundEnemy) return FieldStats::groundGummyMoney() * (glitch ? 1.0f : 10.0f);
    return FieldStats::airGummyMoney() * (glitch ? 1.0f : 4.25f);
}

// The start shared by getSmashed() and getChickened(). Both colliders are switched off, which also
// makes a later getExploded() return at once, so a squashed gummy isn't killed a second time by a
// blast.
void BasicEnemy::Squash() {
    vX = 0;
    isDead = true;
    PoolHat(true);
    Puppet* puppet = pup();
    if (puppet != nullptr)
        puppet->Tween(
            "ecrase",
            {TransformTweens::Scale(transform(), Vector3{1.5f, 0.5f, 1}, 0.15f).SetEase(Ease::OutQuart)});
    if (FakeCollider* c = col()) c->SetEnabled(false);
    if (FakeCollider* other = otherCol.Get()) other->SetEnabled(false);
}

void BasicEnemy::getSmashed() {
    Squash();
    if (specialEffect == SpecialEnemyType::barrel) MissionMaster2::Call("jelEBoomSmash");
    // Scheduled before the hero is looked up, so the gummy still dies when there is no hero to
    // reward.
    ScheduleDeath();
    MainChar* hero = Hero();
    if (hero == nullptr) return;
    const float bounce = bounceBoostToGive();
    // Only an ordinary gummy bounces the hero, and only in the normal state. The 0.6 for flyers is
    // the value bounceAbsorbToGive() returns.
    if (bounce != 0 && specialEffect == SpecialEnemyType::none && InNormalState(*hero)) {
        hero->receiveVerticalBoost(bounce, 18, false, false, isGroundEnemy ? 0.0f : 0.6f);
        if (!isGroundEnemy) hero->vY += 4;
    }
    // The gummy the hero is hooked to gives no push. The stomp further down has no such
    // conditions, as stompToGive() already sorts out the kinds.
    const float push = horizontalBoostToGive();
    if (push != 0 && specialEffect == SpecialEnemyType::none && hero->hookEnem.Get() != this)
        hero->receiveHorizontalBoost(push, 0.5f, false);
    const float stomp = stompToGive();
    if (stomp != 0) hero->receiveStompBoost(stomp, nullptr);
}

void BasicEnemy::getChickened() {
    Squash();
    ScheduleDeath();
    MainChar* hero = Hero();
    if (hero == nullptr) return;
    const float stomp = stompToGive();
    if (stomp != 0) hero->receiveStompBoost(stomp, nullptr);
    // Paid here directly; die() adds cash only for a death by cotton.
    hero->receiveGolds(cashToGive(), nullptr, false, false);
}

// Both callers run Squash() first, so isDead is already true and dieForNothing() and
// dieForNothing2() return at once during the wait. While the run slides there is no wait and die()
// runs immediately.
void BasicEnemy::ScheduleDeath() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->WaitToDo([this] { PlaceAtGoodPlace(); }, 0, "place", UpdatePhase::Late, -10000000);
    const GameHelper* run = Run();
    if (run != nullptr && run->sliding) {
        die();
    } else {
        puppet->WaitToDo([this] { die(); }, Random::Range(1, 3), std::nullopt, UpdatePhase::Late, -10000001);
    }
}

// Stops the movement and leaves the parent, so the squashed gummy is no longer carried along by
// it.
void BasicEnemy::PlaceAtGoodPlace() {
    if (Puppet* puppet = pup()) puppet->CancelUpdate("mainUpdate");
    transform().DetachFromParent();
}

// The enabled collider doubles as the mark of a gummy not yet hit: it is switched off right after
// the test, so a second blast finds nothing to do. Hooked gummies are passed over.
void BasicEnemy::getExploded(bool byCotton, bool sustain, bool boulder) {
    FakeCollider* c = col();
    if (c == nullptr || !c->enabled() || hooked) return;
    c->SetEnabled(false);
    exploded = true;
    // Reads isDeadByCotton as an earlier hit left it, so the field may be overwritten only inside
    // the branches. All three leave it equal to byCotton.
    if ((boulder || isDeadByCotton) && !isDead) {
        GiveSpecial();
        MissionMaster2::Call("gummyKilledBySweetImpact");
        isDeadByCotton = byCotton;
    } else if (byCotton) {
        MissionMaster2::Call("gummyKilledBySweetImpact");
        isDeadByCotton = byCotton;
    } else {
        isDeadByCotton = false;
    }
    const bool cotton = isDeadByCotton;
    isDead = true;
    PoolHat(true);
    isBoulder = boulder;
    Puppet* puppet = pup();
    // Three endings: without cotton the gummy stops and dies after a short random wait; with
    // `sustain` it dies now; otherwise it flies up spinning and dies later.
    if (!cotton) {
        vX = 0;
        if (puppet != nullptr)
            puppet->WaitToDo([this] { die(); }, Random::Range(0, 2), std::nullopt, UpdatePhase::Fixed);
    } else if (sustain) {
        die();
    } else {
        vX -= Scroll();
        vY = static_cast<float>(Random::Range(15, 50));
        float ticks = 0;
        // The further from the hero, the later the death, one Fixed tick for each full 100 units:
        // 750 away waits 7. Without a hero the wait is 0.
        if (const MainChar* hero = Hero())
            ticks = std::floor((hero->transform().position() - transform().position()).Magnitude() * 0.01f);
        if (puppet != nullptr) {
            // Comes before bounce() is registered below, so it can't cancel that update.
            puppet->CancelUpdate();
            puppet->WaitToDo([this] { die(); }, static_cast<int>(ticks), std::nullopt, UpdatePhase::Fixed);
        }
        vR = Random::Range(-1.0f, -0.25f);
        if (puppet != nullptr) puppet->SetUpdate([this] { bounce(); }, "mainUpdate", UpdatePhase::Update, 0);
        transform().DetachFromParent();
    }
    if (specialEffect == SpecialEnemyType::barrel) MissionMaster2::Call("jelEBoomSmash");
}

// Despite its name there is no bounce or gravity: the gummy rises at a constant vY and turns by vR
// each pass until die() runs.
void BasicEnemy::bounce() {
    y(y() + vY * timeScale());
    Vector3 e = transform().localEulerAngles();
    e.z += vR;
    transform().SetLocalEulerAngles(e);
}

// Not guarded by isDead, because its callers have set that already. Only a death by cotton pays
// here, twice the cash and a quarter of the stomp. The PoolHat() call does nothing when the hat
// has already gone.
void BasicEnemy::die() {
    MainChar* hero = Hero();
    if (isDeadByCotton && hero != nullptr) {
        hero->receiveGolds(2 * cashToGive(), &transform(), false, false);
        hero->receiveStompBoost(0.25f * stompToGive(), nullptr);
    }
    if (isPolice) MissionMaster2::Call("policeKilled");
    MissionMaster2::Call(isGroundEnemy ? "groundGummyKilled" : "flyingGummyKilled");
    isDead = true;
    PoolHat(true);
    // A gummy with caught2 set goes back to the pool without an explosion.
    if (caught2)
        ReturnToPool();
    else
        explode(false);
}

void BasicEnemy::dieForNothing() {
    if (isDead) return;
    MainChar* hero = Hero();
    // Pays only when the hero is already dead; dieForNothing2() pays whenever there is a hero. In
    // both, explode() runs before isDead is set.
    if (hero != nullptr && hero->isDead) hero->receiveGolds(cashToGive(), &transform(), false, false);
    explode(true);
    isDead = true;
    PoolHat(true);
}

void BasicEnemy::dieForNothing2() {
    if (isDead) return;
    if (MainChar* hero = Hero()) hero->receiveGolds(cashToGive(), &transform(), false, false);
    explode(false);
    isDead = true;
    PoolHat(true);
}

// Hands the movement to hookedUpdate(). The wait of 60 Fixed ticks is a fallback that frees the
// gummy through StopHooked() if nothing has ended the hook before.
void BasicEnemy::getHooked() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { hookedUpdate(); }, "hookUpdate", UpdatePhase::Update, 0);
    puppet->CancelUpdate("mainUpdate");
    transform().DetachFromParent();
    hooked = true;
    puppet->WaitToDo([this] { StopHooked(); }, 60, "stopHookedSafe", UpdatePhase::Fixed);
}

void BasicEnemy::hookedUpdate() {
    // Closes 12% of the gap on each pass: from 100 away it moves 12, then 10.56, slowing as it
    // nears the hero.
    if (const MainChar* hero = Hero()) x(x() + (hero->x() - x()) * 0.12f);
}

// Ends the hook without a landing, and also serves as the timeout from getHooked(). Normal
// movement returns, and clearing `hooked` lets update() act again.
void BasicEnemy::StopHooked() {
    if (Puppet* puppet = pup()) {
        puppet->CancelWaitToDo("stopHookedSafe");
        puppet->CancelUpdate("hookUpdate");
        puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
    }
    hooked = false;
}

void BasicEnemy::HookedFinish() {
    if (Puppet* puppet = pup()) {
        puppet->CancelUpdate("mainUpdate");
        puppet->CancelUpdate("hookUpdate");
    }
    // `hooked` is still true during the landing, so a getExploded() on this gummy made from inside
    // that call returns early.
    if (MainChar* hero = Hero()) hero->landOnGummy(this);
    hooked = false;
}

// Throws the hat off as particles, at most once per use thanks to hatAway, so the several death
// paths may each call it. With `spawnParticle` false it does nothing. If the hat object is gone,
// the offset falls back to zero.
void BasicEnemy::PoolHat(bool spawnParticle) {
    if (!spawnParticle || !hasHat || hatAway) return;
    const GameObject* hat = myHat.Get();
    const Vector3 offset = hat != nullptr ? hat->transform().localPosition() : Vector3{};
    GameHelper::spawnHatParticles(*gameObject(), vY, "enemies/02_particles/BasicHatPart", myHatAtlasName,
                                  offset.x, offset.y, static_cast<float>(Random::Range(-10, 11)),
                                  static_cast<float>(Random::Range(40, 60)), false, 0);
    hatAway = true;
}

// Keeps the three speed values in the relation init2() sets up: at an eased speed of 50, a `v` of
// 30 gives a floor of 15 and a target of 20. Setting vX alone would leave update() braking towards
// the old target.
void BasicEnemy::resetSpeed(float v) {
    vX = v;
    minvX = v / 2;
    targetVXInScreen = generalSpeed() - v;
}

void BasicEnemy::disappear() {
    PoolHat(true);
    ReturnToPool();
}

// Without a Puppet there is no pool to return to, so the object is just switched off.
void BasicEnemy::ReturnToPool() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

void BasicEnemy::checkIfOut() {
    // A much nearer limit than the -1550 in update(), for callers that want the gummy gone soon
    // after it leaves.
    if (x() < -200) ReturnToPool();
}

bool BasicEnemy::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const BasicEnemy*) {
    return GummyKindFields<BasicEnemy>("BasicEnemy");
}

const EnumFields& FieldsOf(const SpecialEnemyType*) {
    // Built on the first call and shared afterwards. The names pair with the numbers 0 to 29
    // without gaps.
    static const EnumFields fields("SpecialEnemyType", {{"none", 0},
                                                        {"pogo", 1},
                                                        {"barrel", 2},
                                                        {"explosive", 3},
                                                        {"airExplosive", 4},
                                                        {"cash", 5},
                                                        {"airCash", 6},
                                                        {"police", 7},
                                                        {"goodPolice", 8},
                                                        {"infiniteStomp", 9},
                                                        {"glide", 10},
                                                        {"balloon", 11},
                                                        {"drill", 12},
                                                        {"mole", 13},
                                                        {"goldenMole", 14},
                                                        {"flappyGate", 15},
                                                        {"flappyGateLast", 16},
                                                        {"flappyGoal", 17},
                                                        {"flappy", 18},
                                                        {"stompGoal", 19},
                                                        {"honeyPot", 20},
                                                        {"advertisement", 21},
                                                        {"candyWrapped", 22},
                                                        {"nyan", 23},
                                                        {"genie", 24},
                                                        {"genieCard", 25},
                                                        {"kirby", 26},
                                                        {"manboy", 27},
                                                        {"dupliDog", 28},
                                                        {"dupliDogHoliday", 29}});
    return fields;
}

// ---- explosions ----------------------------------------------------------------------------

float GummyBlastView::bounceBoostToGive() const {
    // The view keeps no copies: each getter asks the gummy at the moment of the call, so a change
    // made during a blast shows at once.
    return gummy_.bounceBoostToGive();
}
float GummyBlastView::horizontalBoostToGive() const {
    return gummy_.horizontalBoostToGive();
}
float GummyBlastView::cashToGive() const {
    return gummy_.cashToGive();
}
float GummyBlastView::stompToGive() const {
    return gummy_.stompToGive();
}
bool GummyBlastView::hooked() const {
    return gummy_.hooked;
}
bool GummyBlastView::isDead() const {
    return gummy_.isDead;
}
bool GummyBlastView::isPolice() const {
    return gummy_.isPolice;
}
bool GummyBlastView::invincible() const {
    return gummy_.invincible;
}
bool GummyBlastView::isExploder() const {
    // Decided by the class of the gummy, not by its specialEffect.
    return dynamic_cast<const EnemyExploder*>(&gummy_) != nullptr;
}
SpecialEnemyType GummyBlastView::specialEffect() const {
    return gummy_.specialEffect;
}
void GummyBlastView::getExploded(bool byCotton, bool sustain, bool isBoulder) {
    // The one call in the view that changes the gummy. The checks in BasicEnemy::getExploded()
    // still apply, so a hooked gummy or one with its collider off is left as it is.
    gummy_.getExploded(byCotton, sustain, isBoulder);
}
