/*
 * Plays through what can interrupt or alter a run: the pause, the portal and time attack switches,
 * the stomp help, the end of a session and the debrief. Most tests begin a run, call the handlers
 * with no element and read the result from the progress, the shown pages and the sound history.
 * Several results depend on time, so frames are stepped between presses to fall inside or outside
 * a cooldown or a delay. Pausing of single voices is seen through a recording audio backend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "FrontEndFixture.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"

namespace {
// Records which voices the game has paused.
class PauseRecordingBackend : public RecordingAudioBackend {
  public:
    explicit PauseRecordingBackend(std::shared_ptr<std::set<int>> paused) : paused_(std::move(paused)) {}
    // Keeps the set equal to the voices paused at this moment: resuming one removes it, so an
    // empty set means nothing is still held.
    void SetPaused(int voice, bool paused) override {
        if (paused) {
            paused_->insert(voice);
        } else {
            paused_->erase(voice);
        }
    }

  private:
    // Shared with the test, because the backend itself is handed over to Audio and the test still
    // needs to read the set.
    std::shared_ptr<std::set<int>> paused_;
};

class FPIPauseTest : public FrontEndFixture {
  protected:
    // firstLaunch is cleared before play begins, so the run starts as a returning player's.
    void BeginRun() {
        progress().firstLaunch = false;
        BeginPlaying();
    }

    // Searches the whole history and not just the last press, so a check that a sound has not
    // played is of use only before the step that plays it.
    static bool Played(const std::string& sound) {
        const auto& h = Audio::history();
        return std::any_of(h.begin(), h.end(), [&](const SoundRequest& r) { return r.name == sound; });
    }
};
}  // namespace

TEST_F(FPIPauseTest, PauseLowersTheMusicAndHoldsEveryEffectUntilResume) {
    auto paused = std::make_shared<std::set<int>>();
    Audio::SetBackend(std::make_unique<PauseRecordingBackend>(paused));
    BeginRun();
    SoundRequest engine{"engine", "SFX", 1.0f, 1.0f, 0.0f, true};
    SoundRequest wind{"wind", "SFX", 1.0f, 1.0f, 0.0f, true};
    const PlayingSound a = Audio::Play(engine);
    const PlayingSound b = Audio::Play(wind);

    fpi().CallPause(nullptr);
    EXPECT_TRUE(Shown("sc_pause"));
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 0.33f);
    // Compares the whole set, so a missed effect and a voice paused beyond these two both fail.
    EXPECT_EQ(*paused, (std::set<int>{a.id, b.id}));

    fpi().ResumeGame(nullptr);
    EXPECT_FALSE(Shown("sc_pause"));
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGM"), 1.0f);
    EXPECT_TRUE(paused->empty());
    // Takes the recorder out of Audio again, as the backend would otherwise outlive this test.
    Audio::SetBackend(nullptr);
}

TEST_F(FPIPauseTest, TogglePauseDoesNothingWhileTheSettingsAreOverThePause) {
    BeginRun();
    fpi().TogglePause(nullptr);
    ASSERT_TRUE(GameMaster::paused);
    fpi().ShowSettings(nullptr);
    // With the settings on top this second toggle must not resume the run, as it would over the
    // bare pause page.
    fpi().TogglePause(nullptr);
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Pause);
    EXPECT_TRUE(Shown("sc_pause"));
}

TEST_F(FPIPauseTest, CanPauseFalseKeepsThePauseButtonFromPausing) {
    BeginRun();
    fpi().CanPauseFalse(nullptr);
    fpi().CallPause(nullptr);
    EXPECT_FALSE(GameMaster::paused);
    fpi().CanPauseTrue(nullptr);
    fpi().CallPause(nullptr);
    EXPECT_TRUE(GameMaster::paused);
}

TEST_F(FPIPauseTest, OpeningThePortalClosesTheTimeAttackInTheSamePressThenCoolsDown) {
    BeginRun();
    progress().timeAttackOpen = true;
    progress().portalOpen = false;
    fpi().TogglePortal(nullptr);
    EXPECT_TRUE(progress().portalOpen);
    EXPECT_FALSE(progress().timeAttackOpen);
    EXPECT_TRUE(Played("QM3_SFX_Cable_Stretch"));
    EXPECT_TRUE(Played("QM3_SFX_Portal_Open"));
    EXPECT_FALSE(Played("QM3_SFX_Portal_Close"));

    // Both switches share one cooldown: the press on the portal has started it, so neither of
    // these two presses may change anything.
    fpi().ToggleTimeAttack(nullptr);
    fpi().TogglePortal(nullptr);
    EXPECT_TRUE(progress().portalOpen) << "a press within the cooldown is ignored";
    EXPECT_FALSE(progress().timeAttackOpen);

    // Long enough for the cooldown to pass, after which the time attack opens and closes the
    // portal in the same press.
    Frame(51);
    fpi().ToggleTimeAttack(nullptr);
    EXPECT_TRUE(progress().timeAttackOpen);
    EXPECT_FALSE(progress().portalOpen);
    EXPECT_TRUE(progress().timeAttackOpenOnce);
    EXPECT_TRUE(Played("QM3_SFX_Rocket_Meter_Refill"));
    EXPECT_TRUE(Played("QM3_SFX_Portal_Close"));
}

// Past the story's end the bag stands by the ring, and a touch on it, once the portal has landed
// beside it, opens the portal the run then flies through. Before the end there is no bag.
TEST_F(FPIPauseTest, TheBagByTheRingOpensThePortalOnceTheStoryIsFinished) {
    struct Case {
        bool reachedBag;
        bool portalOpenedOnce;
    };
    // An unfinished story has no bag at all; with a finished one the bag must work both on the
    // first visit, when the portal is still to be thrown in, and on later ones.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "story finished " << c.reachedBag << ", portal opened before " << c.portalOpenedOnce);
        progress().reachedBag = c.reachedBag;
        progress().portalOpenedOnce = c.portalOpenedOnce;
        progress().portalOpen = false;
        BeginRun();
        GameObject* bag = GameObject::Find("Bag");
        if (!c.reachedBag) {
            EXPECT_EQ(bag, nullptr);
            continue;
        }
        ASSERT_NE(bag, nullptr);
        Frame(150);  // the first time, the portal is thrown in beside the bag
        const GameObject* cameraObject = GameObject::Find("LevelCamera");
        ASSERT_NE(cameraObject, nullptr);
        const PlanarCamera* camera = cameraObject->GetComponent<PlanarCamera>();
        // A touch is given in screen points, so the bag's place in the level is first converted
        // through the level's camera.
        Input::BeginTouch(0, camera->WorldToScreenPoint(bag->transform().position()).xy());
        Frame(2);
        Input::EndTouch(0);
        Frame();
        EXPECT_TRUE(progress().portalOpen);
        EXPECT_TRUE(progress().portalOpenedOnce);
        EXPECT_TRUE(Played("QM3_SFX_Portal_Open"));
        GameMaster::EndSession();
        Frame(kTransitionFrames);
    }
}

TEST_F(FPIPauseTest, TappingAwayTheStompHelpStompsOnlyAHeroNotStompingAlready) {
    BeginRun();
    MainChar* hero = MainChar::instance.Get();
    ASSERT_NE(hero, nullptr);
    hero->stompPoints(100.0f);
    // Read back and not assumed to be 100, since this is the value a refilled gauge is compared
    // with.
    const float full = hero->stompPoints();  // the gauge holds what it can of the 100 given
    for (const bool already : {true, false}) {
        SCOPED_TRACE(already);
        hero->stomping = already;
        // Emptied before each call, so the gauge tells the cases apart: it is full again if the
        // hero was not stomping and stays at 0 if he was.
        hero->stompPoints(0.0f);
        fpi().ClosePopupAndStomp();
        EXPECT_FLOAT_EQ(hero->stompPoints(), already ? 0.0f : full);
    }
}

TEST_F(FPIPauseTest, ASessionEndingDuringTheCooldownLeavesTheSwitchesFreeInTheNext) {
    BeginRun();
    progress().portalOpen = false;
    fpi().TogglePortal(nullptr);
    // Makes sure that the session really ends within the cooldown; otherwise the second press
    // would prove nothing.
    ASSERT_TRUE(fpi().OnCooldown);
    GameMaster::EndSession();
    Frame(2);
    BeginRun();
    fpi().TogglePortal(nullptr);
    // The first press opened the portal and that outlasts the session, so a press that is answered
    // closes it.
    EXPECT_FALSE(progress().portalOpen) << "the switch answers in the next session";
}

TEST_F(FPIPauseTest, ContinuePressedRightAfterAGrantIsSwallowedOnce) {
    fpi().blockNextDebrief = true;
    fpi().DecideNextDebriefScreen(nullptr);
    // The press uses up the flag, so only one press is swallowed and the next can go on.
    EXPECT_FALSE(fpi().blockNextDebrief);
}

TEST_F(FPIPauseTest, EndOfAPlaySessionHidesTheRunsPages) {
    BeginRun();
    fpi().ShowLastBossLifebar();
    ASSERT_TRUE(Shown("bossHealth"));
    GameMaster::EndSession();
    EXPECT_FALSE(Shown("bossHealth"));
}

TEST_F(FPIPauseTest, FastForwardOfTheDebriefIsHiddenForItsFirstThirtyTicks) {
    GameObject* button = GameObject::Create("bt_fastForward");
    UI::AddItem(button->AddComponent<UIButton>());  // as its pack would register it
    ASSERT_NE(UI::Get("bt_fastForward", false), nullptr);
    fpi().OnShowDebrief(nullptr);
    EXPECT_FALSE(button->activeSelf());
    // The two steps stand on either side of the limit: after 29 frames the button is still hidden,
    // after 31 it is back.
    Frame(29);
    EXPECT_FALSE(button->activeSelf());
    Frame(2);
    EXPECT_TRUE(button->activeSelf());
}
