/*
 * Pins the data that Level1 builds: the door timeline, the unlock events, the spawn packs, the
 * special spawners and the door layouts. Tests that depend on player progress or on the occasion
 * set it first and build the level afterwards, because the tables already hold the resulting
 * values when they are read. The unlock tests work through static functions instead, and those
 * also change the caught list in Progress. Expected numbers are written out here, so a change to a
 * table has to be repeated in this copy.
 */
#include <algorithm>
#include <string>

#include "RunFixture.h"
#include "data/CharacterStats.h"
#include "data/SpawnStats.h"
#include "run/BasicLevel.h"

namespace {
class Level1Test : public RunFixture {
  protected:
    // Master::occasion is shared static state and decides the path of spawner 44. It is cleared at
    // both ends of a test so that the table test, which expects NyanHoliday there, does not depend
    // on what ran before it.
    void SetUp() override {
        RunFixture::SetUp();
        Master::occasion.clear();
    }
    void TearDown() override {
        Master::occasion.clear();
        RunFixture::TearDown();
    }

    // Every unlock of the table present, so no caught id is handed back.
    static void UnlockEverything() {
        // The character list is replaced, not extended, so the starting hero has to be named again
        // along with the two that can be unlocked.
        Progress& p = progress();
        p.adGummy = p.isLuckUnlocked = p.isCopControlUnlocked = p.isStrengthUnlocked = true;
        p.isRatingFlowUnlocked = p.reachedTimeAttack = p.consumablesAvailable = p.isLuckyGummyUnlocked = true;
        p.characters = {"quesoroMoxen", "dovadivuv", "reviz"};
    }
};

TEST_F(Level1Test, TimelineHoldsTheFiveDoorsAndNothingElse) {
    Level1 level;
    const int doors[] = {75000, 187500, 385000, 745000, 1275000};
    // An assertion rather than an expectation, since the loop below indexes five entries and must
    // not run on a shorter list.
    ASSERT_EQ(level.events->size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*level.events)[i].time, doors[i]);
        EXPECT_EQ((*level.events)[i].type, "door");
        // Doors carry -1, which keeps them apart from the unlock events, whose positive ids are
        // what the caught list records.
        EXPECT_EQ((*level.events)[i].id, -1);
    }
}

TEST_F(Level1Test, UnlockEventsStandAtTheirTruncatedDistances) {
    struct Row {
        const char* type;
        int time, id;
    };
    // Rows run by distance, and the ids do not follow that order: 66 and 77 come before 6, and 9
    // before 7. Saved caught lists hold these ids, so giving an event a new id changes what an
    // existing list means.
    const Row rows[] = {
        {"UnlockPinata", 49500, 1},       {"NewCharDovadivuv", 79300, 2}, {"UnlockLuck", 108750, 3},
        {"UnlockCopControl", 142500, 4},  {"UnlockStrength", 176250, 5},  {"RatingFlowBeginning", 192800, 66},
        {"UnlockTimeAttack", 286250, 77}, {"NewCharReviz", 391300, 6},    {"ThirdDoorPassed", 565000, 9},
        {"UnlockLuckyGummy", 1094800, 7},
    };
    for (const Row& row : rows) {
        const auto& all = Level1::allSpecialEvents();
        // The lookup is by type, so this test holds each event's values but not its place in the
        // table.
        auto found =
            std::find_if(all.begin(), all.end(), [&](const LevelEvent& e) { return e.type == row.type; });
        ASSERT_NE(found, all.end()) << row.type;
        EXPECT_EQ(found->time, row.time) << row.type;
        EXPECT_EQ(found->id, row.id) << row.type;
        EXPECT_EQ(found->strength, 0) << row.type;
    }
}

TEST_F(Level1Test, NextUncaughtUnlockIsTheNearestAndCaughtIdsWithoutTheirUnlockComeBack) {
    struct Case {
        const char* name;
        std::vector<int> caught;
        bool everythingUnlocked;
        const char* expected;  // nullptr: no event
        std::vector<int> caughtAfter;
    };
    // In the third case ids 1 and 2 are caught but neither unlock is present. Both leave the list,
    // yet neither is offered in the same call, so the answer is id 3 at 108750. In the fourth, id
    // 1 is handed back and the nearest event that was not caught is id 2 at 79300.
    const Case cases[] = {
        {"nothing caught", {}, false, "UnlockPinata", {}},
        {"all caught, all unlocked",
         {1, 2, 3, 4, 5, 66, 77, 6, 9, 7},
         true,
         nullptr,
         {1, 2, 3, 4, 5, 66, 77, 6, 9, 7}},
        {"the mango hero missing", {1, 2}, false, "UnlockLuck", {}},
        {"a caught id without its unlock is passed over", {3, 3, 1}, false, "NewCharDovadivuv", {3, 3}},
    };
    for (const Case& c : cases) {
        Progress& p = progress();
        // These two lines take back the unlocks of ids 1 and 2 alone. The other flags set by
        // UnlockEverything in the second case stay on for the cases after it, which a new row has
        // to take into account.
        p.adGummy = false;
        p.characters = {"quesoroMoxen"};
        if (c.everythingUnlocked) UnlockEverything();
        p.listOfCaughtSpecials = c.caught;
        // The call edits listOfCaughtSpecials as well as returning an event, so it is made once
        // per case and its result kept.
        const std::vector<LevelEvent> next = Level1::specialLevelEvents();
        if (c.expected == nullptr) {
            EXPECT_TRUE(next.empty()) << c.name;
        } else {
            ASSERT_EQ(next.size(), 1u) << c.name;
            EXPECT_EQ(next[0].type, c.expected) << c.name;
        }
        EXPECT_EQ(p.listOfCaughtSpecials, c.caughtAfter) << c.name;
    }
}

TEST_F(Level1Test, HandedBackHeroIsOfferedInTheNextSession) {
    Progress& p = progress();
    // Id 1 has its unlock and stays. Id 2 has no hero behind it, so the first call drops it but
    // still offers id 3; the second call finds 2 uncaught, and 79300 comes before 108750.
    p.listOfCaughtSpecials = {1, 2};
    p.adGummy = true;
    EXPECT_EQ(Level1::specialLevelEvents().front().type, "UnlockLuck");
    EXPECT_EQ(p.listOfCaughtSpecials, std::vector<int>{1});
    EXPECT_EQ(Level1::specialLevelEvents().front().type, "NewCharDovadivuv");
}

TEST_F(Level1Test, CaughtIdLosesOneOccurrencePerHandBack) {
    Progress& p = progress();
    // With adGummy off, each call removes a single 1: {1, 1, 2} becomes {1, 2}, then {2}. Id 1 was
    // still caught when each call began, so both calls answer with UnlockLuck.
    p.listOfCaughtSpecials = {1, 1, 2};
    p.adGummy = false;
    p.characters = {"quesoroMoxen", "dovadivuv"};
    EXPECT_EQ(Level1::specialLevelEvents().front().type, "UnlockLuck");
    EXPECT_EQ(p.listOfCaughtSpecials, (std::vector<int>{1, 2}));
    EXPECT_EQ(Level1::specialLevelEvents().front().type, "UnlockLuck");
    EXPECT_EQ(p.listOfCaughtSpecials, std::vector<int>{2});
}

TEST_F(Level1Test, SpawnPacksScaleThePoliceWithCopControl) {
    // Has to precede both the rate query and the level, because the packs store police shares that
    // are already multiplied by this rate.
    progress().copControl = 4;
    const float r = CharacterStats::copControlSpawnRate();
    ASSERT_FLOAT_EQ(r, 0.99f);
    Level1 level;
    struct Row {
        int pack;
        float minRate, maxRate, cops, copsEnd, low, mid, high;
    };
    // The police columns are the shares before scaling: pack 2 runs from 0.99 * 0.01 = 0.0099 to
    // 0.99 * 0.0275 = 0.027225. Each later pack starts below the end of the one before, as 0.01
    // follows 0.0125. The three height weights add up to 100 in every row.
    const Row rows[] = {
        {1, 240, 480, 0, 0.0125f, 62, 32, 6},       {2, 260, 510, 0.01f, 0.0275f, 57, 34, 9},
        {3, 290, 560, 0.0225f, 0.045f, 52, 36, 12}, {4, 330, 630, 0.0375f, 0.065f, 47, 38, 15},
        {5, 380, 720, 0.055f, 0.09f, 42, 40, 18},
    };
    ASSERT_EQ(level.SpawnInfos.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const SpawnInfoVO& p = level.SpawnInfos[i];
        const Row& row = rows[i];
        EXPECT_EQ(p.spawnPackage, row.pack);
        EXPECT_FLOAT_EQ(p.minSpawnRate, row.minRate);
        EXPECT_FLOAT_EQ(p.maxSpawnRate, row.maxRate);
        EXPECT_FLOAT_EQ(p.percentAirGummies, 0.15f);
        EXPECT_FLOAT_EQ(p.percentCops, r * row.cops);
        EXPECT_FLOAT_EQ(p.percentCopsEnd, r * row.copsEnd);
        EXPECT_EQ(p.percentAirHeights, (std::array<float, 3>{row.low, row.mid, row.high}));
        EXPECT_EQ(p.speedInScreen, 0);
        EXPECT_EQ(p.percentSpeed, 0);
    }
}

TEST_F(Level1Test, SpecialSpawnersFollowTheTableRowByRow) {
    Level1 level;
    const std::vector<SpecialSpawner>& s = *level.specialSpawns;
    ASSERT_EQ(s.size(), 46u);
    struct Row {
        size_t index;
        const char* path;
        float low, high, beginning, ending;
        const char* type;
    };
    // A sample of the 46 entries, checked by index, so inserting a spawner in the middle shifts
    // every row after it. Many windows are the stretch between two doors: 75000 to 187500 lies
    // between the first and second, 745000 to 1275000 between the fourth and fifth. The genie's
    // ending of -1 is not a distance.
    const Row rows[] = {
        {0, "enemies/01_base/explosiveWalker", 0, 0, 0, 11250, "spdBoost"},
        {1, "enemies/01_base/cashWalker", 0, 0, 0, 18750, "bonus"},
        {2, "enemies/01_base/cashFlying", 225, 550, 0, 75000, "bonus"},
        {6, "enemies/01_base/cashFlying", 325, 2450, 745000, 1275000, "bonus"},
        {8, "enemies/01_base/explosiveFlying", -225, 756.25f, 75000, 187500, "spdBoost"},
        {12, "enemies/01_base/cashWalker", 0, 0, 26250, 1275000, "bonus"},
        {14, "enemies/01_base/jetpacker", -375, -275, 26250, 1275000, "spdBoost"},
        {18, "enemies/Escalator", -250, 565.5f, 385000, 745000, "miniGame2"},
        {20, "enemies/Pogo", 0, 0, 0, 1275000, "miniGame1"},
        {24, "enemies/Barrel", -200, 1036.25f, 385000, 745000, "miniGame2"},
        {27, "enemies/Flappy", -175, 641.75f, 75000, 187500, "miniGame1"},
        {35, "enemies/Drill", -150, 1700, 745000, 1275000, "miniGame2"},
        {36, "enemies/HotPepper", 0, 0, 0, 1275000, "miniGame1"},
        {37, "enemies/Manboy", 150, 150, 0, 1275000, "miniGame1"},
        {39, "enemies/HoneyPot", 15, 818.75f, 75000, 187500, "soRare"},
        {42, "enemies/HoneyPot", 60, 2075, 745000, 1275000, "soRare"},
        {43, "enemies/Genie", 0, 2050, 0, -1, "soRare"},
        {44, "enemies/NyanHoliday", -150, 1800, 7500, 1275000, "soRareHoliday"},
        {45, "enemies/DupliDogHoliday", -150, 1800, 7500, 1275000, "soRareHoliday"},
    };
    for (const Row& row : rows) {
        const SpecialSpawner& sp = s[row.index];
        EXPECT_EQ(sp.path, row.path) << row.index;
        EXPECT_FLOAT_EQ(sp.spawnHeight.x, row.low) << row.index;
        EXPECT_FLOAT_EQ(sp.spawnHeight.y, row.high) << row.index;
        EXPECT_FLOAT_EQ(sp.beginning, row.beginning) << row.index;
        EXPECT_FLOAT_EQ(sp.ending, row.ending) << row.index;
        EXPECT_EQ(sp.type, row.type) << row.index;
    }

    // Frequencies and chances come from the spawn options, scaled where the table says so.
    const SO cash = SpawnStats::cashWalker();
    EXPECT_EQ(s[0].spawnFrequency, (Vector2{250, 20000}));
    EXPECT_FLOAT_EQ(s[0].percentAppear, SpawnStats::explosiveWalker().percentSpawn);
    EXPECT_EQ(s[1].spawnFrequency, (Vector2{cash.minSpawn * 0.5f, cash.maxSpawn * 0.5f}));
    EXPECT_FLOAT_EQ(s[2].percentAppear, SpawnStats::cashFlyer().percentSpawn * 1.25f);
    EXPECT_FLOAT_EQ(s[7].percentAppear, SpawnStats::explosiveFlyer().percentSpawn * 1.15f);
    const SO honey = SpawnStats::honeyPotSpawn();
    // The genie borrows the honey pot's distances, shortened to 0.8 of them, but keeps its own
    // chance of appearing.
    EXPECT_EQ(s[43].spawnFrequency, (Vector2{honey.minSpawn * 0.8f, honey.maxSpawn * 0.8f}));
    EXPECT_FLOAT_EQ(s[43].percentAppear, SpawnStats::genieSpawn().percentSpawn);
    // The first distance is held to a range, not to a value: from 0 up to the spawner's longest
    // interval.
    for (const SpecialSpawner& sp : s) {
        EXPECT_GE(sp.distForNextSpawn, 0) << sp.path;
        EXPECT_LE(sp.distForNextSpawn, sp.spawnFrequency.y) << sp.path;
        EXPECT_FALSE(sp.isCookinator) << sp.path;
    }
}

TEST_F(Level1Test, HolidayGummyFollowsTheOccasion) {
    struct Case {
        const char* occasion;
        const char* path;
    };
    for (const Case c : {Case{"easter", "enemies/NyanEaster"}, Case{"halloween", "enemies/NyanHalloween"},
                         Case{"holiday", "enemies/NyanHoliday"}, Case{"", "enemies/NyanHoliday"}}) {
        // The occasion must be in place before the level is built, as the path is already fixed in
        // the finished list. Hence a new level for each case.
        Master::occasion = c.occasion;
        Level1 level;
        EXPECT_EQ((*level.specialSpawns)[44].path, c.path) << c.occasion;
    }
}

TEST_F(Level1Test, DoorLayoutsHoldTheirAssetsInOrder) {
    Level1 level;
    // There are six layouts, one more than the doors on the timeline.
    const size_t sizes[] = {13, 14, 16, 18, 22, 22};
    ASSERT_EQ(level.doorAssets.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(level.doorAssets[i].size(), sizes[i]) << i;
    struct Probe {
        size_t layout, entry;
        int asset;
        float x0, y0, x1, y1;
    };
    // Entries are found by position, so the order inside a layout matters. Corners are fractions
    // from 0 to 1 despite the field names, the lower corner first; entry 10 of the last layout
    // spans x from 0.025 to 0.968.
    const Probe probes[] = {
        {0, 0, 0, .034f, .665f, .267f, .793f}, {0, 12, 1, .772f, .732f, .92f, .821f},
        {1, 2, 0, .024f, .347f, .272f, .625f}, {2, 15, 1, .836f, .168f, .985f, .594f},
        {3, 13, 0, .621f, .398f, .788f, .49f}, {4, 14, 0, .476f, .517f, .657f, .664f},
        {5, 9, 0, .027f, .019f, .61f, .691f},  {5, 10, 1, .025f, .018f, .968f, .846f},
    };
    for (const Probe& p : probes) {
        const DoorAsset& a = level.doorAssets[p.layout][p.entry];
        EXPECT_EQ(a.asset, p.asset) << p.layout << "/" << p.entry;
        EXPECT_EQ(a.minPercent, (Vector2{p.x0, p.y0})) << p.layout << "/" << p.entry;
        EXPECT_EQ(a.maxPercent, (Vector2{p.x1, p.y1})) << p.layout << "/" << p.entry;
    }
}
}  // namespace
