#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BootScene.h"
#include "FreshGame.h"
#include "Pilot.h"
#include "data/CharacterStats.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "run/GameHelper.h"
#include "shop/Loto.h"
#include "shop/PinataGetButton.h"
#include "shop/ShopItem.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
class PilotTest : public FreshGameTest {
  protected:
    // A session of `runs` runs from `seed`, each cut at `frameCap` frames.
    static PilotOptions Session(int runs, uint32_t seed, long long frameCap = 4000) {
        PilotOptions options;
        options.runs = runs;
        options.seed = seed;
        options.frameCapPerRun = frameCap;
        return options;
    }

    // Everything one session printed.
    static std::string PlayAndRead(const PilotOptions& options) {
        std::FILE* out = std::tmpfile();
        EXPECT_NE(out, nullptr);
        EXPECT_EQ(Pilot::PlaySession(options, out), 0);
        std::rewind(out);
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
        std::fclose(out);
        Engine::Reset();
        RegisterGameContent();
        return text;
    }
};

TEST_F(PilotTest, OneSeedPrintsTheSameSessionTwice) {
    const PilotOptions options = Session(2, 11);
    const std::string first = PlayAndRead(options);
    const std::string second = PlayAndRead(options);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("run 2: hero "), std::string::npos) << first;
    EXPECT_NE(first.find("pilot: 2 runs, seed 11"), std::string::npos) << first;
}

// Between runs the pilot goes to the shop and buys by touch: each purchase its line names is in
// the save as the next run begins, and one seed buys the same things twice.
TEST_F(PilotTest, ASeededSessionBuysUpgradesInTheShopAndBuysThemAgainWithTheSameSeed) {
    const PilotOptions options = Session(4, 3);
    const Pilot* playing = nullptr;
    int bought = 0;
    PilotHooks hooks;
    hooks.afterFrame = [&](const Pilot& pilot) { playing = &pilot; };
    hooks.runBegins = [&](int run) {
        if (run == 0 || playing == nullptr) return;
        const UIPage* shop = UI::GetPage("sc_shop", false);
        ASSERT_NE(shop, nullptr);
        std::vector<ShopItem*> items = shop->gameObject()->GetComponentsInChildren<ShopItem>(true);
        for (const std::string& entry : playing->runs().back().bought) {
            SCOPED_TRACE(entry);
            const size_t slash = entry.find('/');
            const size_t lv = entry.rfind(" lv");
            ASSERT_NE(slash, std::string::npos);
            ASSERT_NE(lv, std::string::npos);
            const std::string stat = entry.substr(slash + 1, lv - slash - 1);
            const int level = std::stoi(entry.substr(lv + 3));
            const auto item =
                std::find_if(items.begin(), items.end(), [&](ShopItem* i) { return i->stat == stat; });
            ASSERT_NE(item, items.end());
            EXPECT_EQ((*item)->sectionName(), entry.substr(0, slash));
            EXPECT_FALSE((*item)->consumable);
            (*item)->UpdateMe(true);
            EXPECT_GE((*item)->level, level) << "the save holds the level bought";
            ++bought;
        }
    };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    std::fclose(out);
    Engine::Reset();
    RegisterGameContent();
    EXPECT_GT(bought, 0) << "a few runs' gold buys something";

    const std::string first = PlayAndRead(options);
    EXPECT_NE(first.find(" on: "), std::string::npos) << first;
    EXPECT_EQ(first, PlayAndRead(options));
}

TEST_F(PilotTest, AnotherSeedPullsDifferently) {
    PilotOptions options;
    options.frameCapPerRun = 1500;
    options.seed = 1;
    const std::string one = PlayAndRead(options);
    options.seed = 2;
    const std::string two = PlayAndRead(options);
    EXPECT_NE(one, two);
}

// A new game's first ten or so runs end in the opponent tutorial: the debrief sends the player to
// the shop, and the shop lets them buy the second opponent and nothing else. The pilot follows it.
// The first opponent takes one point of its ten from a hit and none from one it blocks, so how
// many runs it takes depends on the timing of the pulls: the session stops once the tutorial is
// over, within a generous budget.
TEST_F(PilotTest, ANewGamesSessionGetsPastTheShopTutorial) {
    const PilotOptions options = Session(25, 3);
    bool tutorialRan = false;
    bool tutorialOver = false;
    PilotHooks hooks;
    hooks.afterFrame = [&](const Pilot&) {
        if (FPI::InFirstOpponentTuto())
            tutorialRan = true;
        else if (tutorialRan)
            tutorialOver = true;
    };
    hooks.lastRun = [&] { return tutorialOver; };
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    EXPECT_TRUE(tutorialRan);
    EXPECT_TRUE(tutorialOver);
}

// Each run's line shows what that run banked, the last run's too: the gold the save gained from
// the run's start to the next run's (or to the session's end), plus what the shop took meanwhile,
// less what the pinatas opened meanwhile paid (which the line gives too). The line's own figure of
// what was spent is the same as the save's.
TEST_F(PilotTest, EveryRunsCashIsWhatThatRunBanked) {
    const PilotOptions options = Session(4, 3);
    struct Purse {
        int64_t gold = -1;
        int64_t spent = -1;
    };
    const auto purse = [] {
        const Progress* progress = GameHelper::prog();
        const PlexStats* stats = SaveObject::Get<PlexStats>();
        return Purse{progress != nullptr ? progress->golds : -1, stats != nullptr ? stats->spent : -1};
    };
    std::vector<Purse> atStart;
    Purse last;
    PilotHooks hooks;
    hooks.runBegins = [&](int) { atStart.push_back(purse()); };
    hooks.afterFrame = [&](const Pilot&) { last = purse(); };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    ASSERT_EQ(atStart.size(), 4u);
    atStart.push_back(last);
    std::rewind(out);
    char buffer[4096];
    size_t number = 0;
    int64_t spentInAll = 0;
    while (std::fgets(buffer, sizeof buffer, out) != nullptr && number < 4) {
        const std::string line = buffer;
        const size_t at = line.find("cash ");
        ASSERT_NE(at, std::string::npos) << line;
        const long long cash = std::stoll(line.substr(at + 5));
        const Purse& from = atStart[number];
        const Purse& to = atStart[number + 1];
        const size_t pinatas = line.find(": cash ", line.find(", opened "));
        const long long prizes = pinatas == std::string::npos ? 0 : std::stoll(line.substr(pinatas + 7));
        EXPECT_EQ(cash, (to.gold - from.gold) + (to.spent - from.spent) - prizes) << line;
        const size_t spentAt = line.find(", spent ");
        EXPECT_EQ(spentAt == std::string::npos ? 0 : std::stoll(line.substr(spentAt + 8)),
                  to.spent - from.spent)
            << line;
        spentInAll += to.spent - from.spent;
        ++number;
    }
    std::fclose(out);
    EXPECT_EQ(number, 4u);
    EXPECT_GT(spentInAll, 0) << "four runs' gold buys something, or the check checks nothing";
}

// A save one key short of the chest's second level: the key of the first upgrade the pilot buys
// after its first run raises the chest, which unlocks the timed pinatas on the shop's button. The
// pilot presses it and opens every pinata it then holds on the pinata pages, by touch; as it
// leaves each pinata, what its cards gave is in the save, and the run's line says so.
TEST_F(PilotTest, APurchaseThatRaisesTheChestLetsThePilotOpenTheTimedPinatas) {
    const PilotOptions options = Session(2, 3, 1500);
    struct Purse {
        int64_t gold = 0;
        int chiliBomb = 0, fuelFajita = 0, paparazziPepper = 0;
    };
    const auto purse = [] {
        const Progress* p = SaveObject::Get<Progress>();
        return Purse{p->golds, p->chiliBomb, p->fuelFajita, p->paparazziPepper};
    };
    bool opening = false;
    Purse before;
    int notedPinatas = 0;
    int checks = 0;
    PilotHooks hooks;
    hooks.runBegins = [&](int run) {
        if (run != 0) return;
        Progress* progress = SaveObject::Get<Progress>();
        progress->chestLevel = 1;
        progress->numKeys = ShopStats::keysForChest[PinataGetButton::kUnlockChestLevel] - 1;
        progress->golds += 5000;
    };
    hooks.afterFrame = [&](const Pilot& pilot) {
        if (!opening && Loto::pinataShown && !pilot.runs().empty()) {
            opening = true;
            before = purse();
            ASSERT_EQ(pilot.runs().size(), 1u) << "the pinatas are opened after the first run";
        }
        if (!opening || pilot.runs().front().pinatasOpened == notedPinatas) return;
        // Every card is paid as the pinata bursts, and nothing else pays while pinatas are open.
        const PilotRun& run = pilot.runs().front();
        notedPinatas = run.pinatasOpened;
        const Purse now = purse();
        const auto cards = [&run](const char* name) {
            return static_cast<int>(std::count(run.prizes.begin(), run.prizes.end(), name));
        };
        EXPECT_EQ(now.gold - before.gold, run.prizeCash);
        EXPECT_EQ(now.chiliBomb - before.chiliBomb, cards("chiliBomb"));
        EXPECT_EQ(now.fuelFajita - before.fuelFajita, cards("fuelFajita"));
        EXPECT_EQ(now.paparazziPepper - before.paparazziPepper, cards("paparazziPepper"));
        const PlexStats* waiting = SaveObject::Get<PlexStats>();
        EXPECT_EQ(waiting->nP + waiting->nSP, PinataGetButton::kPinatasPerRefill - run.pinatasOpened);
        ++checks;
    };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    std::rewind(out);
    char buffer[2048];
    ASSERT_NE(std::fgets(buffer, sizeof buffer, out), nullptr);
    std::fclose(out);
    const std::string line = buffer;
    EXPECT_NE(line.find(", chest up to level 2"), std::string::npos) << line;
    EXPECT_NE(line.find(", opened 3 pinatas: cash "), std::string::npos) << line;
    EXPECT_EQ(checks, PinataGetButton::kPinatasPerRefill) << line;
}

// Asked for its speed, the pilot ends its printout with the frames it plays per CPU second and
// its busiest frame, after the summary; the runs' lines are the same as without. The busiest
// frame is named by number and leaves out the frames that read template files (a session on a
// fresh engine reads them all once), which are counted apart: those cost tens of milliseconds,
// a frame of play a fraction of one.
TEST_F(PilotTest, ATimedSessionEndsWithItsSpeedAfterTheSameLines) {
    PilotOptions options = Session(1, 7, 1500);
    const std::string plain = PlayAndRead(options);
    options.reportTimes = true;
    const std::string timed = PlayAndRead(options);
    ASSERT_EQ(timed.substr(0, plain.size()), plain);
    const std::string tail = timed.substr(plain.size());
    double perSecond = 0, cpu = 0, busiest = 0, warmUp = 0;
    long long busiestFrame = 0;
    int warmUpFrames = 0;
    ASSERT_EQ(std::sscanf(tail.c_str(),
                          "pilot: %lf frames per CPU second (%lf CPU s)\nbusiest frame %lf ms (frame %lld; "
                          "template files read in %d frames, %lf ms)",
                          &perSecond, &cpu, &busiest, &busiestFrame, &warmUpFrames, &warmUp),
              6)
        << tail;
    EXPECT_GT(perSecond, 0);
    EXPECT_GT(busiest, 0);
    EXPECT_LE(busiest, cpu * 1000.0 + 0.01);
    const long long frames = std::stoll(plain.substr(plain.find("frames ", plain.find("pilot: ")) + 7));
    EXPECT_GE(busiestFrame, 1);
    EXPECT_LE(busiestFrame, frames);
    EXPECT_GE(warmUpFrames, 1) << tail;
    EXPECT_LT(busiest, warmUp) << tail;
    EXPECT_LE(busiest + warmUp, cpu * 1000.0 + 0.01);
}

// Past the tutorials the menus are the same for one seed too, byte for byte.
TEST_F(PilotTest, OneSeedPrintsTheSameSessionPastTheTutorialsTwice) {
    const PilotOptions options = Session(13, 3);
    const std::string first = PlayAndRead(options);
    EXPECT_NE(first.find("run 13: hero "), std::string::npos) << first;
    EXPECT_EQ(PlayAndRead(options), first);
}

// A session is a program of its own: what a long session before it left in the game's state
// (the spawners' pity for the specials it missed, a door block, a shade still counted) must not
// steer the next one.
TEST_F(PilotTest, ASessionAfterALongOnePlaysAsTheFirstOfAProgram) {
    const PilotOptions options = Session(3, 3);
    const std::string first = PlayAndRead(options);
    PlayAndRead(Session(15, 3));
    EXPECT_EQ(PlayAndRead(options), first);
}

// The rating flow can come up over the shop between runs: the pilot answers it (it will rate
// the game later) and plays on, and never takes the path that sends the player to a store page
// (the thanks page that follows it).
TEST_F(PilotTest, TheRatingFlowBetweenRunsIsAnsweredWithoutLeavingForTheStore) {
    const PilotOptions options = Session(2, 3, 1500);
    bool shown = false;
    bool thanked = false;
    PilotHooks hooks;
    hooks.afterFrame = [&](const Pilot& pilot) {
        const UIPage* shop = UI::GetPage("sc_shop", false);
        if (!shown && !pilot.runs().empty() && shop != nullptr && shop->isShown()) {
            UI::PreloadPage("pop_rateMe");
            if (UIPage* popup = UI::GetPage("pop_rateMe", false)) popup->Show();
            shown = true;
        }
        const UIPage* thanks = UI::GetPage("sc_thanksRatingFlowEnd", false);
        thanked = thanked || (thanks != nullptr && thanks->isShown());
    };
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0) << "the pilot plays on past the popup";
    EXPECT_TRUE(shown);
    EXPECT_FALSE(thanked) << "the player was sent to rate the game online";
}

// A run cut short by the frame cap is paused (as a phone put aside) and restarted from the pause
// page: the page goes with that run, so the next run's debrief banks its cash instead of the
// pause page's restart skipping it.
TEST_F(PilotTest, ARunRestartedFromThePauseLeavesNoPausePageOverTheNext) {
    const PilotOptions options = Session(3, 3, 400);
    int pausedAtStart = 0;
    PilotHooks hooks;
    hooks.runBegins = [&](int run) {
        const UIPage* pause = UI::GetPage("sc_pause", false);
        if (run > 0 && pause != nullptr && pause->isShown()) ++pausedAtStart;
    };
    std::vector<PilotRun> runs;
    hooks.runEnded = [&](const PilotRun& run) { runs.push_back(run); };
    ASSERT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.front().endReason.empty()) << "the first run is cut short, or nothing is checked";
    EXPECT_EQ(pausedAtStart, 0);
}

// Menus where nothing can be pressed: the pilot says so and stops within its minute, rather
// than spin for the whole session's allowance.
TEST_F(PilotTest, AStuckPilotGivesUpWithinAMinute) {
    const PilotOptions options = Session(2, 4, 1500);
    long long stuckAt = -1;
    long long last = 0;
    bool ended = false;
    PilotHooks hooks;
    hooks.runEnded = [&](const PilotRun&) { ended = true; };
    hooks.afterFrame = [&](const Pilot& pilot) {
        last = pilot.frames();
        if (!ended || stuckAt >= 0) return;
        // Every button off, as a tutorial that names none would leave them.
        UIButton::DisableAllBut({});
        stuckAt = pilot.frames();
    };
    LogCapture log;
    EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 1);
    ASSERT_GE(stuckAt, 0);
    EXPECT_LE(last - stuckAt, 60 * 60 + 60);
    bool warned = false;
    for (const LogLine& line : log.Lines())
        warned = warned || line.text.find("a minute in the menus with nothing to press") != std::string::npos;
    EXPECT_TRUE(warned);
}

class PilotHeroTest : public PilotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PilotHeroTest, TheFirstRunReachesTheOpponentAndFlies) {
    PilotOptions options;
    options.hero = GetParam();
    options.seed = 5;
    options.frameCapPerRun = 1500;
    PilotRun played;
    PilotHooks hooks;
    hooks.runEnded = [&](const PilotRun& run) { played = run; };
    ASSERT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0);
    EXPECT_EQ(played.hero, GetParam());
    EXPECT_TRUE(played.launched);
    EXPECT_GT(played.distance, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EachHero, PilotHeroTest,
                         ::testing::Values("quesoroMoxen", "reviz", "dovadivuv", "fauvo"));
}  // namespace

// The story's steps in the summary: a blow that beats the boss sends the hero on, so its run
// ends on another reason and only the stops the pilot saw on the way say the boss was there.
TEST(PilotMilestonesTest, TheBossAndTheStorysEndAndTimeTravelShowInTheRunsThatReachedThem) {
    const auto run = [](int doors, std::vector<std::string_view> stops, int timeTravels = 0) {
        PilotRun played;
        played.doorsBroken = doors;
        for (std::string_view stop : stops) Pilot::NoteStop(played, stop);
        played.endReason = std::string(stops.back());
        played.timeTravels = timeTravels;
        return played;
    };
    struct Case {
        std::vector<PilotRun> runs;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {{run(1, {"ground"}), run(2, {"doorEnd"})},
         "1 in run 1, 2 in run 2, 3 in run -; boss -, boss beaten -, story's end -, rift's end -, time "
         "travel -"},
        {{run(5, {"lastBoss"}), run(5, {"lastBossKilled", "finished"}), run(0, {"rift"}),
          run(1, {"ground"}, 1)},
         "5 in run 1; boss 1, boss beaten 2, story's end 2, rift's end 3, time travel 4"},
        // Each new game a time travel starts reaches its own story's end and rift's end.
        {{run(5, {"lastBossKilled", "finished"}), run(0, {"rift"}), run(2, {"ground"}, 1),
          run(5, {"lastBossKilled", "finished"}, 1), run(0, {"rift"}, 1), run(1, {"ground"}, 2)},
         "time travel 3; after time travel 1 (run 3): story's end 4, rift's end 5; after time travel 2 (run "
         "6): story's end -, rift's end -"},
        // A chili bomb spent on a boss it beats ends the run the same way.
        {{run(5, {"ground", "lastBossKilled", "finished"})},
         "5 in run 1; boss 1, boss beaten 1, story's end 1, rift's end -, time travel -"},
    };
    for (const Case& c : cases) {
        const std::string text = Pilot::Milestones(c.runs);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// A save with the story finished and the rift past 5: after its first run the pilot goes to the
// hub, opens the time-travel shop by its entry, brings the candies in, places them by its rule
// (the overclock waits for a bought-out shop, so the four candies go to the money multiplier
// twice, the starting money and the token multiplier), travels, and the next run is the new
// game's: the story, the rift and the gold start again, the candies, their levels and half the
// recipe pieces come along.
namespace {
// A game whose story is finished and whose rift has passed 5: time travel is open.
void FinishTheStoryPastRiftFive(Progress* p) {
    p->reachedBag = true;
    p->lastBossHealth = 0.0f;
    p->rift = 6;
    p->timeTravelUnlocked = true;
    p->recipesUnlocked = true;
    p->glitchUnlocked = true;
    p->opponentsAvailable = true;
    p->candiesTotal = 2;  // counted twice: four candies to place
    p->recipePieces = 5;
    p->bestDistance = 40000.0f;
}
}  // namespace

TEST_F(PilotTest, WithTheStoryFinishedAndTheRiftPastFiveThePilotTravelsInTimeByTouch) {
    const PilotOptions options = Session(2, 3, 1500);
    bool checked = false;
    PilotHooks hooks;
    hooks.runBegins = [&](int run) {
        Progress* p = SaveObject::Get<Progress>();
        if (run == 0) {
            FinishTheStoryPastRiftFive(p);
            return;
        }
        checked = true;
        EXPECT_EQ(p->ngp, 1);
        EXPECT_EQ(p->overclockLevel, 0);
        EXPECT_EQ(p->cashMultFromNewGameLevel, 2);
        EXPECT_EQ(p->startingCashLevel, 1);
        EXPECT_EQ(p->tokenMultiplierLevel, 1);
        EXPECT_EQ(p->candiesTotal, 2);
        EXPECT_EQ(p->recipePieces, 2);
        EXPECT_GE(p->bestDistance, 40000.0f);
        EXPECT_FALSE(p->reachedBag);
        EXPECT_EQ(p->rift, 0);
        EXPECT_EQ(p->golds, CharacterStats::startingMoney(1));
    };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    std::rewind(out);
    std::string text;
    char buffer[2048];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    std::fclose(out);
    EXPECT_TRUE(checked) << text;
    EXPECT_NE(text.find(", time travel 2"), std::string::npos) << text;
}

// After a time travel the bag stands by the ring from the new game's first run, and the camera
// comes to rest there by ever smaller steps. The pilot leaves the portal shut while the new
// game's story is under way, and once the story is finished again it touches the bag and the
// run goes into the rift.
TEST_F(PilotTest, AfterATimeTravelThePilotOpensThePortalOnceTheStoryIsFinishedAgain) {
    const PilotOptions options = Session(3, 3, 1500);
    std::vector<int> travels;
    std::vector<bool> openAtEnd;
    PilotHooks hooks;
    hooks.runBegins = [&](int run) {
        Progress* p = SaveObject::Get<Progress>();
        travels.push_back(p->ngp);
        if (run == 0) FinishTheStoryPastRiftFive(p);
        // The new game's story is finished (its doors and its boss are other tests' matter).
        if (run == 2) p->reachedBag = true;
    };
    hooks.runEnded = [&](const PilotRun&) { openAtEnd.push_back(SaveObject::Get<Progress>()->portalOpen); };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Pilot::PlaySession(options, out, hooks), 0);
    std::fclose(out);
    EXPECT_EQ(travels, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(openAtEnd, (std::vector<bool>{false, false, true}));
}
