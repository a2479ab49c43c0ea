#include <gtest/gtest.h>

#include <memory>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "entities/LastBoss.h"
#include "framework/Puppet.h"
#include "hero/EndOfRunFixture.h"
#include "run/GameHelper.h"
#include "specials/MainCharStateEnding.h"

namespace {
class MainCharStateEndingTest : public EndOfRunFixture {
  protected:
    // The hero past the last door, thrown up into the ending by its first landing there.
    MainChar* AtTheEnd(float speed) {
        MainChar* hero = Flying(0, speed, -10);
        if (hero == nullptr) return nullptr;
        GameHelper::instance->isEnding = true;
        hero->inDoorMode = false;
        hero->EndGame();
        return hero;
    }

    // The floor, as the hero's own floor test meets it: the landing may replace the state.
    static void Land(MainChar& hero) {
        std::shared_ptr<MainCharState> state = hero.currentState;
        state->OnLand();
    }

    static int BossesInField() {
        int n = 0;
        for (LastBoss* boss : World::Get().FindObjectsOfType<LastBoss>())
            if (boss->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
};

TEST_F(MainCharStateEndingTest, TheSlideSlowsTheHeroToAStopAndStartsTheStoryEnd) {
    progress().lastBossHealth = 0;
    MainChar* hero = AtTheEnd(100);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->finished);
    EXPECT_FLOAT_EQ(hero->vY, 60);
    Land(*hero);                   // the floor
    EXPECT_FLOAT_EQ(hero->vY, 0);  // the slide starts flat, whatever the landing bounced
    Puppet* puppet = hero->pup();
    ASSERT_NE(puppet->GetUpdate("Slide"), nullptr);
    EXPECT_EQ(puppet->GetUpdate("baseUpdate"), nullptr);

    int frames = 0;
    bool pedestalSeen = false;
    for (; frames < 400 && !hero->finished3; ++frames) {
        const float before = hero->generalSpeed();
        Frame();
        if (!pedestalSeen && GameHelper::instance->bag.Get() != nullptr) {
            pedestalSeen = true;
            EXPECT_LE(hero->generalSpeed(), 43);
            EXPECT_GT(before, 43);  // placed the first tick the speed is at or under 43
            EXPECT_FLOAT_EQ(GameHelper::instance->bag->transform().position().y, -430);
        }
    }
    // From about 100: x0.98 down to 15 (94 ticks), then x0.98 x0.985 down to 4 (37 more).
    EXPECT_GE(frames, 124);
    EXPECT_LE(frames, 136);
    EXPECT_TRUE(pedestalSeen);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
    EXPECT_TRUE(progress().reachedBag);
    EXPECT_TRUE(RunHas(SpecialEvent::FinishedGame));
    // The cut-scene ended the run: nothing moves the hero any more, so no second slide.
    Frame(10);
    EXPECT_EQ(puppet->GetUpdate("Slide"), nullptr);
    EXPECT_EQ(puppet->GetUpdate("baseUpdate"), nullptr);
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
}

TEST_F(MainCharStateEndingTest, ThePortalLoopPlaysOnlyUntilTheStoryEndIsReached) {
    for (bool reached : {false, true}) {
        SCOPED_TRACE(reached);
        TearDown();
        SetUp();
        progress().lastBossHealth = 0;
        progress().reachedBag = reached;
        MainChar* hero = AtTheEnd(100);
        ASSERT_NE(hero, nullptr);
        Land(*hero);
        EXPECT_EQ(GameHelper::instance->portalLoop.IsPlaying(), !reached);
    }
}

TEST_F(MainCharStateEndingTest, EveryLandingAtTheEndKeepsToOneBoss) {
    progress().lastBossHealth = 500;
    MainChar* hero = AtTheEnd(100);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(BossesInField(), 1);
    const LastBoss* boss = LastBoss::instance.Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(boss->x(), hero->x() + 7000, 1e-3);
    Land(*hero);  // lands again into a new ending state
    Frame(3);
    Land(*hero);
    EXPECT_EQ(BossesInField(), 1);

    progress().lastBossHealth = 0;
    TearDown();
    SetUp();
    progress().lastBossHealth = 0;
    ASSERT_NE(AtTheEnd(100), nullptr);
    EXPECT_EQ(BossesInField(), 0);  // a beaten boss is not placed again
}
}  // namespace
