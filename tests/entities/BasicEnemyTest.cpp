/*
 * Drives pooled gummies through steering, leaving the field, rewards, smashing and death, against
 * a flying hero and a pinned run speed. Walker brings up the hero and then takes a ground gummy,
 * which is why tests that need another kind still call it first. Tests of a single step set fields
 * and call update() or the registered "mainUpdate" directly, so the outcome can be computed
 * exactly; tests of a death run frames until the gummy is back on its pool's stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "HeapProbe.h"
#include "data/FieldStats.h"
#include "engine/Audio.h"
#include "engine/Transform.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class BasicEnemyTest : public GummyFixture {
  protected:
    // A hero at speed and a plain ground gummy at x, its motion under the test's control.
    BasicEnemy* Walker(float at = 1000) {
        // A hero that could not be made is passed on as null, so the ASSERT_NE in each test stops
        // it before anything is dereferenced.
        MainChar* hero = Flying(0, 100, 0);
        if (hero == nullptr) return nullptr;
        Run().easedSpeed = 100;
        Run().hookSpeed = 0;
        return Take("enemies/01_base/basic1", {at, -560, 0});
    }
    static bool Pooled(BasicEnemy* e) { return e->pup()->onPoolStack(); }
    // Counts exact names over the whole sound history, so a caller that wants the count for one
    // gummy has to clear the history first.
    static int Played(const std::string& name) {
        const auto& h = Audio::history();
        return static_cast<int>(
            std::count_if(h.begin(), h.end(), [&](const SoundRequest& r) { return r.name == name; }));
    }
};

TEST_F(BasicEnemyTest, SteeringSlowsTowardTheTargetScreenSpeedAndNeverBelowTheFloor) {
    // The first four values are set before a single update and the last three are expected after
    // it.
    struct Case {
        float vX, minvX, target, slow;
        float vXAfter, targetAfter, slowAfter;
    };
    // In the third row a coefficient of 0.5 is raised to 0.8, so vX becomes 97 * 0.8 = 77.6 and
    // the coefficient then decays to 0.8 * 0.99 = 0.792. In the fourth the same 77.6 lies under a
    // minvX of 90 and is lifted to it. The second row brakes with 1, which leaves vX at 97; only
    // the lowered 0.99 would be felt on a following update.
    const Case cases[] = {
        {90, 20, 5, 1, 90, 5, 1},                           // crossing fast enough: untouched
        {97, 20, 5, 1, 97, (5 - 0.0005f) * 0.997f, 0.99f},  // too slow across the screen: it brakes
        {97, 20, 5, 0.5f, 97 * 0.8f, (5 - 0.0005f) * 0.997f, 0.792f},   // the brake never bites below 0.8
        {97, 90, 5, 0.8f, 90, (5 - 0.0005f) * 0.997f, 0.792f},          // braked under minvX: held at it
        {110, 20, 0, 1, 110, 0.1f * 0.997f - 0.0005f * 0.997f, 0.99f},  // far ahead: the target drifts up
    };
    BasicEnemy* e = Walker();
    ASSERT_NE(e, nullptr);
    for (const Case& c : cases) {
        // The rows share one gummy, so the position and the flag an earlier update may have
        // changed are put back first.
        e->x(1000);
        e->quittedScreen = false;
        e->vX = c.vX;
        e->minvX = c.minvX;
        e->targetVXInScreen = c.target;
        e->slowCoefficient = c.slow;
        e->update();
        // The step uses the vX from before braking, so a brake shows in the position only from the
        // next update on.
        EXPECT_NEAR(e->x(), 1000 + (c.vX - Run().generalSpeed()), 1e-3) << c.vX;
        EXPECT_NEAR(e->vX, c.vXAfter, 1e-3) << c.vX;
        EXPECT_NEAR(e->targetVXInScreen, c.targetAfter, 1e-4) << c.vX;
        EXPECT_NEAR(e->slowCoefficient, c.slowAfter, 1e-4) << c.vX;
    }
}

TEST_F(BasicEnemyTest, FarAheadOnlyAGummyFasterThanTheScrollLeaves) {
    BasicEnemy* slow = Walker(4001);
    ASSERT_NE(slow, nullptr);
    // Both gummies stand at 4001 and differ only in the sign of vX minus the scroll: at -1 the
    // gummy loses ground to the scroll and stays, at +1 it pulls away and is pooled.
    slow->vX = Run().generalSpeed() - 1;
    slow->update();
    EXPECT_FALSE(Pooled(slow));
    BasicEnemy* fast = Take("enemies/01_base/basic1", {4001, -560, 0});
    ASSERT_NE(fast, nullptr);
    fast->vX = Run().generalSpeed() + 1;
    fast->update();
    EXPECT_TRUE(Pooled(fast));
}

TEST_F(BasicEnemyTest, APolicePassingTheLineReportsOnce) {
    ASSERT_NE(Walker(), nullptr);
    BasicEnemy* cop = Take("enemies/01_base/police", {-400, -560, 0});
    ASSERT_NE(cop, nullptr);
    auto passed = CountTrigger("policePassed");
    // The two positions bracket the line: nothing is reported from -590, and from -610 the first
    // update reports while the second stays silent.
    cop->x(-590);
    cop->update();
    EXPECT_EQ(*passed, 0);
    cop->x(-610);
    cop->update();
    cop->update();
    EXPECT_EQ(*passed, 1);
}

TEST_F(BasicEnemyTest, AfterTheHerosDeathGummiesSpeedUpAndLeaveUntilABombRescue) {
    BasicEnemy* e = Walker();
    ASSERT_NE(e, nullptr);
    e->vX = 10;
    GameMaster::caller().Call("mainDied");
    const float x0 = e->x();
    // Read right before the update, because the expected step is scaled by it.
    const float t = GameHelper::timeTimeScale;
    // Runs whatever is registered under "mainUpdate" at this moment, so a routine swapped in by
    // the hero's death would be the one tested.
    e->pup()->GetUpdate("mainUpdate")->Exec();
    EXPECT_NEAR(e->x(), x0 + 10 * t, 1e-4);  // no scroll any more
    EXPECT_NEAR(e->vX, 10.03333f, 1e-4);
    GameMaster::caller().Call("useBomb");
    e->minvX = 0;
    e->targetVXInScreen = -100;
    const float x1 = e->x();
    e->pup()->GetUpdate("mainUpdate")->Exec();
    // After the rescue the scroll is subtracted again, and the vX used is the 10.03333 reached by
    // the earlier step.
    EXPECT_NEAR(e->x(), x1 + (10.03333f - Run().generalSpeed()) * GameHelper::timeTimeScale, 1e-3);
}

TEST_F(BasicEnemyTest, RewardReadersFollowTheKindAndTheHatGlitch) {
    BasicEnemy* e = Walker();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->cashToGive(), FieldStats::groundGummyMoney() * 10);
    EXPECT_FLOAT_EQ(e->stompToGive(), FieldStats::groundGummyStomp() * 1.2f);
    // The mod stays on for the rest of the test. Cash drops from ten times the base to one, while
    // stomp rises from 1.2 times to 1.2 * 2.5 = 3 times.
    progress().activeMods.push_back("hatGummiesMask");
    EXPECT_FLOAT_EQ(e->cashToGive(), FieldStats::groundGummyMoney());
    EXPECT_FLOAT_EQ(e->stompToGive(), FieldStats::groundGummyStomp() * 1.2f * 2.5f);
    e->specialEffect = SpecialEnemyType::goldenMole;
    EXPECT_FLOAT_EQ(e->stompToGive(), 3 * FieldStats::groundGummyStomp());
    e->specialEffect = SpecialEnemyType::goodPolice;
    EXPECT_FLOAT_EQ(e->stompToGive(), 0);
    BasicEnemy* cop = Take("enemies/01_base/police", {900, -560, 0});
    ASSERT_NE(cop, nullptr);
    EXPECT_FLOAT_EQ(cop->cashToGive(), 0);
}

TEST_F(BasicEnemyTest, TheHookTargetGivesNoHorizontalBoostWhenSmashed) {
    BasicEnemy* e = Walker();
    ASSERT_NE(e, nullptr);
    MainChar* hero = MainChar::instance.Get();
    hero->hookEnem = e;
    hero->generalSpeed(100);
    e->getSmashed();
    EXPECT_FLOAT_EQ(hero->generalSpeed(), 100);
    BasicEnemy* other = Take("enemies/01_base/basic1", {900, -560, 0});
    ASSERT_NE(other, nullptr);
    // With the hook target cleared the smash must change the speed; 100 still serves as the
    // baseline because the first smash left it alone.
    hero->hookEnem.Reset();
    other->getSmashed();
    EXPECT_NE(hero->generalSpeed(), 100);
}

TEST_F(BasicEnemyTest, ASmashedGummyReturnsToItsPoolAndComesBackAsNew) {
    BasicEnemy* e = Walker();
    ASSERT_NE(e, nullptr);
    e->getSmashed();
    EXPECT_TRUE(e->isDead);
    Frame(6);
    ASSERT_TRUE(Pooled(e));
    // Taken under the same name, so the pool returns the gummy just smashed, and any flag,
    // disabled collider or squashed scale left from its death would show here.
    BasicEnemy* again = Take("enemies/01_base/basic1", {800, -560, 0});
    ASSERT_EQ(again, e);  // the pool hands the same object back
    EXPECT_FALSE(again->isDead);
    EXPECT_FALSE(again->hatAway);
    EXPECT_FALSE(again->alreadyGiven);
    EXPECT_TRUE(again->col()->enabled());
    EXPECT_EQ(again->transform().localScale().y, 1);
}

TEST_F(BasicEnemyTest, ACottonBlastWithoutSustainThrowsTheGummyUpAndKillsItByDistance) {
    BasicEnemy* e = Walker(1500);
    ASSERT_NE(e, nullptr);
    e->isDeadByCotton = true;
    e->getExploded(true, false, false);
    EXPECT_TRUE(e->isDead);
    EXPECT_GE(e->vY, 15);
    EXPECT_LE(e->vY, 49);
    EXPECT_FALSE(Pooled(e));
    Frame();
    EXPECT_FALSE(Pooled(e));  // its death waits one tick per 100 units to the hero
    // Bounded, so a gummy that never dies fails the check below and does not hang the test.
    for (int i = 0; i < 200 && !Pooled(e); ++i) Frame();
    EXPECT_TRUE(Pooled(e));
}

TEST_F(BasicEnemyTest, ASpecialGummysFinishPlaysItsRowOnceAndNothingWhenCaught) {
    struct Case {
        SpecialEnemyType kind;
        const char* sound;  // "" for the rows without one
        bool countsAsKill;
    };
    const Case cases[] = {
        {SpecialEnemyType::pogo, "QM3_SFX_Punch_Activate", true},
        {SpecialEnemyType::honeyPot, "QM3_SFX_HoneyPot_Activate", true},
        {SpecialEnemyType::explosive, "", false},
    };
    ASSERT_NE(Walker(), nullptr);
    for (const Case& c : cases) {
        for (const bool caught : {false, true}) {
            // A new counter and an empty sound history for each pass keep the counts to this one
            // gummy.
            auto kills = CountTrigger("specialKill");
            Audio::Clear();
            BasicEnemy* e = Take("enemies/01_base/basic1", {900, -560, 0});
            ASSERT_NE(e, nullptr);
            e->specialEffect = c.kind;
            e->isSpecial = true;
            e->caught = caught;
            e->die();
            Frame(2);
            EXPECT_TRUE(Pooled(e));
            // Being caught cancels both the kill and the sound, whichever row is played.
            const int expectedKills = c.countsAsKill && !caught ? 1 : 0;
            EXPECT_EQ(*kills, caught ? 0 : expectedKills) << static_cast<int>(c.kind);
            if (*c.sound) {
                EXPECT_EQ(Played(c.sound), caught ? 0 : 1) << static_cast<int>(c.kind);
            }
        }
    }
}

// A balloon gummy's balloon flies on alone once its wielder dies and is parked under its own
// name: its first parking, in the middle of a flight or a menu, builds nothing.
TEST_F(BasicEnemyTest, AFreeBalloonIsParkedTheFirstTimeWithoutTheHeap) {
    GameObject* wielder = Puppet::instantiate("enemies/01_base/jetpacker", {900, -300, 0});
    ASSERT_NE(wielder, nullptr);
    Transform* piece = wielder->transform().Find("balloon");
    ASSERT_NE(piece, nullptr);
    Puppet* balloon = piece->gameObject()->GetComponent<Puppet>();
    ASSERT_NE(balloon, nullptr);
    piece->SetParent(wielder->transform().parent(), true);  // flown off
    // Room in the pool's child list is made beforehand, so its growth is not counted against the
    // parking.
    Puppet::pooledGOs()->transform().ReserveChildren(16);
    const uint64_t before = HeapProbe::Count();
    balloon->Pool();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_TRUE(balloon->pooled);
}
}  // namespace
