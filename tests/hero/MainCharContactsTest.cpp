/*
 * Checks what happens when the hero meets gummies, cash and police: who dies, what is paid and how
 * speed changes. Payments are split into coins that reach the run's cash only on arrival, so tests
 * compare the cash before a contact with the total after paying the coins in flight. Contacts are
 * made by calling the hero's methods directly on entities taken from their pools, whose own motion
 * is stopped by the fixture. Some effects come at once, others wait for the next frame or for a
 * blast, which decides where a test steps frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "data/PlayerStatsZF.h"
#include "effects/Cameraman.h"
#include "effects/Currency.h"
#include "effects/Explosion.h"
#include "framework/Puppet.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

// The worths of a split add up to the amount. For 200, four coins of 40 leave 40, a coin of 7
// leaves 33, and the sixth takes those 33 while keeping the smallest sprite. An amount below the
// smallest worth, such as 5, becomes one coin of just that amount.
TEST(CoinSplitTest, PaymentsBreakIntoAtMostSixCoinsFromTheLargest) {
    struct Case {
        float amount;
        std::vector<float> worths;
        std::vector<int> sprites;
    };
    const Case cases[] = {
        {5, {5}, {0}},
        {200, {40, 40, 40, 40, 7, 33}, {1, 1, 1, 1, 0, 0}},
        // Too large for six coins: the sixth takes all that is left.
        {1000000, {161250, 161250, 161250, 161250, 161250, 193750}, {6, 6, 6, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        std::array<float, 6> worths{};
        std::array<int, 6> sprites{};
        const int n = MainChar::SplitIntoCoins(c.amount, worths, sprites);
        ASSERT_EQ(n, static_cast<int>(c.worths.size())) << c.amount;
        // Only the first n entries are filled in; the arrays have room for six whatever the
        // amount.
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(worths[static_cast<size_t>(i)], c.worths[static_cast<size_t>(i)])
                << c.amount << " #" << i;
            EXPECT_EQ(sprites[static_cast<size_t>(i)], c.sprites[static_cast<size_t>(i)])
                << c.amount << " #" << i;
        }
    }
}

// The index is also the sprite number in the split above: coins of 40 carry sprite 1 and those of
// 161250 sprite 6.
TEST(CoinSplitTest, CoinWorthsFollowTheGroundMoneyTable) {
    const float expected[7] = {7, 40, 212, 885, 2122, 21816, 161250};
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(MainChar::CoinWorth(k), expected[k]) << k;
}

class MainCharContactsTest : public GummyFixture {
  protected:
    // Cash already paid in. Unlike MoneyWithCoinsInFlight it does not make the flying coins pay,
    // so reading it changes nothing.
    static int64_t Money() { return GameMaster::playerStats->killMoney(); }
};

TEST_F(MainCharContactsTest, CoinAtTheHeroAddsItsWholeWorthAndNothingWhenNegative) {
    MainChar* hero = Flying(0, 100, -5);
    ASSERT_NE(hero, nullptr);
    const int64_t before = Money();
    hero->onCurrencyAtChar(-3);
    EXPECT_EQ(Money(), before);
    // The fraction is cut off, not rounded: 12.9 adds 12.
    hero->onCurrencyAtChar(12.9f);
    EXPECT_EQ(Money(), before + 12);
}

TEST_F(MainCharContactsTest, GoldsGrowWithSpeedAndReachTheRunThroughTheIncomeMultiplier) {
    MainChar* hero = Flying(0, 100, -5);
    ASSERT_NE(hero, nullptr);
    const float speed = hero->generalSpeed();
    const int64_t before = Money();
    hero->receiveGolds(1000, nullptr, false, false);
    // At a speed of 100 this is 1000 + 800 = 1800, and the income multiplier of 0.4 turns it into
    // 720.
    const float cash = std::trunc(1000 + 1000 * 0.008f * speed);
    EXPECT_NEAR(static_cast<double>(MoneyWithCoinsInFlight() - before), std::trunc(cash * 0.4f), 1.0);
    // Taken after the line above has paid out the first payment's coins; otherwise they would be
    // counted in the second.
    const int64_t mid = Money();
    hero->receiveGolds(1000, nullptr, false, true);  // a power-up's cash does not grow
    EXPECT_EQ(MoneyWithCoinsInFlight() - mid, 400);
}

// Touching a ground gummy only records it; the landing is settled on the next frame, when the
// touches of the tick can be compared. The higher priority wins and a tie goes to the one touched
// first.
TEST_F(MainCharContactsTest, TwoGroundGummiesTouchedInOneTickLandOnTheHigherPriority) {
    struct Case {
        int first, second;
        bool firstKilled;
    };
    const Case cases[] = {{1, 2, false}, {2, 2, true}, {3, 1, true}};
    MainChar* hero = Flying(-400, 100, -10);
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        BasicEnemy* a = Take("enemies/01_base/basic1", {600, -560, 0});
        BasicEnemy* b = Take("enemies/01_base/basic1", {650, -560, 0});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        a->priority = c.first;
        b->priority = c.second;
        // The previous landing may have changed the hero's motion, so it is set falling and not
        // stomping again for each pair.
        hero->vY = -10;
        hero->stomping = false;
        hero->fallStomping(false);
        hero->AttackEnemy(a, "basic", false);
        hero->AttackEnemy(b, "basic", false);
        EXPECT_FALSE(a->isDead);
        Frame();
        EXPECT_EQ(a->isDead, c.firstKilled) << c.first << " vs " << c.second;
        EXPECT_EQ(b->isDead, !c.firstKilled) << c.first << " vs " << c.second;
        EXPECT_TRUE(hero->touchedEnems.empty());
        Frame(3);
    }
}

// The direction of flight decides here: with vY at 10 the hero is rising, and the plain gummy
// leaves no trace even after a frame, while the cash gummy is recorded as touched straight away.
TEST_F(MainCharContactsTest, RisingThroughAPlainGroundGummyIgnoresItButTakesACashGummy) {
    MainChar* hero = Flying(-400, 100, 10);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* plain = Take("enemies/01_base/basic1", {600, -560, 0});
    ASSERT_NE(plain, nullptr);
    hero->AttackEnemy(plain, "basic", false);
    Frame();
    EXPECT_FALSE(plain->isDead);
    EXPECT_FALSE(hero->touchedEnemy);
    BasicEnemy* cash = Take("enemies/01_base/cashWalker", {600, -560, 0});
    ASSERT_NE(cash, nullptr);
    hero->AttackEnemy(cash, "basic", false);
    EXPECT_EQ(hero->touchedEnemy.Get(), cash);
}

TEST_F(MainCharContactsTest, LandingOnAPlainGummyPaysItsCashAndSquashesIt) {
    MainChar* hero = Flying(-400, 100, -10);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* air = Take("enemies/01_base/flyingBasic1", {600, -300, 0});
    ASSERT_NE(air, nullptr);
    const float cash = air->cashToGive();
    // Without this a gummy worth nothing would make the check on the money below meaningless.
    ASSERT_GT(cash, 0);
    const int64_t before = Money();
    hero->AttackEnemy(air, "basic", false);
    // No frame is stepped first: a gummy in the air is settled inside the call, unlike the ground
    // pair above.
    EXPECT_TRUE(air->isDead);
    EXPECT_GT(MoneyWithCoinsInFlight(), before);
    EXPECT_FALSE(air->col()->enabled());
}

// Caught cash goes back to its pool, and the next cash the cactus spits is that one again: a
// catch that only switched it off left it in play with its update for the rest of the game.
TEST_F(MainCharContactsTest, CaughtPricklyCashGoesBackToItsPoolForTheNextSpit) {
    MainChar* hero = Flying(-400, 100, -10);
    ASSERT_NE(hero, nullptr);
    const char* path = "enemies/PricklyCash";
    // Placed 3000 ahead, out of the hero's reach, so that the catch comes from the Attack call
    // alone.
    GameObject* cash = Puppet::instantiate(path, {hero->x() + 3000, 0, 0});
    ASSERT_NE(cash, nullptr);
    Frame();
    hero->Attack(cash->GetComponent<BasicSimpleEntity>(), "cashbag");
    const Puppet* puppet = cash->GetComponent<Puppet>();
    EXPECT_TRUE(puppet->pooled);
    EXPECT_EQ(puppet->GetUpdate("mainUpdate"), nullptr) << "its update ends with the catch";
    // Getting the same pointer back shows that the pool handed out the caught object instead of
    // making another.
    EXPECT_EQ(Puppet::instantiate(path, {hero->x() + 3000, 0, 0}), cash);
}

TEST_F(MainCharContactsTest, HeldFlapCrushOfAPoliceGummySkipsTheCaptureAndPaysNothing) {
    MainChar* hero = Flying(-400, 100, -10);
    ASSERT_NE(hero, nullptr);
    hero->isReviz = true;
    hero->isMoxen = false;
    hero->stomping = true;
    hero->holdingBackStomp1 = true;
    BasicEnemy* cop = Take("enemies/01_base/police", {hero->x(), -560, 0});
    ASSERT_NE(cop, nullptr);
    // Set a second time because Take steps a frame, during which the hero's own update may change
    // these flags.
    hero->stomping = true;
    hero->holdingBackStomp1 = true;
    const float speed = hero->generalSpeed();
    const int64_t before = Money();
    hero->Attack(cop, "basic");
    EXPECT_TRUE(cop->isDead);
    EXPECT_FALSE(cop->caught);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed);
    EXPECT_EQ(Money(), before);
}

class PoliceTest : public GummyFixture {};

// The speed is first multiplied by a factor, then reduced by two losses. speedAddCop softens both:
// at 20 the first loss vanishes and the second stops at 2, giving 95 - 2 = 93.
TEST_F(PoliceTest, SpeedLossGrowsWithTheDoorStepAndKeepsTheFloor) {
    struct Case {
        int step;
        float speed, speedAddCop, expected;
    };
    const Case cases[] = {
        {0, 100, 0, 77},   // 0.95 x 100, then −14 − 4
        {0, 100, 20, 93},  // the second loss is never under 2
        {2, 100, 0, 57},   // 0.85 is clamped to 0.9: 90, then −29 − 4
        {-10, 100, 0, 8},  // time attack: factor 1, −204, the floor
        {0, 9, 0, 8},      // never under 8
    };
    MainChar* hero = Flying(0, 100, 0);
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        // Step, bonus and speed are all written anew each round, because the call lowers the speed
        // and the hero is shared by the cases.
        Run().currentStep = c.step;
        hero->speedAddCop = c.speedAddCop;
        hero->generalSpeed(c.speed);
        hero->LoseSpeedOnPolice();
        EXPECT_NEAR(hero->generalSpeed(), c.expected, 1e-3) << "step " << c.step << " at " << c.speed;
    }
}

TEST_F(PoliceTest, TouchThrowsTheHeroUpAndHitsOnlyOnce) {
    MainChar* hero = Flying(-300, 100, -20);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* cop = Take("enemies/01_base/police", {hero->x() + 20, -560, 0});
    ASSERT_NE(cop, nullptr);
    hero->wasStomping = false;
    hero->generalSpeed(100);
    hero->TouchPolice(cop);
    EXPECT_TRUE(cop->caught);
    EXPECT_GE(hero->vY, 38);
    EXPECT_LE(hero->vY, 55);
    // Same sum as the first row of the speed table: 95 - 14 - 4.
    EXPECT_NEAR(hero->generalSpeed(), 77, 1e-3);
    ASSERT_NE(hero->myColl.Get(), nullptr);
    // The collider goes off with the touch and is back within three frames, which keeps one pass
    // over the police from counting as several hits.
    EXPECT_FALSE(hero->myColl->enabled());
    Frame(3);
    EXPECT_TRUE(hero->myColl->enabled());
    EXPECT_FALSE(hero->isDead);  // the police never end a run
}

// wasStomping alone decides this: the same touch that costs 23 of speed above leaves both the
// police gummy and the speed as they were.
TEST_F(PoliceTest, AStompingHeroPassesWithoutPenalty) {
    MainChar* hero = Flying(-300, 100, -20);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* cop = Take("enemies/01_base/police", {hero->x(), -560, 0});
    ASSERT_NE(cop, nullptr);
    hero->wasStomping = true;
    hero->generalSpeed(100);
    hero->TouchPolice(cop);
    EXPECT_FALSE(cop->caught);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
}

}  // namespace

TEST_F(MainCharContactsTest, AStompOnAnAirGummyPaysThroughTheLandingsBlastWhereverItStands) {
    MainChar* hero = Flying(0, 100, -10);
    ASSERT_NE(hero, nullptr);
    // Far outside the blast's circle.
    BasicEnemy* air = Take("enemies/01_base/flyingBasic1", {hero->x() + 1500, 0, 0});
    ASSERT_NE(air, nullptr);
    ASSERT_GT(air->cashToGive(), 0);
    const float stomp = air->stompToGive();
    ASSERT_GT(stomp, 0);
    const int64_t money = Money();
    hero->stompPoints(0);
    // Read back after the reset, so the comparison below starts from the value the hero really
    // holds.
    const float points = hero->stompPoints();
    hero->stomping = true;
    hero->AttackEnemy(air, "basic", false);
    // During a stomp the gummy is only queued in a static list; neither its explosion nor its pay
    // happens until a blast takes the list up.
    ASSERT_EQ(Explosion::stompedAhead.size(), 1u);
    EXPECT_FALSE(air->exploded);

    GameObject* blast = Puppet::instantiate("MainCharEffects/stompExplosion", hero->transform().position());
    ASSERT_NE(blast, nullptr);
    // The setup call is what works through the queue. The blast sits at the hero, 1500 away from
    // the gummy, so only the queue can have linked the two.
    blast->GetComponent<Explosion>()->init2(1);
    EXPECT_TRUE(air->exploded);
    EXPECT_GT(MoneyWithCoinsInFlight(), money);
    EXPECT_GT(hero->stompPoints(), points);
    EXPECT_TRUE(Explosion::stompedAhead.empty());
    EXPECT_TRUE(Explosion::enemsTouched.empty());
}

// Checks at frames 9 and 11 enclose the tenth tick. No blast arrives in that time, so the entry
// lapses and the gummy stays unexploded.
TEST_F(MainCharContactsTest, AGroundStompsGummyWaitsTenTicksForTheFloorBlast) {
    MainChar* hero = Flying(-300, 100, -10);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* walker = Take("enemies/01_base/basic1", {hero->x(), -560, 0});
    ASSERT_NE(walker, nullptr);
    hero->stomping = true;
    hero->AttackEnemy(walker, "basic", false);
    EXPECT_TRUE(hero->stompedOnSomeone);
    ASSERT_EQ(Explosion::stompedAhead.size(), 1u);
    Frame(9);
    EXPECT_EQ(Explosion::stompedAhead.size(), 1u);
    Frame(2);
    EXPECT_TRUE(Explosion::stompedAhead.empty());
    EXPECT_FALSE(walker->exploded);
}

TEST_F(MainCharContactsTest, CaughtByThePoliceTheHeroLandsInItsPoseAndTheCameraStays) {
    MainChar* hero = Flying(200, 100, 5);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* cop = Take("enemies/01_base/police", {hero->x() + 50, -560, 0});
    ASSERT_NE(cop, nullptr);
    Cameraman* cameraman = Run().camera.Get();
    ASSERT_NE(cameraman, nullptr);
    // Set beforehand so that the null found afterwards is the work of dieOnPolice and not the
    // state it started in.
    cameraman->followX(&hero->transform());
    hero->dieOnPolice(cop);
    EXPECT_TRUE(cop->caught);
    // The police gummy is returned to its pool rather than destroyed, so it can still be read
    // here.
    EXPECT_TRUE(cop->pup()->onPoolStack());
    EXPECT_TRUE(hero->isDead);
    // The hero drops from 200 to the ground pose within the call itself; no frame is stepped
    // between.
    EXPECT_FLOAT_EQ(hero->y(), -565);
    EXPECT_EQ(cameraman->followX(), nullptr);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
}
