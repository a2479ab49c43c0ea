/*
 * Takes the drill special through a whole ride: entry as a worm, the first dive, the stream of
 * moles, and the endings by golden mole, time, a missed golden mole or a cake door. The tests step
 * the game with Frame and overwrite the hero's height and vertical speed between ticks, which
 * keeps dives and landings under their control. Progress, run and speed values are shared beyond
 * the state, so loops over several cases put back the ones they change before the next ride.
 */
#include "specials/MainCharStateDrill.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/GummyStats.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "effects/Worm.h"
#include "engine/GameObject.h"
#include "engine/StandInLook.h"
#include "engine/World.h"
#include "entities/Mole.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateDrillTest : public SpecialFixture {
  protected:
    MainCharStateDrill* Enter() { return EnterBy<MainCharStateDrill>(SpecialEnemyType::drill, 3); }

    // Puts the worm under the ground and lets it dive there.
    void Dive() {
        Frame(2);  // the entry holds the vertical motion for a tick
        hero->y(-700);
        hero->vY = -10;
        Frame();
    }

    static std::vector<Mole*> Moles() {
        std::vector<Mole*> out;
        // Only moles that are active and not pooled count, so one put back for reuse is not taken
        // for one in play.
        for (Mole* m : World::Get().FindObjectsOfType<Mole>())
            if (m->gameObject()->activeInHierarchy() && !m->pup()->pooled) out.push_back(m);
        return out;
    }
};

TEST_F(MainCharStateDrillTest, EntryTurnsTheHeroIntoAnImmuneWormThatTakesNoTapsBeforeItsFirstDive) {
    auto begin = CountTrigger("startSpecial");
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*begin, 1);
    EXPECT_TRUE(hero->immune);
    EXPECT_TRUE(hero->canGoUnder);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_GE(hero->vY, 55);
    ASSERT_NE(state->worm.Get(), nullptr);
    // The worm follows the hero's object while the hero's own look is switched off, so both must
    // be undone when the ride ends.
    EXPECT_EQ(state->worm->toFollow.Get(), hero->gameObject());
    EXPECT_FALSE(hero->gameObject()->GetComponent<StandInLook>()->enabled());
    EXPECT_FALSE(MainCharState::canControl);
    EXPECT_FALSE(Moles().empty());  // the ground is filled ahead of the worm

    Dive();
    EXPECT_TRUE(MainCharState::canControl);
    EXPECT_EQ(state->priority, 1);
    EXPECT_TRUE(hero->wasUnderground);
    // Three quarters of 65 is 48.75 downward; the limit of 35 leaves room for what the rest of the
    // tick does to the speed.
    EXPECT_LT(hero->vY, -35);  // thrown down at 65, three quarters of it on the first dive
}

TEST_F(MainCharStateDrillTest, NewMoleHeightsKeepAtLeastFiftyFiveFromTheLastOne) {
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    // The previous heights include both ends of the range, −880 and −1300, where there is least
    // room to move away.
    for (float previous : {-880.0f, -900.0f, -1090.0f, -1290.0f, -1300.0f}) {
        state->previousMoleYPos = previous;
        // Many draws for each height, as a single one could be far enough away by chance.
        for (int i = 0; i < 200; ++i) {
            const float y = state->FindNewSpawnY();
            EXPECT_GE(std::abs(y - previous), 55 - 1e-3f) << previous;
            // A pick may pass either end of the range by 55: after a mole at −1300 the next may
            // lie as low as −1355, and after one at −880 as high as −825.
            EXPECT_GE(y, -1300 - 55) << previous;
            EXPECT_LE(y, -880 + 55) << previous;
        }
    }
}

TEST_F(MainCharStateDrillTest, TheGoldenMoleComesAfterTwentySevenMolesAndTheStreamGoesOn) {
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    // The first step runs at entry; each later one 4 to 8 ticks after the last.
    int frames = 0;
    // The count passes zero and stops the loop at −1. Even with the longest gaps, 26 × 8 = 208
    // ticks, the stream fits in the 400, which only keep a stalled one from looping forever.
    while (state->numMolesToSpawn >= 0 && frames < 400) {
        Frame();
        ++frames;
        hero->y(1500);  // keep the ride going: no dives, no landing
    }
    ASSERT_EQ(state->numMolesToSpawn, -1);
    EXPECT_EQ(state->numMoles, 27);
    // 27 moles have 26 gaps between them, each of at least 4 ticks, so more than 104 ticks must
    // have gone by.
    EXPECT_GT(frames, 26 * 4);
    int golden = 0;
    for (Mole* m : Moles()) golden += m->isGolden ? 1 : 0;
    EXPECT_EQ(golden, 1);
    // Ordinary moles follow it 2 to 4 ticks apart.
    Frame(5);
    // The golden mole was not counted in the 27, so reaching 28 takes an ordinary mole after it; 5
    // ticks cover the longest gap of 4.
    EXPECT_GE(state->numMoles, 28);
}

TEST_F(MainCharStateDrillTest, AnEatenMolePushesForwardAndCountsADiamondTwiceAsHardInTimeAttack) {
    struct Case {
        bool timeAttack;
        float share;
    };
    for (const Case& c : {Case{false, 0.018f}, Case{true, 0.036f}}) {
        MainCharStateDrill* state = Enter();
        ASSERT_NE(state, nullptr);
        progress().timeAttackOpen = c.timeAttack;
        BasicEnemy* mole = Gummy(SpecialEnemyType::mole, 0);
        ASSERT_NE(mole, nullptr);
        // Cleared before the speed is set, so that the sum below starts from 100 with no push left
        // over from the entry.
        GameHelper::addedSpeed = 0;
        hero->generalSpeed(100);
        const int64_t money = GameMaster::playerStats->killMoney();
        // Entering a special by a mole during the ride feeds the running state instead of
        // replacing it, which is why the same state pointer shows the diamond.
        hero->EnterSpecial(mole);
        EXPECT_EQ(state->numDiamonds, 1);
        EXPECT_NEAR(hero->generalSpeed(), 100 + c.share * GummyStats::drillHorizontal(), 1e-3);
        EXPECT_EQ(GameMaster::playerStats->killMoney(), money);  // a mole pays later, as a diamond
        progress().timeAttackOpen = false;
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateDrillTest, TheGoldenMoleEndsTheRideAndTheDiamondPaysForEveryMole) {
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    auto success = CountTrigger("wormageddonSuccess");
    // Set by hand in place of eating three moles. The money is read after this, so the gain
    // checked below comes from the golden mole alone.
    state->numDiamonds = 3;
    const int64_t money = GameMaster::playerStats->killMoney();
    BasicEnemy* golden = Gummy(SpecialEnemyType::goldenMole, 0);
    ASSERT_NE(golden, nullptr);
    hero->EnterSpecial(golden);
    EXPECT_EQ(*success, 1);
    EXPECT_TRUE(state->finishing);
    EXPECT_FALSE(MainCharState::canControl);
    EXPECT_GT(GameMaster::playerStats->killMoney(), money);
    // The worm rises out of the ground, and the special ends above −450.
    hero->y(-1000);
    hero->vY = -20;
    // Stops as soon as the special is left, or after 60 ticks if it never is. The state pointer is
    // not used past this loop, since the hero has let go of that state by then.
    for (int i = 0; i < 60 && In<MainCharStateDrill>(); ++i) Frame();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_FALSE(hero->canGoUnder);
    EXPECT_TRUE(hero->gameObject()->GetComponent<StandInLook>()->enabled());
    EXPECT_FALSE(MainCharState::canControl);  // a success locks taps for 10 ticks
    EXPECT_TRUE(hero->immune);
    // One tick more than the lock of 10, after which both the taps and the hero's vulnerability
    // are back.
    Frame(11);
    EXPECT_TRUE(MainCharState::canControl);
    EXPECT_FALSE(hero->immune);
}

TEST_F(MainCharStateDrillTest, TheRideEndsAfterFourHundredTicksOrWhenTheGoldenMoleEscapes) {
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 400; ++i) {
        Frame();
        // Held high after each tick so that neither a dive nor a landing can end the ride before
        // its time; finishing must turn true on tick 401 and not on tick 400.
        hero->y(1500);
    }
    EXPECT_FALSE(state->finishing);
    Frame();
    EXPECT_TRUE(state->finishing);
    hero->QuitSpecial();

    state = Enter();
    ASSERT_NE(state, nullptr);
    GameMaster::caller().Call("GoldenMoleMissed");
    EXPECT_TRUE(state->finishing);
    GameMaster::caller().Call("GoldenMoleMissed");  // repeats count as one
    EXPECT_TRUE(state->finishing);
}

TEST_F(MainCharStateDrillTest, ACakeDoorEndsTheRideOnlyInARiftOrPastTheFourthDoor) {
    struct Case {
        int step;
        int rift;
        bool ends;
    };
    // Step 4 is the last that lets the ride go on and step 5 the first that ends it; a rift of
    // level 1 ends it even at step 0.
    const Case cases[] = {{4, 0, false}, {5, 0, true}, {0, 1, true}};
    for (const Case& c : cases) {
        MainCharStateDrill* state = Enter();
        ASSERT_NE(state, nullptr);
        Run().currentStep = c.step;
        Run().riftLevel = c.rift;
        state->OnDoor();
        EXPECT_EQ(state->finishing, c.ends) << c.step << " " << c.rift;
        Run().currentStep = 0;
        Run().riftLevel = 0;
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateDrillTest, UnderTheGroundTheWormFloatsUpDivesOnHoldAndBurstsOnlyWhenNotSinking) {
    MainCharStateDrill* state = Enter();
    ASSERT_NE(state, nullptr);
    Dive();
    Frame(10);  // the controls come 10 ticks after entry
    hero->y(-1700);
    hero->vY = -5;
    // Called directly, so that just this step acts on the values set above. From −1700 the worm is
    // put back at −1599 at once, and its fall of 5 becomes a slow rise of 0.9.
    state->UndergroundUpdate();
    EXPECT_FLOAT_EQ(hero->y(), -1599);
    EXPECT_NEAR(hero->vY, 0.9f, 1e-4);

    hero->y(-1000);
    hero->vY = -3;
    // Sinking at 3 refuses the burst, while a vertical speed of exactly 0 already allows it.
    state->ClickDown();
    EXPECT_FALSE(state->burst);
    hero->vY = 0;
    state->ClickDown();
    EXPECT_TRUE(state->burst);
    const float vY = hero->vY;
    state->GoDown();  // a hold does nothing while the burst runs
    EXPECT_FLOAT_EQ(hero->vY, vY);
}

}  // namespace
