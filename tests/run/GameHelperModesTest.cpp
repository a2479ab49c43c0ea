/*
 * Checks what changes when a run is played as a time attack or in the rift, and the extras around
 * it: friends' pegs, the debrief's friend list, the stopwatch and the portal. Switching mode
 * replaces the level's special spawners, and the spawner must then point at that same new list.
 * The pack and spawner tables come from static functions and are also tested directly, without a
 * run. Results that arrive later, such as the shifted container or hidden faces, are read after a
 * few frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "data/CharacterStats.h"
#include "data/SpawnStats.h"
#include "frontend/Debrief.h"
#include "services/FBManager.h"

namespace {
class RunModesTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The flag is static and outlives a session, so it is reset before and after each test;
        // otherwise one test's loaded friends would count for the next.
        GameHelper::facebookFriendsLoaded = false;
        RegisterPlain("HiDistanceFieldFB", "HiDistanceFieldFB");
        RegisterPlain("stopwatchStopTransit", "stopwatchStopTransit");
        // The second argument is the name that Live looks for, so the template enemies/stopwatch
        // is found as stopwatch.
        RegisterPlain("enemies/stopwatch", "stopwatch");
    }
    void TearDown() override {
        GameHelper::facebookFriendsLoaded = false;
        LevelFixture::TearDown();
    }

    // Gives the first spawner with that path, which must be in the set. The reference points into
    // the set, so the set has to outlive it.
    static const SpecialSpawner& ByPath(const std::vector<SpecialSpawner>& set, std::string_view path) {
        auto found =
            std::find_if(set.begin(), set.end(), [&](const SpecialSpawner& s) { return s.path == path; });
        EXPECT_NE(found, set.end()) << path;
        return *found;
    }

    // The friends' pegs placed in the field, by score.
    static std::vector<int> Pegs() {
        std::vector<int> scores;
        // A peg stands 100 units along the field per point of score, so one at 97000 reads back as
        // 970.
        for (GameObject* go : Live("HiDistanceFieldFB"))
            scores.push_back(static_cast<int>(go->transform().localPosition().x / 100));
        // Sorted so that the expected lists do not depend on the order in which Live finds the
        // pegs.
        std::sort(scores.begin(), scores.end());
        return scores;
    }
};

TEST_F(RunModesTest, TimeAttackSwitchesTheTimelineOffAndTakesItsOwnSpecials) {
    progress().timeAttackOpen = true;
    // The start is held back and triggered by hand below, so that the container's position can be
    // read before the time attack shifts it.
    GameHelper& run = Begin(false);
    const float containerX = run.levelContainer()->position().x;
    GameMaster::caller().Call("BeginBeginGame");
    EXPECT_EQ(run.currentStep, -10);
    EXPECT_TRUE(run.monitor->events->empty());
    const std::vector<SpecialSpawner>& set = *run.currentLevel->specialSpawns;
    ASSERT_EQ(set.size(), 14u);
    EXPECT_EQ(run.spawnerBasic->specials, run.currentLevel->specialSpawns);
    struct Row {
        const char* path;
        float low, high;
        const char* type;
    };
    const Row rows[] = {
        {"enemies/01_base/explosiveFlying", -225, 2650, "spdBoost"},
        {"enemies/Escalator", -250, 1325, "miniGame2"},
        {"enemies/Drill", -150, 2450, "miniGame2"},
        {"enemies/HoneyPot", 0, 2825, "soRare"},
        {"enemies/Genie", 0, 2050, "soRare"},
        {"enemies/NyanHoliday", -150, 2550, "soRareHoliday"},
        {"enemies/DupliDogHoliday", -150, 2550, "soRareHoliday"},
    };
    for (const Row& row : rows) {
        const SpecialSpawner& s = ByPath(set, row.path);
        EXPECT_EQ(s.spawnHeight, (Vector2{row.low, row.high})) << row.path;
        EXPECT_EQ(s.type, row.type) << row.path;
        EXPECT_FLOAT_EQ(s.beginning, 0);
        EXPECT_FLOAT_EQ(s.ending, -1);
    }
    const SO honey = SpawnStats::honeyPotSpawn();
    // The genie again follows the honey pot's intervals, here at 0.56 where the ordinary level
    // uses 0.8. The dupli dog likewise uses the nyan options.
    EXPECT_EQ(ByPath(set, "enemies/Genie").spawnFrequency,
              (Vector2{honey.minSpawn * 0.56f, honey.maxSpawn * 0.56f}));
    const SO nyan = SpawnStats::nyanSpawn();
    EXPECT_EQ(ByPath(set, "enemies/DupliDogHoliday").spawnFrequency,
              (Vector2{nyan.minSpawn * 0.8f, nyan.maxSpawn * 0.8f}));
    // The level's first pack, at 0, replaces the time attack's own given at −2000.
    EXPECT_EQ(run.spawnerBasic->currentSpawnPack, 1);
    EXPECT_FLOAT_EQ(run.spawnerBasic->thisSpawnDistance, 0);
    EXPECT_EQ(GS::FBManager::leaderboardRequests, 1);
    // The shift of the container shows after a few frames, not straight from the call, so the
    // position is read once they have passed.
    Frame(3);
    EXPECT_FLOAT_EQ(run.levelContainer()->position().x, containerX - 2000);
    GameMaster::EndSession();
}

TEST_F(RunModesTest, TimeAttackPackGrowsThePoliceWithCopControl) {
    progress().copControl = 8;
    const float c = CharacterStats::copControlSpawnRate();
    const SpawnInfoVO pack = GameHelper::TimeAttackPack();
    EXPECT_EQ(pack.spawnPackage, 6);
    EXPECT_FLOAT_EQ(pack.minSpawnRate, 350);
    EXPECT_FLOAT_EQ(pack.maxSpawnRate, 668);
    // Just the first term grows with cop control. The constants 0.0375 and 0.065 stay as they are,
    // so the gap between start and end is 0.0275 whatever the rate.
    EXPECT_FLOAT_EQ(pack.percentCops, 0.2925f * c + 0.0375f);
    EXPECT_FLOAT_EQ(pack.percentCopsEnd, 0.2925f * c + 0.065f);
    EXPECT_EQ(pack.percentAirHeights, (std::array<float, 3>{34, 53, 23}));
}

TEST_F(RunModesTest, RiftSpawnersAndPackRiseWithTheRiftLevel) {
    const float c = CharacterStats::copControlSpawnRate();
    struct Case {
        int level;
        float cash, escalator, barrel, flappy, drill, honey, genie, nyan;
        float minRate, maxRate, s;
    };
    // The cash flyers' ceiling rises 73 a level: 2522 + 5 * 73 = 2887 at level 6 and 3325 at 12.
    // Levels 12 and 20 share the same heights. The lowest rate fits 285 + 5 * level up to 345 at
    // 12, but is 350 at 20, not 385. The police factor fits 0.0075 * (level - 1) and is still
    // growing at 20, where 19 * 0.0075 = 0.1425.
    const Case cases[] = {
        {1, 2522, 797, 1376, 1578, 1762, 2137, 1376, 1862, 290, 560, 0},
        {6, 2887, 1037, 1682, 1895, 2075, 2450, 1682, 2175, 315, 605, 0.0375f},
        {12, 3325, 1325, 2050, 2275, 2450, 2825, 2050, 2550, 345, 659, 0.0825f},
        {20, 3325, 1325, 2050, 2275, 2450, 2825, 2050, 2550, 350, 668, 0.1425f},
    };
    for (const Case& k : cases) {
        const std::vector<SpecialSpawner> set = GameHelper::RiftSpawners(k.level);
        ASSERT_EQ(set.size(), 17u);
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/01_base/cashFlying").spawnHeight.y, k.cash) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/Escalator").spawnHeight.y, k.escalator) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/Barrel").spawnHeight.y, k.barrel) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/Flappy").spawnHeight.y, k.flappy) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/Drill").spawnHeight.y, k.drill) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/HoneyPot").spawnHeight.y, k.honey) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/Genie").spawnHeight.y, k.genie) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/NyanHoliday").spawnHeight.y, k.nyan) << k.level;
        EXPECT_FLOAT_EQ(ByPath(set, "enemies/DupliDogHoliday").spawnHeight.y, k.nyan) << k.level;
        // Expected values for this spawner are the same at every level tested, unlike the heights
        // above.
        const SpecialSpawner& kirby = ByPath(set, "enemies/Kirby");
        EXPECT_TRUE(kirby.isCookinator);
        EXPECT_EQ(kirby.spawnFrequency, (Vector2{3000, 15000}));
        EXPECT_EQ(kirby.spawnHeight, (Vector2{1600, 2800}));
        EXPECT_EQ(kirby.type, "");

        const SpawnInfoVO pack = GameHelper::RiftPack(k.level);
        EXPECT_FLOAT_EQ(pack.minSpawnRate, k.minRate) << k.level;
        EXPECT_FLOAT_EQ(pack.maxSpawnRate, k.maxRate) << k.level;
        EXPECT_NEAR(pack.percentCops, k.s * c + 0.0375f, 1e-6) << k.level;
        EXPECT_NEAR(pack.percentCopsEnd, k.s * c + 0.065f, 1e-6) << k.level;
    }
}

TEST_F(RunModesTest, GotoRiftStartsTheRunAgainInTheRift) {
    GameHelper& run = Begin();
    // Leaves the run well under way, so that the zero distance and new step below prove a restart.
    // The saved rift is set above the one entered, to show that a visit to a lower rift does not
    // overwrite it.
    run.distance = 500000;
    run.currentStep = 3;
    progress().rift = 4;
    int cleared = 0;
    GameMaster::caller().Listen("ClearEverything", Handler<void()>([&] { ++cleared; }));
    run.GotoRift(2);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(run.riftLevel, 2);
    EXPECT_FLOAT_EQ(run.distance, 0);
    EXPECT_EQ(run.currentStep, 11);
    EXPECT_FLOAT_EQ(run.spawnDistance, -1000);
    ASSERT_EQ(run.monitor->events->size(), 1u);
    EXPECT_EQ(run.monitor->events->front().time, 1090000);
    EXPECT_EQ(run.currentLevel->specialSpawns->size(), 17u);
    // Both sides must be the same list, not equal copies: a spawner still holding the old list
    // would go on using the ordinary level's specials.
    EXPECT_EQ(run.spawnerBasic->specials, run.currentLevel->specialSpawns);
    EXPECT_EQ(run.spawnerBasic->currentSpawnPack, 6);
    EXPECT_FLOAT_EQ(run.spawnerBasic->thisSpawnDistance, -2000);
    EXPECT_EQ(progress().rift, 4);  // never lowered
    EXPECT_EQ(MainChar::instance->gameObject()->layer, 9);
    // The container is back at 0 as soon as the call returns, and its shift to -2000 follows
    // within the next frames.
    EXPECT_FLOAT_EQ(run.levelContainer()->position().x, 0);
    Frame(3);
    EXPECT_FLOAT_EQ(run.levelContainer()->position().x, -2000);

    // Above the saved 4, so this time the record is raised.
    run.GotoRift(5);
    EXPECT_EQ(progress().rift, 5);
    GameMaster::EndSession();
}

TEST_F(RunModesTest, FriendsPegsStandJustBelowAndAboveTheOwnBest) {
    struct Case {
        const char* name;
        std::vector<int> scores;  // highest first
        int me;                   // index of the own entry; -1: none
        std::vector<int> pegs;
    };
    // In the first case 1015 and 990 lie within two percent of the own 1000 and are passed over,
    // so the pegs are 1500 and 970. In the second, 5000 is too far ahead and gives no peg, while
    // 900 below still does. A score of 0 ends the list, so the 500 after it is not reached.
    const Case cases[] = {
        {"two percent apart on both sides", {1500, 1015, 1000, 990, 970}, 2, {970, 1500}},
        {"far ahead stops the search", {5000, 1000, 900}, 1, {900}},
        {"at the top", {1000, 900}, 0, {900}},
        {"at the bottom", {1100, 1000}, 1, {1100}},
        {"an empty score ends the list", {1000, 0, 500}, 0, {}},
        {"no own entry", {1500, 900}, -1, {}},
    };
    for (const Case& c : cases) {
        // Each case has a run and a friends manager of its own. Pegs counts whatever is alive, so
        // pegs left from one case would be counted in the next.
        Begin();
        GS::FBManager* friends = GameObject::Create("friends")->AddComponent<GS::FBManager>();
        Frame();  // the manager takes its place on its first frame
        for (size_t i = 0; i < c.scores.size(); ++i) {
            auto e = std::make_shared<FacebookEntry>("friend " + std::to_string(i),
                                                     std::to_string(c.scores[i]), std::to_string(i));
            e->scoreInt = c.scores[i];
            e->isMe = static_cast<int>(i) == c.me;
            friends->facebookEntries.push_back(e);
            // Without an own entry myEntry stays unset, and the last case expects no pegs at all
            // then.
            if (e->isMe) friends->myEntry = e;
        }
        GameHelper::PopulateTimeAttackDistanceLine();
        EXPECT_EQ(Pegs(), c.pegs) << c.name;
        GameMaster::EndSession();
        Frame();
    }
}

TEST_F(RunModesTest, ArrivingFriendsFillTheDebriefsTenWithoutThePlayerAndHideTheirFacesATickLater) {
    RegisterPlain(GS::FBManager::friendInMultSection, "facebookFace");
    Begin();
    std::vector<std::shared_ptr<FacebookEntry>> entries;
    for (int i = 0; i < 13; ++i) {
        auto e = std::make_shared<FacebookEntry>("friend " + std::to_string(i), std::to_string(1000 - i),
                                                 std::to_string(i));
        e->isMe = i == 2;
        entries.push_back(e);
    }
    // From here on, positions and names differ by one: friend 5 sits at index 6 and friend 12 at
    // index 13. The player at index 2 comes before the hole and keeps its place.
    entries.insert(entries.begin() + 5, nullptr);  // a hole in the list takes no place

    GameHelper::OnFacebookFriendsLoaded(entries);
    EXPECT_TRUE(GameHelper::facebookFriendsLoaded);
    std::vector<std::string> names;
    for (const auto& e : Debrief::inst().facebookFriends) names.push_back(e->name);
    // Friend 2 is the player and is left out, so the ten places reach to friend 10. Friends 11 and
    // 12 no longer fit.
    const std::vector<std::string> expected = {"friend 0", "friend 1", "friend 3", "friend 4", "friend 5",
                                               "friend 6", "friend 7", "friend 8", "friend 9", "friend 10"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(Live("facebookFace").empty()) << "the faces go a tick later";
    Frame(2);  // a wait of one tick runs on the pass after it
    for (const auto& e : Debrief::inst().facebookFriends) {
        GameObject* face = e->GetGameObject(GS::FBManager::friendInMultSection);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->activeSelf()) << e->name;
    }
    // The cache itself is inspected, since the question is whether a face was ever fetched for
    // this entry, not whether it is visible.
    EXPECT_TRUE(entries[2]->goCache.empty()) << "the player's own face is left alone";
    EXPECT_TRUE(entries[13]->goCache.empty()) << "past the ten, nothing is touched";

    // A later list replaces the first.
    GameHelper::OnFacebookFriendsLoaded({entries[0]});
    EXPECT_EQ(Debrief::inst().facebookFriends.size(), 1u);
    // Lets the delayed hiding for the second list run before the debrief is emptied.
    Frame(3);
    // The debrief is a shared instance, so its friends would otherwise still be there for later
    // tests.
    Debrief::inst().Reset();
    GameMaster::EndSession();
}

TEST_F(RunModesTest, FriendsServiceNeverAnswersSoNoPegsAreWaitedFor) {
    progress().timeAttackOpen = true;
    Begin();
    EXPECT_EQ(GS::FBManager::leaderboardRequests, 1);
    EXPECT_FALSE(GameHelper::facebookFriendsLoaded);
    // No answer is delivered in this test. The request alone must not set the loaded flag or place
    // pegs, however many frames go by.
    Frame(10);
    EXPECT_TRUE(Pegs().empty());
    GameMaster::EndSession();
}

TEST_F(RunModesTest, StopwatchFliesInAndLandsInTheFieldAtTheHerosHeight) {
    GameHelper& run = Begin();
    GameHelper::SpawnStopwatch();
    // The hero at the rope moves on its own: the watch takes its height on the frame it lands
    // (0.2 s, then 0.35 s, then 0.3 s).
    std::vector<GameObject*> watches;
    Vector3 hero;
    // The three stages last 0.85 s together, which is 51 frames at 60 a second, so 70 leaves some
    // room. The loop ends on the first frame that shows a watch.
    for (int frame = 0; frame < 70 && watches.empty(); ++frame) {
        // Read before each frame, so after the loop it holds the position the hero had going into
        // the landing frame. Reading it afterwards could give a height the watch never took.
        hero = MainChar::instance->transform().position();
        Frame();
        watches = Live("stopwatch");
    }
    ASSERT_EQ(watches.size(), 1u);
    EXPECT_FLOAT_EQ(watches[0]->transform().position().y, hero.y);
    EXPECT_FLOAT_EQ(watches[0]->transform().position().z, hero.z);
    EXPECT_EQ(watches[0]->transform().parent(), run.levelContainer());
    // The flying watch is a separate object from the one that lands, and it must be gone by then.
    EXPECT_TRUE(Live("stopwatchStopTransit").empty());
    GameMaster::EndSession();
}

TEST_F(RunModesTest, PortalSignalsItsGraphicAndRemembersItWasOpened) {
    Begin();
    std::vector<std::string> heard;
    // The name is captured by value because the loop variable has moved on by the time a signal
    // arrives. The list is captured by reference so that both listeners write to the same one,
    // which keeps the order of the signals.
    for (const char* name : {"openPortal", "closePortal"})
        GameMaster::caller().Listen(name, Handler<void()>([&heard, name] { heard.push_back(name); }));
    GameHelper::instance->OpenPortal();
    EXPECT_TRUE(progress().portalOpenedOnce);
    GameHelper::instance->ClosePortal();
    EXPECT_EQ(heard, (std::vector<std::string>{"openPortal", "closePortal"}));
    GameMaster::EndSession();
}
}  // namespace
