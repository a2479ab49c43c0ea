/*
 * Puts a boss, or the stopwatch, right beside a flying hero and follows what the stop does to him,
 * to the saved health and to the end of the run. Health lives in the saved progress, so each test
 * writes it before the boss comes out and reads it back after the hit. Three frames are enough for
 * the stop and the hit. Events that the animation clip would raise are called directly on the
 * boss.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "entities/LastBoss.h"
#include "framework/Puppet.h"
#include "hero/EndOfRunFixture.h"
#include "run/GameHelper.h"
#include "specials/MainCharStateEnding.h"

namespace {
class LastBossTest : public EndOfRunFixture {
  protected:
    // A boss (or the stopwatch) taken from its pool just behind the hero: its first frame stops it.
    static LastBoss* Reaching(const MainChar& hero, const char* path = "enemies/00_opponents/lastBoss") {
        const Vector3 at = hero.transform().position();
        GameObject* go = Puppet::instantiate(path, {at.x - 1, at.y, at.z - 1});
        // A failed placement gives null, which the tests assert on before going further.
        return go != nullptr ? go->GetComponent<LastBoss>() : nullptr;
    }
};

TEST_F(LastBossTest, EachHitTakesTheRunSpeedPlusFiftyAndAKillingBlowSchedulesNoDebrief) {
    struct Case {
        float health, speed, left;
        bool killed;
    };
    // A hit at speed 150 takes 150 + 50 = 200, so 1000 leaves 800 and 180 leaves -20. The result
    // is not held at zero.
    const Case cases[] = {{1000, 150, 800, false}, {180, 150, -20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // gtest sets the fixture up once per test, not once per case, so each pass rebuilds it by
        // hand. Progress is written after that, on the fresh state.
        TearDown();
        SetUp();
        progress().chiliBomb = 0;
        progress().lastBossHealth = c.health;
        MainChar* hero = Flying(0, c.speed, 0);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(Reaching(*hero), nullptr);
        Frame(3);
        EXPECT_TRUE(hero->onLastBoss);
        EXPECT_TRUE(hero->isDead);
        EXPECT_FLOAT_EQ(hero->generalSpeed(), 0);
        EXPECT_FLOAT_EQ(progress().lastBossHealth, c.left);
        const int frames = FramesUntilDebrief(*hero, 250);
        if (c.killed) {
            // -1 means that no debrief came within the 250 frames.
            EXPECT_EQ(frames, -1);  // the boss's explosion revives the hero instead
        } else {
            EXPECT_GE(frames + 3, 180);  // counted from the stop, three frames back
        }
    }
}

TEST_F(LastBossTest, TheExplosionFlingsTheHeroOnIntoTheEndingAndCostsNoBomb) {
    // Run without and with a bomb in stock: the revival must neither need one nor use one up.
    for (int stock : {0, 1}) {
        SCOPED_TRACE(stock);
        TearDown();
        SetUp();
        progress().chiliBomb = stock;
        // Less than the 200 this hit takes, so the blow kills.
        progress().lastBossHealth = 100;
        MainChar* hero = Flying(0, 150, 0);
        ASSERT_NE(hero, nullptr);
        hero->finished = true;
        LastBoss* boss = Reaching(*hero);
        ASSERT_NE(boss, nullptr);
        Frame(3);
        ASSERT_TRUE(hero->isDead);
        boss->SendMainChar();  // the clip's "explodeForReal"
        EXPECT_FALSE(hero->isDead);
        EXPECT_FALSE(hero->onLastBoss);
        EXPECT_FLOAT_EQ(hero->generalSpeed(), 80);
        EXPECT_GE(hero->vY, 30);
        // The cast gives null for any other state, so this checks the type of the state and not
        // just that there is one.
        EXPECT_NE(std::dynamic_pointer_cast<MainCharStateEnding>(hero->currentState), nullptr);
        EXPECT_EQ(progress().chiliBomb, stock);
        EXPECT_TRUE(boss->pup()->onPoolStack());  // back in its pool
        EXPECT_FALSE(LastBoss::BossInField());
    }
}

TEST_F(LastBossTest, SavedHealthIsCappedAndCarriesOverToTheNextRun) {
    progress().chiliBomb = 0;
    progress().lastBossHealth = 5000;
    MainChar* hero = Flying(0, 150, 0);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Reaching(*hero), nullptr);
    Frame(3);
    EXPECT_FLOAT_EQ(progress().lastBossHealth, 800);  // capped at 1000 when it came out, then hit

    // Only the run ends here. The saved progress is left alone, so the second boss starts from 800
    // and the same hit of 200 leaves 600.
    GameMaster::EndSession();
    hero = Flying(0, 150, 0);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Reaching(*hero), nullptr);
    Frame(3);
    EXPECT_FLOAT_EQ(progress().lastBossHealth, 600);
}

TEST_F(LastBossTest, AChiliOnASurvivingBossHitsItAgainAndSpendsTheBomb) {
    progress().chiliBomb = 1;
    progress().lastBossHealth = 1000;
    MainChar* hero = Flying(0, 150, 0);
    ASSERT_NE(hero, nullptr);
    // Set up before the boss is reached, so that the follower is already there when the hero is
    // stopped.
    auto sent = ChiliFollower(30);
    ASSERT_NE(Reaching(*hero), nullptr);
    Frame(3);
    ASSERT_FLOAT_EQ(progress().lastBossHealth, 800);
    Frame(100);
    EXPECT_EQ(*sent, 1);
    // In this second hit the chili's own strength stands where the run speed stood in the first,
    // with the same 50 on top. It is read from the stats so that the check follows any change to
    // them.
    EXPECT_FLOAT_EQ(progress().lastBossHealth, 800 - CharacterStats::chiliBoomHorizontal() - 50);
    EXPECT_EQ(progress().chiliBomb, 0);
    EXPECT_TRUE(hero->isDead);  // the boss still stands: the run ends on it
    EXPECT_GE(FramesUntilDebrief(*hero, 250), 170);
}

TEST_F(LastBossTest, TheCookingLoopStopsWhenTheBossGoes) {
    // With no bomb in stock, no chili can step in and change how the encounter goes.
    progress().chiliBomb = 0;
    progress().lastBossHealth = 1000;
    MainChar* hero = Flying(0, 150, 0);
    ASSERT_NE(hero, nullptr);
    LastBoss* boss = Reaching(*hero);
    ASSERT_NE(boss, nullptr);
    Frame(3);
    boss->OnAskForStop();  // the clip's "askForStop"
    Frame(25);
    // Asserted before the boss is pooled, since silence afterwards proves nothing unless the loop
    // was playing.
    ASSERT_TRUE(boss->aud.IsPlaying());
    boss->pup()->Pool();
    EXPECT_FALSE(boss->aud.IsPlaying());
}

TEST_F(LastBossTest, TheStopwatchHoldsTheHeroAndNeverLosesHealth) {
    // Bombs are in stock and a follower is ready, so a rescue that does not come cannot be put
    // down to a lack of either.
    progress().chiliBomb = 2;
    progress().lastBossHealth = 700;
    MainChar* hero = Flying(0, 150, 0);
    ASSERT_NE(hero, nullptr);
    auto sent = ChiliFollower(30);
    LastBoss* watch = Reaching(*hero, "enemies/stopwatch");
    ASSERT_NE(watch, nullptr);
    Frame(3);
    EXPECT_TRUE(hero->stoppedByStopwatch);
    EXPECT_FALSE(hero->onLastBoss);
    EXPECT_FLOAT_EQ(progress().lastBossHealth, 700);
    const int frames = FramesUntilDebrief(*hero, 200);
    // Counted from after the three frames above, so the debrief comes 88 to 95 frames after the
    // start, about half the wait at a surviving boss.
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 92);
    EXPECT_EQ(*sent, 0);  // no rescue from the stopwatch
    // It was placed 1 to the left of the hero, so equal positions show that it has moved onto him.
    EXPECT_FLOAT_EQ(watch->x(), hero->x());
}
}  // namespace
