/*
 * Covers the genie special on two levels: the dealing of cards as static functions, and the
 * running special through the hero, its state and the cards in the world. Entry throws the hero up
 * and deals the cards; a touched card, a police gummy landed on, the finish timer or a direct quit
 * then returns him to normal. Each of these endings replaces the hero's state object, so the
 * fixture shares ownership of every state it enters and the raw pointers stay usable to the end of
 * a test.
 */
#include "specials/MainCharStateGenie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/GummyStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "entities/FakeCollider.h"
#include "entities/GenieCard.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateGenieTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // shared_from_this joins the ownership the hero already has instead of starting a second
        // one. A failed entry gives null, which is passed on for the caller's ASSERT.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    // Released only with the fixture, so a test that enters in a loop keeps its earlier states
    // too.
    std::vector<std::shared_ptr<MainCharState>> held_;

    MainCharStateGenie* Enter() { return Held(EnterBy<MainCharStateGenie>(SpecialEnemyType::genie, 3)); }

    // Counts cards in play: the world may still list cards that are pooled or about to be
    // destroyed, and these are left out.
    static std::vector<GenieCard*> Cards() {
        std::vector<GenieCard*> live;
        for (GenieCard* c : World::Get().FindObjectsOfType<GenieCard>())
            if (Puppet* p = c->pup(); p != nullptr && !p->pooled && !c->gameObject()->destroyPending())
                live.push_back(c);
        return live;
    }
};

// Works on a sorted copy, which catches repeats as well as slots out of range: {2, 0, 1} passes,
// {0, 0, 2} and {1, 2, 3} do not.
bool IsPermutation(const std::array<int, 3>& slots) {
    std::array<int, 3> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::array<int, 3>{0, 1, 2};
}

TEST(GenieCardDealTest, EveryStopIsAPermutationAndThePrizeCardKeepsItsRules) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding right before the deal makes each one repeatable, and the trace names the seed
        // that failed.
        Random::InitState(seed);
        const GenieCard::Deal deal = GenieCard::DealSlots();
        EXPECT_TRUE(IsPermutation(deal.first));
        EXPECT_TRUE(IsPermutation(deal.second));
        EXPECT_TRUE(IsPermutation(deal.final));
        // Index 0 is the prize card. It may not stop in slot 0 first, nor stay in the same slot
        // from one stop to the next: 1, 0, 2 is a valid path for it, and so is 1, 0, 1, but 1, 1,
        // 2 is not.
        EXPECT_NE(deal.first[0], 0);
        EXPECT_NE(deal.second[0], deal.first[0]);
        EXPECT_NE(deal.final[0], deal.second[0]);
    }
}

TEST(GenieCardDealTest, StopHeightsMirrorSlotsOneAndTwoAndTheFinalPlaceSwapsThem) {
    // The first argument is the stop and the second the slot. Slot 1 lies above the middle at
    // stops 1 and 2 (300 and 325) but below it at stop 3 (-350), so a slot number alone does not
    // tell which card is on top.
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(1, 1), 300);
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(1, 2), -300);
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(2, 1), 325);
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(3, 1), -350);
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(3, 2), 350);
    EXPECT_FLOAT_EQ(GenieCard::StopHeight(2, 0), 0);
}

TEST_F(MainCharStateGenieTest, EntryDealsThreeCardsThrowsTheHeroUpAndTakesPriorityOne) {
    MainCharStateGenie* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(hero->vY, 50);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_TRUE(progress().gumblerDone);
    // The gummy was entered with priority 3; two frames later the state has its own priority of 1
    // and the cards can be counted.
    Frame(2);
    EXPECT_EQ(state->priority, 1);
    std::vector<GenieCard*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](const GenieCard* c) { return c->isGood; }), 1);
    EXPECT_FALSE(state->IsAnimOk("att1"));
    EXPECT_TRUE(state->IsAnimOk("gumblerFly"));
}

TEST_F(MainCharStateGenieTest, LeavingAlwaysThrowsTheHeroUpBetweenFortyAndSixty) {
    struct Case {
        float vY, after;
    };
    // The results fit a lift of 30 held between 40 and 60: -50 + 30 = -20 is raised to 40, 20 + 30
    // = 50 stays, and 45 + 30 = 75 is cut to 60.
    const Case cases[] = {{-50, 40}, {20, 50}, {45, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vY);
        ASSERT_NE(Enter(), nullptr);
        hero->vY = c.vY;
        hero->QuitSpecial();
        EXPECT_FLOAT_EQ(hero->vY, c.after);
        EXPECT_FALSE(MainCharState::canControl);
    }
}

TEST_F(MainCharStateGenieTest, WithNoCardTouchedTheTimerEndsIt) {
    ASSERT_NE(Enter(), nullptr);
    // The ending is a named wait on the hero's puppet. Shortening it to one tick tests the expiry
    // without playing all of kDuration.
    Delay* timer = MainCharState::pup->GetWaitToDo("finishState");
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->time, static_cast<float>(MainCharStateGenie::kDuration));
    // Its last tick.
    timer->time = 1;
    Frame(2);
    EXPECT_TRUE(In<MainCharStateNormal>());
}

TEST_F(MainCharStateGenieTest, TouchingACardEndsTheSpecial) {
    ASSERT_NE(Enter(), nullptr);
    // The card is a gummy of its own kind, so touching it goes through EnterSpecial, the same call
    // that starts specials.
    BasicEnemy* card = Gummy(SpecialEnemyType::genieCard, 0, 500);
    ASSERT_NE(card, nullptr);
    hero->EnterSpecial(card);
    EXPECT_TRUE(In<MainCharStateNormal>());
}

TEST_F(MainCharStateGenieTest, OnlyAPoliceGummyLandedOnEndsItWithTheFloorBoosts) {
    for (SpecialEnemyType kind : {SpecialEnemyType::none, SpecialEnemyType::police}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MainCharStateGenie* state = Enter();
        ASSERT_NE(state, nullptr);
        BasicEnemy* e = Gummy(kind, 0, 500);
        ASSERT_NE(e, nullptr);
        state->OnLandOnGummy(e);
        EXPECT_EQ(In<MainCharStateNormal>(), kind == SpecialEnemyType::police);
        // On the plain gummy's pass the special is still running, so it is ended by hand to let
        // the next pass start from the normal state.
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateGenieTest, HoldingRisesBelowTheCeilingAndABurstOnlyWhileSinking) {
    MainCharStateGenie* state = Enter();
    ASSERT_NE(state, nullptr);
    // The lock on taps is static, so it is lifted here instead of relying on how entry or an
    // earlier special left it.
    MainCharState::canControl = true;
    hero->y(1000);
    hero->vY = 0;
    state->GoUp();
    EXPECT_GT(hero->vY, 0);
    // At 3100 the hero is over the ceiling for lifting, so holding must leave the speed exactly as
    // it was.
    hero->y(3100);
    const float vY = hero->vY;
    state->GoUp();
    EXPECT_FLOAT_EQ(hero->vY, vY);
    hero->y(1000);
    hero->vY = 5;
    state->ClickDown();
    EXPECT_FALSE(state->burst);
    hero->vY = -5;
    state->ClickDown();
    EXPECT_TRUE(state->burst);
    // During a burst holding no longer lifts: vY stays at -5 at the same height of 1000 where GoUp
    // raised it before.
    state->GoUp();
    EXPECT_FLOAT_EQ(hero->vY, -5);
}

TEST_F(MainCharStateGenieTest, APooledCardIsNeverHandedOutAgain) {
    GameObject* first = Puppet::instantiate("enemies/GenieCard", hero->transform().position());
    ASSERT_NE(first, nullptr);
    Frame();
    // The handle reads null once its object is destroyed, so it can still be asked about the first
    // card when the raw pointer may no longer be used.
    Handle<GameObject> held(first);
    first->GetComponent<Puppet>()->Pool();
    GameObject* second = Puppet::instantiate("enemies/GenieCard", hero->transform().position());
    ASSERT_NE(second, nullptr);
    // The addresses are compared before the next frame, after which the first card's memory may be
    // free for reuse.
    EXPECT_NE(second, first);
    Frame();
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_NE(second->GetComponent<GenieCard>(), nullptr);
}

}  // namespace
