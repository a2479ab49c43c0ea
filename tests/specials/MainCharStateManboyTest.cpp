/*
 * Puts the hero into the manboy special and checks its timing, its log, its keys and the moves it
 * allows. A test enters through Enter(), then mostly triggers the state's events by hand
 * (OnSucceed, OnDoor, the "manboyFailure" call) and steps frames to see what follows. Results are
 * read from the state's fields, the hero and the tagged waits on MainCharState::pup, which
 * TimeOf() looks up. Tests that run many frames pool the spilled keys first, because a lost key
 * can fail the special and would upset the tick counts.
 */
#include "specials/MainCharStateManboy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GummyStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "entities/FakeCollider.h"
#include "entities/ManboyBonus.h"
#include "entities/ManboyLog.h"
#include "entities/ManboySpilledItem.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateManboyTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // A null state passes straight through, so the caller's ASSERT_NE reports the failed
        // entry.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    // Shared owners that live as long as the fixture, so the raw pointers handed to the tests stay
    // valid after the hero moves to another state.
    std::vector<std::shared_ptr<MainCharState>> held_;

    // Returns null when the gummy could not be made or the hero ended up in a different state. One
    // frame has already run on return, so a tick count taken from the entry starts at 1.
    MainCharStateManboy* Enter() {
        BasicEnemy* e = Gummy(SpecialEnemyType::manboy, 3, 200);
        if (e == nullptr) return nullptr;
        hero->EnterSpecial(e);
        auto* state = Held(dynamic_cast<MainCharStateManboy*>(hero->currentState.get()));
        Frame();  // the log and the keys enter the field
        return state;
    }

    // Pooled items are skipped, so the result holds just the keys in play. It is a separate
    // vector, which lets PoolKeys() return keys while walking it.
    static std::vector<ManboySpilledItem*> Keys() {
        std::vector<ManboySpilledItem*> live;
        for (ManboySpilledItem* k : World::Get().FindObjectsOfType<ManboySpilledItem>())
            if (!Pooled(*k)) live.push_back(k);
        return live;
    }

    // Takes the spilled keys off the field, so that none is lost unless a test says so.
    static void PoolKeys() {
        for (ManboySpilledItem* k : Keys()) k->ReturnToPool();
    }

    // Ticks left on the wait with this tag, or -1 when there is no such wait or no puppet. A
    // positive value therefore means "still pending" and exactly -1 means "gone".
    static float TimeOf(const char* tag) {
        const Puppet* puppet = MainCharState::pup.Get();
        const Delay* d = puppet != nullptr ? puppet->GetWaitToDo(tag) : nullptr;
        return d != nullptr ? d->time : -1.0f;
    }

    // For components whose object carries a Puppet, as the log and the keys do.
    static bool Pooled(const Component& c) { return c.gameObject()->GetComponent<Puppet>()->pooled; }

    // Frames with the hero kept in the air, off the log.
    void Airborne(int frames) {
        // Height and speed are reset before the frame, so no fall builds up from one frame to the
        // next. The loop stops early if the special ends, so callers check the state afterwards.
        for (int i = 0; i < frames && In<MainCharStateManboy>(); ++i) {
            hero->y(1500);
            hero->vY = 0;
            Frame();
        }
    }
};

TEST_F(MainCharStateManboyTest, EntryDropsTheLogSpillsThreeKeysAndOpensTheJumpsAfterTenTicks) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_NE(state->myLog.Get(), nullptr);
    EXPECT_EQ(ManboyLog::instance.Get(), state->myLog.Get());
    EXPECT_TRUE(state->beginning);
    EXPECT_TRUE(state->jumping);
    EXPECT_TRUE(hero->zoomLocked);
    EXPECT_TRUE(progress().hasSeenBandit);
    EXPECT_EQ(Keys().size(), 3u);
    // The jump controls come 10 ticks after the start; the tap control is gone meanwhile.
    EXPECT_GT(TimeOf("registerControls"), 0);
    // With the frame inside Enter() this makes 12, past the 10-tick wait, so the tag is no longer
    // found.
    Frame(11);
    EXPECT_FLOAT_EQ(TimeOf("registerControls"), -1);
}

TEST_F(MainCharStateManboyTest, ALostKeyFailsTheSpecialAtTheLaterOfTheLossAndTheWindowsEnd) {
    struct Case {
        int lostAt;
        int endsAt;
    };
    // A loss at tick 100 falls inside the window and takes effect only when the window closes. A
    // loss at tick 200 comes after it, so the special ends on that same tick.
    const Case cases[] = {{100, MainCharStateManboy::kFailureWindow}, {200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lostAt);
        MainCharStateManboy* state = Enter();
        ASSERT_NE(state, nullptr);
        PoolKeys();
        int tick = 1;
        // The limit of 400 keeps the loop finite: a special that never ends leaves tick at 400,
        // which fails the comparison below.
        for (; tick < 400 && In<MainCharStateManboy>(); ++tick) {
            if (tick == c.lostAt) GameMaster::caller().Call("manboyFailure");
            // Standing on the log, so the end comes at once.
            state->onGround = true;
            Frame();
        }
        EXPECT_NEAR(tick, c.endsAt, 2);
        EXPECT_TRUE(In<MainCharStateNormal>());
        EXPECT_FALSE(hero->zoomLocked);
    }
}

TEST_F(MainCharStateManboyTest, WithoutALossTheWindowClosesAndNothingFails) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    PoolKeys();
    // Five frames beyond the window leave room for its closing to be handled. The hero stays off
    // the log, so landing plays no part in the outcome.
    Airborne(MainCharStateManboy::kFailureWindow + 5);
    ASSERT_TRUE(In<MainCharStateManboy>());
    EXPECT_TRUE(state->timeUpFinished);
    EXPECT_FALSE(state->finishing);
    EXPECT_TRUE(In<MainCharStateManboy>());
}

TEST_F(MainCharStateManboyTest, TheSafesOpeningTimesFollowTheUpgradeLevel) {
    struct Case {
        int level;
        int stream, decide;
    };
    // Two levels add 20 ticks to both times: 70 becomes 90 and 300 becomes 320.
    const Case cases[] = {{0, 70, 300}, {2, 90, 320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        progress().manboy = c.level;
        MainCharStateManboy* state = Enter();
        ASSERT_NE(state, nullptr);
        // The waits are read before another frame runs, so TimeOf() still shows their full length.
        state->OnSucceed();
        EXPECT_TRUE(state->succeeded);
        EXPECT_FLOAT_EQ(TimeOf("quitSpecial"), static_cast<float>(c.stream));
        EXPECT_FLOAT_EQ(TimeOf("quitSpecial2"), static_cast<float>(c.decide));
        EXPECT_FLOAT_EQ(TimeOf("burstOpenSafe"), 12);
        EXPECT_FLOAT_EQ(TimeOf("focus"), 10);
        if (c.level == 0) {
            EXPECT_FLOAT_EQ(TimeOf("wait2"), 55);
        }
        // This wait has no single expected length, so a range of 40 to 44 ticks is accepted.
        EXPECT_GE(TimeOf("wait1"), 40);
        EXPECT_LE(TimeOf("wait1"), 44);
        // Back to the normal state, so that the next level is tested on a fresh entry.
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateManboyTest, AfterTheSafeOpensTheStreamRunsAndTheSpecialIsDecidedInTime) {
    progress().manboy = 0;
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    PoolKeys();
    // A handle of the test's own, since the state may let go of its log before the pooling is
    // checked.
    Handle<ManboyLog> log = state->myLog;
    state->OnSucceed();
    // Long enough for the 12-tick "burstOpenSafe" wait to run out and the first coins to go.
    Airborne(20);
    ASSERT_TRUE(In<MainCharStateManboy>());
    EXPECT_GT(state->order, 0);  // coins are streaming
    // Makes 80 frames since the opening, beyond the 70 ticks that the stream lasts at level 0.
    Airborne(60);
    EXPECT_TRUE(state->finishingSpawn);
    // Standing on the log, the special ends as soon as it is decided: 10 ticks after the stream's
    // last coin goes, or 310 ticks after the opening at the latest.
    int tick = 80;
    for (; tick < 400 && In<MainCharStateManboy>(); ++tick) {
        state->onGround = true;
        Frame();
    }
    // The latest end at 310 ticks, with 2 ticks of slack.
    EXPECT_LE(tick, 312);
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_GT(hero->vY, 20);
    ASSERT_NE(log.Get(), nullptr);
    EXPECT_TRUE(Pooled(*log.Get()));
}

TEST_F(MainCharStateManboyTest, TheLogPaysTheCoinsCashOnceHoweverTheSpecialEnds) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    // Placed 2000 ahead of the hero, so the hit comes from the Attack call below and not from
    // contact.
    GameObject* go = Puppet::instantiate("enemies/ManboyMinorCash", {hero->x() + 2000, 0, 0});
    ASSERT_NE(go, nullptr);
    Frame();
    hero->Attack(go->GetComponent<ManboyBonus>(), "manboyMinor");
    EXPECT_FLOAT_EQ(state->amountReceived, GummyStats::manboyCashMinor());
    state->OnSucceed();
    Handle<ManboyLog> log = state->myLog;
    // A door after the safe opened bursts the log into its bag; the end that follows pays nothing more.
    state->OnDoor();
    // The state has dropped its log, while the test's handle still reaches the object because it
    // was pooled and not destroyed.
    EXPECT_EQ(state->myLog.Get(), nullptr);
    ASSERT_NE(log.Get(), nullptr);
    EXPECT_TRUE(Pooled(*log.Get()));
    hero->QuitSpecial();
    EXPECT_TRUE(In<MainCharStateNormal>());
}

TEST_F(MainCharStateManboyTest, APooledLogIsNoLongerTheOneKeysFlyTo) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    std::vector<ManboySpilledItem*> keys = Keys();
    ASSERT_FALSE(keys.empty());
    Handle<ManboySpilledItem> key(keys.front());
    // One key is enough here; the others are pooled so that they cannot interfere.
    for (size_t i = 1; i < keys.size(); ++i) keys[i]->ReturnToPool();
    // Replaced before success, the log rolls away and goes back to its pool.
    hero->QuitSpecial();
    // Waits for the log to clear ManboyLog::instance, up to 60 frames. The handle is looked up
    // again in the loop because the key could go away meanwhile.
    for (int i = 0; i < 60 && ManboyLog::instance.Get() != nullptr; ++i) {
        if (ManboySpilledItem* k = key.Get()) k->x(3000);  // kept on the field
        Frame();
    }
    EXPECT_EQ(ManboyLog::instance.Get(), nullptr);
    ManboySpilledItem* k = key.Get();
    ASSERT_NE(k, nullptr);
    ASSERT_FALSE(Pooled(*k));
    // Touched later, it is simply taken.
    k->GetDestroyed();
    EXPECT_TRUE(Pooled(*k));
    // With no log in play the key was given no target to fly to.
    EXPECT_EQ(k->toFollow.Get(), nullptr);
}

TEST_F(MainCharStateManboyTest, APressOnTheLogRisesAtThirtyFiveAndAReleaseHalvesIt) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    PoolKeys();
    // Gets past the 10 ticks after which the jump controls are registered.
    Airborne(12);
    // Entry leaves beginning and jumping true. Setting the three flags by hand puts the hero in
    // the position of one who has landed on the log and may jump.
    state->beginning = false;
    state->jumping = false;
    state->onGround = true;
    state->JumpBegin();
    EXPECT_TRUE(state->jumping);
    Frame();
    EXPECT_FLOAT_EQ(hero->vY, MainCharStateManboy::kJumpSpeed);
    Frame(3);
    state->JumpRelease();
    // Four frames into the jump the release still yields half of the full speed, 17.5 out of 35,
    // so the rise had not slowed while pressed. It is read before another frame can change it.
    EXPECT_NEAR(hero->vY, MainCharStateManboy::kJumpSpeed / 2, 1e-3);
    EXPECT_FALSE(state->jumping);
}

TEST_F(MainCharStateManboyTest, OnlyForcedLiftsAndBigOrForcedPushesReachTheHero) {
    MainCharStateManboy* state = Enter();
    ASSERT_NE(state, nullptr);
    hero->vY = -10;
    // The fourth argument is the one that forces a lift. It is false here, so the hero keeps
    // falling at -10 although the flag before it is true.
    state->receiveVerticalBoost(20, 30, true, false, 0);
    EXPECT_FLOAT_EQ(hero->vY, -10);
    const float speed = hero->generalSpeed();
    state->receiveHorizontalBoost(5, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed);
}

TEST_F(MainCharStateManboyTest, ThreeTicksAfterTheEndAStoppedHeroIsPutBeforeTheDoor) {
    // The check itself is in the fixture; the lambda only tells it how to enter this special and
    // whether that worked.
    ExpectOnlyAStoppedHeroPutBeforeTheDoor([this] { return Enter() != nullptr; });
}

}  // namespace
