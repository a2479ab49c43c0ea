/*
 * Tests the boot special, which runs on a wait named quitSpecial until that expires or the goal is
 * reached. Entry straps on the boot, zeroes the stomp count and starts the wait, and the goal
 * follows within a few frames. Stomps count toward a single last-stomp event, caught cash
 * lengthens the wait, and Success replaces what is left with a ride whose length depends on the
 * level. The stomp count and the lock on taps are static and outlive a state, so tests set or
 * check them explicitly.
 */
#include "specials/MainCharStateInfiniteStomp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <memory>
#include <string>

#include "data/GummyStats.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/EnemyStompGoal.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateInfiniteStompTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // The special can end inside the very call under test, which makes the hero drop his
        // share; this one keeps the returned pointer valid until the fixture goes.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    std::vector<std::shared_ptr<MainCharState>> held_;

    MainCharStateInfiniteStomp* Enter(int priority = 3) {
        return Held(EnterBy<MainCharStateInfiniteStomp>(SpecialEnemyType::infiniteStomp, priority));
    }

    // Ticks left on the special's end timer; -1 when there is none.
    float TimeLeft() const {
        // The wait lives on the hero's puppet and not in the state, so it is looked up anew on
        // each call and is simply absent once the special has ended.
        const Puppet* puppet = MainCharState::pup.Get();
        const Delay* quit = puppet != nullptr ? puppet->GetWaitToDo("quitSpecial") : nullptr;
        return quit != nullptr ? quit->time : -1.0f;
    }

    // Frames with the hero held in the air, until the special ends or the frames run out;
    // returns the frames played.
    int AirborneUntilTheEnd(int most) {
        for (int i = 0; i < most; ++i) {
            // Checked before each frame, so the result is the number of frames it took to end. A
            // result equal to most can mean that it is still running or that it ended on the last
            // frame.
            if (!In<MainCharStateInfiniteStomp>()) return i;
            hero->y(1500);
            hero->vY = 0;
            Frame();
        }
        return most;
    }

    // Counts an event of the run's bus from now on.
    static std::shared_ptr<int> RunEvents(const std::string& name) {
        // Listener and caller share the count, so it stays valid whichever goes first. Each call
        // starts a new count at 0, which lets a loop ask for the same event afresh in every pass.
        auto count = std::make_shared<int>(0);
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

    // Finds the goal by way of the registered colliders, so it returns null until a goal with a
    // collider is listed there.
    static EnemyStompGoal* Goal() {
        for (const Handle<FakeCollider>& c : FakeCollider::allCols)
            if (const FakeCollider* col = c.Get())
                if (auto* g = col->gameObject()->GetComponent<EnemyStompGoal>()) return g;
        return nullptr;
    }
};

TEST_F(MainCharStateInfiniteStompTest, EntryStrapsTheBootThrowsTheGoalAndTakesPrioritySixAfterATick) {
    auto begin = CountTrigger("inPricklyPair");
    MainCharStateInfiniteStomp* state = Enter(3);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*begin, 1);
    EXPECT_EQ(state->priority, 3);
    EXPECT_TRUE(hero->infiniteStomp);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_FLOAT_EQ(hero->groundHeightMod, 75);
    EXPECT_FLOAT_EQ(hero->myColl->radius, 80);
    ASSERT_NE(state->balloonFlated.Get(), nullptr);
    EXPECT_EQ(state->balloonFlated->transform().parent(), &hero->transform());
    EXPECT_FLOAT_EQ(TimeLeft(), 370);
    // The count is static and survives the state, so entry has to zero it, or the stomps of one
    // special would count toward the 25th of the next.
    EXPECT_FLOAT_EQ(MainCharStateInfiniteStomp::curNumStomp, 0);
    Frame(3);
    EXPECT_EQ(state->priority, 6);
    EnemyStompGoal* goal = nullptr;
    // Allows up to ten more frames, since the test requires that the goal comes and not on which
    // tick.
    for (int i = 0; i < 10 && goal == nullptr; ++i) {
        goal = Goal();
        if (goal == nullptr) Frame();
    }
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->invincible);
    EXPECT_FALSE(EnemyStompGoal::goingAway);
    // A second cactus gummy while in the special does nothing.
    EXPECT_EQ(Enter(9), state);
}

TEST_F(MainCharStateInfiniteStompTest, TheTwentyFifthStompRaisesLastStompOnceLowAndAddsThirtyTicks) {
    auto raised = RunEvents("lastStomp");
    MainCharStateInfiniteStomp* state = Enter();
    ASSERT_NE(state, nullptr);
    // The goal is out.
    Frame(3);
    for (int i = 0; i < 24; ++i) state->OnStomp();
    EXPECT_FALSE(state->lastStomp);
    state->OnStomp();
    EXPECT_TRUE(state->lastStomp);
    // Only once the hero is low.
    Frame();
    // The 25th stomp only arms the event; raising it waits for a later frame in which the hero is
    // low enough.
    EXPECT_EQ(*raised, 0);
    const float before = TimeLeft();
    hero->y(-300);
    hero->vY = 0;
    Frame();
    EXPECT_EQ(*raised, 1);
    EXPECT_FALSE(state->lastStomp);
    // One frame has run since the time was read. The tolerance accepts a gain of 27 to 29 ticks,
    // which leaves room for the order of countdown and bonus within a frame.
    EXPECT_NEAR(TimeLeft(), before - 2 + 30, 1.01f);
    // The 26th stomp still counts but must not arm the event again, or the next dip to -300 would
    // raise it twice and add another thirty ticks.
    state->OnStomp();
    EXPECT_FLOAT_EQ(MainCharStateInfiniteStomp::curNumStomp, 26);
    EXPECT_FALSE(state->lastStomp);
    hero->y(-300);
    Frame();
    EXPECT_EQ(*raised, 1);
}

TEST_F(MainCharStateInfiniteStompTest, WithoutSuccessTheSpecialRunsItsTimerLengthenedByEachCashCaught) {
    struct Case {
        int cashCaught;
        int ticks;
    };
    // One cash bag is worth thirty ticks: 370 + 30 = 400.
    const Case cases[] = {{0, 370}, {1, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cashCaught);
        auto out = CountTrigger("outPricklyPair");
        MainCharStateInfiniteStomp* state = Enter();
        ASSERT_NE(state, nullptr);
        for (int i = 0; i < c.cashCaught; ++i) {
            // Placed 3000 ahead, away from the hero, so that the catch comes from the Attack call
            // below.
            GameObject* go = Puppet::instantiate("enemies/PricklyCash", {hero->x() + 3000, 0, 0});
            ASSERT_NE(go, nullptr);
            hero->Attack(go->GetComponent<BasicSimpleEntity>(), "cashbag");
        }
        const int played = AirborneUntilTheEnd(500);
        EXPECT_NEAR(played, c.ticks, 2);
        EXPECT_EQ(*out, 1);
        EXPECT_FALSE(hero->infiniteStomp);
        EXPECT_FLOAT_EQ(hero->groundHeightMod, 0);
        // The normal state's lock after this special.
        EXPECT_FALSE(MainCharState::canControl);
    }
}

TEST_F(MainCharStateInfiniteStompTest, SuccessRidesForALengthSetByTheLevel) {
    struct Case {
        int level;
        int ride;
    };
    const Case cases[] = {{1, 103}, {3, 139}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The ride length depends on this level, so it is set before the special starts.
        progress().hotPepper = c.level;
        auto won = CountTrigger("pricklyPairSuccess");
        auto succeed = RunEvents("SucceedStomp");
        MainCharStateInfiniteStomp* state = Enter();
        ASSERT_NE(state, nullptr);
        Frame(5);
        const float speed = hero->generalSpeed();
        state->Success();
        // The goal may be reported more than once in one special; the repeat must not pay, raise
        // the events or restart the ride.
        state->Success();
        EXPECT_EQ(*won, 1);
        EXPECT_EQ(*succeed, 1);
        EXPECT_TRUE(state->midAnim);
        EXPECT_EQ(state->balloonFlated.Get(), nullptr);
        EXPECT_NE(state->balloonDeflate.Get(), nullptr);
        EXPECT_FALSE(hero->infiniteStomp);
        EXPECT_TRUE(GameHelper::instance->sliding);
        // The ride overwrites the remaining time and does not add to it: whatever is left of the
        // 370 ticks becomes 103 or 139.
        EXPECT_FLOAT_EQ(TimeLeft(), static_cast<float>(c.ride));
        // A lower bound, because the speed must rise by at least about a third of the table value;
        // the small slack covers rounding.
        EXPECT_GE(hero->generalSpeed(), speed + GummyStats::hotPepperHorizontal() * 0.33f - 1e-3f);
        int played = 0;
        while (In<MainCharStateInfiniteStomp>() && played < 300) {
            // Only the height is held. Unlike in AirborneUntilTheEnd, vY is left alone, because
            // the boost at the end of the ride is read from it after the loop.
            hero->y(1500);
            Frame();
            ++played;
        }
        EXPECT_NEAR(played, c.ride, 2);
        EXPECT_FALSE(GameHelper::instance->sliding);
        // The ride ends with the big forced boost.
        EXPECT_GT(hero->vY, 30);
    }
}

TEST_F(MainCharStateInfiniteStompTest, TheBlastsSecondHalfCrossFadesWithTheFirst) {
    // Sounds that last until stopped, so the first half is still there to fade out.
    struct LastingSounds : RecordingAudioBackend {
        bool Start(int voice, const SoundRequest& request) override {
            RecordingAudioBackend::Start(voice, request);
            return true;
        }
    };
    struct Restore {
        // Done in a destructor so that it also happens when an ASSERT leaves the test early;
        // otherwise the lasting sounds would stay in place for later tests.
        ~Restore() { Audio::SetBackend(nullptr); }
    } restore;
    Audio::SetBackend(std::make_unique<LastingSounds>());
    progress().hotPepper = 3;  // a ride of 139 ticks: the second half comes 34 ticks after
    MainCharStateInfiniteStomp* state = Enter();
    ASSERT_NE(state, nullptr);
    Frame(5);
    state->Success();
    // Copied now, because state->aud is given the second half's voice at the changeover and the
    // first could no longer be followed through it.
    const PlayingSound first = state->aud;
    ASSERT_TRUE(first.IsPlaying());
    // No fade after 34 frames and two after the 35th pin the changeover to a single tick.
    AirborneUntilTheEnd(34);
    EXPECT_TRUE(Audio::fades().empty());
    AirborneUntilTheEnd(1);
    ASSERT_EQ(Audio::fades().size(), 2u);
    // The first entry takes the old voice down to 0 and ends it, and the second belongs to the
    // voice that replaces it. Both last 0.15 s, so the two halves overlap.
    const AudioFade& out = Audio::fades()[0];
    EXPECT_EQ(out.voice, first.id);
    EXPECT_FLOAT_EQ(out.to, 0.0f);
    EXPECT_FLOAT_EQ(out.seconds, 0.15f);
    EXPECT_TRUE(out.ends);
    const SoundRequest& second = Audio::history().back();
    EXPECT_EQ(second.name, "QM3_SFX_Cactus_Reward_Blast_end");
    EXPECT_FLOAT_EQ(second.fadeIn, 0.15f);
    EXPECT_EQ(Audio::fades()[1].voice, state->aud.id);
    AirborneUntilTheEnd(10);  // 0.17 s
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FLOAT_EQ(state->aud.volume(), 1.0f);
}

TEST_F(MainCharStateInfiniteStompTest, TouchingTheNearGoalIsTheSuccess) {
    MainCharStateInfiniteStomp* state = Enter();
    ASSERT_NE(state, nullptr);
    // With the boot special running, a goal gummy passed to EnterSpecial must count as reaching
    // the goal and not start a special of its own.
    BasicEnemy* e = Gummy(SpecialEnemyType::stompGoal, 0);
    ASSERT_NE(e, nullptr);
    hero->EnterSpecial(e);
    EXPECT_TRUE(state->succeeded);
}

TEST_F(MainCharStateInfiniteStompTest, ALandingWhileTapsAreLockedOrDuringTheRideNeitherBouncesNorPulls) {
    auto pulls = RunEvents("stompInput");
    MainCharStateInfiniteStomp* state = Enter();
    ASSERT_NE(state, nullptr);
    MainCharState::canControl = false;
    // Both stomp flags and a fast fall make this a full stomp landing, so the lock on taps is the
    // only thing left to hold back the bounce and the pull.
    hero->stomping = true;
    hero->wasStomping = true;
    hero->vY = -40;
    state->OnLand();
    EXPECT_EQ(*pulls, 0);
    EXPECT_FLOAT_EQ(hero->vY, -40);
    MainCharState::canControl = true;
    // The same landing with only the lock lifted now pulls once and bounces, which shows that the
    // silence before came from the lock.
    state->OnLand();
    EXPECT_EQ(*pulls, 1);
    EXPECT_GT(hero->vY, 0);
}

TEST_F(MainCharStateInfiniteStompTest, OnlyForcedLiftsAndBigOrForcedPushesReachTheHero) {
    MainCharStateInfiniteStomp* state = Enter();
    ASSERT_NE(state, nullptr);
    hero->vY = -10;
    state->receiveVerticalBoost(20, 30, true, false, 0);
    EXPECT_FLOAT_EQ(hero->vY, -10);
    const float speed = hero->generalSpeed();
    state->receiveHorizontalBoost(5, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed);
    // The limit lies just above 5: a push of 5 left the speed alone, and 6 is added whole.
    state->receiveHorizontalBoost(6, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed + 6);
}

TEST_F(MainCharStateInfiniteStompTest, ThreeTicksAfterTheEndAStoppedHeroIsPutBeforeTheDoor) {
    // The steps of this check live in the fixture. The callback lets it start this special without
    // knowing its type and tells it whether the entry worked.
    ExpectOnlyAStoppedHeroPutBeforeTheDoor([this] { return Enter() != nullptr; });
}

}  // namespace
