/*
 * Follows coins from their burst away from the hero, through a wait, to the homing flight that
 * pays the run. A coin holds its value in pts until it is paid out, whether by arriving, by being
 * pooled or destroyed early, or by a flush of all flying coins, and the tests check that this
 * happens once. Odd values, burst angles and speeds, and the timed action of a candy are covered
 * as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PickupFixture.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
class CurrencyTest : public PickupFixture {
  protected:
    // A coin of that value made where the hero's payouts make them, `offset` from the hero.
    Currency* Coin(float value, Vector3 offset, bool spreadWide = false) {
        const Vector3 at = hero->transform().position() + offset;
        GameObject* go = Puppet::instantiate("MainCharEffects/currency", at);
        if (go == nullptr) return nullptr;
        Currency* coin = go->GetComponent<Currency>();
        coin->pts = value;
        coin->spreadWide = spreadWide;
        coin->init2();
        return coin;
    }
};
}  // namespace

TEST_F(CurrencyTest, CoinsPayTheRunOnlyWhenTheyReachTheHero) {
    const int64_t before = Money();
    // The amount may be split over several coins; the test relies on their sum being 57 and not on
    // their number.
    hero->spawnCoins(57, &hero->transform(), false);
    ASSERT_FALSE(Live<Currency>().empty());
    EXPECT_EQ(Money(), before) << "nothing is paid while the coins fly";
    int frames = 0;
    while (!Live<Currency>().empty() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(Live<Currency>().empty()) << "every coin arrives and goes back to its pool";
    EXPECT_GT(frames, 20) << "a coin bursts and waits before it homes";
    EXPECT_EQ(Money(), before + 57);
}

TEST_F(CurrencyTest, ACoinTakenAwayBeforeArrivingStillPaysWhatItCarries) {
    const int64_t before = Money();
    Currency* pooled = Coin(30, {400, 0, 0});
    Currency* destroyed = Coin(12, {-400, 0, 0});
    ASSERT_NE(pooled, nullptr);
    ASSERT_NE(destroyed, nullptr);
    // One coin leaves through its pool and the other by destruction, and both pay on the spot: 30
    // + 12 = 42. The frames that follow would reveal a second payment.
    pooled->pup()->Pool();
    Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_EQ(Money(), before + 42);
    Frame(200);
    EXPECT_EQ(Money(), before + 42) << "paid once";
}

// The run's coins ride on the camera, which goes with the run: a coin still flying when the
// run ended went down with it, and the next run built another in the middle of its flight.
// Each is parked in its pool at the end of gameplay instead, paying what it carried.
TEST_F(CurrencyTest, ACoinStillFlyingWhenTheRunEndsPaysAndComesBackFromItsPoolNextRun) {
    const int64_t before = Money();
    GameObject* camera = GameObject::Create("camera");
    Currency* coin = Coin(25, {400, 0, 0});
    ASSERT_NE(coin, nullptr);
    // A handle reads as null if the object dies, where the plain coin pointer would dangle should
    // the coin go down with the camera.
    const Handle<GameObject> made(coin->gameObject());
    made.Get()->transform().SetParent(&camera->transform(), true);
    Frame();
    // Gameplay has to end before the camera is destroyed, because that is the step that moves the
    // coin out from under it and into its pool.
    PuppetMaster::CycleGameplay();
    Object::Destroy(camera);
    Frame();
    ASSERT_NE(made.Get(), nullptr) << "parked rather than gone with the camera";
    EXPECT_TRUE(made.Get()->GetComponent<Puppet>()->pooled);
    EXPECT_EQ(Money(), before + 25);
    EXPECT_EQ(Puppet::instantiate("MainCharEffects/currency", {0, 0, 0}), made.Get());
}

TEST_F(CurrencyTest, FalseFinishPaysOnceAndLeavesTheCoinFlyingEmpty) {
    const int64_t before = Money();
    Currency* coin = Coin(25, {300, 200, 0});
    ASSERT_NE(coin, nullptr);
    // Pays the value and sets pts to zero but does not stop the flight, so the later arrival adds
    // nothing.
    Currency::PayEveryCoinInFlight();
    EXPECT_EQ(Money(), before + 25);
    EXPECT_FLOAT_EQ(coin->pts, 0);
    EXPECT_FALSE(coin->pup()->pooled);
    Frame(200);
    EXPECT_EQ(Money(), before + 25);
}

TEST_F(CurrencyTest, ANegativeCoinWaitsLongerAndPaysNothing) {
    const int64_t before = Money();
    Currency* positive = Coin(5, {500, 0, 0});
    Currency* negative = Coin(-5, {500, 0, 0});
    int positiveHomingAt = -1, negativeHomingAt = -1;
    for (int frame = 0; frame < 200 && (positiveHomingAt < 0 || negativeHomingAt < 0); ++frame) {
        Frame();
        // A vT above 0.38 is taken as the sign of homing. A pooled coin counts too, since it has
        // already finished its flight.
        auto homing = [](Currency* c) { return c->pup()->pooled || c->vT > 0.38f; };
        if (positiveHomingAt < 0 && homing(positive)) positiveHomingAt = frame;
        if (negativeHomingAt < 0 && homing(negative)) negativeHomingAt = frame;
    }
    ASSERT_GE(positiveHomingAt, 0);
    ASSERT_GE(negativeHomingAt, 0);
    EXPECT_GE(negativeHomingAt - positiveHomingAt, 10);
    Frame(200);
    EXPECT_EQ(Money(), before + 5);
}

TEST_F(CurrencyTest, ACoinOfNoNumberPaysNothingAndAHugeOneHoldsTheRunAtItsLimit) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Row {
        float value;
        int64_t money, expected;
    };
    // Not-a-number and negative values leave the money as it was, and 7.9 pays 7. Sums beyond the
    // 64-bit range stop at the maximum: 1e10 on top of kMax - 5 would otherwise overflow.
    const Row rows[] = {
        {std::numeric_limits<float>::quiet_NaN(), 100, 100},
        {-std::numeric_limits<float>::infinity(), 100, 100},
        {-1e30f, 100, 100},
        {std::numeric_limits<float>::infinity(), 100, kMax},
        {1e30f, 100, kMax},
        {1e10f, kMax - 5, kMax},
        {7.9f, 100, 107},
    };
    // Paid at the hero, and straight to the run when no hero is there to fly to.
    for (bool withHero : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.value << (withHero ? " at the hero" : " without a hero"));
            // Reset for each row, since the previous one may have left the run at its limit.
            GameMaster::playerStats->setKillMoney(row.money);
            Currency* coin = Coin(row.value, {300, 200, 0});
            ASSERT_NE(coin, nullptr);
            // The coin is made while the hero still exists, and the instance is put back right
            // after finish(), so the hero is missing for the payment alone.
            if (!withHero) MainChar::instance.Reset();
            coin->finish();
            MainChar::instance = Handle<MainChar>(hero);
            EXPECT_EQ(Money(), row.expected);
        }
    }
}

// The cone is the largest angle allowed on either side of the line away from the hero. With 200
// coins the widest must also pass 80% of it, 40 or 120 degrees, so a burst that is too narrow
// fails as well.
TEST_F(CurrencyTest, BurstLeavesAwayFromTheHeroWithinItsCone) {
    struct Case {
        bool spreadWide;
        float cone;
    };
    for (const Case c : {Case{false, 50}, Case{true, 150}}) {
        float widest = 0;
        for (int i = 0; i < 200; ++i) {
            Currency* coin = Coin(1, {600, 0, 0}, c.spreadWide);
            ASSERT_NE(coin, nullptr);
            // Away from the hero is +x here: the angle of the velocity off that direction.
            const float off = std::abs(std::atan2(coin->vY, coin->vX)) * 180.0f / 3.14159265f;
            widest = std::max(widest, off);
            const float speed = std::sqrt(coin->vX * coin->vX + coin->vY * coin->vY);
            EXPECT_GE(speed, 40 - 1e-3f);
            EXPECT_LE(speed, 64 + 1e-3f);
            // Pooling pays whatever the coin carries, so it is emptied first and the samples leave
            // the run's money unchanged.
            coin->pts = 0;
            coin->pup()->Pool();
        }
        EXPECT_LE(widest, c.cone + 0.5f) << c.spreadWide;
        EXPECT_GT(widest, c.cone * 0.8f) << c.spreadWide;
    }
}

// On the hero itself there is no direction pointing away, so the coin must go up. The smallest
// upward speed accepted is 0.2 * 40 * 1.5 / sqrt(2), about 8.49.
TEST_F(CurrencyTest, ACoinMadeOnTheHeroPopsUpward) {
    for (int i = 0; i < 50; ++i) {
        Currency* coin = Coin(1, {0, 0, 0});
        ASSERT_NE(coin, nullptr);
        EXPECT_GT(coin->vY, 0);
        EXPECT_GE(coin->vY, 0.2f * 40 * 1.5f / std::sqrt(1.0f + 1.0f) - 1e-3f);
        coin->pts = 0;
        coin->pup()->Pool();
    }
}

TEST_F(CurrencyTest, CandyTimesOutAndRunsItsActionOnceWithoutATarget) {
    GameObject* go = GameObject::Create("candy");
    // Kept inactive until the Puppet has its active state and the candy is attached, so both start
    // fully set up.
    go->SetActive(false);
    go->AddComponent<Puppet>()->activeState = GameState::Generic;
    CurrencyCandy* candy = go->AddComponent<CurrencyCandy>();
    go->SetActive(true);
    Frame();
    int acts = 0;
    candy->init2();
    candy->act = [&acts] { ++acts; };
    EXPECT_GT(candy->vY, 0) << "a candy always leaves upward";
    // No target is given, so the timeout alone can trigger the action: not yet after 119 frames,
    // once by frame 121, and no repeat in the 150 after that.
    Frame(119);
    EXPECT_EQ(acts, 0);
    Frame(2);
    EXPECT_EQ(acts, 1);
    Frame(150);
    EXPECT_EQ(acts, 1);
}
