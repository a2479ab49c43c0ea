#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BootScene.h"
#include "Census.h"
#include "Pilot.h"
#include "data/ConfigureStats.h"
#include "data/MissionMaster2.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/SaveObject.h"
#include "framework/SaveText.h"
#include "ui/UI.h"

// Whole sessions of seeded runs across the four heroes, checking after every run what must
// never leak from one run into the next. The test command runs many more runs under the
// sanitizers (GUMMYSLAM_SOAK_RUNS) and one long session in the plain build
// (GUMMYSLAM_SOAK_SESSION_RUNS); every run is bounded by the pilot's frame cap and the whole
// soak by GUMMYSLAM_SOAK_SECONDS, after which it starts no more runs.
namespace {
constexpr std::array<const char*, 4> kHeroes = {"quesoroMoxen", "reviz", "dovadivuv", "fauvo"};
// Why a run may end: the end-of-run reasons.
constexpr std::array<std::string_view, 9> kEndReasons = {
    "ground", "cake", "doorEnd", "lastBoss", "lastBossKilled", "stopwatch", "rift", "finished", "police"};

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::max(1, std::atoi(value));
}

// A save text read into a new, unused save and written again.
std::string ReadBack(const std::string& text) {
    GameObject* copy = GameObject::Create("_save_");
    copy->AddComponent<Progress>();
    copy->AddComponent<Times>();
    copy->AddComponent<Settings>();
    copy->AddComponent<MissionSave>();
    copy->AddComponent<PlexStats>();
    copy->AddComponent<ConfigureStats>();
    JSONLevelSerializer::LoadLevel(text, *copy);
    std::string written = JSONLevelSerializer::SerializeLevel(*copy, SaveObject::identifier.Id);
    Object::Destroy(copy);
    return written;
}

// The run whose start sets the level later runs of its session come back to (runs count from
// 0): the first two runs make what only a run or a second run makes (pools filled, pages built,
// the marker of the best distance so far).
constexpr int kSettledRun = 2;

struct LiveCounts {
    int objects = 0;
    int tasks = 0;
    int listeners = 0;
    bool operator==(const LiveCounts&) const = default;
};

// What is in play: parked objects and their listeners are left out.
LiveCounts Count(const Census& census) {
    return {Census::Sum(census.objects), Census::Sum(census.tasks), Census::Sum(census.listeners)};
}

// What a game grows for good as it moves on, told apart from what a run leaves behind. A page
// is built the first time it is shown (the shop's after the first run, the pinatas' when the
// chest first offers them, the time-travel shop's a hundred runs in), so a page that a census
// names for the first time counts from what its tree and its listeners held when first seen,
// and so does a task tag: a page built late is no leak, but anything it gains after that still
// counts. And the stomp meter holds a puck (the puck, its fill and its front) for each stomp
// charge bought. Each mission on offer answers the question which missions are on offer, and
// more of them are offered as the chest rises: one listener for each, counted once however
// often it answers.
constexpr int kObjectsPerStompCharge = 3;

struct GameMovedOn {
    int stompLevel = 0;
    int missionsOffered = 0;
};

GameMovedOn GameNow() {
    GameMovedOn now;
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    now.stompLevel = progress != nullptr ? progress->maxStomp : 0;
    std::vector<Mission2*> offered = MissionMaster2::GetAvailableMissions();
    std::sort(offered.begin(), offered.end());
    now.missionsOffered = static_cast<int>(std::unique(offered.begin(), offered.end()) - offered.begin());
    return now;
}

class ForGood {
  public:
    // The counts of `census`, less what came for good since `Settle`.
    LiveCounts Count(const Census& census, const GameMovedOn& now) {
        LiveCounts counts = ::Count(census);
        counts.objects -= Discount(census.pageObjects, objectsAt_) +
                          kObjectsPerStompCharge * std::max(0, now.stompLevel - at_.stompLevel);
        counts.tasks -= Discount(census.tasks, tasksAt_);
        counts.listeners -= Discount(census.pageListeners, listenersAt_) +
                            std::max(0, now.missionsOffered - at_.missionsOffered);
        return counts;
    }
    // What the run that sets the session's level holds: nothing is discounted there.
    void Settle(const Census& census, const GameMovedOn& now) {
        objectsAt_ = census.pageObjects;
        tasksAt_ = census.tasks;
        listenersAt_ = census.pageListeners;
        at_ = now;
    }

  private:
    // What the names unseen at the settled run held when first seen. A page already built at
    // the settled run but not shown yet held some of that then: only what it woke with counts.
    static int Discount(const std::map<std::string, int>& now, std::map<std::string, int>& seen) {
        int discount = 0;
        for (const auto& [name, count] : now) {
            const auto [it, first] = seen.try_emplace(name, count);
            if (first) {
                const auto before = seen.find(name + std::string(Census::kNotShownYet));
                const int held = before != seen.end() && before->second > 0 ? before->second : 0;
                it->second = -std::max(0, count - held);  // negative: first seen after the settled run
            }
            if (it->second < 0) discount += std::min(count, -it->second);
        }
        return discount;
    }
    std::map<std::string, int> objectsAt_, tasksAt_, listenersAt_;
    GameMovedOn at_;
};

// The parked instances their pools no longer hold, named; empty when there are none.
std::string LostFromPools(const Census& census) {
    std::string text;
    for (const auto& [name, count] : census.lostFromPools)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text;
}

// A game that moves on (a mission done, a page seen for the first time, a pool meeting a new
// peak) may keep a listener or an object more from then on, now and then: three in any session,
// in a third of the runs checked at most, and ever more rarely as the session goes on, since each
// new high must beat all the runs before it. What a run leaves behind raises the counts at nearly
// every run, or, for what a rare event leaves, once every few dozen runs, all the session long.
int NewHighsAllowed(int runsChecked) {
    return std::max(3, std::min(runsChecked / 3, 12 + runsChecked / 50));
}

// A leak of one object every few runs stays under the new highs allowed over a long session
// and still adds up, so a long session must also level off: from its first tenth on (its tenth
// run, or its fiftieth at most) no run may hold more than the most the runs before then held,
// give or take what the moment a run starts may hold: a burst still fading or a popup on its
// way (a few dozen objects), a page or a mission met late in the game (a few listeners).
int FlatFromRun(int runs) {
    return std::clamp(runs / 10, kSettledRun + 1, 50);
}
// A short session is still meeting the game's pages for the first time (a page is built the
// first time it is shown), so only a long one is held to the level.
constexpr int kLongSessionRuns = 100;
constexpr LiveCounts kFlatAllowance = {24, 6, 12};

bool Above(const LiveCounts& now, const LiveCounts& ceiling) {
    return now.objects > ceiling.objects || now.tasks > ceiling.tasks || now.listeners > ceiling.listeners;
}

// Raises `highest` to `now` where `now` is above it; true when it was anywhere.
bool RaiseHighest(LiveCounts& highest, const LiveCounts& now) {
    const bool above =
        now.objects > highest.objects || now.tasks > highest.tasks || now.listeners > highest.listeners;
    highest = {std::max(highest.objects, now.objects), std::max(highest.tasks, now.tasks),
               std::max(highest.listeners, now.listeners)};
    return above;
}

std::string Describe(const LiveCounts& c) {
    return "objects " + std::to_string(c.objects) + ", tasks " + std::to_string(c.tasks) + ", listeners " +
           std::to_string(c.listeners);
}

// The save's gold, the gold it has spent in the shops and the gold its bank has taken in (the
// debrief's banking of each run and the reward cards that pay cash as they are dealt: the
// pinata's seven, the missions' rewards and the genie card's ticket).
struct Purse {
    int64_t gold = 0;
    int64_t spent = 0;
    int64_t earned = 0;
};

Purse PurseNow() {
    const Progress* progress = SaveObject::Get<Progress>();
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    return {progress != nullptr ? progress->golds : 0, stats != nullptr ? stats->spent : 0,
            stats != nullptr ? stats->earn : 0};
}

// One session of the soak.
constexpr int kPlantedPerRun = 4;

struct SoakPlan {
    const char* hero = "quesoroMoxen";
    int runs = 8;
    uint32_t seed = 1;
    PilotStyle style = PilotStyle::Seeded;
    bool shops = false;
    // Ends the session with the run that finishes the story.
    bool untilStoryEnd = false;
    // Leaves a few objects behind at every run: what a leak looks like to the soak. A shopper's
    // counts at a run's start swing by some ten objects, in which one object a run would hide
    // for a short session's length (a long one's level check finds it).
    bool plantLeak = false;
    // The run from which the counts are held: a shopper meets a page or a mission for the first
    // time in most of its first runs.
    int settledRun = kSettledRun;
};

struct SoakResult {
    bool inTime = true;
    // What the live counts said: empty when they stopped rising.
    std::vector<std::string> leaks;
    int played = 0;
    int storyEndRun = 0;  // counted from 1; 0 when the session did not reach it
};

// Plays one session and checks every run; `inTime` is false once the time is up, which also
// ends the session after the run then under way.
SoakResult Soak(const SoakPlan& plan, std::chrono::steady_clock::time_point deadline) {
    const char* hero = plan.hero;
    const int runs = plan.runs;
    const int settled = plan.settledRun;
    SoakResult result;
    {
        RegisterGameContent();
        LogCapture log;
        LiveCounts baseline;
        LiveCounts highest;
        LiveCounts last;
        int newHighs = 0;
        int checked = 0;
        const int flatFrom = std::max(FlatFromRun(runs), settled + 1);
        LiveCounts early;  // the most the runs up to `flatFrom` held
        Census atFlatFrom;
        bool flatReported = false;
        size_t lines = 0;
        PilotOptions options;
        options.hero = hero;
        options.runs = runs;
        options.seed = plan.seed;
        options.style = plan.style;
        // A shopper's late runs fly far: five minutes of play and more.
        options.frameCapPerRun = plan.shops ? 60 * 60 * 12 : 60 * 60 * 5;
        // A player who shops grows the game with what it buys, a little at a time and for good
        // (the shop's pages built at its first visit, a stomp puck on the meter at each stomp
        // level): the counts leave that out (ForGood) and still see what runs leave behind.
        options.shops = plan.shops;
        ForGood forGood;
        PilotHooks hooks;
        // Cash is conserved: from one run's start to the next, what the save gained plus what
        // the shop took is exactly what the bank took in, and of that the run's line names the
        // debrief's part; the rest is what reward cards paid (a pinata won in the run is opened
        // before the next one, a genie card pays in flight).
        const Pilot* playing = nullptr;
        Purse atStart;
        hooks.afterFrame = [&](const Pilot& pilot) { playing = &pilot; };
        hooks.runBegins = [&](int run) {
            const Purse now = PurseNow();
            if (run > 0 && playing != nullptr && playing->runs().size() >= static_cast<size_t>(run)) {
                const PilotRun& previous = playing->runs()[static_cast<size_t>(run) - 1];
                EXPECT_EQ((now.gold - atStart.gold) + (now.spent - atStart.spent),
                          now.earned - atStart.earned)
                    << hero << ": gold came or went outside the bank and the shop; "
                    << Pilot::Line(run, previous);
                if (!previous.endReason.empty()) {
                    EXPECT_LE(previous.cash, now.earned - atStart.earned)
                        << hero << ": " << Pilot::Line(run, previous);
                }
            }
            atStart = now;
            EXPECT_EQ(Time::timeScale, 1.0f) << hero << " run " << run;
            const Census census = Census::Take();
            // The pools may grow to meet a busier run, but never lose track of what they park.
            EXPECT_EQ(LostFromPools(census), "") << hero << " run " << run;
            if (plan.plantLeak) {
                // Under the UI's root, which outlives the runs' scenes.
                if (UI* root = UI::liveRoot())
                    for (int object = 0; object < kPlantedPerRun; ++object)
                        GameObject::Create("plantedLeak")->transform().SetParent(&root->transform(), false);
            }
            if (run == settled) {
                forGood.Settle(census, GameNow());
                early = highest = baseline = last = forGood.Count(census, GameNow());
            }
            if (run <= settled) return;
            ++checked;
            last = forGood.Count(census, GameNow());
            if (run <= flatFrom) {
                RaiseHighest(early, last);
                if (run == flatFrom) atFlatFrom = census;
            } else if (!flatReported && runs >= kLongSessionRuns) {
                const LiveCounts ceiling = {early.objects + kFlatAllowance.objects,
                                            early.tasks + kFlatAllowance.tasks,
                                            early.listeners + kFlatAllowance.listeners};
                if (Above(last, ceiling)) {
                    flatReported = true;
                    result.leaks.push_back(
                        std::string(hero) + " run " + std::to_string(run) + ": " + Describe(last) +
                        ", above the most of runs " + std::to_string(settled) + " to " +
                        std::to_string(flatFrom) + " (" + Describe(early) + ") by more than " +
                        Describe(kFlatAllowance) + "; rose since run " + std::to_string(flatFrom) + ": " +
                        Census::Take().RisesSince(atFlatFrom, 40));
                }
            }
            if (RaiseHighest(highest, last)) {
                ++newHighs;
                if (newHighs > NewHighsAllowed(runs - 1 - settled))
                    result.leaks.push_back(std::string(hero) + " run " + std::to_string(run) + ": new high " +
                                           std::to_string(newHighs) + ", " + Describe(highest) + " after " +
                                           Describe(baseline) + " at run " + std::to_string(settled));
            }
        };
        hooks.runEnded = [&](const PilotRun& run) {
            ++result.played;
            if (run.endReason == "finished" && result.storyEndRun == 0) result.storyEndRun = result.played;
            EXPECT_NE(std::find(kEndReasons.begin(), kEndReasons.end(), run.endReason), kEndReasons.end())
                << hero << ": " << Pilot::Line(0, run);
            EXPECT_GE(run.cash, 0);
            if (const Progress* progress = SaveObject::Get<Progress>()) {
                EXPECT_GE(progress->golds, 0);
            }
            for (; lines < log.Lines().size(); ++lines) {
                const std::string& text = log.Lines()[lines].text;
                EXPECT_EQ(text.find("Cannot find asset"), std::string::npos) << hero << ": " << text;
                EXPECT_EQ(text.find("Exception in"), std::string::npos) << hero << ": " << text;
            }
            // The save as written now reads back, into a save of its own, to the same text.
            const std::string saved = SaveObject::GetSaveString();
            EXPECT_EQ(ReadBack(saved), saved) << hero << ": the save does not read back the same";
        };
        hooks.lastRun = [&] {
            return std::chrono::steady_clock::now() >= deadline ||
                   (plan.untilStoryEnd && result.storyEndRun > 0);
        };
        EXPECT_EQ(Pilot::PlaySession(options, nullptr, hooks), 0) << hero;
        Engine::Reset();
        if (checked > 0)
            std::printf(
                "soak: %s, %d runs checked from run %d: %s at run %d, highest %s, last %s; %d new highs "
                "of %d allowed; at most %s by run %d\n",
                hero, checked, settled, Describe(baseline).c_str(), settled, Describe(highest).c_str(),
                Describe(last).c_str(), newHighs, NewHighsAllowed(runs - 1 - settled),
                Describe(early).c_str(), flatFrom);
    }
    result.inTime = std::chrono::steady_clock::now() < deadline;
    return result;
}

class PilotSoakTest : public ::testing::TestWithParam<PilotStyle> {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_P(PilotSoakTest, EveryRunEndsCleanAndLeavesNothingBehind) {
    const int runs = EnvNumber("GUMMYSLAM_SOAK_RUNS", 8);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(EnvNumber("GUMMYSLAM_SOAK_SECONDS", 200));
    // Sessions of GUMMYSLAM_SOAK_SESSION_RUNS runs, else an eighth of the runs (four at least, so
    // something is compared), the heroes in turn (or GUMMYSLAM_SOAK_HERO's), every session on a new game of
    // its own with a seed of its own (a new game's first runs are the ones its tutorial shapes, its later
    // runs the ones a game that moved on plays).
    const int kRunsPerSession = std::max(kSettledRun + 2, EnvNumber("GUMMYSLAM_SOAK_SESSION_RUNS", runs / 8));
    uint32_t seed = GetParam() == PilotStyle::Random ? 1000 : 1;
    for (int played = 0, session = 0; played < runs; played += kRunsPerSession, ++session) {
        const char* chosen = std::getenv("GUMMYSLAM_SOAK_HERO");
        const char* hero = chosen != nullptr && Pilot::IsHero(chosen)
                               ? chosen
                               : kHeroes[static_cast<size_t>(session) % kHeroes.size()];
        SoakPlan plan;
        plan.hero = hero;
        plan.runs = kRunsPerSession;
        plan.seed = seed++;
        plan.style = GetParam();
        const SoakResult result = Soak(plan, deadline);
        for (const std::string& leak : result.leaks) ADD_FAILURE() << leak;
        if (!result.inTime || HasFailure()) break;
    }
}

// A shopper's session per hero, with the soak's checks at every run: its first eight runs, or
// with GUMMYSLAM_SOAK_STORY set its whole story, from a new game up to the run that finishes
// the story (about 170 s in a debug build). The whole story shares the soak's time bound
// (GUMMYSLAM_SOAK_SECONDS), after which it starts no more runs: a slow build (the sanitizers)
// plays the story's first part. GUMMYSLAM_SOAK_STORY_HERO plays one hero's session only.
class PilotStorySoakTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_P(PilotStorySoakTest, AShoppersWholeStoryEndsCleanAndLeavesNothingBehind) {
    const char* only = std::getenv("GUMMYSLAM_SOAK_STORY_HERO");
    if (only != nullptr && *only != '\0' && std::string_view(only) != GetParam())
        GTEST_SKIP() << "GUMMYSLAM_SOAK_STORY_HERO plays " << only << "'s story only";
    const auto started = std::chrono::steady_clock::now();
    // Its own bound, where the test command gives one: a whole story is longer than a soak.
    const int bound = EnvNumber("GUMMYSLAM_SOAK_STORY_SECONDS", EnvNumber("GUMMYSLAM_SOAK_SECONDS", 200));
    const auto deadline = started + std::chrono::seconds(bound);
    const char* story = std::getenv("GUMMYSLAM_SOAK_STORY");
    const bool wholeStory = story != nullptr && *story != '\0' && std::string_view(story) != "0";
    SoakPlan plan;
    plan.hero = GetParam();
    // The heroes finish the story in 100 to 160 runs.
    plan.runs = wholeStory ? 250 : 8;
    plan.seed = 3;
    plan.shops = true;
    plan.untilStoryEnd = true;
    const SoakResult result = Soak(plan, deadline);
    for (const std::string& leak : result.leaks) ADD_FAILURE() << leak;
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    if (result.storyEndRun > 0)
        std::printf("story soak: %s finished the story in run %d (%lld s)\n", GetParam(), result.storyEndRun,
                    seconds);
    else
        std::printf("story soak: %s played %d runs in %lld s, the story not finished yet\n", GetParam(),
                    result.played, seconds);
    // Within its time the session plays on to the story's end.
    if (wholeStory && result.inTime) {
        EXPECT_GT(result.storyEndRun, 0) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(EachHero, PilotStorySoakTest, ::testing::ValuesIn(kHeroes),
                         [](const ::testing::TestParamInfo<const char*>& hero) {
                             return std::string(hero.param);
                         });

// The live counts' checks still catch a leak in a shopper's session: a few objects left behind
// at every run are not taken for what the game grows for good.
TEST(PilotSoakLeakTest, AShoppersSessionThatLeavesObjectsAtEveryRunFails) {
    Log::SetQuiet(true);
    Engine::Reset();
    // Held from its eighth run, once the shopper has met the pages and missions of its first
    // visits, and long enough after it for a leak's new highs to outnumber what is allowed.
    SoakPlan plan;
    plan.runs = 20;
    plan.settledRun = 8;
    plan.seed = 5;
    plan.shops = true;
    plan.plantLeak = true;
    const SoakResult planted = Soak(plan, std::chrono::steady_clock::now() + std::chrono::seconds(120));
    EXPECT_FALSE(planted.leaks.empty()) << "a leak of one object a run went unseen";
    plan.plantLeak = false;
    const SoakResult clean = Soak(plan, std::chrono::steady_clock::now() + std::chrono::seconds(120));
    EXPECT_TRUE(clean.leaks.empty()) << clean.leaks.front();
    Engine::Reset();
}

std::string StyleName(const ::testing::TestParamInfo<PilotStyle>& style) {
    return style.param == PilotStyle::Seeded ? "Seeded" : "RandomInput";
}

INSTANTIATE_TEST_SUITE_P(Styles, PilotSoakTest, ::testing::Values(PilotStyle::Seeded, PilotStyle::Random),
                         StyleName);
}  // namespace
