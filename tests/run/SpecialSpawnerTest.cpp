/*
 * Tests the special spawners: how likely an attempt is to succeed, how long the gap to the next
 * one gets, and how successes, misses and other placements change both. Most tests start a run,
 * replace the filler spawner's set through Use(), and make single attempts fall due with
 * Attempt(). An attempt ends either as a placement or as a miss that shortens the next gap. The
 * spawn multipliers are static and shared by all spawners, so the base fixture resets them to 1
 * before each test.
 */
#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "run/SpecialSpawner.h"

namespace {
class SpecialSpawnerTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RegisterGummy("enemies/Pogo", "Pogo", true);
        RegisterGummy("enemies/Kirby", "Kirby", false);
        RegisterGummy("enemies/01_base/cashWalker", "cashWalker", true);
    }

    // Hands the filler spawner its own set, so only these spawners run.
    static std::vector<SpecialSpawner>& Use(GameHelper& run, std::vector<SpecialSpawner> set) {
        // Builds a new vector, so the level's own set is left as it was. The next call replaces
        // this one; take the returned reference anew after each call.
        run.spawnerBasic->specials = std::make_shared<std::vector<SpecialSpawner>>(std::move(set));
        return *run.spawnerBasic->specials;
    }

    // A spawner active from the start of the run, with a fixed gap.
    static SpecialSpawner Fixed(std::string path, float gap, float chance, std::string type) {
        // Equal ends make the gap draw a fixed number, which lets tests compare distances exactly.
        return SpecialSpawner(std::move(path), {gap, gap}, {0, 0}, chance, 0, -1, std::move(type));
    }

    // Lets one attempt fall due and runs it.
    static bool Attempt(GameHelper& run, SpecialSpawner& s) {
        // Lands exactly on the due distance, which already counts as due. The attempt then moves
        // lastSpawn up to it, so repeated calls step forward by one gap each.
        run.specialSpawnDistance = s.lastSpawn + s.distForNextSpawn;
        return s.updateSpawn();
    }
};

TEST_F(SpecialSpawnerTest, ChanceFollowsDoorStageLuckAndRift) {
    GameHelper& run = Begin();
    struct Case {
        int luck, step, rift;
        float m;
    };
    const Case cases[] = {
        {0, 0, 0, 1},    {0, 1, 0, 0.8f}, {0, 2, 0, 0.6f}, {0, 4, 0, 0.4f}, {3, 0, 0, 2.05f},
        {3, 4, 0, 1.0f}, {2, 3, 2, 0.8f}, {0, 0, 1, 0.6f}, {0, -10, 0, 3},  {20, 0, 0, 5},
    };
    const SpecialSpawner s = Fixed("enemies/Pogo", 1000, 0.1f, "miniGame1");
    for (const Case& c : cases) {
        progress().luck = c.luck;
        run.currentStep = c.step;
        run.riftLevel = c.rift;
        // The result is chance × multiplier × m, built from the arguments and not from the
        // spawner's own 0.1. It is not cut at 1: luck 3 at step 0 gives 0.5 × 2 × 2.05 = 2.05.
        EXPECT_NEAR(s.evaluateChanceToSpawn(0.5f, 2), 0.5f * 2 * c.m, 1e-5)
            << c.luck << " " << c.step << " " << c.rift;
    }
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, PityMultipliersOutliveTheSessionUntilACategorySucceeds) {
    GameHelper& run = Begin();
    run.distance = 100;
    // A chance so small that each attempt misses, yet not zero: a zero chance would leave the
    // multiplier untouched.
    std::vector<SpecialSpawner>& set = Use(run, {Fixed("enemies/Pogo", 1000, 1e-9f, "miniGame1")});
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Attempt(run, set[0]));
    // Nothing of the five mini-game specials bought: each miss adds 0.01 + 0.02.
    EXPECT_NEAR(SpecialSpawner::increaseSpawnChanceMiniGame1, 1.12f, 1e-5);
    // Four misses at 0.03 give 1.12, and that scales a chance of 0.1 to 0.112. The second
    // mini-game category keeps its own multiplier and stays at 1.
    EXPECT_NEAR(set[0].evaluateChanceToSpawn(0.1f, SpecialSpawner::increaseSpawnChanceMiniGame1), 0.112f,
                1e-6);
    EXPECT_FLOAT_EQ(SpecialSpawner::increaseSpawnChanceMiniGame2, 1);
    GameMaster::EndSession();
    Frame();

    GameHelper& next = Begin();
    next.distance = 100;
    EXPECT_NEAR(SpecialSpawner::increaseSpawnChanceMiniGame1, 1.12f, 1e-5);
    progress().pogo = 1;  // one of five bought: the misses now add 0.01 + 0.02 × 0.8
    std::vector<SpecialSpawner>& again = Use(next, {Fixed("enemies/Pogo", 1000, 1e-9f, "miniGame1")});
    EXPECT_FALSE(Attempt(next, again[0]));
    // Carries on from the earlier session: 1.12 + 0.01 + 0.016 = 1.146.
    EXPECT_NEAR(SpecialSpawner::increaseSpawnChanceMiniGame1, 1.146f, 1e-5);
    // Makes the next attempt certain, because a success is what takes the multiplier back to 1.
    again[0].percentAppear = 1;
    EXPECT_TRUE(Attempt(next, again[0]));
    EXPECT_FLOAT_EQ(SpecialSpawner::increaseSpawnChanceMiniGame1, 1);
    EXPECT_EQ(CountActive("Pogo"), 1);
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, ZeroChanceNeverPlacesAndShortensEveryGap) {
    GameHelper& run = Begin();
    run.distance = 100;
    struct Case {
        const char* type;
        float factor;
    };
    for (const Case c :
         {Case{"spdBoost", 0.5f}, Case{"bonus", 0.75f}, Case{"soRare", 0.75f}, Case{"", 0.75f}}) {
        std::vector<SpecialSpawner>& set = Use(run, {Fixed("enemies/Pogo", 1000, 0, c.type)});
        // The sum of the three multipliers is compared before and after, so a change in one of
        // them shows without a branch per type.
        const float before = SpecialSpawner::increaseSpawnChanceBonus +
                             SpecialSpawner::increaseSpawnChanceSpdBoost +
                             SpecialSpawner::increaseSpawnChanceSoRare;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Attempt(run, set[0])) << c.type;
            // Each miss works from the full gap of 1000 and not from the shortened one: a speed
            // boost gives 500 three times over, not 500, 250, 125.
            EXPECT_FLOAT_EQ(set[0].distForNextSpawn, 1000 * c.factor) << c.type;
        }
        EXPECT_FLOAT_EQ(SpecialSpawner::increaseSpawnChanceBonus +
                            SpecialSpawner::increaseSpawnChanceSpdBoost +
                            SpecialSpawner::increaseSpawnChanceSoRare,
                        before)
            << c.type;
    }
    EXPECT_EQ(CountActive("Pogo"), 0);
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, NothingHappensBeforeTheGapRunsOutAndInactiveSpawnersStillStep) {
    GameHelper& run = Begin();
    run.distance = 100;
    // Chance 1 but a window from 5000 to 9000, so at distance 100 only the window can make an
    // attempt fail.
    std::vector<SpecialSpawner>& set =
        Use(run, {SpecialSpawner("enemies/Pogo", {1000, 1000}, {0, 0}, 1, 5000, 9000, "miniGame1")});
    SpecialSpawner& s = set[0];
    const float gap = s.distForNextSpawn;
    // One unit short of due: the call must change neither lastSpawn nor the gap.
    run.specialSpawnDistance = gap - 1;
    EXPECT_FALSE(s.updateSpawn());
    EXPECT_FLOAT_EQ(s.lastSpawn, 0);
    EXPECT_FLOAT_EQ(s.distForNextSpawn, gap);

    // Outside its window: the attempt closes as a miss, the multiplier untouched.
    EXPECT_FALSE(Attempt(run, s));
    // Even outside the window the attempt is used up and lastSpawn moves on. If it stayed, the
    // spawner would be due again at once.
    EXPECT_FLOAT_EQ(s.lastSpawn, gap);
    EXPECT_FLOAT_EQ(s.distForNextSpawn, 750);
    EXPECT_FLOAT_EQ(SpecialSpawner::increaseSpawnChanceMiniGame1, 1);

    run.distance = 5001;
    EXPECT_TRUE(Attempt(run, s));
    EXPECT_EQ(CountActive("Pogo"), 1);
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, GapsShrinkWithSpeedDownToAQuarter) {
    GameHelper& run = Begin();
    run.distance = 100;
    struct Case {
        float speed;
        int luck, rift;
        float factor;
    };
    // The rows fit 1 − 0.5 × (speed − 250) / d, never below 0.25. Here d is 850, less 100 per luck
    // and plus 30 per rift level, and at least 250: luck 9 would give −50, so 250 is used. At
    // speed 1525 the factor is 1 − 0.5 × 1275 / 850 = 0.25, just where the floor begins.
    const Case cases[] = {
        {249, 0, 0, 1},
        {850, 0, 0, 1 - 0.5f * 600 / 850},
        {1525, 0, 0, 0.25f},
        {3000, 0, 0, 0.25f},
        {850, 2, 0, 1 - 0.5f * 600 / 650},
        {850, 0, 10, 1 - 0.5f * 600 / 1150},
        {400, 9, 0, 1 - 0.5f * 150 / 250},
    };
    for (const Case& c : cases) {
        run.generalSpeed(c.speed);
        progress().luck = c.luck;
        run.riftLevel = c.rift;
        SpecialSpawner s = Fixed("enemies/Pogo", 1000, 0, "miniGame1");
        // Called without an attempt, so the 0.75 of a miss does not enter and the first row keeps
        // the full 1000.
        s.DetermineNewSpawn(true);
        EXPECT_NEAR(s.distForNextSpawn, 1000 * c.factor, 0.01) << c.speed << " " << c.luck << " " << c.rift;
    }
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, PlacementPushesTheActiveSpawnersBack) {
    GameHelper& run = Begin();
    run.distance = 100;
    struct Case {
        const char* type;
        int low, high, samePath;
    };
    const Case cases[] = {{"spdBoost", 1, 699, 560}, {"bonus", 0, 349, 280}, {"miniGame1", 5, 3499, 2800}};
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            // Gaps of 0 let distForNextSpawn show the push alone, and a new set per round keeps
            // pushes from adding up. The three spawners differ in one respect each: the placed
            // path, another path of the same type, and the placed path before its window opens.
            std::vector<SpecialSpawner>& set =
                Use(run, {Fixed("enemies/Pogo", 0, 1, c.type), Fixed("enemies/Barrel", 0, 1, c.type),
                          SpecialSpawner("enemies/Pogo", {0, 0}, {0, 0}, 1, 50000, -1, c.type)});
            run.spawnerBasic->RetardSpecialsRandom(c.type, "enemies/Pogo");
            // The spawner with the placed path gets a fixed extra on top of the random push: for a
            // speed boost 1 to 699 plus 560, so 561 to 1259.
            EXPECT_GE(set[0].distForNextSpawn, c.low + c.samePath) << c.type;
            EXPECT_LE(set[0].distForNextSpawn, c.high + c.samePath) << c.type;
            EXPECT_GE(set[1].distForNextSpawn, c.low) << c.type;
            EXPECT_LE(set[1].distForNextSpawn, c.high) << c.type;
            EXPECT_FLOAT_EQ(set[2].distForNextSpawn, 0) << c.type;  // not active yet
        }
    }
    // Unlike the random push, this one also reaches the spawner that is not active yet: it goes
    // from 0 to exactly 5000.
    run.spawnerBasic->RetardSpecials();
    for (const SpecialSpawner& s : *run.spawnerBasic->specials) EXPECT_GE(s.distForNextSpawn, 5000);
    EXPECT_FLOAT_EQ((*run.spawnerBasic->specials)[2].distForNextSpawn, 5000);
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, CookinatorComesOncePerRun) {
    GameHelper& run = Begin();
    run.distance = 100;
    std::vector<SpecialSpawner>& set = Use(run, {Fixed("enemies/Kirby", 1000, 1, "")});
    // Fixed() sets no such flag, so the constructor has to recognise this spawner from its
    // arguments.
    ASSERT_TRUE(set[0].isCookinator);
    EXPECT_TRUE(Attempt(run, set[0]));
    // Set by hand here. With a chance of 1 and an open window, this flag is all that can turn the
    // second attempt down.
    run.hasAlreadyPlayedCookinator = true;
    EXPECT_FALSE(Attempt(run, set[0]));
    EXPECT_FLOAT_EQ(set[0].distForNextSpawn, 750);  // closed as a miss
    EXPECT_EQ(CountActive("Kirby"), 1);
    GameMaster::EndSession();
}

TEST_F(SpecialSpawnerTest, MissingTemplatePlacesNothingAndKeepsStepping) {
    GameHelper& run = Begin();
    run.distance = 100;
    std::vector<SpecialSpawner>& set = Use(run, {Fixed("enemies/NoSuchGummy", 1000, 1, "")});
    // The chance of 1 succeeds but there is nothing to place, so the attempt must count as a miss
    // with a gap of 750 and not as a placement.
    EXPECT_FALSE(Attempt(run, set[0]));
    EXPECT_FLOAT_EQ(set[0].distForNextSpawn, 750);
    GameMaster::EndSession();
}
}  // namespace
