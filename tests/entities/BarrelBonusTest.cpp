/*
 * Throws a barrel from the pool of prefabs into a running game and checks its touch delay, ground
 * bounce, launch freeze, smashing and exit. Tests set speeds or position directly, advance by
 * frames and read the result, while the launch phases are driven by named calls on GameMaster's
 * caller. Scroll speed is zeroed first, because the barrel's forward speed depends on it.
 */
#include "entities/BarrelBonus.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/FakeCollider.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class BarrelBonusTest : public GummyFixture {
  protected:
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 0, 0);
        ASSERT_NE(hero, nullptr);
        Run().generalSpeed(0);
        GameHelper::addedSpeed = 0;
    }

    BarrelBonus* Throw(Vector3 at) {
        GameObject* go = Puppet::instantiate("enemies/BarrelForBonus", at);
        // ASSERT macros need a void function, so failure is passed back as null and each test
        // asserts on it.
        if (go == nullptr) return nullptr;
        Frame();  // it enters the field on its first frame
        return go->GetComponent<BarrelBonus>();
    }

    MainChar* hero = nullptr;
};

TEST_F(BarrelBonusTest, AFreshBarrelCannotBeTouchedForFifteenTicks) {
    BarrelBonus* barrel = Throw({0, 0, 0});
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->colIdentity, "barrel");
    EXPECT_FALSE(barrel->col()->enabled());
    // Throw has already run one frame, so this makes 15 with the collider still off; two more
    // bring it to 17, when it must be on.
    Frame(14);
    EXPECT_FALSE(barrel->col()->enabled());
    Frame(2);
    EXPECT_TRUE(barrel->col()->enabled());
}

TEST_F(BarrelBonusTest, GroundBouncesKeepLessOfTheFallAndCapForwardSpeedAndSpin) {
    BarrelBonus* barrel = Throw({0, -560, 0});
    ASSERT_NE(barrel, nullptr);
    Puppet* p = barrel->pup();
    p->CancelUpdate("mainUpdateBARREL2");  // only the Late move and bounce
    struct Case {
        float vX, vY, vR;
        float minUp, maxUp;  // |vY + r| × f, r from −5 to 24
        float vXAfter;
    };
    // First touch keeps 0.7, later ones 0.8.
    const Case cases[] = {{100, -20, 200, 0.0f, 0.7f * 25, 65}, {0, -30, 250, 0.8f * 6, 0.8f * 35, -10}};
    for (const Case& c : cases) {
        barrel->y(-565);
        barrel->vX = c.vX;
        barrel->vY = c.vY;
        barrel->vR = c.vR;
        Frame();
        EXPECT_TRUE(barrel->landed);
        EXPECT_GE(barrel->vY, c.minUp);
        EXPECT_LE(barrel->vY, c.maxUp);
        EXPECT_FLOAT_EQ(barrel->vX, c.vXAfter);
        EXPECT_LE(std::abs(barrel->vR), 300);
    }
}

TEST_F(BarrelBonusTest, ALaunchHoldsTheBarrelsHeightUntilUnfrozen) {
    BarrelBonus* barrel = Throw({0, 500, 0});
    ASSERT_NE(barrel, nullptr);
    barrel->vX = 40;
    barrel->vY = 5;
    GameMaster::caller().Call("LaunchFromBarrel");
    Frame();
    EXPECT_FLOAT_EQ(barrel->vY, 0);
    EXPECT_FLOAT_EQ(barrel->vX, 40);  // nor does it slow toward the scroll
    GameMaster::caller().Call("UnfreezeBarrelY");
    Frame();
    EXPECT_LT(barrel->vY, 0);
    EXPECT_LT(barrel->vX, 40);
    // After the special it falls with a full gravity.
    GameMaster::caller().Call("UnBarrel");
    // Set by the call itself, as the barrel is still far above the ground.
    EXPECT_TRUE(barrel->landed);
    const float vY = barrel->vY;
    Frame();
    EXPECT_FLOAT_EQ(barrel->vY, vY - 1);
}

TEST_F(BarrelBonusTest, ABarrelSmashesTheGummiesItMeetsAndLeavesBehindTheScreen) {
    BarrelBonus* barrel = Throw({0, 500, 0});
    ASSERT_NE(barrel, nullptr);
    BasicEnemy* gummy = Take("enemies/01_base/flyingBasic1", {0, 500, 0});
    ASSERT_NE(gummy, nullptr);
    // Called directly, so the result does not hang on a collision or on the touch delay.
    barrel->Attack(gummy, "basic");
    EXPECT_TRUE(gummy->isDead);
    barrel->x(-1001);
    Frame();
    EXPECT_TRUE(barrel->pup()->pooled);
}

}  // namespace
