#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "data/CharacterStats.h"
#include "effects/BGPane.h"
#include "effects/Cameraman.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "entities/LastBoss.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/LevelEventMonitor.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
class MainCharLaunchTest : public HeroFixture {
  protected:
    void TearDown() override {
        WallClock::SetSource(nullptr);
        HeroFixture::TearDown();
    }

    // The pull from the rest place, as a drag from an anchor on the hero to the pointer.
    static void Pull(MainChar& hero, Vector2 pull) {
        hero.startPosLaunchMouse = hero.transform().position();
        hero.DragTo(hero.startPosLaunchMouse + Vector3{pull.x, pull.y, 0});
    }

    // The opponent's circle, put where the hero will be after the next frame.
    static FakeCollider* OpponentOnTheWay(const MainChar& hero) {
        BasicRingOpponent* opponent = BasicRingOpponent::inst.Get();
        if (opponent == nullptr || !opponent->coll) return nullptr;
        const Vector3 at = hero.transform().position();
        opponent->coll->transform().SetPosition({at.x + hero.vX, at.y + hero.vY, 0});
        return opponent->coll.Get();
    }

    static int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(MainCharLaunchTest, EachHeroFlingsAlongThePullWithinItsAngles) {
    struct Case {
        const char* hero;
        Vector2 pull;
        Vector2 direction;   // of the fling, a unit vector
        Vector2 heroOffset;  // from the rest place while pulled
    };
    const Case cases[] = {
        {"quesoroMoxen", {-100, -100}, {0.70711f, 0.70711f}, {-100, -100}},
        {"quesoroMoxen", {-300, 0}, {1, 0}, {-150, 0}},                          // held to the radius
        {"quesoroMoxen", {0, -200}, {0.37461f, 0.92718f}, {-56.19f, -139.08f}},  // steepest: -22 degrees
        {"reviz", {0, -200}, {0.30902f, 0.95106f}, {-46.35f, -142.66f}},         // -18 degrees
        {"dovadivuv", {0, -200}, {0.17365f, 0.98481f}, {-26.05f, -147.72f}},     // -10 degrees
        {"fauvo", {-100, -20}, {0.98058f, 0.19612f}, {-100, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.pull.x) + "," + std::to_string(c.pull.y));
        TearDown();
        SetUp();
        MainChar* hero = BeginWith(c.hero);
        ASSERT_NE(hero, nullptr);
        const Vector3 rest = hero->startPos;
        Pull(*hero, c.pull);
        EXPECT_NEAR(hero->x() - rest.x, c.heroOffset.x, 0.05);
        EXPECT_NEAR(hero->y() - rest.y, c.heroOffset.y, 0.05);
        hero->OnMouseReleaseFling();
        const float p = std::min(hero->launchPower, 120.0f);
        EXPECT_NEAR(hero->vX, p * c.direction.x, 0.01);
        EXPECT_NEAR(hero->vY, p * c.direction.y + 10, 0.01);
    }
}

TEST_F(MainCharLaunchTest, OpponentStanceSetsTheLaunch) {
    struct Case {
        int opponent;
        const char* stance;
        float share;  // of the launch power
        float lift;   // the stance's lift base; 0 for an electrocution
    };
    const Case cases[] = {
        {1, "open", CharacterStats::opponentPerfectLaunch(), 47},
        {1, "normal", CharacterStats::opponentNormalLaunch(), 32},
        {1, "", CharacterStats::opponentNormalLaunch(), 32},        // no stance yet reads as normal
        {0, "defend", CharacterStats::opponentDefendLaunch(), 40},  // the first opponent never electrocutes
        {1, "defend", CharacterStats::opponentDefendLaunch(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opponent) + " " + c.stance);
        TearDown();
        SetUp();
        MainChar* hero = BeginWith("quesoroMoxen");
        ASSERT_NE(hero, nullptr);
        progress().curOpponent = c.opponent;  // the session has chosen its opponent by now
        ASSERT_TRUE(BasicRingOpponent::inst);
        Pull(*hero, {-100, -100});
        hero->OnMouseReleaseFling();
        BasicRingOpponent::inst->curStance = c.stance;
        ASSERT_NE(OpponentOnTheWay(*hero), nullptr);
        ASSERT_GT(FramesUntil([hero] { return hero->touchedOpponent; }, 3), 0);
        const float b = std::max(hero->launchPower * c.share, 14.0f);
        if (c.lift == 0) {
            EXPECT_FLOAT_EQ(hero->vY, 30);
            EXPECT_NEAR(hero->generalSpeed(), 30, 0.01);
            const Vector3 hanging = hero->transform().position();
            Frame(5);
            EXPECT_FLOAT_EQ(hero->y(), hanging.y);  // electrocuted, it hangs in the air
            Frame(30);
            EXPECT_TRUE(hero->hurted());  // then drops out hurt
        } else {
            EXPECT_NEAR(hero->vY, 0.033f * b + c.lift + 10 * hero->bounceLvlNorm, 0.01);
            EXPECT_NEAR(hero->generalSpeed(), b, 0.01);
        }
        EXPECT_EQ(hero->perfectLaunch, std::string(c.stance) == "open");
    }
}

// The perfect launch's slow motion is the level clock's: a twentieth of the speed for four of
// its ticks (eighty real ones), then back to full speed.
TEST_F(MainCharLaunchTest, APerfectLaunchSlowsTheLevelClockForFourOfItsTicks) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(GlobalClock::theClock.Get(), nullptr) << "the level scene makes its clock";
    progress().curOpponent = 1;
    Pull(*hero, {-100, -100});
    hero->OnMouseReleaseFling();
    BasicRingOpponent::inst->curStance = "open";
    ASSERT_NE(OpponentOnTheWay(*hero), nullptr);
    ASSERT_GT(FramesUntil([hero] { return hero->touchedOpponent; }, 3), 0);
    ASSERT_TRUE(hero->perfectLaunch);
    EXPECT_FLOAT_EQ(GlobalClock::Current(), 0.05f);
    Frame(75);
    EXPECT_FLOAT_EQ(GlobalClock::Current(), 0.05f);
    EXPECT_GT(FramesUntil([] { return GlobalClock::Current() == 1.0f; }, 200), 0);
}

TEST_F(MainCharLaunchTest, ShortPullEasesBackAndTheNextPullStartsAgain) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    const Vector3 rest = hero->startPos;
    Pull(*hero, {-99.9f, 0});
    hero->OnMouseReleaseFling();
    EXPECT_FLOAT_EQ(hero->vX, 0);
    Frame(12);
    EXPECT_NEAR(hero->x(), rest.x, 0.1);
    EXPECT_NEAR(hero->y(), rest.y, 0.1);
    Pull(*hero, {-100, 0});
    hero->OnMouseReleaseFling();
    EXPECT_GT(hero->vX, 0);  // exactly 100 launches
}

TEST_F(MainCharLaunchTest, MissingTheOpponentStartsTheRunPastTheRing) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
    auto misses = CountTrigger("missLaunch");
    Pull(*hero, {-100, -100});  // high enough to fly past the ring before landing
    hero->OnMouseReleaseFling();
    const float fling = hero->vX;
    ASSERT_GT(FramesUntil([hero] { return hero->currentState != nullptr; }, 60), 0);
    EXPECT_EQ(*misses, 1);
    EXPECT_NEAR(hero->x(), 141.3498f, 1e-3);
    EXPECT_FLOAT_EQ(hero->vX, 0);
    EXPECT_GT(GameHelper::instance->distance, 740 - 141.3498f);
    EXPECT_NEAR(hero->generalSpeed(), fling, 0.01);  // the fling's speed carries over
    EXPECT_FALSE(hero->isLaunching);
}

// The ring is the level's: launched, the hero leaves it behind as the level scrolls, and once
// it is far behind it goes with its opponent and says so.
TEST_F(MainCharLaunchTest, TheRingAndItsOpponentScrollAwayWithTheLevelAndGoWhenFarBehind) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    GameObject* ring = GameObject::Find("Ring");
    GameObject* level = GameObject::Find("LevelMover");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(BasicRingOpponent::inst);
    const Handle<GameObject> ringHandle = ring;
    const float ringFromLevel = ring->transform().position().x - level->transform().position().x;
    auto removed = std::make_shared<int>(0);
    GameMaster::caller().Listen("stageDestroyed", Handler<void()>([removed] { ++*removed; }));
    progress().curOpponent = 1;
    Pull(*hero, {-100, -100});
    hero->OnMouseReleaseFling();
    BasicRingOpponent::inst->curStance = "normal";
    ASSERT_NE(OpponentOnTheWay(*hero), nullptr);
    ASSERT_GT(FramesUntil([hero] { return hero->currentState != nullptr; }, 60), 0);
    ASSERT_TRUE(ringHandle);
    EXPECT_LT(level->transform().position().x, 0.0f) << "the run start moves the level back";
    EXPECT_NEAR(ring->transform().position().x - level->transform().position().x, ringFromLevel, 1e-2);
    EXPECT_EQ(*removed, 0);
    ASSERT_GT(FramesUntil([&ringHandle] { return !ringHandle; }, 600), 0) << "the ring never went";
    EXPECT_EQ(*removed, 1);
    EXPECT_FALSE(BasicRingOpponent::inst) << "the opponent goes with its ring";
}

// A time pickup counts one second at once and its other nine when its token has flown to the
// clock; the token is the catalogue's "timeAdd".
TEST_F(MainCharLaunchTest, ATimePickupShowsOneSecondAtOnceAndTheRestWhenItsTokenArrives) {
    double now = 1000;
    WallClock::SetSource([&now] { return now; });  // held still: only the pickup moves the time
    progress().timeAttackOpen = true;
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->BeginBeginBeginGame();
    hero->generalSpeed(200);
    ASSERT_FLOAT_EQ(hero->timeAttackTime, 30);
    hero->ReceiveTimeAttack({});
    EXPECT_FLOAT_EQ(hero->timeAttackTime, 31);
    Frame(40);
    EXPECT_FLOAT_EQ(hero->timeAttackTime, 31) << "the token is still flying";
    EXPECT_GT(FramesUntil([hero] { return hero->timeAttackTime == 40; }, 30), 0);
}

// The HUD's mode texts: the time attack's clock with its stopwatch logo and the rift's level.
// Each shows only in its own mode, and a plain run that follows one shows neither.
TEST_F(MainCharLaunchTest, TheTimeAttackClockAndTheRiftLevelShowOnlyInTheirModes) {
    struct Row {
        const char* mode;
        bool timeAttack, rift;
    };
    const auto item = [](const char* name) -> GameObject* {
        UIItem* found = UI::Get(name, false);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    const auto text = [&](const char* name) {
        GameObject* go = item(name);
        const TextMesh* mesh = go != nullptr ? go->GetComponent<TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text() : std::string("(no text)");
    };
    for (Row row : {Row{"plain", false, false}, Row{"time attack", true, false}, Row{"rift", false, true},
                    Row{"plain after the others", false, false}}) {
        SCOPED_TRACE(row.mode);
        double now = 1000;
        WallClock::SetSource([&now] { return now; });
        progress().timeAttackOpen = row.timeAttack;
        progress().rift = 3;
        MainChar* hero = BeginWith("quesoroMoxen");
        ASSERT_NE(hero, nullptr);
        hero->BeginBeginBeginGame();
        hero->generalSpeed(200);
        if (row.rift) hero->SwitchRift();
        for (int i = 0; i < 4; ++i) {
            now += 0.5;
            Frame();
        }
        ASSERT_NE(item("timeAttackHud"), nullptr);
        ASSERT_NE(item("fieldRiftLevelHud"), nullptr);
        ASSERT_NE(item("timeAttackLogo"), nullptr);
        EXPECT_EQ(item("timeAttackHud")->activeSelf(), row.timeAttack);
        EXPECT_EQ(item("fieldRiftLevelHud")->activeSelf(), row.rift);
        if (row.timeAttack) {
            // The first tick only sets the mark: three half seconds have gone.
            EXPECT_EQ(text("timeAttackHud"), UI::Timify(29));
        }
        if (row.rift) {
            EXPECT_EQ(text("fieldRiftLevelHud"), "3");
        }
        GameMaster::EndSession();
        WallClock::SetSource(nullptr);
        Frame(2);
    }
}

// The very first run shows the player where to slide until the hero is launched; later runs
// never show it.
TEST_F(MainCharLaunchTest, TheFirstRunsSlidePointerShowsAtTheRopeAndGoesAtTheLaunch) {
    const auto shown = [] {
        UIPage* page = UI::GetPage("SlidePointer", false);
        return page != nullptr && page->isShown();
    };
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "later run");
        progress().characters = {"quesoroMoxen"};
        progress().firstLaunch = first;
        ASSERT_GT(BeginAndLoad(), 0);
        Frame();
        MainChar* hero = MainChar::instance.Get();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(shown(), first);
        hero->BeginBeginBeginGame();
        Frame(20);
        EXPECT_FALSE(shown());
        GameMaster::EndSession();
        Frame(2);
    }
}

TEST_F(MainCharLaunchTest, TimeAttackClockCountsRealSecondsAtAnyFrameRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        TearDown();
        SetUp();
        double now = 1000;
        WallClock::SetSource([&now] { return now; });
        progress().timeAttackOpen = true;
        MainChar* hero = BeginWith("quesoroMoxen");
        ASSERT_NE(hero, nullptr);
        // Started from the rope: its hit on the opponent is behind it, as after a launch (the
        // ring scrolling by meets a hero that has not hit it yet).
        hero->touchedOpponent = true;
        hero->BeginBeginBeginGame();
        hero->generalSpeed(200);  // kept in flight: a run that ends stops its clock
        EXPECT_FLOAT_EQ(hero->timeAttackTime, 30);
        EXPECT_FLOAT_EQ(hero->skyPosY, 4312);
        const float dt = 1.0f / static_cast<float>(fps);
        for (int i = 0; i < 2 * fps; ++i) {
            now += dt;
            Engine::Step(dt);
        }
        // Two seconds, less the first step that only sets the mark.
        EXPECT_NEAR(hero->timeAttackTime, 28 + dt, 0.02);
        now -= 3600;  // the clock moved back an hour: no time comes back
        Engine::Step(dt);
        EXPECT_NEAR(hero->timeAttackTime, 28 + dt, 0.02);
    }
}

TEST_F(MainCharLaunchTest, ATimeAttackLaunchLiftsTheCloudsAndTheCameraCeilingWithTheSky) {
    progress().timeAttackOpen = true;
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    const GameHelper* run = GameHelper::instance.Get();
    ASSERT_TRUE(run != nullptr && run->monitor != nullptr);
    const BGPane* clouds = run->monitor->CloudSkyPosition.Get();
    ASSERT_NE(clouds, nullptr);
    EXPECT_LT(clouds->initialY, 4000) << "the clouds start under the plain sky";
    hero->BeginBeginBeginGame();
    EXPECT_FLOAT_EQ(clouds->initialY, 4112);
    ASSERT_NE(Cameraman::inst.Get(), nullptr);
    EXPECT_FLOAT_EQ(Cameraman::inst->maxY, 3112);
}

TEST_F(MainCharLaunchTest, TheTimeAttackClockRunningOutBringsTheStopwatchThatEndsTheRun) {
    double now = 1000;
    WallClock::SetSource([&now] { return now; });
    progress().timeAttackOpen = true;
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->BeginBeginBeginGame();
    hero->generalSpeed(200);
    hero->timeAttackTime = 0.2f;
    int watchAt = -1;
    for (int frame = 0; frame < 600 && hero->endReason.empty(); ++frame) {
        now += 1.0 / 60;
        Engine::Step(1.0f / 60);
        if (watchAt < 0 && World::Get().FindObjectOfType<LastBoss>() != nullptr) watchAt = frame;
    }
    EXPECT_GE(watchAt, 0) << "the stopwatch came into the field";
    EXPECT_EQ(hero->endReason, "stopwatch");
    UIItem* clock = UI::Get("timeAttackHud", false);
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->gameObject()->activeSelf()) << "the clock leaves the HUD when it runs out";
}

TEST_F(MainCharLaunchTest, TimeAttackClockSlowsWithTheHeroOnly) {
    double now = 1000;
    WallClock::SetSource([&now] { return now; });
    progress().timeAttackOpen = true;
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->BeginBeginBeginGame();
    hero->generalSpeed(200);  // kept in flight: a run that ends stops its clock
    hero->gameObject()->GetComponent<Timeline>()->localTimeScale = 0.5f;
    for (int i = 0; i < 61; ++i) {
        now += 1.0 / 60;
        Engine::Step(1.0f / 60);
    }
    EXPECT_NEAR(hero->timeAttackTime, 29.5f, 0.02);
}
}  // namespace
