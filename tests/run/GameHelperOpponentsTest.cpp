/*
 * Puts the choice of ring opponents, their health, knock-outs, stars and health bars, and the
 * turn-taking of heroes, through GameHelper. Tests that need a session write the saved state
 * through progress() first, because the load reads it, then call BeginAndLoad, act on
 * GameHelper::instance, step frames and read the state back. The selection tests call the static
 * chooseNewOpponent with no session at all. Where a table row needs its own session, the loop ends
 * it before the next row loads. Opponent indexes count from 0, while the level fields and health
 * tables are numbered from 1, so index 1 goes with opponent2.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "data/CharacterStats.h"
#include "data/ConfigureStats.h"
#include "data/PlayerStatsZF.h"
#include "data/SessionStats.h"
#include "effects/NotificationStar.h"
#include "effects/ShadowCaster.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
class OpponentTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Stand-ins for the heroes and the star, so the knock-out and the swaps have a hero.
        for (std::string_view hero : {"quesoroMoxen", "dovadivuv", "reviz", "fauvo"}) {
            // The factory may run after this loop is over. Its copy of hero is only a string_view,
            // which stays valid because it points at a string literal.
            Templates::Register(std::string(hero), [hero] {
                GameObject* go = GameObject::Create(std::string(hero));
                go->AddComponent<Puppet>();
                go->AddComponent<ShadowCaster>();
                go->AddComponent<MainChar>();
                return go;
            });
        }
        // This template adds no Puppet, so Stars() has to cope with a star that has none.
        Templates::Register("ui/notificationStar", [] {
            GameObject* go = GameObject::Create("notificationStar");
            go->AddComponent<NotificationStar>();
            return go;
        });
    }

    // Fills the levels in order from opponent1. A shorter list leaves the remaining fields as they
    // were, and the list must not hold more than six values, since the index is not checked. A
    // level of 0 keeps an opponent out of the queue; a positive one lets it in and also picks its
    // entry in the health table.
    static void SetLevels(std::initializer_list<int> levels) {
        Progress& p = progress();
        int* fields[] = {&p.opponent1, &p.opponent2, &p.opponent3, &p.opponent4, &p.opponent5, &p.opponent6};
        int i = 0;
        for (int level : levels) *fields[i++] = level;
    }

    // The stars in play; the session parks spare ones in their pool.
    static std::multiset<std::string> Stars() {
        // A multiset keeps duplicates, so a star that came twice fails the comparison instead of
        // merging with the first.
        std::multiset<std::string> natures;
        for (NotificationStar* star : World::Get().FindObjectsOfType<NotificationStar>()) {
            const Puppet* puppet = star->gameObject()->GetComponent<Puppet>();
            // A star without a Puppet cannot be parked, so it counts as in play.
            if (puppet == nullptr || !puppet->pooled) natures.insert(star->nature);
        }
        return natures;
    }
};
}  // namespace

// An empty queue is refilled with the six unlocked indexes, and six draws use it up again. The
// last opponent is carried from one round to the next, so the check also covers the seam where a
// refilled queue could start with the one that ended the round before.
TEST_F(OpponentTest, QueueDealsEveryUnlockedOpponentOncePerRoundAndNeverTheSameTwice) {
    SetLevels({1, 1, 1, 1, 1, 1});
    Progress& p = progress();
    p.opponentQueue.clear();
    // Two old knock-outs are planted to show that the refill on the first draw empties this list.
    p.kodOpponents = {0, 1};
    int previous = p.curOpponent;
    for (int round = 0; round < 100; ++round) {
        std::set<int> dealt;
        for (int draw = 0; draw < 6; ++draw) {
            GameHelper::chooseNewOpponent();
            if (round == 0 && draw == 0) {
                EXPECT_TRUE(p.kodOpponents.empty());
            }
            EXPECT_NE(p.curOpponent, previous) << "round " << round << " draw " << draw;
            previous = p.curOpponent;
            dealt.insert(p.curOpponent);
        }
        EXPECT_EQ(dealt.size(), 6u) << "round " << round;
        EXPECT_TRUE(p.opponentQueue.empty());
    }
}

// Levels 1, 0, 3 unlock indexes 0 and 2 only. Starting from 0 and never repeating, the draws have
// just one possible order: 2, 0, 2, 0, and so on.
TEST_F(OpponentTest, OnlyUnlockedOpponentsAreQueued) {
    SetLevels({1, 0, 3, 0, 0, 0});
    Progress& p = progress();
    p.opponentQueue.clear();
    p.curOpponent = 0;
    for (int draw = 0; draw < 20; ++draw) {
        GameHelper::chooseNewOpponent();
        EXPECT_EQ(p.curOpponent, draw % 2 == 0 ? 2 : 0);
    }
}

TEST_F(OpponentTest, QueueHeadEqualToTheCurrentOpponentMovesBackWhenAnotherWaits) {
    // The first two fields are the state before the call, the last two the state expected after
    // it. In the third row the current opponent 1 waits in the queue but not at its head, so 5 is
    // taken and the order of the rest stays.
    struct Case {
        std::vector<int> queue;
        int current;
        int chosen;
        std::vector<int> left;
    };
    const Case cases[] = {
        {{3}, 3, 3, {}},      // nothing else waits: the same opponent comes back
        {{2, 4}, 2, 4, {2}},  // the queue becomes [4, 2]
        {{5, 1, 2}, 1, 5, {1, 2}},
    };
    for (const Case& c : cases) {
        progress().opponentQueue = c.queue;
        progress().curOpponent = c.current;
        GameHelper::chooseNewOpponent();
        EXPECT_EQ(progress().curOpponent, c.chosen);
        EXPECT_EQ(progress().opponentQueue, c.left);
    }
}

// With nobody to queue, the call has to return with the queue still empty and must not take a head
// that is not there.
TEST_F(OpponentTest, WithNoOpponentUnlockedTheCurrentOneStays) {
    SetLevels({0, 0, 0, 0, 0, 0});
    progress().opponentQueue.clear();
    progress().curOpponent = 4;
    GameHelper::chooseNewOpponent();
    EXPECT_EQ(progress().curOpponent, 4);
    EXPECT_TRUE(progress().opponentQueue.empty());
}

// A saved health of 0 means the opponent was beaten. Indexes 0 and 1 are unlocked and 0 is the
// current one, so 1 must follow; its level is 2, hence entry 2 of the second health table.
TEST_F(OpponentTest, KnockedOutOpponentIsReplacedAtFullHealthWhenTheNextSessionStarts) {
    SetLevels({1, 2, 0, 0, 0, 0});
    progress().firstLaunch = false;
    progress().curOpponent = 0;
    progress().curOpponentHealth = 0;
    progress().opponentQueue.clear();
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_EQ(progress().curOpponent, 1);
    EXPECT_FLOAT_EQ(progress().curOpponentHealth, CharacterStats::_opponent2Health[2]);
    EXPECT_EQ(GameMaster::sessionStats->currentOpponent, "Bernerds");
    GameMaster::EndSession();
}

// Saved values that cannot be a living opponent's health are treated like a knock-out and bring in
// the next opponent. NaN needs its own row because every ordered comparison with it is false, and
// infinity because no finite hit brings it down. Too much health is cut to full and keeps the
// opponent, as does an ordinary value such as 4.
TEST_F(OpponentTest, ADamagedSavedHealthNeverKeepsAnOpponentNoHitKnocksOut) {
    const float full = CharacterStats::_opponent1Health[1];
    const float nextFull = CharacterStats::_opponent2Health[2];
    struct Case {
        const char* name;
        float saved;
        int opponent;  // in the ring after the load
        float health;
    };
    const Case cases[] = {
        {"below zero", -5, 1, nextFull},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 1, nextFull},
        {"infinite", std::numeric_limits<float>::infinity(), 1, nextFull},
        {"knocked out", 0, 1, nextFull},
        {"above full", 1e9f, 0, full},
        {"in progress", 4, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevels({1, 2, 0, 0, 0, 0});
        progress().firstLaunch = false;
        progress().curOpponent = 0;
        progress().curOpponentHealth = c.saved;
        progress().opponentQueue.clear();
        // The progress object carries over between rows, and each row expects exactly one
        // knock-out in this list.
        progress().kodOpponents.clear();
        ASSERT_GT(BeginAndLoad(), 0);
        EXPECT_EQ(progress().curOpponent, c.opponent);
        EXPECT_FLOAT_EQ(progress().curOpponentHealth, c.health);
        // A hit of the whole health knocks the opponent out.
        GameHelper::instance->hurtOpponent(c.health);
        EXPECT_EQ(progress().kodOpponents.size(), 1u);
        GameMaster::EndSession();
        Frame();
    }
}

// The load alone does not make the swap; it takes a frame of play. The request goes back to 0 once
// served, and the saved health of 5 gives way to the full health of the third opponent at level 1.
TEST_F(OpponentTest, NewOpponentFromTheSaveIsPutInTheRingOnTheFirstPlayPass) {
    SetLevels({1, 1, 1, 0, 0, 0});
    progress().firstLaunch = false;
    progress().curOpponent = 0;
    progress().curOpponentHealth = 5;
    progress().newOpponent = 2;
    ASSERT_GT(BeginAndLoad(), 0);
    Frame();
    EXPECT_EQ(progress().curOpponent, 2);
    EXPECT_EQ(progress().newOpponent, 0);
    EXPECT_FLOAT_EQ(progress().curOpponentHealth, CharacterStats::_opponent3Health[1]);
    EXPECT_EQ(GameMaster::sessionStats->currentOpponent, "ChocolateBunny");
    GameMaster::EndSession();
}

TEST_F(OpponentTest, HitsTakeHealthAndOnlyTheLastOneKnocksOut) {
    ASSERT_GT(BeginAndLoad(), 0);
    GameHelper& run = *GameHelper::instance;
    Progress& p = progress();
    // Set after the load, so the sums below do not depend on the health tables: 10 - 4 leaves 6,
    // and the next hit of 10 stops at 0 instead of going to -4.
    p.curOpponentHealth = 10;
    run.hurtOpponent(4);
    EXPECT_FLOAT_EQ(p.curOpponentHealth, 6);
    EXPECT_TRUE(p.kodOpponents.empty());
    run.hurtOpponent(10);
    EXPECT_FLOAT_EQ(p.curOpponentHealth, 0);
    EXPECT_EQ(p.kodOpponents.size(), 1u);
    run.hurtOpponent(10);  // already out: no second knock-out
    EXPECT_FLOAT_EQ(p.curOpponentHealth, 0);
    EXPECT_EQ(p.kodOpponents.size(), 1u);
    ASSERT_TRUE(BasicRingOpponent::inst);
    EXPECT_TRUE(BasicRingOpponent::inst->isKO);
    GameMaster::EndSession();
}

TEST_F(OpponentTest, KnockOutGivesTheEventsAndStarsOfItsCase) {
    // The flags go into the progress before the load, and events and stars are what the defeat
    // must produce. An event is expected only while the flag that belongs to it is still off:
    // opponent 3 with opponentsAvailable and five both off gives two events, but with both on it
    // gives none. Events are compared in order, stars in any order.
    struct Case {
        int opponent;
        bool opponentsAvailable, bodyBuilding, four, five, fiveDefeated;
        std::vector<SpecialEvent> events;
        std::multiset<std::string> stars;
    };
    using E = SpecialEvent;
    const Case cases[] = {
        {0, false, false, false, false, false, {E::OpponentDefeated}, {"OpponentDefeated"}},
        {0, true, false, false, false, false, {}, {}},
        {1,
         true,
         false,
         false,
         false,
         false,
         {E::FirstRealOpponentDefeated, E::Opponent2Defeated},
         {"FirstRealOpponentDefeated", "Opponent2Defeated"}},
        {1, true, true, false, false, false, {}, {}},
        {2, true, false, false, false, false, {E::Opponent3Defeated}, {"Opponent3Defeated"}},
        {2, true, false, true, false, false, {}, {}},
        {3,
         false,
         false,
         false,
         false,
         false,
         {E::OpponentDefeated, E::Opponent4Defeated},
         {"OpponentDefeated", "Opponent4Defeated"}},
        {3, true, false, false, true, false, {}, {}},
        {4, true, false, false, false, false, {}, {}},
        {5, true, false, false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        Progress& p = progress();
        p.opponentsAvailable = c.opponentsAvailable;
        p.isBodyBuildingUnlocked = c.bodyBuilding;
        p.opponents4Available = c.four;
        p.opponents5Available = c.five;
        p.opponent5Defeated = c.fiveDefeated;
        ASSERT_GT(BeginAndLoad(), 0);
        ASSERT_TRUE(MainChar::instance);
        Frame();  // the hero takes its place on the rope, and starts the run's cash at 0, first
        // Set after the load, so the row's opponent is the one defeated whichever one the load put
        // in the ring.
        p.curOpponent = c.opponent;
        WithoutSlowMotion();  // the stars are counted in frames, not in the defeat's slow motion
        GameHelper::instance->OpponentDefeated();
        // Eighty frames leave room for the second star of a pair, which comes sixty ticks after
        // the first.
        Frame(80);
        EXPECT_EQ(GameMaster::playerStats->specialEvents, c.events) << "opponent " << c.opponent;
        EXPECT_EQ(Stars(), c.stars) << "opponent " << c.opponent;
        // Index 4 gives no event or star, but it is the one that sets this flag. The flag is
        // cleared at the top of each row, so an earlier row cannot set it for a later one.
        EXPECT_EQ(p.opponent5Defeated, c.opponent == 4) << "opponent " << c.opponent;
        // The defeat's money reaches the run as coins, through the income multiplier.
        const double paid = std::trunc(CharacterStats::opponentMoney()) * Master::basicIncomMultiplier;
        EXPECT_NEAR(static_cast<double>(GameMaster::playerStats->killMoney()), std::floor(paid),
                    1 + paid * 1e-6)
            << "opponent " << c.opponent;
        GameMaster::EndSession();
        Frame();
        // Stars still in play would be counted in the next row, so they are destroyed here along
        // with the parked ones.
        for (NotificationStar* star : World::Get().FindObjectsOfType<NotificationStar>())
            Object::DestroyImmediate(star->gameObject());
    }
}

TEST_F(OpponentTest, FirstRealOpponentStarsComeSixtyFixedTicksApart) {
    progress().opponentsAvailable = true;
    ASSERT_GT(BeginAndLoad(), 0);
    progress().curOpponent = 1;
    WithoutSlowMotion();  // sixty ticks of the run at full speed are sixty frames
    GameHelper::instance->OpponentDefeated();
    int first = -1;
    int second = -1;
    for (int frame = 1; frame <= 100; ++frame) {
        Frame();
        const auto stars = Stars();
        // A star stays in play for a while, so only the first frame that shows it is kept.
        if (first < 0 && stars.count("FirstRealOpponentDefeated") > 0) first = frame;
        if (second < 0 && stars.count("Opponent2Defeated") > 0) second = frame;
    }
    ASSERT_GT(first, 0);
    // Only the gap is fixed, not the frame of the first star. If the second never came, it would
    // still be -1 and the difference negative, so the test fails then too.
    EXPECT_EQ(second - first, 60);
    GameMaster::EndSession();
}

TEST_F(OpponentTest, HealthBarDropsAtOnceAndItsTrailFollowsHalfASecondLater) {
    // The hero would bring in the HUD's own pack for its speed dial, whose bar would take the
    // name over from this one.
    UI::instance()->topmostLinks.Remove("hud_currentSpeed");
    GameObject* bar = GameObject::Create("opponentHealth");
    // The bar is built before BeginAndLoad and has to outlive the load.
    bar->DontDestroyOnLoad();
    UI::AddItem(bar->AddComponent<UIItem>());
    GameObject* meter = GameObject::Create("meter");
    meter->transform().SetParent(&bar->transform(), false);
    ClippedSprite* clips[2] = {};
    const char* names[2] = {"fill", "fill2"};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create(names[i]);
        go->transform().SetParent(&meter->transform(), false);
        clips[i] = go->AddComponent<ClippedSprite>();
    }
    progress().curOpponentHealth = 0;  // a fresh opponent at full health
    ASSERT_GT(BeginAndLoad(), 0);
    const float full = progress().curOpponentHealth;
    EXPECT_FLOAT_EQ(clips[0]->clipTopRight().x, 1);
    EXPECT_FLOAT_EQ(clips[1]->clipTopRight().x, 1);

    // Three quarters of the health go, so 0.25 is left. The front clip must show it with no frame
    // stepped, while the trail still stands at 1.
    GameHelper::instance->hurtOpponent(full * 0.75f);
    EXPECT_FLOAT_EQ(clips[0]->clipTopRight().x, 0.25f);
    EXPECT_FLOAT_EQ(clips[1]->clipTopRight().x, 1);
    // The trail must not have moved after 27 frames; after 40 more, 67 in all, it must have
    // reached 0.25.
    Frame(27);  // still in the delay
    EXPECT_FLOAT_EQ(clips[1]->clipTopRight().x, 1);
    Frame(40);
    EXPECT_FLOAT_EQ(clips[1]->clipTopRight().x, 0.25f);
    GameMaster::EndSession();
}

// The HUD's own bars: the hero's and the opponent's in the ring, and the last boss's meter.
TEST_F(OpponentTest, TheHudsHealthBarsAndTheBossBarShowTheirFill) {
    ASSERT_GT(BeginAndLoad(), 0);
    ASSERT_NE(UI::GetPage("hud_ringHealth"), nullptr);
    ASSERT_NE(UI::GetPage("bossHealth"), nullptr);
    // Gives null when the item, the child or the component is absent, so the assertions below fail
    // with the bar's name in the trace instead of crashing.
    const auto fill = [](const char* bar, const char* path) -> ClippedSprite* {
        UIItem* item = UI::Get(bar, false);
        Transform* t = item != nullptr ? item->transform().Find(path) : nullptr;
        return t != nullptr ? t->gameObject()->GetComponent<ClippedSprite>() : nullptr;
    };
    struct Case {
        const char* bar;
        const char* front;
        const char* trail;
    };
    const Case cases[] = {
        {"myHealth", "meter/fill", "meter/fill2"},
        {"opponentHealth", "meter/fill", "meter/fill2"},
        {"bossHealth", "content/meter/fill", "content/meter/fill2"},
    };
    GameHelper& run = *GameHelper::instance;
    // The true flag sets the trail together with the front: both are read as 0.5 below without a
    // frame in between.
    run.UpdateMyHealth(0.5f, true);
    // The opponent's bar takes no fraction; it works it out from the current health against the
    // full one, so half the full health is stored first.
    progress().curOpponentHealth = CharacterStats::opponentHealth() * 0.5f;
    run.UpdateOpponentHealth(true);
    run.UpdateLastBossHealth(0.5f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        ClippedSprite* front = fill(c.bar, c.front);
        ClippedSprite* trail = fill(c.bar, c.trail);
        ASSERT_NE(front, nullptr);
        ASSERT_NE(trail, nullptr);
        EXPECT_FLOAT_EQ(front->clipTopRight().x, 0.5f);
        EXPECT_FLOAT_EQ(trail->clipTopRight().x, 0.5f);
    }
    GameMaster::EndSession();
}

// A living fighter shows at least 0.05, so 0.01 is raised to it, while 0 and below show an empty
// bar. Values over 1 pass through: 1.2 stays 1.2.
TEST(HealthBar, ShowsNothingWhenOutAndASliverWhileAlive) {
    const std::pair<float, float> cases[] = {{0.01f, 0.05f}, {1.2f, 1.2f}, {-0.3f, 0}, {0, 0}, {0.5f, 0.5f}};
    for (const auto& [fraction, shown] : cases) EXPECT_FLOAT_EQ(GameHelper::ShownHealth(fraction), shown);
}

TEST_F(OpponentTest, HeroesTakeTurnsStartingFromTheSavedOne) {
    progress().characters = {"quesoroMoxen", "dovadivuv", "reviz"};
    // This index names the hero of the next session. The load takes 2, which is reviz, then stores
    // the following index; 3 is past the end of three heroes, so 0 is stored and the second
    // session gets quesoroMoxen.
    SaveObject::Get<ConfigureStats>()->currentChar = 2;
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_EQ(GameHelper::instance->currentChar, 2);
    EXPECT_EQ(GameMaster::sessionStats->currentChar, "reviz");
    EXPECT_EQ(SaveObject::Get<ConfigureStats>()->currentChar, 0);
    ASSERT_TRUE(MainChar::instance);
    EXPECT_EQ(MainChar::instance->gameObject()->name(), "reviz");
    GameMaster::EndSession();
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_EQ(GameMaster::sessionStats->currentChar, "quesoroMoxen");
    GameMaster::EndSession();
}

// Without the glitch, index 1 of two heroes would move on to 0 for the next session; with it, the
// saved index stays.
TEST_F(OpponentTest, HeroSwitchGlitchKeepsTheSavedHero) {
    progress().characters = {"quesoroMoxen", "dovadivuv"};
    progress().activeMods = {"hurlazaSwitch"};
    SaveObject::Get<ConfigureStats>()->currentChar = 1;
    ASSERT_GT(BeginAndLoad(), 0);
    EXPECT_EQ(GameHelper::instance->currentChar, 1);
    EXPECT_EQ(SaveObject::Get<ConfigureStats>()->currentChar, 1);
    GameMaster::EndSession();
}

TEST_F(OpponentTest, CycleWrapsAnIndexPastTheOwnedHeroes) {
    progress().characters = {"quesoroMoxen", "dovadivuv"};
    ASSERT_GT(BeginAndLoad(), 0);
    // Written after the load, because the load itself cycles the index. The 7 falls back to 0 and
    // not to 7 modulo 2, which would be 1; the next index, 1, is then saved.
    SaveObject::Get<ConfigureStats>()->currentChar = 7;
    GameHelper::instance->CycleChar();
    EXPECT_EQ(GameHelper::instance->currentChar, 0);
    EXPECT_EQ(SaveObject::Get<ConfigureStats>()->currentChar, 1);
    GameMaster::EndSession();
}

TEST_F(OpponentTest, CalledInHeroTakesThePlaceStompAndDoorOfTheOneItReplaces) {
    progress().characters = {"quesoroMoxen", "dovadivuv"};
    progress().maxStomp = 4;  // a gauge of five
    progress().firstLaunch = false;
    ASSERT_GT(BeginAndLoad(), 0);
    // Kept for comparison only: after the swap this pointer is not followed again.
    MainChar* before = MainChar::instance.Get();
    ASSERT_NE(before, nullptr);
    before->transform().SetPosition({120, 40, 0});
    before->stompPoints(3);
    before->inDoorMode = true;
    // The handler shares ownership of the counter, so the count stays valid even if the listener
    // outlives this function.
    auto begins = std::make_shared<int>(0);
    // Listening starts after the load, so only the swap and the frames after it are counted.
    // Calling in a hero must not begin the game a second time.
    GameMaster::caller().Listen("BeginBeginGame", Handler<void()>([begins] { ++*begins; }));

    GameHelper::instance->CallNewChar();
    MainChar* after = MainChar::instance.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->gameObject()->name(), "dovadivuv");
    EXPECT_EQ(GameMaster::sessionStats->currentChar, "dovadivuv");
    EXPECT_FLOAT_EQ(after->transform().position().x, 120);
    EXPECT_FLOAT_EQ(after->transform().position().y, 40);
    EXPECT_FLOAT_EQ(after->stompPoints(), 3);
    EXPECT_TRUE(after->inDoorMode);
    EXPECT_TRUE(after->called);
    Frame(3);  // its first frame keeps the gauge it was handed
    EXPECT_FLOAT_EQ(after->stompPoints(), 3);
    EXPECT_EQ(*begins, 0);
    GameMaster::EndSession();
}
