/*
 * Checks that the mission and achievement lists are built as the catalogue gives them, that game
 * events move chosen missions on, and that achievement progress reaches the platform. The fixture
 * builds the lists for each test; a test then binds them to the save, sends events by name through
 * MissionMaster2 and reads back state and progress. Achievement changes also put a key in a queue,
 * which is worked off as frames pass and ends in the report list of the local games service. Hero,
 * run, missions and queue are reached through static members, so tests share them and depend on
 * set-up and tear-down to start afresh.
 */
#include <algorithm>
#include <set>

#include "data/FPMCatalogue.h"
#include "data/MissionTestFixture.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {

class FPMTest : public MissionFixture {
  protected:
    // Builds the missions but leaves Bind to the tests, since Slotted has to fill the active list
    // before binding.
    void SetUp() override {
        MissionFixture::SetUp();
        MakeSave();
        FPM::StartMissions();
    }
    // The static pointers outlast a test and may name its hero or run, so they are cleared before
    // the base fixture tears down the rest.
    void TearDown() override {
        MainChar::instance.Reset();
        GameHelper::instance.Reset();
        MissionFixture::TearDown();
    }
    // Loads the lists with the mission in a slot, as a save holding it would.
    Mission2& Slotted(const std::string& id) {
        Active() = {Record(id, Mission2State::selected, 0)};
        Bind();
        Mission2* m = MissionMaster2::Get(id);
        // EXPECT is used because an ASSERT needs a function returning void. The id must be that of
        // a built mission, as the next line already reads through the pointer.
        EXPECT_NE(m, nullptr);
        EXPECT_EQ(m->state(), Mission2State::selected);
        return *m;
    }
    // The cast is unchecked and relies on the local service being the one in place.
    LocalGamesServices& games() { return static_cast<LocalGamesServices&>(GamesServices::Get()); }
    // An unknown key throws here instead of passing on an empty id.
    std::string PlatformId(const std::string& key) { return FPM::androidAchievementsDictionairy.at(key); }
};

// The order is part of the check: the 21 achievements take places 0 to 20 and the other 111
// entries places 21 to 131.
TEST_F(FPMTest, BuildsTheAchievementsThenTheMissionsInTableOrder) {
    const auto& all = MissionMaster2::allMissions();
    // Ends the test on a wrong size, since fixed indexes up to 131 are read below.
    ASSERT_EQ(all.size(), 132u);
    for (int i = 0; i < 21; ++i) {
        // Ids count from 1 with two digits: i = 8 gives achiev_09_title and i = 9 gives
        // achiev_10_title.
        const std::string expected =
            std::string("achiev_") + (i < 9 ? "0" : "") + std::to_string(i + 1) + "_title";
        EXPECT_EQ(all[static_cast<size_t>(i)]->id, expected);
        EXPECT_TRUE(all[static_cast<size_t>(i)]->isAchievement());
        EXPECT_TRUE(all[static_cast<size_t>(i)]->group.empty());
    }
    EXPECT_EQ(all[21]->id, "initialMission1");
    EXPECT_EQ(all[24]->id, "basicGummies0");
    EXPECT_EQ(all[131]->id, "specialGummies4");

    std::set<std::string> groups;
    std::set<std::string> ids;
    // Starts at 21 because achievements have no group and may have no picture. A repeated id would
    // leave the set smaller than the 111 entries walked.
    for (size_t i = 21; i < all.size(); ++i) {
        groups.insert(all[i]->group);
        ids.insert(all[i]->id);
        EXPECT_FALSE(all[i]->picture.empty()) << all[i]->id;
    }
    EXPECT_EQ(ids.size(), 111u);  // no id twice
    EXPECT_EQ(groups.size(), 24u);
    EXPECT_EQ(MissionMaster2::UpdateAchievementCallback != nullptr, true);
}

TEST_F(FPMTest, RowsAreBuiltAsTheCatalogueGivesThem) {
    struct Row {
        const char* id;
        const char* group;
        const char* trigger;
        float goal;
        int level;
        int tier;
        // Compared as a whole vector, so the order of the locks counts too.
        std::vector<std::string> locks;
        const char* type;
        const char* icon;
    };
    const Row rows[] = {
        {"initialMission2",
         "puncheusPilot",
         "inPuncheus",
         1,
         -10,
         1,
         {"tutoMission"},
         "normal",
         "icon_missions_puncheusPilot"},
        {"timeTrial0",
         "timeTrial",
         "distanceCovered",
         12750,
         10,
         2,
         {"newGamePlus"},
         "timed",
         "icon_missions_timeAttack"},
        {"distanceUnhurt0",
         "distanceUnhurt",
         "distanceCovered",
         2500,
         0,
         3,
         {"newGamePlus", "ChestLvl1"},
         "distance",
         "icon_missions_distance"},
        {"speedLimit5",
         "speedLimit",
         "curSpd",
         800,
         15,
         2,
         {"ChestLvl3"},
         "curSpd",
         "icon_missions_speedometer"},
        {"robber2",
         "robber",
         "robbearGroundKilled",
         2,
         12,
         1,
         {"ChestLvl3"},
         "multipleGoals",
         "icon_missions_robbear"},
        {"wormageddon0",
         "wormageddon",
         "molegummyKilled",
         25,
         0,
         2,
         {"newGamePlus", "ChestLvl3"},
         "normal",
         "icon_missions_wormaggedon"},
        {"airMaster1", "airMaster", "time", 12, 11, 4, {"ChestLvl3"}, "timed", "icon_missions_airMaster"},
        {"elReviz1",
         "mainchars",
         "groundGummyKilledWhileFlying",
         35,
         14,
         4,
         {"ChestLvl3"},
         "aftermath",
         "icon_missions_elReviz"},
        {"specialGummies4",
         "specialGummies",
         "inSpecialBegin",
         2,
         14,
         5,
         {"ChestLvl3"},
         "normal",
         "icon_missions_transfertTo"},
        {"achiev_14_title", "", "cakeEaten", 0.9f, Mission2::achievementLevel, 1, {}, "normal", ""},
        {"achiev_21_title", "", "timeAttackHiScore", 220000, Mission2::achievementLevel, 1, {}, "normal", ""},
    };
    for (const Row& r : rows) {
        Mission2* m = MissionMaster2::Get(r.id);
        // Ends the test at an unknown id, as the lines below read through m.
        ASSERT_NE(m, nullptr) << r.id;
        EXPECT_EQ(m->group, r.group) << r.id;
        EXPECT_EQ(m->trigger, r.trigger) << r.id;
        EXPECT_FLOAT_EQ(m->goal, r.goal) << r.id;
        EXPECT_EQ(m->level, r.level) << r.id;
        EXPECT_EQ(m->tier, r.tier) << r.id;
        EXPECT_EQ(m->lockIds(), r.locks) << r.id;
        EXPECT_EQ(m->type, r.type) << r.id;
        EXPECT_EQ(m->picture, r.icon) << r.id;
    }
    // The rows above compare the type by name only. The cast shows that the object really is of
    // the subclass that carries timeLimit, and the one further down does the same for triggers.
    auto* timed = dynamic_cast<TimedMission2*>(MissionMaster2::Get("timeTrial3"));
    ASSERT_NE(timed, nullptr);
    EXPECT_FLOAT_EQ(timed->timeLimit, 60);
    EXPECT_FALSE(MissionMaster2::Get("speedLimit5")->keepMax);
    auto* multiple = dynamic_cast<MultipleGoalsMission2*>(MissionMaster2::Get("pricklyPair0"));
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(multiple->triggers, (std::vector<std::string>{"PricklyCashCaught"}));
}

// The count is checked before PlatformId is called, so a missing key is named in the failure
// instead of throwing. Two keys with the same id would leave fewer than 21 in the set.
TEST_F(FPMTest, EveryPlatformIdIsKnownAndDistinct) {
    std::set<std::string> ids;
    for (const auto& row : FPMCatalogue::Achievements()) {
        ASSERT_EQ(FPM::androidAchievementsDictionairy.count(std::string(row.key)), 1u) << row.key;
        ids.insert(PlatformId(std::string(row.key)));
    }
    EXPECT_EQ(ids.size(), 21u);
}

// Kills are gathered during a flight and added to the progress when notFlyingReviz comes, so the
// three flights lead to 3, then 3 + 1 = 4, then 4 + 0 = 4.
TEST_F(FPMTest, TheRevizMissionCountsTheKillsOfOneFlight) {
    GameObject* hero = GameObject::Create("hero");
    MainChar* reviz = hero->AddComponent<MainChar>();
    reviz->isReviz = true;
    MainChar::instance = reviz;
    Mission2& m = Slotted("elReviz1");
    EXPECT_FALSE(m.active);

    struct Flight {
        int kills;
        float progressAfter;
        bool activeAfter;
    };
    // A flight with kills leaves the mission inactive after notFlyingReviz, and the one without
    // kills leaves it active.
    const Flight flights[] = {{3, 3, false}, {1, 4, false}, {0, 4, true}};
    for (const Flight& f : flights) {
        MissionMaster2::Call("flyingReviz");  // activates; the hooks listen from now on
        MissionMaster2::Call("flyingReviz");  // a second press clears the count
        for (int k = 0; k < f.kills; ++k) MissionMaster2::Call("groundGummyKilled");
        MissionMaster2::Call("notFlyingReviz");
        EXPECT_FLOAT_EQ(m.progress(), f.progressAfter) << f.kills;
        EXPECT_EQ(m.active, f.activeAfter) << f.kills;
        // Comes after the checks, so activeAfter stands for the state between the two calls.
        MissionMaster2::Call("notFlyingReviz2");
    }

    // Landing clears the flight's kills; another hero never counts.
    MissionMaster2::Call("flyingReviz");
    MissionMaster2::Call("groundGummyKilled");
    MissionMaster2::Call("touchGround");
    MissionMaster2::Call("notFlyingReviz");
    // From here on the kill must be ignored. If it, or the one wiped by touchGround, were counted,
    // the progress would end above 4.
    reviz->isReviz = false;
    MissionMaster2::Call("groundGummyKilled");
    MissionMaster2::Call("notFlyingReviz");
    EXPECT_FLOAT_EQ(m.progress(), 4);
}

// Five passes leave the progress at 3 and the mission still selected, so a full count does not
// complete it; the state changes on the success event.
TEST_F(FPMTest, ThePricklyMissionIsAccomplishedOnlyBySuccess) {
    Mission2& m = Slotted("pricklyPair4_1");
    MissionMaster2::Call("inPricklyPair2");
    for (int i = 0; i < 5; ++i) MissionMaster2::Call("policePassed");
    EXPECT_FLOAT_EQ(m.progress(), 3);
    EXPECT_EQ(m.state(), Mission2State::selected);
    MissionMaster2::Call("pricklyPairSuccess");
    EXPECT_EQ(m.state(), Mission2State::accomplished);
}

// Both sides of the boundary are checked: still selected after the third run end, accomplished
// after the fourth.
TEST_F(FPMTest, TheNoseMissionNeedsAFourthRunEnd) {
    Mission2& m = Slotted("playWithNose1");
    for (int i = 0; i < 3; ++i) MissionMaster2::Call("endRun");
    EXPECT_EQ(m.state(), Mission2State::selected);
    MissionMaster2::Call("endRun");
    EXPECT_EQ(m.state(), Mission2State::accomplished);
}

// Whether the mission listens is settled while a frame runs, so each event has a Frame() before
// it.
TEST_F(FPMTest, TheLowSpeedMissionListensOnlyOnSlowFramesOfARun) {
    GameHelper run;  // a fresh run scrolls at speed 0, below the limit
    GameHelper::instance = &run;
    Mission2& m = Slotted("sweetImpact4");

    Frame();  // no hero: no run to be slow in
    MissionMaster2::Call("inCotonCandy");
    EXPECT_FLOAT_EQ(m.progress(), 0);

    GameObject* hero = GameObject::Create("hero");
    MainChar::instance = hero->AddComponent<MainChar>();
    Frame();
    MissionMaster2::Call("inCotonCandy");
    EXPECT_EQ(m.state(), Mission2State::accomplished);
    // run is a local and dies when the test body ends, before TearDown would clear the pointer.
    GameHelper::instance.Reset();
}

// The event rewrites the goal of the slotted mission: a total distance of 1012000 gives 10000. The
// distance has to be in place first, because the goal is set during the call.
TEST_F(FPMTest, TheRiftSetsTheRiftDistanceGoal) {
    GameObject* ui = GameObject::Create("ui");
    FPI* frontEnd = ui->AddComponent<FPI>();
    Mission2& m = Slotted("distanceUnhurt4");
    frontEnd->totalDistance = 1012000;
    MissionMaster2::Call("setRiftDistance");
    EXPECT_FLOAT_EQ(m.goal, 10000);
}

TEST_F(FPMTest, FirstLineupAfterATimeTravelTakesLevelZeroMissionsOnePerGroupBySeededDraw) {
    Bind();
    Saved()->numMissionsAllowed = 3;
    Saved()->numMissionsPicked = 0;
    // Level-0 missions such as wormageddon0 list newGamePlus among their locks, so it is opened
    // before the fill.
    MissionMaster2::Unlock("newGamePlus");
    // Seeded directly before the fill, so that no earlier draw can shift the sequence on which the
    // fixed ids below depend.
    Random::InitState(20190611);
    MissionPicker2::FillMissionLineup();

    std::vector<std::string> slotted;
    std::set<std::string> groups;
    for (Mission2* m : MissionPicker2::activeMissions) {
        ASSERT_NE(m, nullptr);
        slotted.push_back(m->id);
        groups.insert(m->group);
        EXPECT_EQ(m->level, 0) << m->id;
        EXPECT_EQ(m->state(), Mission2State::selected) << m->id;
    }
    // Three slots with three different groups means that no two picks share one.
    EXPECT_EQ(groups.size(), 3u);
    // Every mission still open is of level 0 or more: nothing lower was passed over.
    for (Mission2* m : MissionMaster2::GetAvailableMissions()) EXPECT_GE(m->level, 0) << m->id;
    // The seed pins the draw among the level-0 missions (slot 0 first).
    EXPECT_EQ(slotted, (std::vector<std::string>{"crashDoorSpecial0", "robber0", "puncheusPilot0"}));
    EXPECT_EQ(Saved()->numMissionsPicked, 3);
}

// ---- Achievement reports --------------------------------------------------------------------

class FPMAchievementTest : public FPMTest {
  protected:
    // Signing in comes before any event, because reports made while signed out are dropped.
    void SetUp() override {
        FPMTest::SetUp();
        games().SetSignedIn(true);
        Bind();
    }
    // Runs frames until the platform has received `count` reports; returns the frames it took.
    int FramesUntilReports(size_t count, int limit = 5000) {
        // Reports are counted in total, but frames from the start of this call, so a second call
        // gives the gap since the first one ended. At least one frame runs, even if the reports
        // are already there. A result of -1 means that the limit came first.
        for (int frames = 1; frames <= limit; ++frames) {
            Frame();
            if (games().progressReports.size() >= count) return frames;
        }
        return -1;
    }
};

// Ten kills leave a single key in the queue. Nothing is sent during the first
// achievementSendInterval frames; the eleventh kill arrives just before the next frame, so the
// report says 11 percent and not 10.
TEST_F(FPMAchievementTest, ManyReportsOfOneAchievementQueueOnceAndSendTheLatestProgress) {
    for (int i = 0; i < 10; ++i) MissionMaster2::Call("killBombCarrier");
    EXPECT_EQ(FPM::achievementSubmissionsL, (std::vector<std::string>{"achiev_04_title"}));
    Frame(FPM::achievementSendInterval);
    EXPECT_TRUE(games().progressReports.empty());
    MissionMaster2::Call("killBombCarrier");  // read at sending time, not queueing time
    Frame();
    ASSERT_EQ(games().progressReports.size(), 1u);
    EXPECT_EQ(games().progressReports[0].achievementId, PlatformId("achiev_04_title"));
    EXPECT_DOUBLE_EQ(games().progressReports[0].percent, 11.0);
    EXPECT_EQ(FramesUntilReports(2, 300), -1);  // one report per key
}

// The third event repeats a queued key, so it adds nothing and the key keeps its place. A report
// takes achievementSendInterval + 1 frames, and the wait starts again after a send, which makes
// second equal to first.
TEST_F(FPMAchievementTest, DifferentAchievementsGoOneEverySeventyPasses) {
    MissionMaster2::Call("killBombCarrier");
    MissionMaster2::Call("cottonCandyImpact");
    MissionMaster2::Call("killBombCarrier");
    EXPECT_EQ(FPM::achievementSubmissionsL, (std::vector<std::string>{"achiev_04_title", "achiev_06_title"}));
    const int first = FramesUntilReports(1);
    const int second = FramesUntilReports(2);
    EXPECT_EQ(first, FPM::achievementSendInterval + 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(games().progressReports[1].achievementId, PlatformId("achiev_06_title"));
    EXPECT_DOUBLE_EQ(games().progressReports[1].percent, 100.0);
}

// Keys are sent in the order they were queued, so the reversed order comes from how
// SubmitAllAchievements fills the queue. The limit of 21 × 80 frames has to stay above the 21 ×
// (achievementSendInterval + 1) that the sending takes.
TEST_F(FPMAchievementTest, SubmitAllSendsEveryAchievementLastRegisteredFirst) {
    MissionMaster2::SubmitAllAchievements();
    EXPECT_EQ(FPM::achievementSubmissionsL.size(), 21u);
    EXPECT_EQ(FramesUntilReports(21, 21 * 80), 21 * (FPM::achievementSendInterval + 1));
    EXPECT_EQ(games().progressReports.front().achievementId, PlatformId("achiev_21_title"));
    EXPECT_EQ(games().progressReports.back().achievementId, PlatformId("achiev_01_title"));
}

// The key is gone by the time its report would have been due instead of waiting for a sign-in, so
// signing in later sends nothing.
TEST_F(FPMAchievementTest, ReportsWhileSignedOutAreDropped) {
    games().SetSignedIn(false);
    MissionMaster2::Call("killBombCarrier");
    Frame(FPM::achievementSendInterval + 1);
    EXPECT_TRUE(FPM::achievementSubmissionsL.empty());
    games().SetSignedIn(true);
    Frame(FPM::achievementSendInterval * 2);
    EXPECT_TRUE(games().progressReports.empty());
}

// A value of 0.95 against a goal of 0.9 is stored as 0.9 and accomplishes the achievement. Setting
// 3 after 5 leaves 5.
TEST_F(FPMAchievementTest, ProgressIsClampedToTheGoalAndSetsKeepTheMaximum) {
    Mission2* cake = MissionMaster2::Get("achiev_14_title");
    MissionMaster2::Set("cakeEaten", 0.95f);
    EXPECT_EQ(cake->state(), Mission2State::accomplished);
    EXPECT_FLOAT_EQ(cake->progress(), 0.9f);

    Mission2* opponents = MissionMaster2::Get("achiev_07_title");
    MissionMaster2::Set("opponentsDefeated", 5);
    MissionMaster2::Set("opponentsDefeated", 3);
    EXPECT_FLOAT_EQ(opponents->progress(), 5);

    // 4 reaches both recipe achievements: the one of goal 1 clamps.
    MissionMaster2::Set("recipeUnlocked", 4);
    EXPECT_EQ(MissionMaster2::Get("achiev_19_title")->state(), Mission2State::accomplished);
    // The cake report was queued first, so three reports are enough to include it; clamped to its
    // goal, it stands at 100 percent.
    FramesUntilReports(3);
    EXPECT_DOUBLE_EQ(games().ReportedPercent(PlatformId("achiev_14_title")), 100.0);
}

// Each item answers with its levels bought and its levels on sale, and Check adds the answers up:
// (3 + 10) / (10 + 10) × 200 = 130.
TEST_F(FPMAchievementTest, BuyingOutTheShopMarksTheProgress) {
    Progress* progress = SaveObject::Get<Progress>();
    ASSERT_NE(progress, nullptr);
    std::vector<Listener> items;
    float bought = 3;
    // bought is captured by reference, so raising it further down changes what this same listener
    // answers.
    items.push_back(PuppetMaster::caller().ListenEcho<Vector2>("checkBoughtAdvancement",
                                                               [&] { return Vector2(bought, 10); }));
    items.push_back(
        PuppetMaster::caller().ListenEcho<Vector2>("checkBoughtAdvancement", [] { return Vector2(10, 10); }));
    Mission2* shop = MissionMaster2::Get("achiev_12_title");

    MissionMaster2::Check("buffedOut");
    EXPECT_FLOAT_EQ(shop->progress(), 130);  // 13 of 20 levels, scaled to 200
    EXPECT_FALSE(progress->buffedOut);

    // The sum is now 20 of 20 levels, and the flag that was still false at 13 of 20 is set.
    bought = 10;
    MissionMaster2::Check("buffedOut");
    EXPECT_EQ(shop->state(), Mission2State::accomplished);
    EXPECT_TRUE(progress->buffedOut);
    EXPECT_TRUE(progress->previouslyBuffedOut);
}

// This progress may fall, unlike one that keeps its maximum: 1 of 4 levels gives 50 of 200, and
// with no levels on sale it returns to 0. That case needs an answer of its own because 0 / 0 in
// floating point is NaN.
TEST_F(FPMAchievementTest, ShopCheckWithoutItemsCountsNothingBought) {
    Mission2* shop = MissionMaster2::Get("achiev_12_title");
    {
        const Listener item = PuppetMaster::caller().ListenEcho<Vector2>("checkBoughtAdvancement",
                                                                         [] { return Vector2(1, 4); });
        MissionMaster2::Check("buffedOut");
        ASSERT_FLOAT_EQ(shop->progress(), 50);
        // Takes the listener off, so that the next Check gets no answer.
        item->Clear();
    }
    // No item answers, then only items with no levels: 0 / 0 levels must not reach the save.
    MissionMaster2::Check("buffedOut");
    EXPECT_FLOAT_EQ(shop->progress(), 0);
    const Listener consumable =
        PuppetMaster::caller().ListenEcho<Vector2>("checkBoughtAdvancement", [] { return Vector2(0, 0); });
    MissionMaster2::Check("buffedOut");
    EXPECT_FLOAT_EQ(shop->progress(), 0);
    // Zero of zero must not pass for a shop bought out, so the state stays at achievement.
    EXPECT_EQ(shop->state(), Mission2State::achievement);
    FramesUntilReports(1);
    // The three checks above share one queued key, so one report goes out, with the last progress.
    ASSERT_EQ(games().progressReports.size(), 1u);
    EXPECT_DOUBLE_EQ(games().progressReports[0].percent, 0.0);
}

// Beginning a session clears the five increments. Were they kept, the first of the next six would
// already be the sixth.
TEST_F(FPMAchievementTest, FlavoursMustBeMixedWithinOneSession) {
    Mission2* mix = MissionMaster2::Get("achiev_09_title");
    for (int i = 0; i < 5; ++i) MissionMaster2::Increment("mixTheFlavours", 1);
    MissionMaster2::BeginGameplaySession();
    EXPECT_FLOAT_EQ(mix->progress(), 0);
    for (int i = 0; i < 6; ++i) MissionMaster2::Increment("mixTheFlavours", 1);
    EXPECT_EQ(mix->state(), Mission2State::accomplished);
}

}  // namespace
