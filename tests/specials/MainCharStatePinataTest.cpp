/*
 * Checks the suplex that an advertisement gummy starts: the throw upwards, the inputs it ignores,
 * the burst at the first floor contact and the case where it is refused. The landing is forced
 * with a falling vY and OnLand.
 */
#include "specials/MainCharStatePinata.h"

#include <gtest/gtest.h>

#include "specials/MainCharStateBarrel.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStatePinataTest : public SpecialFixture {
  protected:
    MainCharStatePinata* Enter() { return EnterBy<MainCharStatePinata>(SpecialEnemyType::advertisement, 2); }
};

TEST_F(MainCharStatePinataTest, TheSuplexThrowsTheHeroUpImmuneAndDeafToTapsAndSmallPushes) {
    // Zeroed so that the speed of at least 55 checked below comes from the entry.
    hero->vY = 0;
    MainCharStatePinata* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_GE(hero->vY, 55);
    EXPECT_TRUE(hero->immune);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_FALSE(state->IsAnimOk("att1Impact"));
    EXPECT_TRUE(state->IsAnimOk("pinataSuplexSuper"));
    GameHelper::addedSpeed = 0;
    hero->generalSpeed(100);
    const float vY = hero->vY;
    Tap(*state);
    state->receiveVerticalBoost(10, 20, false, false, 0);
    state->receiveHorizontalBoost(5, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->vY, vY);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
    // The limit lies between 5 and 6: a push of 5 is dropped, while 6 is added in full, giving
    // 106.
    state->receiveHorizontalBoost(6, 0.5f, false);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 106);
}

TEST_F(MainCharStatePinataTest, TheFirstFloorContactBurstsThePinataAndTheImmunityLastsFiveTicks) {
    MainCharStatePinata* state = Enter();
    ASSERT_NE(state, nullptr);
    // Keeps the state alive through OnLand, which makes the hero replace it.
    std::shared_ptr<MainCharState> keep = hero->currentState;
    hero->vY = -30;
    state->OnLand();
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_GT(hero->vY, 0);  // the big forced bounce
    EXPECT_TRUE(hero->immune);
    Frame(5);
    EXPECT_TRUE(hero->immune);
    // The sixth frame after the landing is the first without immunity.
    Frame();
    EXPECT_FALSE(hero->immune);
}

TEST_F(MainCharStatePinataTest, AnAdvertGummyDuringASpecialAboveTwoGivesNoSuplex) {
    MainCharStateBarrel* barrel = EnterBy<MainCharStateBarrel>(SpecialEnemyType::barrel, 3);
    ASSERT_NE(barrel, nullptr);
    // Its priority of 9 is well above the barrel's 3, yet the running special wins. The gummy must
    // also stay uncaught, so it is not used up by the refusal.
    BasicEnemy* advert = Gummy(SpecialEnemyType::advertisement, 9);
    ASSERT_NE(advert, nullptr);
    hero->EnterSpecial(advert);
    EXPECT_TRUE(In<MainCharStateBarrel>());
    EXPECT_FALSE(advert->caught);
}

}  // namespace
