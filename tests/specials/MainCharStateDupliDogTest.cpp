/*
 * Enters the dog special through its gummy and checks what each landing, the timer and the
 * stopwatch do to the hero and to the duplicated dogs. Landings and doors are mostly triggered by
 * calling the state's own hooks, while the timer runs through real frames with the hero held in
 * the air. Dogs are counted in the world rather than in the state, because they can outlive the
 * special that made them.
 */
#include "specials/MainCharStateDupliDog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <memory>
#include <string>

#include "data/GummyStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "entities/Door.h"
#include "entities/DupliDogDog.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "run/GameMaster.h"
#include "specials/SpecialFixture.h"

namespace {

class MainCharStateDupliDogTest : public SpecialFixture {
  protected:
    // Keeps the state entered alive for the test, whatever replaces it meanwhile.
    template <class T>
    T* Held(T* state) {
        // Shares ownership of the state, so that a test can still read its fields after the hero
        // has moved on to another one. A failed entry is passed on as null for the test to assert
        // on.
        if (state != nullptr) held_.push_back(state->shared_from_this());
        return state;
    }
    std::vector<std::shared_ptr<MainCharState>> held_;

    MainCharStateDupliDog* Enter(int priority = 3) {
        return Held(EnterBy<MainCharStateDupliDog>(SpecialEnemyType::dupliDog, priority));
    }

    static int LiveDogs() {
        int n = 0;
        for (DupliDogDog* d : World::Get().FindObjectsOfType<DupliDogDog>())
            if (Puppet* p = d->pup(); p != nullptr && !p->pooled && d->gameObject()->activeInHierarchy()) ++n;
        return n;
    }

    // Pins the hero before each tick so that no landing adds a dog. It stops once the special is
    // left, which keeps the upward throw of the ending from being overwritten with 0.
    void Airborne(int frames) {
        for (int i = 0; i < frames && In<MainCharStateDupliDog>(); ++i) {
            hero->y(1500);
            hero->vY = 0;
            Frame();
        }
    }
};

TEST_F(MainCharStateDupliDogTest, EntryStrapsThePumpkinBootAndShowsItsTutorialOncePerSave) {
    MainCharStateDupliDog* state = Enter();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(hero->infiniteStomp);
    EXPECT_FALSE(hero->inNormalState);
    EXPECT_FLOAT_EQ(hero->myColl->radius, 80);
    EXPECT_FLOAT_EQ(hero->myColl->offset.y, -70);
    ASSERT_NE(state->balloonFlated.Get(), nullptr);
    EXPECT_EQ(state->balloonFlated->transform().parent(), &hero->transform());
    EXPECT_TRUE(progress().dupliDogsHit);
    EXPECT_FALSE(state->IsAnimOk("bootPumpkin"));
    // A second dog gummy while in the special does nothing.
    EXPECT_EQ(Enter(9), state);
}

TEST_F(MainCharStateDupliDogTest, EveryLandingWhileTapsAreAllowedDuplicatesADogAndAddsSpeed) {
    struct Case {
        bool tapsAllowed;
        bool ending;
        bool dog;
    };
    // A dog needs both conditions: taps allowed and the special not yet ending. Either one failing
    // also means no added speed.
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tapsAllowed) + std::to_string(c.ending));
        auto dogs = CountTrigger("duplicatedDog");
        MainCharStateDupliDog* state = Enter();
        ASSERT_NE(state, nullptr);
        if (c.ending) state->Finish();
        // Set after the entry and Finish, so the case's own value is in force at the landing
        // whatever those two did to it.
        MainCharState::canControl = c.tapsAllowed;
        const float speed = hero->generalSpeed();
        hero->vY = -20;
        state->OnLand();
        EXPECT_EQ(*dogs, c.dog ? 1 : 0);
        EXPECT_NEAR(hero->generalSpeed(), speed + (c.dog ? GummyStats::duplidogSpeedAdd() : 0), 1e-3);
        hero->QuitSpecial();
    }
}

TEST_F(MainCharStateDupliDogTest, TheTimerEndsWithAShortCloseThenThrowsTheHeroUpAndTheDogsBurst) {
    auto out = std::make_shared<int>(0);
    // The handler holds its own share of the counter, so the count stays valid for as long as the
    // handler is registered.
    GameMaster::caller().Listen("outHunnyPotter", Handler<void()>([out] { ++*out; }));
    MainCharStateDupliDog* state = Enter();
    ASSERT_NE(state, nullptr);
    MainCharState::canControl = true;
    state->OnLand();
    EXPECT_EQ(LiveDogs(), 1);
    // One tick past the timer the state is marked finished but still in place; only the closing
    // ticks that follow hand over to the normal state.
    Airborne(GummyStats::dupliDogTime() + 1);
    EXPECT_TRUE(state->finished);
    EXPECT_TRUE(In<MainCharStateDupliDog>());
    Airborne(MainCharStateDupliDog::kClosing + 1);
    EXPECT_TRUE(In<MainCharStateNormal>());
    EXPECT_EQ(*out, 1);
    EXPECT_GT(hero->vY, 30);
    EXPECT_FALSE(hero->infiniteStomp);
    // Every dog has burst within 228 ticks.
    for (int i = 0; i < 240; ++i) {
        hero->y(1500);
        Frame();
    }
    EXPECT_EQ(LiveDogs(), 0);
}

TEST_F(MainCharStateDupliDogTest, TheStopwatchWithNoDoorOnTheFieldBurstsTheDogsWhereTheyAre) {
    MainCharStateDupliDog* state = Enter();
    ASSERT_NE(state, nullptr);
    MainCharState::canControl = true;
    state->OnLand();
    Frame();  // the dog enters the field
    ASSERT_EQ(LiveDogs(), 1);
    // Without a door the dogs have nowhere to be sent, the case under test, so it is checked
    // first.
    ASSERT_EQ(Door::inst.Get(), nullptr);
    // The stopwatch stops the hero through the state's door hook.
    hero->vY = -10;
    state->OnDoor();
    EXPECT_EQ(LiveDogs(), 0);
    EXPECT_GT(hero->vY, 0);
}

TEST_F(MainCharStateDupliDogTest, ThreeTicksAfterTheEndAStoppedHeroIsPutBeforeTheDoor) {
    // The check shared with other tests enters the special itself through this callback, which
    // returns false if the entry fails.
    ExpectOnlyAStoppedHeroPutBeforeTheDoor([this] { return Enter() != nullptr; });
}

}  // namespace
