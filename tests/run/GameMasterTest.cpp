/*
 * Drives whole sessions through GameMaster: begin, level load, pause, resume, restart and end,
 * counting the frames between a call and its effect. Some effects are immediate, such as the flags
 * and handles cleared by EndSession, while scene changes and waits show up only on later frames,
 * so the number of Frame calls is part of what is tested. Events are watched on two buses,
 * GameMaster::caller() for the run and PuppetMaster::caller() for the game as a whole. The
 * rotation test at the end needs no session.
 */
#include <string>
#include <tuple>

#include "RunFixture.h"
#include "data/SessionStats.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "run/GameHelper.h"

namespace {
class GameMasterTest : public RunFixture {
  protected:
    // Counts a name raised on a bus.
    static std::shared_ptr<int> Count(Caller& bus, const char* name) {
        // Shared between the test and the handler left on the bus, so the counter lives as long as
        // either of them needs it.
        auto count = std::make_shared<int>(0);
        bus.Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }
};
}  // namespace

TEST_F(GameMasterTest, WholeSessionLoadsTheLevelOnItsTickAndEndsInDummy) {
    Caller& runBus = GameMaster::caller();
    GameMaster::BeginSession();
    // BeginSession only schedules the load. For four frames neither the scene nor the ingame flag
    // may change.
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        EXPECT_NE(SceneManager::activeSceneName(), "Gameplay") << "frame " << frame;
        EXPECT_FALSE(GameMaster::ingame);
    }
    // The scheduler runs a wait of four ticks on the fifth pass after it was made.
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Gameplay");
    ASSERT_TRUE(GameMaster::ingame);
    ASSERT_TRUE(GameHelper::instance);
    ASSERT_TRUE(GameMaster::allPlaysPuppet);
    EXPECT_NE(GameMaster::playerStats, nullptr);
    EXPECT_NE(GameMaster::allPlaysPuppet->gameObject()->GetComponent<Timeline>(), nullptr);
    // Held as a handle so that, after the session ends, the test can ask whether the puppet still
    // exists without touching a dead pointer.
    Handle<Puppet> playPuppet(PuppetMaster::GetStaticPuppet(GameState::Play));
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    EXPECT_GT(runBus.RecordCount("launch"), 0);
    // The fight music starts later than the level itself: it is not yet playing on the load frame
    // and is two frames on.
    EXPECT_NE(Audio::currentMusic(), "fight");
    Frame(2);
    EXPECT_EQ(Audio::currentMusic(), "fight");
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 1.0f);

    auto runEnd = Count(runBus, "endGameplay");
    auto globalEnd = Count(PuppetMaster::caller(), "endGameplay");
    GameMaster::EndSession();
    EXPECT_FALSE(GameMaster::ingame);
    EXPECT_FALSE(GameMaster::allPlaysPuppet);
    EXPECT_FALSE(GameHelper::instance);
    // The end is announced once on each bus.
    EXPECT_EQ(*runEnd, 1);
    EXPECT_EQ(*globalEnd, 1);
    // The run bus forgets its records at the end, including that of endGameplay, which listeners
    // had just received. A launch left on record would be mistaken for one of the next session.
    EXPECT_EQ(runBus.RecordCount("launch"), 0);
    EXPECT_EQ(runBus.RecordCount("endGameplay"), 0);
    EXPECT_NE(GameMaster::playerStats, nullptr);  // the debrief still reads the run's record
    // The flags above were cleared inside EndSession, but the scene changes on the following
    // frame.
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Dummy");
    EXPECT_FALSE(PuppetMaster::GetStaticPuppet("allPlays"));
    EXPECT_FALSE(playPuppet);  // session-scoped: gone with the session

    // The next session uses the same bus object.
    ASSERT_GT(BeginAndLoad(), 0);
    // Same address as before, and since the launch count was zero after the end, a positive count
    // here must come from the new session.
    EXPECT_EQ(&GameMaster::caller(), &runBus);
    EXPECT_GT(runBus.RecordCount("launch"), 0);
    GameMaster::EndSession();
}

TEST_F(GameMasterTest, HeadlessSessionLogsEachMissingAssetAndRunsOn) {
    // The game's templates without the level's backdrop.
    namespace fs = std::filesystem;
    // Remembered because the template root is global and has to be put back for the tests that
    // follow.
    const std::string root = TemplateFiles::root();
    const fs::path copy = fs::path(::testing::TempDir()) / "templates-without-backdrop";
    // A copy left behind by an interrupted run would make the plain recursive copy fail on files
    // that already exist.
    fs::remove_all(copy);
    fs::copy(root, copy, fs::copy_options::recursive);
    fs::remove(copy / "Backgrounds" / "Environment1.json");
    TemplateFiles::SetRoot(copy.string());
    // Capturing starts before the load, since that is when the backdrop is asked for.
    LogCapture log;
    ASSERT_GT(BeginAndLoad(), 0);
    Frame(30);
    // The root goes back to the real templates before the copy it pointed to is deleted.
    TemplateFiles::SetRoot(root);
    fs::remove_all(copy);
    EXPECT_TRUE(log.Contains("Cannot find asset Backgrounds/Environment1"));
    // The hero, the first opponent and the plain gummies have their templates.
    EXPECT_FALSE(log.Contains("Cannot find asset quesoroMoxen"));
    EXPECT_FALSE(log.Contains("Cannot find asset enemies/00_opponents/AnnouncerGummyIdle"));
    EXPECT_FALSE(log.Contains("Cannot find asset enemies/01_base/basic1"));
    EXPECT_TRUE(GameMaster::ingame);
    GameMaster::EndSession();
    Frame(5);
    EXPECT_EQ(SceneManager::activeSceneName(), "Dummy");
}

TEST_F(GameMasterTest, SecondSessionInitializeInOneSessionDoesNothing) {
    ASSERT_GT(BeginAndLoad(), 0);
    // If a second initialize built another GameHelper, the instance would no longer equal this
    // handle.
    Handle<GameHelper> first = GameHelper::instance;
    auto news = Count(PuppetMaster::caller(), "newGameplaySession");
    GameMaster::SessionInitialize();
    EXPECT_EQ(GameHelper::instance, first);
    EXPECT_EQ(*news, 0);
    GameMaster::EndSession();
}

// Pause stores the current state in lastState and Resume puts it back at once, but the paused flag
// is cleared by a wait of two ticks, which runs on the third frame. While the flag is set, Pause
// is ignored, so a quick pause after a resume has no effect and raises no event.
TEST_F(GameMasterTest, ResumeRestoresTheStateAtOnceAndClearsPausedTwoTicksLater) {
    ASSERT_GT(BeginAndLoad(), 0);
    auto pauses = Count(PuppetMaster::caller(), "PauseGame");
    GameMaster::Pause();
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Pause);
    EXPECT_TRUE(GameMaster::paused);
    EXPECT_EQ(GameMaster::lastState, GameState::Play);
    // A second pause must not raise the event again, nor overwrite lastState with Pause, which
    // would leave Resume nothing to return to.
    GameMaster::Pause();
    EXPECT_EQ(*pauses, 1);

    GameMaster::Resume();
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    EXPECT_TRUE(GameMaster::paused);
    Frame(2);
    EXPECT_TRUE(GameMaster::paused);
    GameMaster::Pause();  // inside the window: ignored
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    Frame();
    EXPECT_FALSE(GameMaster::paused);
    GameMaster::Pause();
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Pause);
    EXPECT_EQ(*pauses, 2);
    GameMaster::EndSession();
}

TEST_F(GameMasterTest, PauseAndResumeOnlyActWhenTheyMay) {
    ASSERT_GT(BeginAndLoad(), 0);
    auto resumes = Count(PuppetMaster::caller(), "ResumeGame");
    GameMaster::Resume();  // not paused
    EXPECT_EQ(*resumes, 0);
    // With control withdrawn, Pause leaves both the state and the flag as they were.
    GameMaster::canControl = false;  // the run has ended
    GameMaster::Pause();
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    EXPECT_FALSE(GameMaster::paused);
    GameMaster::EndSession();
}

TEST_F(GameMasterTest, ShowMeterWaitsOutThePauseAndNeverRunsAfterTheSessionEnds) {
    progress().firstLaunch = false;
    auto icons = Count(PuppetMaster::caller(), "showMissionIcons");
    ASSERT_GT(BeginAndLoad(), 0);
    GameMaster::Pause();
    // Forty paused frames bring nothing, while thirty after the resume are enough, so the time
    // spent paused does not count towards the wait.
    Frame(40);
    EXPECT_EQ(*icons, 0);
    GameMaster::Resume();
    Frame(30);
    EXPECT_EQ(*icons, 1);
    GameMaster::EndSession();

    ASSERT_GT(BeginAndLoad(), 0);
    // Ten frames are too few for the icons to come. The wait is still pending when the session
    // ends, and the forty frames after it show that it died with the session.
    Frame(10);
    GameMaster::EndSession();
    Frame(40);
    EXPECT_EQ(*icons, 1);
}

TEST_F(GameMasterTest, RestartEndsInDummyThenLoadsTheLevelAgain) {
    ASSERT_GT(BeginAndLoad(), 0);
    Handle<GameHelper> first = GameHelper::instance;
    GameMaster::Restart();
    EXPECT_FALSE(GameMaster::ingame);
    EXPECT_FALSE(GameHelper::instance);
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Dummy");
    // Frames two to four after the restart. The level returns on the fifth, the same delay as for
    // a session begun from the start.
    Frame(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "Dummy");
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Gameplay");
    EXPECT_TRUE(GameMaster::ingame);
    EXPECT_TRUE(GameHelper::instance);
    // The new session has a GameHelper of its own; the handle to the old one has gone empty.
    EXPECT_FALSE(first);
    GameMaster::EndSession();
}

TEST_F(GameMasterTest, InitializeMakesTheSessionRecordWhenTheSceneHasNone) {
    // No session is begun here: the record already exists once the fixture is set up.
    SessionStats* stats = GameMaster::sessionStats.Get();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->currentLevel, "Gameplay");
    // Sessions switch between the Dummy and Gameplay scenes, and the record has to outlast those
    // loads.
    EXPECT_TRUE(stats->gameObject()->survivesSceneLoads());
}

TEST(GameMasterRotate, TurnsCounterClockwise) {
    // A quarter turn maps (x, y) to (-y, x), so (0, 2) becomes (-2, 0), and a negative angle turns
    // the other way, (1, 1) to (1, -1). The comparison is approximate because sines and cosines of
    // such angles are not exact in floating point.
    const std::tuple<Vector2, float, Vector2> cases[] = {
        {{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{0, 2}, 90, {-2, 0}},
        {{3, 4}, 0, {3, 4}},  {{1, 1}, -90, {1, -1}},
    };
    for (const auto& [v, degrees, expected] : cases) {
        const Vector2 turned = GameMaster::Rotate(v, degrees);
        EXPECT_NEAR(turned.x, expected.x, 1e-5) << degrees;
        EXPECT_NEAR(turned.y, expected.y, 1e-5) << degrees;
    }
}
