#include "specials/MainCharState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeapProbe.h"
#include "data/MissionMaster2.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"
#include "specials/SpecialWaits.h"

namespace {
using Journal = std::vector<std::string>;

// A state that writes down its hooks and can act inside them.
class Probe : public MainCharState {
  public:
    Probe(std::string name, std::shared_ptr<Journal> journal, int lock = 0)
        : name_(std::move(name)), journal_(std::move(journal)), lock_(lock) {}

    std::function<void()> duringFinish;
    std::function<void()> duringUpdate;

    void OnStart() override {
        journal_->push_back(name_ + ".start");
        MainCharState::OnStart();
    }
    void OnFinish() override {
        journal_->push_back(name_ + ".finish");
        if (duringFinish) duringFinish();
        MainCharState::OnFinish();
    }
    void OnUpdate() override {
        journal_->push_back(name_ + ".update");
        if (duringUpdate) duringUpdate();
    }

  protected:
    int lockOnLeave() const override { return lock_; }

  private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
    int lock_;
};

// A special whose waits and updates count the steps they reach.
class Stepper : public MainCharState {
  public:
    int steps = 0;
    void Step() { ++steps; }
};

class MainCharStateTest : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = BeginWith("quesoroMoxen");
        ASSERT_NE(hero, nullptr);
    }
    std::shared_ptr<Probe> Enter(const std::string& name, int lock = 0) {
        auto state = MainCharState::Make<Probe>(name, journal, lock);
        hero->currentState = state;
        return state;
    }
    MainChar* hero = nullptr;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(MainCharStateTest, TransitionFinishesTheOldStateThenStartsTheNew) {
    auto begins = CountTrigger("inSpecialBegin");
    auto specials = CountTrigger("inSpecial");
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    EXPECT_EQ(*begins, 0);  // ordinary flight is no special

    auto a = Enter("a");
    EXPECT_EQ(*begins, 1);
    EXPECT_EQ(*specials, 0);
    Frame(2);
    EXPECT_EQ(*specials, 1);  // on a later tick

    journal->clear();
    auto b = Enter("b");
    EXPECT_EQ(*journal, (Journal{"a.finish", "b.start"}));
    EXPECT_EQ(MainCharState::lastState, b);
    EXPECT_EQ(b->priority, -1);
}

TEST_F(MainCharStateTest, FirstStateOfARunFinishesNothingLeftFromBefore) {
    auto old = Enter("old");
    journal->clear();
    hero->BeginBeginGame();
    EXPECT_TRUE(journal->empty());
    EXPECT_FALSE(old->finished());
    ASSERT_NE(hero->currentState, nullptr);
    EXPECT_NE(dynamic_cast<MainCharStateNormal*>(hero->currentState.get()), nullptr);
}

TEST_F(MainCharStateTest, LeavingALockingStateHoldsTapsThatLongWhateverItsFinishAsked) {
    for (int lock : {35, 22}) {
        auto locking = Enter("locking", lock);
        locking->duringFinish = [] { MainCharState::StopControlFor(5); };
        MainCharState::canControl = true;
        hero->currentState = MainCharState::Make<MainCharStateNormal>();
        EXPECT_FALSE(MainCharState::canControl);
        Frame(lock - 2);
        EXPECT_FALSE(MainCharState::canControl) << lock;
        Frame(3);
        EXPECT_TRUE(MainCharState::canControl) << lock;
    }
}

TEST_F(MainCharStateTest, LatestControlLockDecidesWhenTapsReturn) {
    MainCharState::StopControlFor(50);
    MainCharState::StopControlFor(5);
    Frame(6);
    EXPECT_TRUE(MainCharState::canControl);
    MainCharState::StopControlFor(5);
    MainCharState::StopControlFor(50);
    Frame(6);
    EXPECT_FALSE(MainCharState::canControl);
}

TEST_F(MainCharStateTest, TransitionStartedInsideAFinishRunsWholeAndGivesWayToTheOuterOne) {
    auto a = Enter("a");
    std::shared_ptr<Probe> inner;
    a->duringFinish = [&] { inner = Enter("inner"); };  // a special quitting itself as it is replaced
    journal->clear();
    auto b = Enter("b");
    EXPECT_EQ(*journal, (Journal{"a.finish", "inner.start", "inner.finish", "b.start"}));
    EXPECT_EQ(MainCharState::lastState, b);
    EXPECT_EQ(hero->currentState, b);
    journal->clear();
    Frame();
    EXPECT_EQ(*journal, (Journal{"b.update"}));  // only the outer state runs on
}

TEST_F(MainCharStateTest, StateReplacedDuringItsOwnUpdateIsNeverUsedAgain) {
    auto a = Enter("a");
    a->duringUpdate = [&] {
        Enter("b");
        a.reset();  // nothing but the running hook holds the old state now
    };
    std::weak_ptr<Probe> watch = a;
    journal->clear();
    Frame(3);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(*journal, (Journal{"a.update", "a.finish", "b.start", "b.update", "b.update"}));
}

TEST_F(MainCharStateTest, VerticalBoostRisesFromTwoAndCountsAThirdUnlessBig) {
    struct Case {
        float vY;
        bool big;
        float low, high;  // the boost is drawn between 0.9 and 1.1 of itself
        bool locksTaps;
    };
    const Case cases[] = {
        {2, false, 10 + 30 * 0.33f * 0.9f, 10 + 30 * 0.33f * 1.1f, false},
        {2, true, 10 + 30 * 0.9f, 10 + 30 * 1.1f, true},
        {40, false, 40 + 30 * 0.33f * 0.9f, 40 + 30 * 0.33f * 1.1f, false},
    };
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    hero->bounceLvlNorm = 0;
    for (const Case& c : cases) {
        MainCharState::canControl = true;
        hero->vY = c.vY;
        hero->currentState->receiveVerticalBoost(30, 10, c.big, false, 0);
        EXPECT_GE(hero->vY, c.low - 1e-3) << c.vY << (c.big ? " big" : "");
        EXPECT_LE(hero->vY, c.high + 1e-3) << c.vY << (c.big ? " big" : "");
        EXPECT_EQ(MainCharState::canControl, !c.locksTaps);
    }
}

TEST_F(MainCharStateTest, NegativeHorizontalBoostThatTheStruggleTurnsPositiveAddsAHundredth) {
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    const float target = GameHelper::targetHelpSpdBoost();
    hero->generalSpeed(target + 20);  // at or above the target the struggle adds nothing
    hero->speedAdd = 10;
    hero->currentState->receiveHorizontalBoost(-4, 0.5f, false);
    EXPECT_NEAR(hero->generalSpeed(), target + 20 + 0.06f, 1e-3);
    hero->speedAdd = 0;
    hero->currentState->receiveHorizontalBoost(-4, 0.5f, false);
    EXPECT_NEAR(hero->generalSpeed(), target + 20 + 0.06f - 4, 1e-3);
    hero->currentState->receiveHorizontalBoost(7, 0.5f, false);
    EXPECT_NEAR(hero->generalSpeed(), target + 20 + 0.06f + 3, 1e-3);
}

TEST_F(MainCharStateTest, NormalStateLeavesNoStompBehind) {
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    hero->stomping = true;
    hero->wasStomping = true;
    hero->vY = -60;
    hero->fallStomping(true);
    ASSERT_TRUE(hero->fallStomping());
    Enter("special");
    EXPECT_FALSE(hero->fallStomping());
    EXPECT_FALSE(hero->wasStomping);
    EXPECT_FALSE(hero->stomping);
}

TEST_F(MainCharStateTest, AHooksReferenceLapsesWithItsStateAndNeverReachesTheNextInItsPlace) {
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    const StateRef first = hero->currentState->ref();
    const MainCharState* firstAt = hero->currentState.get();
    EXPECT_EQ(first.Lock(), hero->currentState);

    // Replaced and let go, the state goes; the next of its kind may take its very block.
    Enter("special");
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    EXPECT_EQ(first.Lock(), nullptr);
    const StateRef second = hero->currentState->ref();
    EXPECT_EQ(second.Lock(), hero->currentState);
    EXPECT_EQ(hero->currentState.get(), firstAt);  // the kind's block came back
    EXPECT_EQ(first.Lock(), nullptr);
    EXPECT_EQ(StateRef().Lock(), nullptr);
}

TEST_F(MainCharStateTest, ChangingStateTakesNothingFromTheHeapOnceEachKindHasBeenMet) {
    // Specials come and go many times a run: the state, its update and its tap binding.
    // A tick between changes lets the input hub sweep the binding that went out, as in play.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        Enter("special");
        Frame();
        for (int normal = 0; normal < 2; ++normal) {
            hero->currentState = MainCharState::Make<MainCharStateNormal>();
            Frame();
        }
    }
    uint64_t taken = 0;
    for (int change = 0; change < 3; ++change) {
        const uint64_t before = HeapProbe::Count();
        hero->currentState = MainCharState::Make<MainCharStateNormal>();
        taken += HeapProbe::Count() - before;
        Frame();
    }
    EXPECT_EQ(taken, 0u);
}

// Specials set their waits many times a run (every pogo bounce, every barrel shot). A wait
// holds its state by id alone, so setting one takes nothing from the heap, and it does nothing
// once its state has finished, even while the state itself is still held.
TEST_F(MainCharStateTest, SpecialWaitsTakeNothingFromTheHeapAndEndWithTheirState) {
    auto state = MainCharState::Make<Stepper>();
    hero->currentState = state;
    const auto setAll = [&state] {
        SpecialWaits::Wait<&Stepper::Step>(state.get(), 1, "wait");
        SpecialWaits::Update<&Stepper::Step>(state.get(), "update", UpdatePhase::Update);
        SpecialWaits::Update<&Stepper::Step>(state.get(), "limited", UpdatePhase::Update, 2);
    };
    setAll();  // the stores of waits and updates make their first records
    Frame(3);
    EXPECT_GT(state->steps, 0);
    const uint64_t before = HeapProbe::Count();
    setAll();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);

    SpecialWaits::Wait<&Stepper::Step>(state.get(), 5, "late");
    hero->currentState = MainCharState::Make<MainCharStateNormal>();
    const int steps = state->steps;
    Frame(10);
    EXPECT_EQ(state->steps, steps) << "a finished state's waits and updates do nothing";
}
}  // namespace
