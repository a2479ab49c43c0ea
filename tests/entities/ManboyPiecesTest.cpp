/*
 * Checks the pieces of the manboy game one at a time: spilled keys, coins and the log. Each is
 * taken from its pool, given its role by hand and then moved or destroyed, while counters listen
 * for the run events it should raise. The coins share one static reveal radius that outlives a
 * test, so the tests that place coins set it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/CashBag.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "entities/ManboyBonus.h"
#include "entities/ManboyLog.h"
#include "entities/ManboySpilledItem.h"
#include "framework/Puppet.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class ManboyPiecesTest : public GummyFixture {
  protected:
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
    }

    // Typed by the component wanted, so each test gets its piece without a cast. The result is
    // null when the placement fails.
    template <class T>
    static T* Take(const char* path, Vector3 at) {
        GameObject* go = Puppet::instantiate(path, at);
        if (go == nullptr) return nullptr;
        Frame();  // it enters the field on its first frame
        return go->GetComponent<T>();
    }

    // The count is shared with the handler and stays valid for as long as either side holds it.
    // Each call adds a listener with its own count, so a test that loops starts from 0 on each
    // pass.
    static std::shared_ptr<int> RunEvents(const std::string& name) {
        auto count = std::make_shared<int>(0);
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

    // Asks the Puppet on the same object, so it works for any component of a piece.
    static bool Pooled(const Component& c) { return c.gameObject()->GetComponent<Puppet>()->pooled; }

    MainChar* hero = nullptr;
};

TEST_F(ManboyPiecesTest, OnlyAKeyComingBackIsLostPastTheLeftEdge) {
    auto lost = RunEvents("manboyFailure");
    ManboySpilledItem* key = Take<ManboySpilledItem>("enemies/ManboyTotem", {-700, 0, 0});
    ASSERT_NE(key, nullptr);
    key->SetupSpill(1);
    // The same place is used for both halves of the test, so the direction of travel is the only
    // thing that decides whether the key is lost.
    key->x(-700);
    Frame(3);
    EXPECT_EQ(*lost, 0);
    EXPECT_FALSE(Pooled(*key));
    key->BounceBack();
    key->x(-700);
    Frame(2);
    EXPECT_EQ(*lost, 1);
    EXPECT_TRUE(Pooled(*key));
}

TEST_F(ManboyPiecesTest, AKeyBackFromTheBottomStartsBackByItsNumber) {
    for (int order : {1, 2, 3}) {
        SCOPED_TRACE(order);
        ManboySpilledItem* key = Take<ManboySpilledItem>("enemies/ManboyTotem", {500, 0, 0});
        ASSERT_NE(key, nullptr);
        key->SetupSpill(order);
        // Keys spill faster the higher their number: 21 to 22 for the first, 41 to 42 for the
        // third.
        EXPECT_GE(key->vX, 11 + 10 * order);
        EXPECT_LE(key->vX, 12 + 10 * order);
        key->BounceBack();
        // Gives -2, 0 and 2 for keys 1, 2 and 3, so on the way back they spread apart instead of
        // overlapping.
        EXPECT_FLOAT_EQ(key->vX, static_cast<float>(2 * order - 4));
        EXPECT_TRUE(key->comingBack);
        EXPECT_LT(key->vR, 0);
        key->ReturnToPool();
    }
}

TEST_F(ManboyPiecesTest, ACoinMarkedLastEndsTheStreamExactlyOnce) {
    for (const char* how : {"passes", "taken", "pooled"}) {
        SCOPED_TRACE(how);
        // Wide enough that the coin is already revealed when it is placed.
        ManboyBonus::shownDistance = 2200;
        auto ends = RunEvents("endManboy");
        ManboyBonus* coin = Take<ManboyBonus>("enemies/ManboyImportantCash", {-300, 0, 0});
        ASSERT_NE(coin, nullptr);
        coin->isLast = true;
        // Made a string so that == compares the text and not the pointers.
        const std::string way = how;
        if (way == "passes") {
            coin->x(-401);
            Frame(2);
        } else if (way == "taken") {
            coin->GetDestroyed();
        } else {
            coin->ReturnToPool();
        }
        Frame();
        EXPECT_EQ(*ends, 1);
        // A coin that was taken or has passed may still be out. Pooling it now must not raise the
        // event a second time.
        if (!Pooled(*coin)) coin->ReturnToPool();
        EXPECT_EQ(*ends, 1);
    }
}

TEST_F(ManboyPiecesTest, ACoinStaysHiddenAndUntouchableUntilTheRevealReachesIt) {
    ManboyBonus::shownDistance = 0;
    ManboyLog* log = Take<ManboyLog>("enemies/ManboyLog", {0, -590, 0});
    ASSERT_NE(log, nullptr);
    ManboyBonus* coin = Take<ManboyBonus>("enemies/ManboyMinorCash", {800, -200, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->col()->enabled());
    // The coin stands at 800, so a radius of 2200 takes it in, and the next frame turns its
    // collider on.
    ManboyBonus::shownDistance = 2200;
    Frame();
    EXPECT_TRUE(coin->col()->enabled());
    // Once the radius has passed 2000, a new coin shows at once.
    ManboyBonus* later = Take<ManboyBonus>("enemies/ManboyMinorCash", {800, -200, 0});
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->col()->enabled());
}

TEST_F(ManboyPiecesTest, TheBurstLogLeavesOneBagThatFliesAndPaysTheCashOnce) {
    ManboyLog* log = Take<ManboyLog>("enemies/ManboyLog", {300, -590, 0});
    ASSERT_NE(log, nullptr);
    const Vector3 at = log->transform().position();
    // The balance includes coins still in flight, so money counts from the moment it is released
    // and not when it arrives.
    const int64_t before = MoneyWithCoinsInFlight();
    log->TotemBurst(250);
    std::vector<CashBag*> bags;
    for (CashBag* b : World::Get().FindObjectsOfType<CashBag>())
        if (!Pooled(*b)) bags.push_back(b);
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]->gameObject()->name(), "ManboyTotemLikeCashbag");
    EXPECT_FLOAT_EQ(bags[0]->money, 250);
    EXPECT_NEAR(bags[0]->transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(bags[0]->transform().position().y, at.y, 1e-3f);
    EXPECT_TRUE(Pooled(*log));
    EXPECT_EQ(MoneyWithCoinsInFlight(), before);  // nothing before the bag has flown
    // A handle, because the bag may go away during the loop below; it is tested for null before
    // each use.
    Handle<CashBag> bag(bags[0]);
    // Read before the flight, while the bag still holds its money.
    const int64_t worth = bags[0]->CoinsTotal();
    int frames = 0;
    // Held up out of reach of anything else that pays.
    for (; frames < 900 && bag.Get() != nullptr && !Pooled(*bag.Get()); ++frames) {
        // Set again on every frame, as the hero would otherwise fall back among things that pay.
        hero->y(1500);
        hero->vY = 0;
        Frame();
    }
    EXPECT_LT(frames, 900);  // the bag paid out and went back to its pool
    EXPECT_GT(worth, 0);
    EXPECT_EQ(MoneyWithCoinsInFlight(), before + worth);
    // A further 60 frames in which a second payment would show up in the balance.
    for (int i = 0; i < 60; ++i) {
        hero->y(1500);
        hero->vY = 0;
        Frame();
    }
    EXPECT_EQ(MoneyWithCoinsInFlight(), before + worth);
}

}  // namespace
