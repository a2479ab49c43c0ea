/*
 * Enters the flappy special through a flappy gummy, then feeds it taps, landings, boosts or bus
 * calls and reads the outcome off the hero, the state and the flying chest. The chest comes into
 * play only once a frame has run, so the tests that need it ask for it after entry. Three strikes,
 * a landing or the FinishFlappyGame call each end the game and put the hero back in the normal
 * state. That swap drops the hero's share in the old state, so a test that reads the state
 * afterwards must hold a share of its own.
 */
#include "effects/Currency.h"
#include "specials/MainCharStateFlappy.h"

#include <gtest/gtest.h>

#include "data/GummyStats.h"
#include "data/PlayerStatsZF.h"
#include "engine/World.h"
#include "entities/FlappyChest.h"
#include "framework/Puppet.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateFlappyTest : public SpecialFixture {
  protected:
    MainCharStateFlappy* Enter() {
        // 800 lies in the low band, where a tap sets the speed to 28; at 2100 the tap test expects
        // 10 instead.
        hero->y(800);
        return EnterBy<MainCharStateFlappy>(SpecialEnemyType::flappy, 3);
    }

    // The wizard the special knocked off the hero, once it has entered the field (the session
    // parks spare chests in their pool, which are not it).
    static FlappyChest* Wizard() {
        // Each call costs one frame of the game, so the hero and the chest have moved on a tick
        // when it returns.
        Frame();
        for (FlappyChest* chest : World::Get().FindObjectsOfType<FlappyChest>()) {
            const Puppet* puppet = chest->gameObject()->GetComponent<Puppet>();
            // A chest without a Puppet counts as live, since it cannot be parked in the pool.
            if (puppet == nullptr || !puppet->pooled) return chest;
        }
        return nullptr;
    }
};

TEST_F(MainCharStateFlappyTest, TapsFlapToTwentyEightLowAndToTenWithACooldownHigh) {
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 3; ++i) {
        // The fall is put back before every tap to show that a tap sets the speed and does not add
        // to it: adding would give -5 + 28 = 23.
        hero->vY = -5;
        Tap(*state);
        EXPECT_FLOAT_EQ(hero->vY, 28);
    }
    hero->y(2100);
    Tap(*state);
    EXPECT_FLOAT_EQ(hero->vY, 10);
    // No frame has passed since the last high tap, so this one falls within the cooldown and must
    // leave the -5 untouched.
    hero->vY = -5;
    Tap(*state);
    EXPECT_FLOAT_EQ(hero->vY, -5);
    // Seven frames are enough for the cooldown to run out. The height is written again afterwards
    // because the hero moves during them.
    Frame(7);
    hero->y(2100);
    Tap(*state);
    EXPECT_FLOAT_EQ(hero->vY, 10);
}

TEST_F(MainCharStateFlappyTest, ThreeStrikesAfterTheKnockOffWinTheChestAndEndTheSpecial) {
    auto success = CountTrigger("zerezavSuccess");
    progress().flappy = 2;  // a chest worth paying
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    // The third strike replaces the hero's state, and state->succeeded is read after that, so this
    // copy keeps the object alive.
    std::shared_ptr<MainCharState> keep = hero->currentState;
    FlappyChest* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->hitTaken, 0);  // the knock-off is not a strike
    EXPECT_FALSE(wizard->col()->enabled());
    // Sixty frames bring the chest to the point where it heads for the player and its collider
    // comes on. The ASSERT stops the test otherwise, as the strikes below presuppose that phase.
    Frame(60);
    ASSERT_TRUE(wizard->movingTowardPlayer);
    EXPECT_TRUE(wizard->col()->enabled());

    wizard->getSmashed();
    wizard->getSmashed();
    EXPECT_EQ(wizard->hitTaken, 2);
    EXPECT_TRUE(In<MainCharStateFlappy>());
    // Read after two strikes and before the third, so that a rise over it can only come from the
    // win.
    const int64_t before = MoneyWithCoinsInFlight();
    wizard->getSmashed();
    EXPECT_EQ(*success, 1);
    EXPECT_TRUE(state->succeeded);
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_TRUE(keep->finished());
    // After the wizard game the hero cannot tap for 22 ticks.
    EXPECT_FALSE(MainCharState::canControl);
    Frame(22);
    EXPECT_FALSE(MainCharState::canControl);
    Frame();
    EXPECT_TRUE(MainCharState::canControl);
    // The chest opened, and its coins fly to the hero.
    for (int frame = 0; frame < 600 && MoneyWithCoinsInFlight() <= before; ++frame) Frame();
    EXPECT_GT(MoneyWithCoinsInFlight(), before);
}

TEST_F(MainCharStateFlappyTest, TheGameFinishesOnceWhateverRaisesItsEnd) {
    auto out = CountTrigger("outZerezav");
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    GameMaster::caller().Call("FinishFlappyGame");
    EXPECT_TRUE(state->finished);
    EXPECT_TRUE(In<MainCharStateNormal>());
    // The speed after the first finish is the baseline: an ending that ran twice would show as
    // another vY here or as a count of 2 on the trigger.
    const float vY = hero->vY;
    GameMaster::caller().Call("FinishFlappyGame");
    EXPECT_FLOAT_EQ(hero->vY, vY);
    EXPECT_EQ(*out, 1);
}

TEST_F(MainCharStateFlappyTest, LandingEndsTheGameWithTheLandingAndTheFinishBoosts) {
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    std::shared_ptr<MainCharState> keep = hero->currentState;
    // Placing the hero on the floor with a falling speed and calling OnLand by hand leaves no
    // frame in between that could alter either value.
    hero->y(hero->floorY());
    hero->vY = -20;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_TRUE(state->finished);
    EXPECT_FALSE(state->succeeded);
    EXPECT_GT(hero->vY, 0);
}

TEST_F(MainCharStateFlappyTest, TheLandingKeepsItsStateAliveThroughTheQuitThatReplacesIt) {
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    // Nobody but the hero holds the state: the landing itself must keep it until it returns.
    const std::weak_ptr<MainCharState> watched = hero->currentState;
    // The handler copies what it captures, so the flag is reached through a shared pointer. The
    // state is captured weakly, because a strong copy in the listener would itself keep it alive
    // and make the check meaningless.
    auto aliveAtTheLanding = std::make_shared<bool>(false);
    MissionMaster2::caller().Listen("touchGround", Handler<void()>([watched, aliveAtTheLanding] {
                                        *aliveAtTheLanding = !watched.expired();
                                    }));
    hero->y(hero->floorY());
    hero->vY = -20;
    state->OnLand();
    // From here on the raw state pointer refers to a destroyed object, so only the weak pointer
    // may be asked about it.
    EXPECT_TRUE(*aliveAtTheLanding);
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_TRUE(watched.expired());
}

TEST_F(MainCharStateFlappyTest, OnlyForcedLiftsAndPushesAboveFivePass) {
    MainCharStateFlappy* state = Enter();
    ASSERT_NE(state, nullptr);
    // addedSpeed is static and can outlast a test, so it is set to 0 before speeds are compared
    // exactly.
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    hero->vY = 3;
    state->receiveVerticalBoost(20, 30, false, false, 0);
    EXPECT_FLOAT_EQ(hero->vY, 3);
    // A push of exactly 5 is dropped, while 6 passes whole: 100 + 6 = 106.
    state->receiveHorizontalBoost(5, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
    state->receiveHorizontalBoost(6, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 106);
    EXPECT_FALSE(state->IsAnimOk("att1Impact"));
    EXPECT_TRUE(state->IsAnimOk("flappyIdle"));
}

TEST_F(MainCharStateFlappyTest, TheWizardsNewHeightsStayInsideItsBand) {
    ASSERT_NE(Enter(), nullptr);
    FlappyChest* wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    Frame(60);
    struct Case {
        float y;
        int wentWhere;
    };
    // Two moves up at the top and two down at the bottom must not push it out of the band.
    const Case cases[] = {{1500, -2}, {200, 2}, {1550, 0}, {150, 0}};
    for (const Case& c : cases) {
        // Six moves in a row let a drift add up: only the first places the chest, and the later
        // ones go on from wherever the previous one left it.
        for (int move = 0; move < 6; ++move) {
            // The forty frames of the previous move may have turned the chest toward the player
            // and switched its collider on, so both are put back before the next height is chosen.
            wizard->movingTowardPlayer = false;
            wizard->col()->SetEnabled(false);
            if (move == 0) {
                wizard->y(c.y);
                wizard->wentWhere = c.wentWhere;
            }
            wizard->FindNewY();
            Frame(40);
            EXPECT_GE(wizard->y(), FlappyChest::kLowest) << c.y << " move " << move;
            EXPECT_LE(wizard->y(), FlappyChest::kHighest) << c.y << " move " << move;
            EXPECT_LE(std::abs(wizard->wentWhere), 2);
        }
    }
}

}  // namespace
