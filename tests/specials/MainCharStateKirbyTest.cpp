#include "specials/MainCharStateKirby.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <memory>
#include <string>

#include "effects/HomingBags.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "entities/FakeCollider.h"
#include "entities/KirbyThrower.h"
#include "entities/KirbyToCatch.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "framework/PuppetMaster.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateKirbyTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    std::vector<std::shared_ptr<MainCharState>> held_;

    // The rocket with its thrower out and kept from throwing, taps open.
    MainCharStateKirby* Enter() {
        MainCharStateKirby* state = Held(EnterBy<MainCharStateKirby>(SpecialEnemyType::kirby, 3));
        if (state == nullptr) return nullptr;
        Frame(2);
        for (KirbyThrower* t : World::Get().FindObjectsOfType<KirbyThrower>()) t->stopThrowing = true;
        Frame(40);
        return state;
    }

    static std::shared_ptr<int> RunEvents(const std::string& name) {
        auto count = std::make_shared<int>(0);
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

    KirbyToCatch* Throw(float seconds) {
        GameObject* go =
            Puppet::instantiate("enemies/KirbyBomb", hero->transform().position() + Vector3{900, 0, 0});
        if (go == nullptr) return nullptr;
        Frame();
        KirbyToCatch* tomato = go->GetComponent<KirbyToCatch>();
        if (tomato != nullptr) tomato->GetThrownToArriveIn(seconds);
        return tomato;
    }

    // Holds the hero in the air for the frames.
    void Hover(int frames) {
        for (int i = 0; i < frames; ++i) {
            hero->y(1500);
            Frame();
        }
    }
};

TEST_F(MainCharStateKirbyTest, EntryStrapsTheRocketAndOpensTapsOnlyAfterFortyTicks) {
    MainCharStateKirby* state = Held(EnterBy<MainCharStateKirby>(SpecialEnemyType::kirby, 3));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(GameHelper::instance->hasAlreadyPlayedCookinator);
    EXPECT_FLOAT_EQ(state->flameSize(), 5);
    Tap(*state);
    EXPECT_TRUE(state->canClick);  // refused, not jammed
    Frame(41);
    EXPECT_TRUE(state->canClick2);
    EXPECT_NE(state->myY, 0);
    // Nothing in reach: the mouth jams for 20 ticks.
    const float y = hero->y();
    Tap(*state);
    EXPECT_FALSE(state->canClick);
    Frame(8);
    EXPECT_LT(hero->y(), y - 100);
    Frame(14);
    EXPECT_TRUE(state->canClick);
}

TEST_F(MainCharStateKirbyTest, ATomatoIsWithinReachFromSixTicksBeforeItLandsAndEatenAtItsArrival) {
    MainCharStateKirby* state = Enter();
    ASSERT_NE(state, nullptr);
    auto caught = RunEvents("KirbyToCatchCaught");
    KirbyToCatch* tomato = Throw(1);  // lands in 60 ticks
    ASSERT_NE(tomato, nullptr);
    Handle<KirbyToCatch> held(tomato);
    Hover(52);
    EXPECT_TRUE(state->myToCatches.empty());
    Hover(3);
    ASSERT_EQ(state->myToCatches.size(), 1u);
    const float speed = hero->generalSpeed();
    Tap(*state);
    EXPECT_EQ(state->number, 1);
    EXPECT_EQ(*caught, 1);
    EXPECT_NEAR(hero->generalSpeed(), speed + 5, 1e-3);
    EXPECT_TRUE(tomato->eaten);
    // Eaten early, it is finished only when it arrives.
    EXPECT_FALSE(tomato->gameObject()->GetComponent<Puppet>()->pooled);
    Hover(8);
    EXPECT_TRUE(tomato->gameObject()->GetComponent<Puppet>()->pooled);
    EXPECT_FALSE(state->crashing);
}

TEST_F(MainCharStateKirbyTest, AnUneatenTomatoSixTicksAfterItsArrivalCrashesTheHero) {
    MainCharStateKirby* state = Enter();
    ASSERT_NE(state, nullptr);
    auto missed = RunEvents("MissedOneTomate");
    ASSERT_NE(Throw(0.5f), nullptr);  // lands in 30 ticks, missed 6 after
    Hover(35);
    EXPECT_FALSE(state->crashing);
    Hover(3);
    EXPECT_TRUE(state->crashing);
    EXPECT_EQ(*missed, 1);
    EXPECT_FALSE(state->canClick);
}

// A tomato still in the air when the run ends goes back to its pool with the run, instead of
// hanging on under the field's objects for good.
TEST_F(MainCharStateKirbyTest, ATomatoInTheAirWhenTheRunEndsGoesBackToItsPool) {
    ASSERT_NE(Enter(), nullptr);
    KirbyToCatch* tomato = Throw(2);
    ASSERT_NE(tomato, nullptr);
    const Puppet* puppet = tomato->gameObject()->GetComponent<Puppet>();
    Hover(10);
    ASSERT_FALSE(puppet->pooled);
    PuppetMaster::CycleGameplay();
    EXPECT_TRUE(puppet->pooled);
}

TEST_F(MainCharStateKirbyTest, ACatchGivesTheOthersInReachEightMoreTicksNeverMoreThanTwelve) {
    MainCharStateKirby* state = Enter();
    ASSERT_NE(state, nullptr);
    KirbyToCatch* tomato = Throw(0.5f);
    ASSERT_NE(tomato, nullptr);
    Hover(31);  // arrived, within reach, 5 ticks before its miss
    Delay* miss = tomato->pup()->GetWaitToDo("miss");
    ASSERT_NE(miss, nullptr);
    const float before = miss->time;
    GameMaster::caller().Call("KirbyToCatchCaught");
    EXPECT_FLOAT_EQ(miss->time, std::min(before + 8, 12.0f));
    GameMaster::caller().Call("KirbyToCatchCaught");
    EXPECT_FLOAT_EQ(miss->time, 12);
}

TEST_F(MainCharStateKirbyTest, TheCounterComesAtTheCrashAfterFiveCatchesAndOtherwiseAtTheEnd) {
    struct Case {
        int eaten;
        bool atCrash;
        int bags;
    };
    const Case cases[] = {{5, true, 1}, {4, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eaten);
        MainCharStateKirby* state = Enter();
        ASSERT_NE(state, nullptr);
        state->number = c.eaten;
        state->MissedOne(nullptr);
        EXPECT_EQ(state->counter.Get() != nullptr, c.atCrash);
        hero->QuitSpecial();
        TomatoCounter* counter = state->counter.Get();
        ASSERT_NE(counter, nullptr);
        // Every five caught make a cash bag.
        EXPECT_EQ(static_cast<int>(counter->number), c.eaten);
        EXPECT_EQ(static_cast<int>(counter->number) / 5, c.bags);
    }
}

TEST_F(MainCharStateKirbyTest, ItsExitQuitsFromInsideTheTransitionAndTheTransitionStillWins) {
    struct Case {
        bool byBarrel;  // replaced by a stronger special; otherwise quit
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.byBarrel);
        MainCharStateKirby* state = Enter();
        ASSERT_NE(state, nullptr);
        auto thrower = RunEvents("FinishKIrbyThrower");
        // Beside the hero but out of its contact, so only the entry takes it.
        if (c.byBarrel)
            hero->EnterSpecial(Gummy(SpecialEnemyType::barrel, 9, 200));
        else
            hero->QuitSpecial();
        EXPECT_EQ(In<MainCharStateBarrel>(), c.byBarrel);
        EXPECT_EQ(In<MainCharStateNormal>(), !c.byBarrel);
        EXPECT_EQ(MainCharState::lastState, hero->currentState);
        // A state is finished once: the thrower is sent away once and one counter is left.
        EXPECT_EQ(*thrower, 1);
        EXPECT_NE(state->counter.Get(), nullptr);
        EXPECT_TRUE(state->finished);
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateKirbyTest, TheLandingEndsTheSpecialWithItsForcedBoosts) {
    MainCharStateKirby* state = Enter();
    ASSERT_NE(state, nullptr);
    hero->vY = -20;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_GT(hero->vY, 30);
    EXPECT_TRUE(hero->immune);
}

TEST_F(MainCharStateKirbyTest, OutsideBoostsChangeNothing) {
    MainCharStateKirby* state = Enter();
    ASSERT_NE(state, nullptr);
    const float vY = hero->vY;
    const float speed = hero->generalSpeed();
    state->receiveVerticalBoost(30, 40, true, true, 0);
    state->receiveHorizontalBoost(30, 0.5f, true);
    EXPECT_FLOAT_EQ(hero->vY, vY);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), speed);
}

TEST(KirbyThrowerLandingTest, ALandingIsFittedAtLeastTheGapFromThePlannedOnes) {
    struct Case {
        std::vector<float> planned;
        float flight;
        bool fits;
        float fitted;
    };
    const Case cases[] = {
        {{}, 1.0f, true, 1.0f},
        {{1.0f}, 1.1f, true, 1.2f},         // pushed past the planned one
        {{1.0f, 1.3f}, 0.5f, false, 0.5f},  // the slot between two is too narrow
        {{2.0f}, 0.5f, true, 0.5f},         // well before the only one
        {{0.4f, 2.0f}, 1.9f, true, 1.8f},   // pulled back before the later one
    };
    for (const Case& c : cases) {
        float f = c.flight;
        EXPECT_EQ(KirbyThrower::FitLanding(c.planned, 0, 0.2f, f), c.fits);
        EXPECT_NEAR(f, c.fitted, 1e-5);
    }
}

}  // namespace
