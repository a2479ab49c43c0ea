/*
 * Checks how a bouncing dog leaves the field and how it moves. Door events and finishDogsNow are
 * sent through GameMaster's caller, and the tests then compare two separate flags: the puppet's,
 * which says it is back in the pool, and the dog's own, which is set only when it burst. The move
 * time is a static calculation and is tested without a field.
 */
#include "entities/DupliDogDog.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class DupliDogDogTest : public GummyFixture {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use hero without
    // checking it.
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
    }

    DupliDogDog* Spawn() {
        GameObject* go = Puppet::instantiate("enemies/DupliDogDog", hero->transform().position());
        if (go == nullptr) return nullptr;
        Frame();  // it enters the field on its first frame
        return go->GetComponent<DupliDogDog>();
    }

    static bool Pooled(const DupliDogDog& dog) { return dog.gameObject()->GetComponent<Puppet>()->pooled; }

    MainChar* hero = nullptr;
};

TEST(DupliDogMoveTimeTest, TheBounceMoveTimeIsAlwaysAShortPositiveDuration) {
    struct Case {
        float distance, vY;
        float seconds;
    };
    // The rows fit a speed of 10 * (100 - vY): 50 gives 500 and 31 gives 690, with the sign of the
    // distance dropped. At 99.99 that would be about 0.1 a second, or 20000 seconds for 2000
    // units, so the time is capped near 7.42.
    const Case cases[] = {
        {500, 50, 1.0f},                   // 500 at 500 a second
        {-690, 31, 1.0f},                  // either way
        {1000, 100, 0.25f},                // no speed: a quick hop
        {1000, 140, 0.25f},                // a negative speed too
        {2000, 99.99f, 2300.0f / 310.0f},  // a tiny speed is held to the slowest ordinary bounce
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vY);
        const float t = DupliDogDog::MoveTime(c.distance, c.vY);
        EXPECT_GT(t, 0);
        EXPECT_NEAR(t, c.seconds, 1e-3);
    }
}

TEST_F(DupliDogDogTest, ABrokenDoorRemovesItQuietlyAndALaterSlamFindsNothing) {
    DupliDogDog* dog = Spawn();
    ASSERT_NE(dog, nullptr);
    GameMaster::caller().Call("DoorBusted");
    EXPECT_TRUE(Pooled(*dog));
    EXPECT_FALSE(dog->pooled);  // no burst
    GameMaster::caller().Call("DoorSlammed");
    EXPECT_FALSE(dog->pooled);
}

TEST_F(DupliDogDogTest, ItBurstsOnceAtASlam) {
    DupliDogDog* dog = Spawn();
    ASSERT_NE(dog, nullptr);
    GameMaster::caller().Call("DoorSlammed");
    EXPECT_TRUE(Pooled(*dog));
    EXPECT_TRUE(dog->pooled);
    EXPECT_NE(dog->syst.Get(), nullptr);
    // Nothing is checked afterwards; the call only has to get through with the dog already burst.
    GameMaster::caller().Call("finishDogsNow");
}

TEST_F(DupliDogDogTest, FinishDogsNowWithNoDoorBurstsItWhereItIs) {
    DupliDogDog* dog = Spawn();
    ASSERT_NE(dog, nullptr);
    // Read before the event, because the dog is pooled by it and its position may no longer count.
    const float x = dog->x();
    GameMaster::caller().Call("finishDogsNow");
    EXPECT_TRUE(dog->pooled);
    GameObject* goo = dog->syst.Get();
    ASSERT_NE(goo, nullptr);
    EXPECT_NEAR(goo->transform().position().x, x, 60);
}

TEST_F(DupliDogDogTest, ItBouncesOnTheGroundSpinningBackwards) {
    DupliDogDog* dog = Spawn();
    ASSERT_NE(dog, nullptr);
    EXPECT_GE(dog->vY, 13);
    EXPECT_LT(dog->vR, 0);
    // One unit below the ground and falling, so a single frame has to turn the speed upwards.
    dog->y(DupliDogDog::kGround - 1);
    dog->vY = -30;
    Frame();
    EXPECT_GT(dog->vY, 0);
}

}  // namespace
