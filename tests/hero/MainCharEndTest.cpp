#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "data/CharacterStats.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/EndOfRunFixture.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
class MainCharEndTest : public EndOfRunFixture {
  protected:
    // A fresh session for each row of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    enum class Mode { Normal, TimeAttack, Rift };

    // Readies a run that ends in `mode` at `distance`: every best cleared but the mode's own,
    // which holds `oldBest`, with `cumulated` distance of earlier rift runs. Returns that best.
    float* BestOfTheMode(Mode mode, float distance, float oldBest, float cumulated) {
        GameHelper& run = *GameHelper::instance;
        Progress& p = progress();
        p.bestDistance = 0;
        p.bestDistanceTA = 0;
        p.bestDistanceRift = 0;
        p.bestDistanceCumulated = cumulated;
        run.distance = distance;
        float* best = &p.bestDistance;
        if (mode == Mode::TimeAttack) {
            p.timeAttackOpen = true;
            best = &p.bestDistanceTA;
        } else if (mode == Mode::Rift) {
            run.riftLevel = 1;
            if (FPI* frontEnd = FPI::inst.Get()) frontEnd->totalDistance = 100000;
            best = &p.bestDistanceRift;
        }
        *best = oldBest;
        return best;
    }
};

TEST_F(MainCharEndTest, EachReasonHandsTheRunToTheDebriefAfterItsOwnDelay) {
    struct Case {
        const char* reason;
        int ticks;  // -1: never
        bool mainDied;
    };
    const Case cases[] = {
        {"ground", 60, true},    {"police", 60, true},    {"cake", 60, true},
        {"doorEnd", 60, true},   {"lastBoss", 180, true}, {"lastBossKilled", -1, false},
        {"stopwatch", 90, true}, {"rift", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Restart();
        progress().bestDistance = 1000;
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        GameHelper::instance->distance = 5000;
        auto died = CountEvent("mainDied");
        auto ends = CountTrigger("endRun");
        hero->endOfRound(c.reason);
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(*ends, 1);
        EXPECT_EQ(*died, c.mainDied ? 1 : 0);
        const int frames = FramesUntilDebrief(*hero, 400);
        if (c.ticks < 0) {
            EXPECT_EQ(frames, -1);
            EXPECT_FLOAT_EQ(progress().bestDistance, 1000);  // the run goes on: nothing recorded
        } else {
            EXPECT_GE(frames, c.ticks);
            EXPECT_LE(frames, c.ticks + 2);
            EXPECT_FLOAT_EQ(progress().bestDistance, 5000);
            EXPECT_FLOAT_EQ(GameHelper::instance->distanceTotal, 5000);
        }
    }
}

TEST_F(MainCharEndTest, CompletingTheStoryShowsItsCardOnceAndThenEndsOnTheGround) {
    for (bool reachedBefore : {false, true}) {
        SCOPED_TRACE(reachedBefore);
        Restart();
        progress().reachedBag = reachedBefore;
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        auto completed = CountTrigger("storyCompleted");
        hero->GameEndCutscene();
        EXPECT_TRUE(hero->finished3);
        EXPECT_TRUE(progress().reachedBag);
        EXPECT_EQ(RunHas(SpecialEvent::FinishedGame), !reachedBefore);
        EXPECT_EQ(hero->finished2, !reachedBefore);
        const int frames = FramesUntilDebrief(*hero, 200);
        const int ticks = reachedBefore ? 60 : 30;
        EXPECT_GE(frames, ticks);
        EXPECT_LE(frames, ticks + 2);
        (void)completed;
    }
}

// The allies who join the hero at the story's end are taken from their pools and go back to
// them with the session: a game that ends its story again and again keeps two of them, not two
// more each time.
TEST_F(MainCharEndTest, TheStorysAlliesGoBackToTheirPoolsWhenTheSessionEnds) {
    const auto allies = [](bool live) {
        int count = 0;
        for (const char* name : {"dovadivuvForEnding", "revizForEnding"}) {
            const std::vector<GameObject*>* named = World::Get().Named(name);
            if (named == nullptr) continue;
            for (const GameObject* ally : *named) {
                const Puppet* puppet = ally->GetComponent<Puppet>();
                if (puppet != nullptr && puppet->pooled != live) ++count;
            }
        }
        return count;
    };
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    for (int ending = 0; ending < 2; ++ending) {
        SCOPED_TRACE(ending);
        hero->SpawnMyAllies();
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_EQ(allies(true), 2);
        PuppetMaster::CycleGameplay();
        EXPECT_EQ(allies(true), 0);
        EXPECT_EQ(allies(false), 2);
    }
}

TEST_F(MainCharEndTest, BestDistanceIsKeptPerModeAndComparedInWholeHundreds) {
    struct Case {
        const char* what;
        Mode mode;
        float distance, oldBest, cumulated, expectedBest;
        bool shown;
    };
    constexpr float cap = Level1::dLvl5 + 10000;
    const Case cases[] = {
        {"past the last door: the cap", Mode::Normal, cap + 40000, 0, 0, cap, true},
        {"same hundreds: no record", Mode::Normal, 123456, 123499, 0, 123499, false},
        {"a higher hundred", Mode::Normal, 123556, 123499, 0, 123556, true},
        {"time attack, same hundreds", Mode::TimeAttack, 1234, 1290, 0, 1290, false},
        {"time attack, worse run", Mode::TimeAttack, 1100, 1290, 0, 1290, false},
        {"time attack, a higher hundred", Mode::TimeAttack, 1334, 1290, 0, 1334, true},
        // Recorded, but the debrief's record step waits for a normal record above 500.
        {"rift, on top of the cumulated runs", Mode::Rift, 12345, 42000, 30000, 42345, false},
        {"rift, same hundreds", Mode::Rift, 12345, 42300, 30000, 42300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        float* best = BestOfTheMode(c.mode, c.distance, c.oldBest, c.cumulated);
        hero->CompileRun();
        EXPECT_TRUE(hero->debriefing);
        EXPECT_FLOAT_EQ(*best, c.expectedBest);
        EXPECT_EQ(Debrief::inst().willShowBestDist, c.shown);
        if (c.mode == Mode::Rift) {
            EXPECT_FLOAT_EQ(GameHelper::instance->distanceTotal, c.distance + c.cumulated);
        }
    }
}

TEST_F(MainCharEndTest, ASavedBestBeyondAnyRunIsNeitherBeatenNorLost) {
    struct Case {
        const char* what;
        Mode mode;
        float oldBest, cumulated, expectedBest;
        bool shown;
    };
    // Far past the whole hundreds an int holds; a damaged save may hold anything.
    constexpr float huge = 3e11f;
    const Case cases[] = {
        {"normal", Mode::Normal, huge, 0, huge, false},
        {"normal, no number", Mode::Normal, std::numeric_limits<float>::quiet_NaN(), 0, 12345, true},
        {"time attack", Mode::TimeAttack, huge, 0, huge, false},
        {"rift", Mode::Rift, huge, 0, huge, false},
        {"rift, on a huge cumulated distance", Mode::Rift, 0, huge, huge + 12345, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        float* best = BestOfTheMode(c.mode, 12345, c.oldBest, c.cumulated);
        hero->CompileRun();
        EXPECT_FLOAT_EQ(*best, c.expectedBest);
        EXPECT_EQ(Debrief::inst().willShowBestDist, c.shown);
    }
}

TEST_F(MainCharEndTest, AChiliRescueRevivesOnceAndSpendsOneBomb) {
    progress().chiliBomb = 2;
    MainChar* hero = Flying(0, 60, 0);
    ASSERT_NE(hero, nullptr);
    auto sent = ChiliFollower(30);
    hero->endOfRound("ground");
    Frame(2);
    EXPECT_TRUE(hero->isDeadDefinitive);  // the rescue is committed: no stomp in the door now
    EXPECT_EQ(*sent, 0);
    Frame(57);
    EXPECT_EQ(*sent, 0);  // the bomb sets off a second after the stop
    Frame(5);
    EXPECT_EQ(*sent, 1);
    EXPECT_EQ(progress().chiliBomb, 2);  // spent when it reaches the hero, not when it sets off
    Frame(33);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(progress().chiliBomb, 1);
    EXPECT_NEAR(hero->generalSpeed(), CharacterStats::chiliBoomHorizontal(), 2);  // flung on by the blast
    EXPECT_EQ(FramesUntilDebrief(*hero, 100), -1);  // the stop's own debrief wait is gone

    // A second stop in the run: no second rescue, whatever the stock.
    hero->endOfRound("ground");
    const int frames = FramesUntilDebrief(*hero, 200);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
    EXPECT_EQ(*sent, 1);
    EXPECT_EQ(progress().chiliBomb, 1);
}

TEST_F(MainCharEndTest, TheStopPausesTheMusicWithAFadeAndTheRescueResumesTheSameTrack) {
    progress().chiliBomb = 1;
    MainChar* hero = Flying(0, 60, 0);
    ASSERT_NE(hero, nullptr);
    Frame(10);  // past the run's own start of its music
    Audio::PlayMusic("gameplay1");
    hero->endOfRound("ground");
    EXPECT_TRUE(Audio::musicPaused());
    ASSERT_FALSE(Audio::fades().empty());
    const AudioFade& fade = Audio::fades().back();
    EXPECT_EQ(fade.voice, 0);
    EXPECT_FLOAT_EQ(fade.seconds, 0.5f);
    EXPECT_TRUE(fade.ends);
    for (int i = 0; i < 200 && hero->isDead; ++i) Frame();
    ASSERT_FALSE(hero->isDead);
    EXPECT_FALSE(Audio::musicPaused());
    EXPECT_EQ(Audio::currentMusic(), "gameplay1");
}

TEST_F(MainCharEndTest, ADoorRescueDuringTheStopSendsNoSecondBomb) {
    for (int doorRescueAfter : {0, 2}) {
        SCOPED_TRACE(doorRescueAfter);
        Restart();
        progress().chiliBomb = 2;
        MainChar* hero = Flying(0, 60, 0);
        ASSERT_NE(hero, nullptr);
        auto sent = ChiliFollower(30);
        hero->endOfRound("doorEnd");
        Frame(doorRescueAfter);
        hero->UseChiliBomb(true);
        Frame(200);
        EXPECT_EQ(*sent, 1);
        EXPECT_EQ(progress().chiliBomb, 1);
        EXPECT_TRUE(hero->usedChiliOnDoorEntry);
        EXPECT_FALSE(hero->isDead);
    }
}

TEST_F(MainCharEndTest, NoRescueIsOfferedWhereTheRunMustEnd) {
    struct Case {
        const char* what;
        const char* reason;
        std::function<void(MainChar&)> setUp;
    };
    const Case cases[] = {
        {"time attack", "ground", [](MainChar&) { progress().timeAttackOpen = true; }},
        {"the stopwatch", "stopwatch", [](MainChar&) {}},
        {"the rift's end", "rift", [](MainChar&) {}},
        {"a killing blow on the boss", "lastBossKilled", [](MainChar&) {}},
        {"the story completed in this run", "ground",
         [](MainChar&) { GameMaster::playerStats->specialEvents.push_back(SpecialEvent::FinishedGame); }},
        {"the rescue already used", "ground", [](MainChar& hero) { hero.alreadySavedByChili = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        progress().chiliBomb = 3;
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        auto sent = ChiliFollower(30);
        c.setUp(*hero);
        hero->endOfRound(c.reason);
        Frame(150);
        EXPECT_EQ(*sent, 0);
        EXPECT_EQ(progress().chiliBomb, 3);
        EXPECT_TRUE(hero->isDead);
    }
}

TEST_F(MainCharEndTest, ACashPickupInFlightHoldsTheDebriefUntilItPaysOrTheSafeguard) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    GameHelper::instance->canFinish = false;
    hero->isDead = true;
    hero->CompileRun();
    EXPECT_FALSE(hero->debriefing);
    Frame(10);
    GameHelper::instance->canFinish = true;
    GameMaster::caller().Call("canFinish");
    EXPECT_TRUE(hero->debriefing);

    Restart();
    hero = Flying();
    ASSERT_NE(hero, nullptr);
    GameHelper::instance->canFinish = false;
    hero->isDead = true;
    hero->CompileRun();
    Frame(100);
    GameHelper::instance->canFinish = true;  // paid without telling: the safeguard finds it
    const int frames = FramesUntilDebrief(*hero, 400);
    EXPECT_GE(frames, 195);
    EXPECT_LE(frames, 205);
}

// A hero that comes to rest without an end of round (held where nothing ends the run) is
// handed on by the rest watchdog: its debrief must run as after any round, even though the
// previous run's debrief left its steps at the end.
TEST_F(MainCharEndTest, AHeroAtRestWithNoEndOfRoundStillGetsItsDebrief) {
    for (const int stepLeft : {0, 5}) {
        SCOPED_TRACE(stepLeft);
        Restart();
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        Frame(5);
        // Held still: no motion of its own, no speed, no fall.
        hero->pup()->CancelUpdate();
        hero->generalSpeed(0);
        hero->vY = 0;
        Debrief::debriefStep = stepLeft;
        auto begun = CountEvent("beginDebrief");
        const int frames = FramesUntilDebrief(*hero, 400);
        EXPECT_GE(frames, 295);
        Frame(5);
        EXPECT_TRUE(hero->isDead);
        EXPECT_TRUE(hero->endReason.empty());
        EXPECT_EQ(*begun, 1);
    }
}

TEST_F(MainCharEndTest, RiftUnlocksComeWithTheirCardUntilTimeTravel) {
    struct Case {
        int rift, ngp;
        std::optional<SpecialEvent> card;
    };
    const Case cases[] = {
        {1, 0, SpecialEvent::RecipesUnlocked},
        {2, 0, SpecialEvent::GlitchUnlocked},
        {5, 0, SpecialEvent::TimeTravelUnlocked},
        {3, 0, std::nullopt},
        {1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rift * 10 + c.ngp);
        Restart();
        MainChar* hero = Flying();
        ASSERT_NE(hero, nullptr);
        progress().rift = c.rift;
        progress().ngp = c.ngp;
        const size_t before = GameMaster::playerStats->specialEvents.size();
        hero->CheckIfNewUnlock();
        const auto& events = GameMaster::playerStats->specialEvents;
        ASSERT_EQ(events.size(), before + (c.card ? 1 : 0));
        if (c.card) {
            EXPECT_EQ(events.back(), *c.card);
        }
    }
}
// The rift's ending runs on the level's own clock: without one, the hero would hang at the end
// of the rift with no gravity, no debrief and nothing banked.
TEST_F(MainCharEndTest, ARiftEndsWithRiftTwoSecondsAfterItsEndAndBanksTheRun) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(GlobalClock::theClock.Get(), nullptr) << "the level scene makes its clock";
    MainChar::instance->pickpocket = 1.0f;
    GameMaster::playerStats->setKillMoney(50);
    progress().golds = 0;
    hero->EndRift();
    int frames = 0;
    while (!hero->isDead && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(hero->endReason, "rift");
    EXPECT_TRUE(RunHas(SpecialEvent::NewRift));
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 124);
    // The player closes the rift's recipe piece, its cards and the mission page as they come.
    for (int frame = 0; frame < 1200 && progress().golds == 0; ++frame) {
        Frame();
        for (const char* page : {"sc_recipesPiecePopUp", "pop_forDebrief", "sc_missionsInDebrief"})
            if (UIPage* shown = UI::GetPage(page, false); shown != nullptr && shown->isShown())
                shown->Hide(false);
    }
    EXPECT_GT(progress().golds, 0) << "the rift run's cash is banked";
}

// A slow motion during the rift's last two seconds (the first run's stomp lesson, a special)
// takes the clock over; the run still ends, a little later for the slowed ticks.
TEST_F(MainCharEndTest, ASlowMotionDuringTheRiftsEndingDoesNotStopTheRunEnding) {
    MainChar* hero = Flying();
    ASSERT_NE(hero, nullptr);
    hero->EndRift();
    Frame(30);
    hero->SlowMoInstant(0.2f, 10, 0.2f);
    int frames = 0;
    while (!hero->isDead && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(hero->endReason, "rift");
    EXPECT_LT(frames, 600);
}
}  // namespace
