/*
 * Places ordinary and golden moles in the field of a flying hero and checks their pace, the missed
 * event, the slow-down and the diamond. Place() runs the frame on which a mole enters; after that
 * a test steps it by whole frames or by update() alone, depending on whether other moles should
 * move too.
 */
#include "entities/Mole.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class MoleTest : public GummyFixture {
  protected:
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
    }

    Mole* Place(const char* path, Vector3 at, bool golden = false) {
        GameObject* go = Puppet::instantiate(path, at);
        if (go == nullptr) return nullptr;
        Mole* mole = go->GetComponent<Mole>();
        // Set before the first frame, so the mole already has its kind when it enters the field.
        if (mole != nullptr) mole->isGolden = golden;
        Frame();  // it enters the field on its first frame
        // Without a collider the mole cannot be hit, so its movement is the only thing going on.
        mole->col()->SetEnabled(false);
        return mole;
    }

    MainChar* hero = nullptr;
};

TEST_F(MoleTest, MolesCloseInAtTheirOwnPaceWhateverTheRunsSpeed) {
    struct Case {
        const char* path;
        bool golden;
        float approach;
    };
    const Case cases[] = {{"enemies/DrillMole", false, 30}, {"enemies/DrillGoldenMole", true, 18}};
    for (const Case& c : cases) {
        for (float speed : {20.0f, 150.0f}) {
            Mole* mole = Place(c.path, {2000, -1000, 0}, c.golden);
            ASSERT_NE(mole, nullptr);
            GameHelper::addedSpeed = 0;
            hero->generalSpeed(speed);
            const float x = mole->x();
            // One frame must bring a mole 30 closer, or 18 if golden, at speed 20 just as at 150.
            Frame();
            EXPECT_NEAR(x - mole->x(), c.approach, 0.5f) << c.path << " at " << speed;
            mole->ReturnToPool();
        }
    }
}

TEST_F(MoleTest, AGoldenMolePastTheWormIsMissedOnEveryPassAndSlowsTimeOnlyOnce) {
    auto missed = std::make_shared<int>(0);
    GameMaster::caller().Listen("GoldenMoleMissed", Handler<void()>([missed] { ++*missed; }));
    Mole* golden = Place("enemies/DrillGoldenMole", {2000, -1000, 0}, true);
    ASSERT_NE(golden, nullptr);
    EXPECT_FALSE(golden->slowed);
    // Within 400 of the worm, the height counted 1.2 times.
    golden->transform().SetPosition({hero->x() + 200, hero->y() + 250, 0});
    // The offset is 200 across and 250 * 1.2 = 300 up, a distance of about 361, which is inside
    // the 400.
    golden->update();
    EXPECT_TRUE(golden->slowed);
    golden->x(-460);
    // The event is raised on each frame spent past the worm, so three frames give three.
    Frame(3);
    EXPECT_EQ(*missed, 3);
    Mole* ordinary = Place("enemies/DrillMole", {-460, -1000, 0});
    ASSERT_NE(ordinary, nullptr);
    *missed = 0;
    // Only the ordinary mole is stepped. A whole frame would also move the golden one, which is
    // still out there and would raise the event again.
    ordinary->update();
    EXPECT_EQ(*missed, 0);
}

TEST_F(MoleTest, ACakeDoorPassingOverTheGroundLeavesTheMoles) {
    Mole* mole = Place("enemies/DrillMole", {1000, -1000, 0});
    ASSERT_NE(mole, nullptr);
    // Raised by hand in place of a real door; the mole must not react by going back to its pool.
    GameMaster::caller().Call("doorCovered");
    EXPECT_FALSE(mole->pup()->pooled);
}

TEST_F(MoleTest, AGoldenMoleShowsItsDiamondUntilItIsEaten) {
    Mole* golden = Place("enemies/DrillGoldenMole", {1000, -1000, 0}, true);
    ASSERT_NE(golden, nullptr);
    ASSERT_NE(golden->diamondMole.Get(), nullptr);
    EXPECT_TRUE(golden->diamondMole->activeSelf());
    // The diamond is hidden within this call, with no frame in between.
    golden->getSmashed();
    EXPECT_FALSE(golden->diamondMole->activeSelf());
}

}  // namespace
