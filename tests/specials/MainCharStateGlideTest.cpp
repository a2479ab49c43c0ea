/*
 * Puts the umbrella glide straight onto a flying hero and checks that it slows a fast fall, stays
 * off during a stomp, and gives way to the normal state on a tap or when its time is up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entities/DoorFixture.h"
#include "specials/MainCharStateGlide.h"

namespace {

class MainCharStateGlideTest : public DoorFixture {};

bool InNormalState(const MainChar& hero) {
    return dynamic_cast<MainCharStateNormal*>(hero.currentState.get()) != nullptr;
}

TEST_F(MainCharStateGlideTest, AFastFallIsSlowedUntilATapEndsTheGlide) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    auto glide = MainCharState::Make<MainCharStateGlide>();
    hero->currentState = glide;
    EXPECT_GE(hero->vY, 44);
    // The glide's entry has thrown the hero up by now, so the fall has to be written after it.
    hero->vY = -30;
    glide->OnUpdate();
    EXPECT_TRUE(glide->gliding);
    EXPECT_GT(hero->vY, -30);  // slowed to seven tenths
    glide->OnClick();
    EXPECT_TRUE(InNormalState(*hero));
}

TEST_F(MainCharStateGlideTest, AStompingHeroDoesNotGlide) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    auto glide = MainCharState::Make<MainCharStateGlide>();
    hero->currentState = glide;
    hero->stomping = true;
    hero->vY = -30;
    glide->OnUpdate();
    EXPECT_FALSE(glide->gliding);
}

TEST_F(MainCharStateGlideTest, TheUmbrellaClosesAfterTwoSeconds) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    hero->currentState = MainCharState::Make<MainCharStateGlide>();
    hero->stopVerticalFor(1000);
    // Two seconds are 120 ticks: at 119 the glide must still hold, and at 122 it must be over.
    Frame(119);
    EXPECT_FALSE(InNormalState(*hero));
    Frame(3);
    EXPECT_TRUE(InNormalState(*hero));
}

}  // namespace
