/*
 * Taps the hero in mid-air and checks how the stomp, the held flap and the hook start, spend the
 * gauge and end. Flying launches a hero and then overwrites its height, speeds and gauge, so that
 * a test starts from known numbers. From there a test calls the hero's input and landing methods
 * directly and steps time with Frame where cool-downs, retries or timers matter. The later tests
 * cover what hangs on a stomp: rewards, the gauge on the HUD, smoke pools, the landing explosion
 * and the kickback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CharacterStats.h"
#include "effects/CashBag.h"
#include "effects/Explosion.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"
#include "hud/PucksCollection.h"

namespace {
class MainCharTapsTest : public HeroFixture {
  protected:
    // A hero of that template in the air after its launch, taps allowed; the HUD is loaded.
    MainChar* Flying(const std::string& path, float vY = 0, float points = 3) {
        UI::Get("hud_pucks");
        MainChar* hero = BeginWith(path);
        if (hero == nullptr) return nullptr;
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        Frame(3);  // past the gauge's fill at the start of the run
        hero->y(500);
        hero->vY = vY;
        hero->generalSpeed(100);
        // The capacity goes in before the points, because the gauge clamps what is written to it;
        // these lines also follow the launch frames, which would change the values.
        hero->maxStomp = 5;
        hero->stompPoints(points);
        MainCharState::canControl = true;
        return hero;
    }

    // Instances waiting in the pool: the number falls when one is taken out and rises when it
    // comes back.
    static int Parked(const std::string& path) { return static_cast<int>(Puppet::GetStack(path).size()); }

    // Explosions out of their pools: a warm pool hands out a parked one rather than making one.
    static size_t Blasts() {
        size_t live = 0;
        for (const Explosion* e : World::Get().FindObjectsOfType<Explosion>()) {
            const Puppet* p = e->gameObject()->GetComponent<Puppet>();
            if (p == nullptr || !p->pooled) ++live;
        }
        return live;
    }

    static std::shared_ptr<int> CountGlobal(const std::string& event) {
        auto count = std::make_shared<int>(0);
        // The handler shares ownership of the counter, so an event raised after the test has
        // returned still has something to write to.
        PuppetMaster::caller().Listen(event, Handler<void()>([count] { ++*count; }));
        return count;
    }
};

TEST_F(MainCharTapsTest, EachHeroTapsByItsKindAndWhereItIs) {
    enum class Where { Flying, JustLanded, InADoor };
    struct Case {
        const char* hero;
        Where where;
        bool spends;
        float vY;  // after the tap, from vY 0
        bool holding, hooking;
    };
    const Case cases[] = {
        {"quesoroMoxen", Where::Flying, true, -45, false, false},  // the dive
        {"reviz", Where::Flying, true, -36, true, false},          // the held flap starts downwards
        {"fauvo", Where::Flying, true, -36, true, false},
        {"dovadivuv", Where::Flying, true, 15, false, true},  // the hook's throw
        {"quesoroMoxen", Where::JustLanded, false, 0, false, false},
        {"dovadivuv", Where::JustLanded, false, 0, false, false},
        {"quesoroMoxen", Where::InADoor, false, 0, false, false},
        {"reviz", Where::InADoor, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(static_cast<int>(c.where)));
        MainChar* hero = Flying(c.hero);
        ASSERT_NE(hero, nullptr);
        // Landing starts a cool-down, so one set by hand stands for a hero just landed.
        if (c.where == Where::JustLanded) hero->StompCooldown(2);
        if (c.where == Where::InADoor) hero->inDoor2(true);
        hero->TryToStompOnInput();
        // Read with no Frame in between, because a refused tap keeps retrying and would go through
        // once the two-tick cool-down ended.
        EXPECT_FLOAT_EQ(hero->stompPoints(), c.spends ? 2 : 3);
        EXPECT_FLOAT_EQ(hero->vY, c.vY);
        EXPECT_EQ(hero->holdingBackStomp1, c.holding);
        EXPECT_EQ(hero->hooking, c.hooking);
        EXPECT_EQ(hero->stomping, c.spends);
        GameMaster::EndSession();
    }
}

TEST_F(MainCharTapsTest, TheGaugeNeedsNinetySevenHundredthsOfAPoint) {
    // A stomp costs a whole point, but 0.97 is accepted as one: 0.97 less 1 is -0.03, stored as 0.
    MainChar* hero = Flying("quesoroMoxen", 0, 0.97f);
    ASSERT_NE(hero, nullptr);
    auto bad = CountGlobal("badStomp");
    hero->TryToStompOnInput();
    EXPECT_TRUE(hero->stomping);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 0);  // clamped, not below
    EXPECT_EQ(*bad, 0);

    hero->StopStomping();
    hero->stompPoints(0.96f);
    hero->TryToStompOnInput();
    EXPECT_FALSE(hero->stomping);
    EXPECT_EQ(*bad, 1);
}

TEST_F(MainCharTapsTest, ABlockedTapRetriesForFiveFramesUnlessTheStompIsStopped) {
    MainChar* hero = Flying("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->StompCooldown(3);
    hero->TryToStompOnInput();
    EXPECT_FALSE(hero->stomping);
    // A cool-down of 3 ends on the fourth pass, which is still inside the tap's five-frame window.
    Frame(4);
    EXPECT_TRUE(hero->stomping);  // the cool-down ended inside the five frames
    EXPECT_FLOAT_EQ(hero->stompPoints(), 2);
    Frame(5);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 2);  // one stomp only

    hero->StopStomping();
    hero->StompCooldown(3);
    hero->TryToStompOnInput();
    // Stopping also withdraws the waiting tap; the six frames below outlast the cool-down and the
    // window, so it would have fired by then.
    hero->StopStomping();
    Frame(6);
    EXPECT_FALSE(hero->stomping);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 2);

    hero->StompCooldown(20);
    hero->TryToStompOnInput();
    Frame(10);
    EXPECT_FALSE(hero->stomping);  // five frames are all a tap waits
}

TEST_F(MainCharTapsTest, AShorterCooldownNeverShortensALongerOne) {
    MainChar* hero = Flying("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->StompCooldown(10);
    hero->StompCooldown(2);
    Frame(5);
    EXPECT_TRUE(hero->inStompCooldown);
    // Five of the first 10 ticks are gone. Ten frames later that cool-down would be over, so still
    // being in it proves the extension; frame 21 after this call is one past the new end.
    hero->StompCooldown(20);  // a longer one extends it
    Frame(10);
    EXPECT_TRUE(hero->inStompCooldown);
    Frame(11);
    EXPECT_FALSE(hero->inStompCooldown);
}

TEST_F(MainCharTapsTest, TheHeldFlapRisesAndTheReleaseDives) {
    MainChar* hero = Flying("reviz");
    ASSERT_NE(hero, nullptr);
    hero->TryToStompOnInput();
    EXPECT_FLOAT_EQ(hero->vY, -36);
    hero->BeginSustain();
    // The sustain softens the downward start: -28.8 is four fifths of -36.
    EXPECT_NEAR(hero->vY, -28.8f, 1e-4);
    // HoldBackStomp is called directly instead of through Frame and removes its own update when
    // the rise is done; the bound of 40 keeps a flap that does not end from hanging the test.
    for (int i = 0; i < 40 && hero->pup()->GetUpdate("holdBackStomp") != nullptr; ++i) hero->HoldBackStomp();
    EXPECT_GT(hero->vY, 39);
    EXPECT_EQ(hero->pup()->GetUpdate("holdBackStomp"), nullptr);
    EXPECT_EQ(hero->pup()->GetUpdate("rotateForDive"), nullptr);

    hero->vY = 10;
    hero->Unclick();
    EXPECT_FALSE(hero->holdingBackStomp1);
    EXPECT_FLOAT_EQ(hero->vY, -55);
    hero->Unclick();  // a release with no flap held does nothing more
    EXPECT_FLOAT_EQ(hero->vY, -55);
}

TEST_F(MainCharTapsTest, TheFlapLetsGoByItselfSeventyFiveTicksAfterTheTap) {
    MainChar* hero = Flying("reviz");
    ASSERT_NE(hero, nullptr);
    hero->TryToStompOnInput();
    hero->pup()->CancelUpdate("holdBackStomp");
    // A wait of 75 ticks runs on pass 76: 74 frames still show the flap held, and two more end it,
    // here even with its update cancelled.
    Frame(74);
    EXPECT_TRUE(hero->holdingBackStomp1);
    Frame(2);
    EXPECT_FALSE(hero->holdingBackStomp1);
    EXPECT_LE(hero->vY, -55);
}

TEST_F(MainCharTapsTest, TheFlapAndHookHeroHooksOnRelease) {
    MainChar* hero = Flying("fauvo");
    ASSERT_NE(hero, nullptr);
    hero->TryToStompOnInput();
    EXPECT_FALSE(hero->hooking);
    // This hero's tap gives the flap, and its release gives the throw of 15 that the hook hero
    // gets on the tap.
    hero->Unclick();
    EXPECT_TRUE(hero->hooking);
    EXPECT_FLOAT_EQ(hero->vY, 15);
}

TEST_F(MainCharTapsTest, APointOrMoreFliesAsAPuckAndCountsOnArrival) {
    MainChar* hero = Flying("quesoroMoxen", 0, 1);
    ASSERT_NE(hero, nullptr);
    hero->receiveStompBoost(0.5f, nullptr);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 1.5f);  // a small reward counts at once
    hero->receiveStompBoost(2, nullptr);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 1.5f);  // the puck is still flying
    // The puck in flight, not one of the spares the session parks in its pool.
    StompPuckShow* puck = nullptr;
    for (StompPuckShow* each : World::Get().FindObjectsOfType<StompPuckShow>()) {
        const Puppet* puppet = each->gameObject()->GetComponent<Puppet>();
        if (puppet == nullptr || !puppet->pooled) puck = each;
    }
    ASSERT_NE(puck, nullptr);
    EXPECT_FLOAT_EQ(puck->giveStomp, 2);
    // Stands for the puck's arrival without waiting for its flight: 1.5 plus 2 gives 3.5, and the
    // 10 that follows is cut at the capacity of 5.
    hero->sompHudFeedback(puck->giveStomp);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 3.5f);
    hero->sompHudFeedback(10);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 5);  // the gauge's capacity
}

TEST_F(MainCharTapsTest, TheGaugeShowsItsPointsOnTheHud) {
    MainChar* hero = Flying("quesoroMoxen", 0, 2);
    ASSERT_NE(hero, nullptr);
    PucksCollection* hud = hero->stompHud.Get();
    ASSERT_NE(hud, nullptr);
    hud->total = 5;
    hud->populate();
    hero->stompPoints(1.25f);
    EXPECT_FLOAT_EQ(hud->val(), 1.25f);
    hero->receiveStompBoost(0.5f, nullptr);
    EXPECT_FLOAT_EQ(hud->val(), 1.75f);
}

TEST_F(MainCharTapsTest, AFuelFajitaOverfillsTheGaugeWithSpecialPucks) {
    MainChar* hero = Flying("quesoroMoxen", 0, 1);
    ASSERT_NE(hero, nullptr);
    progress().fuelFajita = 2;
    hero->UpdateStompsWithBonus();
    // The bonus raises the capacity as well as the points, and one fajita of the two is used up
    // for it.
    const float full = static_cast<float>(CharacterStats::maxStomp()) + CharacterStats::fuelAdd();
    EXPECT_EQ(progress().fuelFajita, 1);
    EXPECT_FLOAT_EQ(hero->maxStomp, full);
    EXPECT_FLOAT_EQ(hero->stompPoints(), full);
    PucksCollection* hud = hero->stompHud.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->total, full);
    EXPECT_FLOAT_EQ(hud->numSpecialPucks, CharacterStats::fuelAdd());
}

TEST_F(MainCharTapsTest, EveryStompsSmokesGoBackToTheirPool) {
    MainChar* hero = Flying("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    const std::string path = "MainCharEffects/boucaneBurst";
    hero->burstStompBoucane();
    const int parkedAfterFirst = Parked(path);
    Frame(10);
    hero->burstStompBoucane();  // same pinned x, within the 36 ticks
    // A burst takes two smokes and makes new ones when the pool runs short, so the count cannot go
    // below 0.
    EXPECT_EQ(Parked(path), parkedAfterFirst >= 2 ? parkedAfterFirst - 2 : 0);
    const int parkedDuring = Parked(path);
    Frame(40);
    // Both bursts are past their 36 ticks, and two smokes from each come back: the second burst
    // must not make the hero lose track of the first pair.
    EXPECT_EQ(Parked(path), parkedDuring + 4);
}

TEST_F(MainCharTapsTest, TheAfterburnIsOneSmokeAndNoneOnTheLastBoss) {
    MainChar* hero = Flying("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->onLastBoss = true;
    hero->activateBoucaneAfterBurn();
    EXPECT_FALSE(hero->isThereBoucaneAfterBurn);
    hero->onLastBoss = false;
    hero->activateBoucaneAfterBurn();
    ASSERT_TRUE(hero->isThereBoucaneAfterBurn);
    ParticleSystem* first = hero->boucaneAfterBurn.Get();
    ASSERT_NE(first, nullptr);
    hero->activateBoucaneAfterBurn();
    EXPECT_EQ(hero->boucaneAfterBurn.Get(), first);  // restarted, not a second one
}

TEST_F(MainCharTapsTest, AStompLandingRebouncesAndSetsOffTheStompExplosion) {
    MainChar* hero = Flying("quesoroMoxen", -45);
    ASSERT_NE(hero, nullptr);
    auto landings = CountTrigger("startStomp");
    hero->stomping = true;
    hero->y(hero->floorY());
    const size_t before = Blasts();
    hero->LandStomp();
    EXPECT_EQ(*landings, 1);
    EXPECT_GE(hero->vY, 35);
    EXPECT_TRUE(hero->inStompCooldown);
    EXPECT_EQ(Blasts(), before + 1);
    // The flag outlives LandStomp by a one-tick wait, which runs on the second pass.
    Frame(2);
    EXPECT_FALSE(hero->stomping);  // cleared one tick after the landing
}

TEST_F(MainCharTapsTest, KickbackPushesTheHeroBackAndReturnsIt) {
    MainChar* hero = Flying("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    // Kickback brings the hero back to initx, so it is set to where the hero stands now.
    hero->initx = hero->x();
    const float rest = hero->initx;
    hero->Kickback(100, 0.1f, 0.1f, 0.1f, Ease::Linear, Ease::Linear);
    Frame(7);
    EXPECT_NEAR(hero->x(), rest - 100, 1);
    Frame(20);
    EXPECT_NEAR(hero->x(), rest, 1e-3);
}
}  // namespace
