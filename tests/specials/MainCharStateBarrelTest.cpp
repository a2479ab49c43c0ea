#include "specials/MainCharStateBarrel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/GummyStats.h"
#include "data/PlayerStatsZF.h"
#include "engine/Transform.h"
#include "entities/BarrelBonus.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

class MainCharStateBarrelTest : public SpecialFixture {
  protected:
    MainCharStateBarrel* Enter(int priority = 3) {
        return EnterBy<MainCharStateBarrel>(SpecialEnemyType::barrel, priority);
    }

    // Turns the hero so that its up direction makes the angle (degrees) with straight up,
    // positive toward the front.
    void Aim(float degreesFromUp) { hero->transform().SetLocalEulerAngles({0, 0, -degreesFromUp}); }

    // The angle from straight up toward the front at which the hero faces the point.
    float AngleTo(Vector3 at) const {
        const Vector3 d = at - hero->transform().position();
        return std::atan2(d.x, d.y) * 180 / kPi;
    }

    // Keeps the hero high and still so that nothing but the special moves it.
    void Park(MainCharStateBarrel& state) {
        state.barrels.clear();
        hero->y(1500);
    }
};

TEST_F(MainCharStateBarrelTest, EntryThrowsAnOrdinaryAndAGoldenBarrelAndLocksTapsForTenTicks) {
    auto begin = CountTrigger("startSpecial");
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*begin, 1);
    EXPECT_TRUE(state->inBarrel);
    EXPECT_FALSE(hero->inNormalState);
    ASSERT_EQ(state->barrels.size(), 2u);
    BarrelBonus* ordinary = state->barrels[0].Get();
    BarrelBonus* golden = state->barrels[1].Get();
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(golden, nullptr);
    EXPECT_GT(golden->vX, ordinary->vX);
    EXPECT_GT(hero->vY, 5);

    // A tap during the lock is dropped.
    state->OnClickInside();
    EXPECT_TRUE(state->inBarrel);
    Frame(2);
    EXPECT_TRUE(golden->lastBarrel);
    EXPECT_FALSE(ordinary->lastBarrel);
    Frame(10);
    EXPECT_TRUE(MainCharState::canControl);
    state->OnClickInside();
    EXPECT_FALSE(state->inBarrel);
    EXPECT_EQ(MainCharStateBarrel::numShot, 1);
}

// A run that ends while barrels are still out parks them: left in play, each kept rolling with
// its two updates for the rest of the game, a few more at every run the special ended early.
TEST_F(MainCharStateBarrelTest, BarrelsStillOutWhenGameplayEndsGoBackToTheirPool) {
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->barrels.size(), 2u);
    std::vector<Handle<GameObject>> thrown;
    for (const Handle<BarrelBonus>& barrel : state->barrels) thrown.emplace_back(barrel.Get()->gameObject());
    Frame();
    PuppetMaster::CycleGameplay();
    Frame();
    for (const Handle<GameObject>& barrel : thrown) {
        ASSERT_NE(barrel.Get(), nullptr);
        const Puppet* puppet = barrel.Get()->GetComponent<Puppet>();
        EXPECT_TRUE(puppet->pooled);
        EXPECT_EQ(puppet->GetUpdate("mainUpdateBARREL"), nullptr);
    }
}

TEST_F(MainCharStateBarrelTest, TheFirstBarrelOfARunShowsItsTutorialOnce) {
    ASSERT_NE(Enter(), nullptr);
    hero->QuitSpecial();
    ASSERT_NE(Enter(), nullptr);
    const auto& events = GameMaster::playerStats->specialEvents;
    EXPECT_EQ(std::count(events.begin(), events.end(), SpecialEvent::FirstBarrelHit), 1);
}

TEST_F(MainCharStateBarrelTest, AShotCloseToTheNextBarrelFliesAtItWithFullPower) {
    MainCharStateBarrel* state = Enter(5);
    ASSERT_NE(state, nullptr);
    BarrelBonus* next = state->barrels[0].Get();
    ASSERT_NE(next, nullptr);
    next->transform().SetPosition(hero->transform().position() + Vector3{600, 400, 0});
    const Vector3 target = next->transform().position() + Vector3{0, 50, 0};
    Aim(AngleTo(target) + 15);
    Tap(*state);
    const Vector3 d = target - hero->transform().position();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    EXPECT_NEAR(state->dir.x, 45 * d.x / length, 1e-3);
    EXPECT_NEAR(state->dir.y, 45 * d.y / length, 1e-3);
    EXPECT_FLOAT_EQ(state->firstShotPower, 1);
    EXPECT_EQ(state->priority, 5);
    EXPECT_FLOAT_EQ(hero->vY, state->dir.y);
    EXPECT_FLOAT_EQ(GameHelper::addedSpeed, state->dir.x);
    EXPECT_EQ(state->barrels.size(), 1u);
}

TEST_F(MainCharStateBarrelTest, AShotAwayFromTheBarrelKeepsItsOwnDirectionAndDropsThePriority) {
    struct Case {
        float fromUp;  // degrees toward the front
        float dirX;
    };
    // Backwards, the forward part is cut to nothing.
    const Case cases[] = {{30, 45 * 0.5f}, {-45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromUp);
        MainCharStateBarrel* state = Enter(5);
        ASSERT_NE(state, nullptr);
        Park(*state);
        Aim(c.fromUp);
        Tap(*state);
        EXPECT_NEAR(state->dir.x, c.dirX, 1e-3);
        EXPECT_NEAR(state->dir.y, 45 * std::cos(c.fromUp * kPi / 180), 1e-3);
        EXPECT_NEAR(state->firstShotPower, std::sin(c.fromUp * kPi / 180), 1e-4);
        EXPECT_EQ(state->priority, 1);
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateBarrelTest, AShotThatCatchesNothingHoldsItsRiseSlowsAndEndsOnceItFalls) {
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    Park(*state);
    Aim(30);
    Tap(*state);
    const float rise = state->dir.y;
    const float total = state->totalSpeedToRemove;
    ASSERT_GT(total, 0);
    // 22 ticks of straight flight at the shot's rise (a wait of n runs on the pass after n);
    // each tick starts from the rise before gravity acts.
    Frame(22);
    EXPECT_TRUE(state->justShot);
    EXPECT_NEAR(hero->vY, rise - hero->gravity, 0.5f);
    // Then the slowing, from the same tick on: a 26th of the speed to remove on each pass.
    Frame();
    EXPECT_FALSE(state->justShot);
    EXPECT_NEAR(state->remainingSpeedToRemove, total * 25 / 26, 1e-3);
    Frame(25);
    EXPECT_NEAR(state->remainingSpeedToRemove, 0, 1e-3);
    EXPECT_FALSE(state->endThisShoot);
    EXPECT_TRUE(In<MainCharStateBarrel>());
    Frame();
    EXPECT_TRUE(state->endThisShoot);
    // Armed and already falling: the special ends on the following tick.
    EXPECT_LE(hero->vY, 0);
    Frame();
    EXPECT_TRUE(In<MainCharStateNormal>());
}

TEST_F(MainCharStateBarrelTest, ABarrelCatchesTheHeroAndAFastRunKeepsItsRawSpeed) {
    struct Case {
        float speed;
        float expected;
    };
    const Case cases[] = {{100, 70}, {1200, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        MainCharStateBarrel* state = Enter();
        ASSERT_NE(state, nullptr);
        BarrelBonus* barrel = state->barrels[0].Get();
        ASSERT_NE(barrel, nullptr);
        Park(*state);
        Aim(20);
        Tap(*state);
        GameHelper::addedSpeed = 0;
        hero->generalSpeed(c.speed);
        barrel->vX = 70;
        barrel->vY = 3;
        barrel->y(900);
        state->TouchBarrel(barrel);
        EXPECT_TRUE(state->inBarrel);
        EXPECT_EQ(state->priority, 6);
        EXPECT_FLOAT_EQ(hero->y(), 900);
        EXPECT_FLOAT_EQ(hero->vY, 3);
        EXPECT_NEAR(hero->generalSpeed(), c.expected, 1e-3);
        EXPECT_FALSE(barrel->col()->enabled());
        EXPECT_EQ(state->myBarrel.Get(), barrel);
        // A barrel already sat in catches nothing more.
        state->TouchBarrel(barrel);
        EXPECT_EQ(state->priority, 6);
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateBarrelTest, TheGoldenBarrelFiresByItselfAndLandingGivesTheBigBounce) {
    auto success = CountTrigger("jelEBoomSuccess");
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    Frame(2);
    BarrelBonus* golden = state->barrels[1].Get();
    ASSERT_NE(golden, nullptr);
    ASSERT_TRUE(golden->lastBarrel);
    Park(*state);
    Aim(20);
    Tap(*state);
    state->TouchBarrel(golden);
    EXPECT_TRUE(state->isLastShoot);
    EXPECT_EQ(state->slowingSpan, 70);
    Frame(18);
    EXPECT_EQ(*success, 1);
    EXPECT_FALSE(state->inBarrel);
    EXPECT_EQ(state->priority, 1);
    // Up points 16 degrees over the front: about 52.9 forward and 15.2 up.
    EXPECT_NEAR(state->dir.x, 55 * std::cos(16 * kPi / 180), 1e-2);
    EXPECT_NEAR(state->dir.y, 55 * std::sin(16 * kPi / 180), 1e-2);
    EXPECT_TRUE(hero->immune);

    // Once the golden barrel has caught the hero only landing ends the special.
    Frame(60);
    EXPECT_TRUE(In<MainCharStateBarrel>());
    hero->vY = -10;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_GE(hero->vY, 34 + GummyStats::barrelVertical() * 0.9f - 1e-3f);
    Frame(6);
    EXPECT_FALSE(hero->immune);
}

TEST_F(MainCharStateBarrelTest, ReplacedInTheGoldenBarrelItFiresTheGoldenShotAndTheImmunityPasses) {
    auto success = CountTrigger("jelEBoomSuccess");
    MainCharStateBarrel* state = Enter(3);
    ASSERT_NE(state, nullptr);
    Frame(2);
    BarrelBonus* golden = state->barrels[1].Get();
    ASSERT_NE(golden, nullptr);
    state->inBarrel = false;
    state->TouchBarrel(golden);
    ASSERT_TRUE(state->isLastShoot);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    ASSERT_NE(EnterBy<MainCharStateBarrel>(SpecialEnemyType::barrel, 9), nullptr);
    EXPECT_EQ(*success, 1);
    EXPECT_TRUE(keep->finished());
    EXPECT_TRUE(hero->immune);
    Frame(6);
    EXPECT_FALSE(hero->immune);
}

TEST_F(MainCharStateBarrelTest, LandingInTheFirstBarrelBouncesHarderAndEnds) {
    auto out = CountTrigger("outJelEBoom");
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    hero->vY = -10;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_EQ(*out, 1);
    // The push forward was forced, so it passes the barrel's filter.
    EXPECT_NEAR(hero->generalSpeed(), 100 + 0.33f * GummyStats::barrelHorizontal(), 1e-3);
    EXPECT_GT(hero->vY, 0);
    EXPECT_FLOAT_EQ(hero->transform().localEulerAngles().z, 0);
}

TEST_F(MainCharStateBarrelTest, InABarrelOnlyForcedPushesPass) {
    MainCharStateBarrel* state = Enter();
    ASSERT_NE(state, nullptr);
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    hero->vY = 3;
    state->receiveVerticalBoost(20, 30, false, false, 0);
    state->receiveVerticalBoost(20, 30, false, true, 0);  // forced, but no landing blast yet
    EXPECT_FLOAT_EQ(hero->vY, 3);
    state->receiveHorizontalBoost(10, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
    // A cake door: the forced push forward applies, the forced lift does not.
    state->OnDoor();
    EXPECT_FLOAT_EQ(hero->vY, 3);
    EXPECT_NEAR(hero->generalSpeed(), 100 + 0.33f * GummyStats::barrelHorizontal(), 1e-3);
    EXPECT_TRUE(In<MainCharStateBarrel>());
}

TEST_F(MainCharStateBarrelTest, SittingInABarrelSkipsTheTopSpeedCap) {
    struct Case {
        bool inBarrel;
        float after;
    };
    for (const Case& c : {Case{true, 100}, Case{false, 50}}) {
        MainCharStateBarrel* state = Enter();
        ASSERT_NE(state, nullptr);
        Park(*state);
        state->inBarrel = c.inBarrel;
        hero->maxSpd = 50;
        hero->aerodynamics = 0;
        GameHelper::addedSpeed = 0;
        hero->generalSpeed(100);
        Frame();
        EXPECT_NEAR(hero->generalSpeed(), c.after, 1) << c.inBarrel;
        hero->QuitSpecial();
    }
}

}  // namespace
