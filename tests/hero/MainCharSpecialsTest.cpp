/*
 * Puts gummies beside a flying hero and checks what a special does to the hero's state, the money
 * and the triggers. A gummy goes in either straight through EnterSpecial or through
 * QueueSpecialEffect, where the choice among waiting gummies is made in the next Frame. The
 * outcome is read from the type and priority of currentState, from the gummy's caught and
 * alreadyGiven flags and from counters that have to be listening before the call. Table tests end
 * the session and rebuild the fixture after a row, so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/PlayerStatsZF.h"
#include "effects/Currency.h"
#include "engine/Log.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/MainCharStateDoorDrill.h"

namespace {

class MainCharSpecialsTest : public GummyFixture {
  protected:
    // A gummy of the kind at the hero's side, near enough to start its special.
    BasicEnemy* Gummy(MainChar& hero, SpecialEnemyType kind, int priority, float dx = 40) {
        BasicEnemy* e = Take("enemies/01_base/flyingBasic1", {hero.x() + dx, hero.y(), 0});
        // ASSERT macros need a function that returns void, so a failed take comes back as null and
        // the calling test asserts on it before use.
        if (e == nullptr) return nullptr;
        // Taken by hand only: the hero's own contact test must not find it first.
        e->col()->SetEnabled(false);
        e->transform().SetPosition({hero.x() + dx, hero.y(), 0});
        e->specialEffect = kind;
        e->priority = priority;
        return e;
    }

    template <class T>
    static bool In(const MainChar& hero) {
        return dynamic_cast<const T*>(hero.currentState.get()) != nullptr;
    }
};

TEST_F(MainCharSpecialsTest, EachKindEntersItsStatePaysItsCashAndRaisesTheTouchTrigger) {
    struct Case {
        SpecialEnemyType kind;
        bool barrel;  // the barrel special starts; otherwise ordinary flight goes on
        bool cash;
        bool touch;
    };
    // Cash and touch have separate columns because police pays without raising touchAnySpecial,
    // while the two moles do neither.
    const Case cases[] = {
        {SpecialEnemyType::none, false, true, true},
        {SpecialEnemyType::barrel, true, true, true},
        {SpecialEnemyType::mole, false, false, false},
        {SpecialEnemyType::goldenMole, false, false, false},
        {SpecialEnemyType::flappyGoal, false, true, true},
        {SpecialEnemyType::police, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MainChar* hero = Flying(400, 100, 0);
        ASSERT_NE(hero, nullptr);
        auto touch = CountTrigger("touchAnySpecial");
        BasicEnemy* e = Gummy(*hero, c.kind, 5);
        ASSERT_NE(e, nullptr);
        // A gummy with no cash to give would let the mole rows pass without proving that payment
        // was held back.
        ASSERT_GT(e->cashToGive(), 0);
        const int64_t before = MoneyWithCoinsInFlight();
        hero->EnterSpecial(e);
        EXPECT_EQ(In<MainCharStateBarrel>(*hero), c.barrel);
        if (c.barrel) {
            EXPECT_TRUE(e->caught);
            EXPECT_EQ(hero->currentState->priority, 5);
        }
        EXPECT_EQ(MoneyWithCoinsInFlight() > before, c.cash);
        EXPECT_EQ(*touch, c.touch ? 1 : 0);
        GameMaster::EndSession();
        TearDown();
        // Set up again even after the last row, because the framework calls TearDown once more
        // when the test ends.
        SetUp();
    }
}

TEST_F(MainCharSpecialsTest, AGummyReachingTheEntryTwiceAppliesItsKindAndCashOnce) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    BasicEnemy* e = Gummy(*hero, SpecialEnemyType::barrel, 5);
    ASSERT_NE(e, nullptr);
    hero->EnterSpecial(e);
    // Holding the first state keeps it alive, so a new state cannot turn up at the same address
    // and pass for it.
    std::shared_ptr<MainCharState> first = hero->currentState;
    const int64_t after = MoneyWithCoinsInFlight();
    hero->EnterSpecial(e);
    EXPECT_EQ(hero->currentState, first);
    EXPECT_EQ(MoneyWithCoinsInFlight(), after);
}

TEST_F(MainCharSpecialsTest, AFarOrOutrankedGummyPaysButStartsNothing) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    // The limit is measured from the hero's collider radius and is inclusive: with a radius of 60,
    // a gummy 261 away pays but starts nothing, while one 260 away starts the barrel.
    const float reach = hero->myColl->radius + 200;
    BasicEnemy* far = Gummy(*hero, SpecialEnemyType::barrel, 5, reach + 1);
    ASSERT_NE(far, nullptr);
    const int64_t before = MoneyWithCoinsInFlight();
    hero->EnterSpecial(far);
    EXPECT_TRUE(In<MainCharStateNormal>(*hero));
    EXPECT_GT(MoneyWithCoinsInFlight(), before);

    BasicEnemy* edge = Gummy(*hero, SpecialEnemyType::barrel, 5, reach);
    ASSERT_NE(edge, nullptr);
    hero->EnterSpecial(edge);
    ASSERT_TRUE(In<MainCharStateBarrel>(*hero));

    // A running special gives way only to a gummy that outranks it.
    std::shared_ptr<MainCharState> barrel = hero->currentState;
    BasicEnemy* equal = Gummy(*hero, SpecialEnemyType::barrel, 5);
    ASSERT_NE(equal, nullptr);
    // Equal rank, 5 against 5, is not enough to replace a running special, although among queued
    // gummies the later of two equals wins.
    hero->EnterSpecial(equal);
    EXPECT_EQ(hero->currentState, barrel);
}

TEST_F(MainCharSpecialsTest, GummiesQueuedInOneTickStartOnlyTheHighestPriorityAndTheLastOnTies) {
    struct Case {
        int first, second;
        bool secondStarts;
    };
    const Case cases[] = {{2, 5, true}, {5, 2, false}, {3, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        MainChar* hero = Flying(400, 100, 0);
        ASSERT_NE(hero, nullptr);
        BasicEnemy* a = Gummy(*hero, SpecialEnemyType::barrel, c.first);
        BasicEnemy* b = Gummy(*hero, SpecialEnemyType::barrel, c.second, 60);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        hero->QueueSpecialEffect(a);
        hero->QueueSpecialEffect(b);
        EXPECT_TRUE(In<MainCharStateNormal>(*hero));
        Frame();
        ASSERT_TRUE(In<MainCharStateBarrel>(*hero));
        // Both are barrels, so the state's type cannot tell which one won; the caught flag can.
        EXPECT_EQ(b->caught, c.secondStarts);
        EXPECT_EQ(a->caught, !c.secondStarts);
        EXPECT_EQ(hero->currentState->priority, std::max(c.first, c.second));
        EXPECT_TRUE(hero->specialGummies.empty());
        GameMaster::EndSession();
        TearDown();
        SetUp();
    }
}

TEST_F(MainCharSpecialsTest, AQueueWithNoPriorityOfZeroOrMoreStartsNothingAndEmpties) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    // A priority of -1 is below the lowest the queue picks, so the gummy stays unapplied, yet it
    // is cleared out rather than tried again next tick.
    BasicEnemy* e = Gummy(*hero, SpecialEnemyType::barrel, -1);
    ASSERT_NE(e, nullptr);
    hero->QueueSpecialEffect(e);
    Frame();
    EXPECT_TRUE(In<MainCharStateNormal>(*hero));
    EXPECT_FALSE(e->alreadyGiven);
    EXPECT_TRUE(hero->specialGummies.empty());
}

TEST_F(MainCharSpecialsTest, ExplosiveKindsThatAreNotQueuedApplyAtOnce) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    auto bombs = CountTrigger("killBombCarrier");
    BasicEnemy* e = Gummy(*hero, SpecialEnemyType::explosive, 2);
    ASSERT_NE(e, nullptr);
    hero->QueueSpecialEffect(e);
    // No Frame has run yet, so the effect came from QueueSpecialEffect itself.
    EXPECT_TRUE(e->alreadyGiven);
    EXPECT_EQ(*bombs, 1);
    EXPECT_TRUE(hero->specialGummies.empty());
}

TEST_F(MainCharSpecialsTest, FlavoursCountOncePerRun) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    auto mix = CountTrigger("mixTheFlavours");
    hero->IncrementMixTheFlavour(5);
    hero->IncrementMixTheFlavour(2);
    // Flavour 5 comes round again and raises nothing, which leaves two triggers for three calls.
    hero->IncrementMixTheFlavour(5);
    EXPECT_EQ(*mix, 2);
}

TEST_F(MainCharSpecialsTest, QuitSpecialReturnsToOrdinaryFlightOnceAndReportsLater) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    auto noMore = CountTrigger("noMoreSpecial");
    auto extended = CountTrigger("noMoreSpecialExtended");
    hero->QuitSpecial();
    // Quitting in ordinary flight must not schedule the report; 25 frames are well past the three
    // it takes after a real quit.
    Frame(25);
    EXPECT_EQ(*noMore, 0);

    BasicEnemy* e = Gummy(*hero, SpecialEnemyType::barrel, 5);
    ASSERT_NE(e, nullptr);
    hero->EnterSpecial(e);
    ASSERT_FALSE(hero->inNormalState);
    hero->QuitSpecial();
    EXPECT_TRUE(In<MainCharStateNormal>(*hero));
    EXPECT_TRUE(hero->inNormalState);
    EXPECT_EQ(MainCharState::lastState, hero->currentState);
    // A wait of n ticks runs on the pass after the n-th.
    Frame(2);
    EXPECT_EQ(*noMore, 0);
    Frame();
    EXPECT_EQ(*noMore, 1);
    EXPECT_EQ(*extended, 0);
    // The extended report has its own longer wait: still silent at frame 3 after the quit, it is
    // out by frame 21.
    Frame(18);
    EXPECT_EQ(*extended, 1);
}

// A special whose end quits by itself, as a special that tidies up through the common exit.
class QuittingOnFinish : public MainCharState {
  public:
    void OnFinish() override {
        // Calls back into the hero while it is still swapping states, so the exit runs nested
        // inside the entry of the next special.
        if (MainChar* hero = myChar.Get()) hero->QuitSpecial();
        MainCharState::OnFinish();
    }
};

TEST_F(MainCharSpecialsTest, AStateEnteredWhileTheOldSpecialQuitsInItsFinishIsTheOneThatStays) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    hero->currentState = MainCharState::Make<QuittingOnFinish>();
    // The state is put in by hand, so the flag that EnterSpecial would have cleared is cleared by
    // hand as well.
    hero->inNormalState = false;
    std::shared_ptr<MainCharState> old = hero->currentState;
    BasicEnemy* e = Gummy(*hero, SpecialEnemyType::barrel, 5);
    ASSERT_NE(e, nullptr);
    hero->EnterSpecial(e);
    ASSERT_TRUE(In<MainCharStateBarrel>(*hero));
    EXPECT_EQ(MainCharState::lastState, hero->currentState);
    EXPECT_TRUE(old->finished());
    EXPECT_FALSE(hero->currentState->finished());
    EXPECT_EQ(hero->currentState->priority, 5);
    // The barrel's own update is the one that runs.
    auto* barrel = static_cast<MainCharStateBarrel*>(hero->currentState.get());
    const float vY = hero->vY;
    Frame();
    EXPECT_TRUE(barrel->inBarrel);
    EXPECT_NE(hero->vY, vY);
}

}  // namespace

TEST_F(MainCharSpecialsTest, TheDrillBoostRevivesAStoppedHeroIntoTheDoorDrill) {
    MainChar* hero = Flying(400, 100, 0);
    ASSERT_NE(hero, nullptr);
    hero->isDead = true;
    // UseDrill clears the flag and changes the state within the call; no Frame runs before the
    // checks.
    hero->UseDrill();
    EXPECT_FALSE(hero->isDead);
    EXPECT_NE(dynamic_cast<MainCharStateDoorDrill*>(hero->currentState.get()), nullptr);
}
