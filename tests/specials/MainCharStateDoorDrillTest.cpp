/*
 * Puts a flying hero straight into the door drill state and checks its two ways out: the boost
 * running down with time, and the ThroughDoor event. Both tests keep the normal state's pointer to
 * show that nothing replaces it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entities/DoorFixture.h"
#include "run/GameMaster.h"
#include "specials/MainCharStateDoorDrill.h"

namespace {

class MainCharStateDoorDrillTest : public DoorFixture {};

bool InNormalState(const MainChar& hero) {
    return dynamic_cast<MainCharStateNormal*>(hero.currentState.get()) != nullptr;
}

TEST_F(MainCharStateDoorDrillTest, TheBoostShootsTheHeroForwardAndEndsWhenItRunsOut) {
    MainChar* hero = Flying("quesoroMoxen", 10);
    ASSERT_NE(hero, nullptr);
    hero->currentState = MainCharState::Make<MainCharStateDoorDrill>();
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 50);
    EXPECT_FLOAT_EQ(hero->vY, 20);
    // After 60 ticks the boost is slower but still on; the next 70 bring the total to 130, by
    // which it must have ended.
    Frame(60);
    EXPECT_FALSE(InNormalState(*hero));
    EXPECT_LT(hero->generalSpeed(), 50);
    Frame(70);
    ASSERT_TRUE(InNormalState(*hero));
    const MainCharState* normal = hero->currentState.get();
    Frame(10);
    EXPECT_EQ(hero->currentState.get(), normal);
}

TEST_F(MainCharStateDoorDrillTest, BreakingOutOfADoorEndsTheBoostOnce) {
    MainChar* hero = Flying("quesoroMoxen", 10);
    ASSERT_NE(hero, nullptr);
    hero->currentState = MainCharState::Make<MainCharStateDoorDrill>();
    Frame(5);
    GameMaster::caller().Call("ThroughDoor");
    ASSERT_TRUE(InNormalState(*hero));
    const MainCharState* normal = hero->currentState.get();
    // Repeated once the state is normal: a second ending would install another state and change
    // the pointer.
    GameMaster::caller().Call("ThroughDoor");
    Frame(130);  // the cancelled boost's end would have come by now
    EXPECT_EQ(hero->currentState.get(), normal);
}

}  // namespace
