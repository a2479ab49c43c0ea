/*
 * Follows the hook from the choice of a target, through the throw and the pull, to a landing, a
 * lost target or a release. Hooker() starts a run, lifts the hero and empties the field, so that
 * only what a test places can be chosen. Progress is read from the named updates and waits on the
 * hero's Puppet: hookBegin and hookUpdate for the hook, stopVertical for the frozen motion,
 * mainUpdate for ordinary flight. However a hook ends, no freeze or hooked mark may be left
 * behind, and the ordinary motion returns unless the run itself is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeapProbe.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/GummyFixture.h"
#include "hero/MainChar.h"
#include "specials/MainCharState.h"

namespace {
class MainCharHookTest : public GummyFixture {
  protected:
    MainChar* Hooker(const std::string& path = "dovadivuv") {
        MainChar* hero = BeginWith(path);
        if (hero == nullptr) return nullptr;
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        Frame(3);
        // Lifts the hero clear of the floor after the starting frames, so the pull has a distance
        // to cover.
        hero->y(500);
        hero->vY = 0;
        hero->generalSpeed(50);
        hero->maxStomp = 5;
        // Three points in hand make the cost of one hook visible as a remainder of 2.
        hero->stompPoints(3);
        // This flag is static, so a value left by an earlier hero would otherwise carry over.
        MainCharState::canControl = true;
        // Comes last, because the frames above may already have placed gummies that would compete
        // with the test's own.
        ClearField();
        return hero;
    }

    // Sends the gummies and victims the run has placed so far off the field. The parked ones stay
    // in their pools, ready for the test to take.
    static void ClearField() {
        for (BasicEnemy* e : World::Get().FindObjectsOfType<BasicEnemy>())
            if (!Parked(*e)) e->gameObject()->SetActive(false);
        for (EnemyVictim* v : World::Get().FindObjectsOfType<EnemyVictim>())
            if (!Parked(*v)) v->gameObject()->SetActive(false);
    }

    // A component whose object has no Puppet is never in a pool, so it counts as being on the
    // field.
    static bool Parked(const Component& c) {
        const Puppet* p = c.gameObject()->GetComponent<Puppet>();
        return p != nullptr && p->pooled;
    }

    // The wait of that tag still to come (a cancelled one leaves the list on the next pass).
    static const Delay* Pending(MainChar& hero, const char* tag) {
        const Delay* d = hero.pup()->GetWaitToDo(tag);
        return d != nullptr && !d->destroyed ? d : nullptr;
    }

    // The offset is taken from the hero's present position, and the depth is the hero's own.
    // Returns null if no gummy could be taken, which callers must check.
    static BasicEnemy* GummyAt(const MainChar& hero, Vector2 offset, int priority) {
        const Vector3 at = hero.transform().position();
        BasicEnemy* e = Take("enemies/01_base/basic1", {at.x + offset.x, at.y + offset.y, at.z});
        // Set after the gummy is taken, so the test's priority replaces the one it came with.
        if (e != nullptr) e->priority = priority;
        return e;
    }

    // Steps until the hook has ended; the frames it took, or -1.
    static int UntilUnhooked(const MainChar& hero, int limit = 200) {
        // Steps before it looks, so the smallest answer is 1, and callers can treat anything above
        // 0 as success.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!hero.hooking) return i;
        }
        return -1;
    }
};

TEST_F(MainCharHookTest, TheHookTakesTheHighestPriorityThenTheNearestToThePointBelow) {
    struct Gummy {
        Vector2 offset;
        int priority;
    };
    struct Case {
        const char* what;
        std::vector<Gummy> gummies;
        int chosen;  // index into gummies, -1 for the floor
    };
    // Distance decides only between equal priorities. In the second row a gummy of priority 3,
    // 1200 ahead and 1100 down, beats one of priority 2 at 60 ahead and 260 down.
    const Case cases[] = {
        {"nearer of two equals", {{{300, -600}, 2}, {{60, -260}, 2}}, 1},
        {"a higher priority anywhere", {{{60, -260}, 2}, {{1200, -1100}, 3}}, 1},
        {"only negative priorities", {{{60, -260}, -1}}, -1},
        {"behind the hero, outside the wedge", {{{-600, -300}, 2}}, -1},
        {"above the hero, outside the wedge", {{{50, 400}, 2}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainChar* hero = Hooker();
        ASSERT_NE(hero, nullptr);
        std::vector<BasicEnemy*> gummies;
        for (const Gummy& g : c.gummies) {
            // Added in table order, so that the row's chosen index points at the same gummy here.
            gummies.push_back(GummyAt(*hero, g.offset, g.priority));
            ASSERT_NE(gummies.back(), nullptr);
        }
        hero->TryToStompOnInput();
        EXPECT_TRUE(hero->hooking);
        EXPECT_FLOAT_EQ(hero->stompPoints(), 2);  // a hook costs a point, to the floor as well
        if (c.chosen >= 0) {
            EXPECT_EQ(hero->hookEnem.Get(), gummies[static_cast<size_t>(c.chosen)]);
            EXPECT_TRUE(gummies[static_cast<size_t>(c.chosen)]->hooked);
        } else {
            EXPECT_EQ(hero->hookEnem.Get(), nullptr);
            // With no gummy chosen the hook still goes ahead: its start is already waiting, aimed
            // at the floor.
            EXPECT_NE(Pending(*hero, "hookBegin"), nullptr);
        }
        // Each row needs a fresh session, or its gummies and its running hook would affect the
        // next choice.
        GameMaster::EndSession();
    }
}

TEST_F(MainCharHookTest, AFlyingVictimCountsAsPriorityTwoAndIsTurnedBackIntoAGummy) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    // This gummy has the priority a flying victim is expected to get but lies farther away. The
    // victim can therefore win only if it is raised to 2 and then compared by distance.
    BasicEnemy* far = GummyAt(*hero, {500, -900}, 2);
    ASSERT_NE(far, nullptr);
    const Vector3 at = hero->transform().position();
    GameObject* go = Puppet::instantiate("enemies/02_particles/NyanPartGummy", {at.x + 40, at.y - 230, at.z});
    ASSERT_NE(go, nullptr);
    Frame();
    // Put back after the frame, since a flying victim may have moved during it.
    go->transform().SetPosition({at.x + 40, at.y - 230, at.z});
    auto* victim = go->GetComponent<EnemyVictim>();
    ASSERT_NE(victim, nullptr);
    go->GetComponent<FakeCollider>()->SetEnabled(true);  // a flying victim can be met
    // Starts from 0, so the 2 read after the aim must have been written by the aim itself.
    victim->enemyPriority = 0;
    // Names the pool from which the gummy that replaces the victim is taken.
    victim->enemPoolPath = "enemies/01_base/basic1";
    hero->TryToStompOnInput();
    BasicEnemy* hooked = hero->hookEnem.Get();
    ASSERT_NE(hooked, nullptr);
    // The hook must hold the gummy made from the victim, not the one that was there from the
    // start.
    EXPECT_NE(hooked, far);
    EXPECT_EQ(victim->enemyPriority, 2);
    EXPECT_TRUE(hooked->hooked);
}

TEST_F(MainCharHookTest, WithNothingToHookTheHeroIsPulledToTheFloorAndStompLands) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    auto landings = CountTrigger("startStomp");
    auto ends = CountTrigger("endHook");
    hero->TryToStompOnInput();
    // The throw begins with an upward speed, and the pull to the floor comes after it.
    EXPECT_FLOAT_EQ(hero->vY, 15);
    Frame(6);  // the throw takes five ticks
    ASSERT_NE(hero->pup()->GetUpdate("hookUpdate"), nullptr);
    // A pull to the floor runs in the late phase, while a pull to a gummy runs in the fixed phase,
    // as the next test shows.
    EXPECT_EQ(hero->pup()->GetUpdate("hookUpdate")->phase, UpdatePhase::Late);
    ASSERT_GT(UntilUnhooked(*hero), 0);
    EXPECT_FLOAT_EQ(hero->y(), hero->floorY());
    EXPECT_EQ(*landings, 1);
    EXPECT_GT(hero->vY, 0);  // the rebound
    EXPECT_FLOAT_EQ(GameHelper::instance->hookSpeed, 0);
    EXPECT_NE(hero->pup()->GetUpdate("mainUpdate"), nullptr);  // its own motion is back
    // The end of the hook is announced, and the stomp ends, within a few frames of the landing and
    // not necessarily on the same one.
    Frame(3);
    EXPECT_EQ(*ends, 1);
    EXPECT_FALSE(hero->stomping);
}

TEST_F(MainCharHookTest, AHookedGummyIsReachedAndLandedOn) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    BasicEnemy* gummy = GummyAt(*hero, {80, -500}, 2);
    ASSERT_NE(gummy, nullptr);
    hero->TryToStompOnInput();
    ASSERT_EQ(hero->hookEnem.Get(), gummy);
    Frame(6);
    ASSERT_NE(hero->pup()->GetUpdate("hookUpdate"), nullptr);
    EXPECT_EQ(hero->pup()->GetUpdate("hookUpdate")->phase, UpdatePhase::Fixed);
    ASSERT_GT(UntilUnhooked(*hero), 0);
    // Both sides of the link have to be cleared: the hero's handle to the gummy and the gummy's
    // own mark.
    EXPECT_EQ(hero->hookEnem.Get(), nullptr);
    EXPECT_FALSE(gummy->hooked);
    EXPECT_FLOAT_EQ(GameHelper::instance->hookSpeed, 0);
}

TEST_F(MainCharHookTest, AHookedGummyThatDiesEndsTheHookWithoutALanding) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    // Placed 1200 below, too far for the pull to reach in the eight frames before it dies.
    BasicEnemy* gummy = GummyAt(*hero, {0, -1200}, 2);
    ASSERT_NE(gummy, nullptr);
    auto landings = CountTrigger("startStomp");
    hero->TryToStompOnInput();
    Frame(8);
    ASSERT_TRUE(hero->hooking);
    gummy->isDead = true;
    Frame();
    EXPECT_FALSE(hero->hooking);
    // A dead target gives nothing to land on, so no stomp may be reported.
    EXPECT_EQ(*landings, 0);
    EXPECT_LT(hero->vY, -4);  // straight on down at the pull's speed
    // A freeze left waiting here would go on holding a hero that is already falling freely.
    EXPECT_EQ(Pending(*hero, "stopVertical"), nullptr);
}

TEST_F(MainCharHookTest, TheFreezeEndsWithTheStateTheFieldOrTheRun) {
    enum class Ending { NewState, GummyLeaves, EndOfRun };
    for (const Ending ending : {Ending::NewState, Ending::GummyLeaves, Ending::EndOfRun}) {
        // The trace shows the ending as its number: 0 for the new state, 1 for the gummy leaving,
        // 2 for the direct release.
        SCOPED_TRACE(static_cast<int>(ending));
        MainChar* hero = Hooker();
        ASSERT_NE(hero, nullptr);
        BasicEnemy* gummy = GummyAt(*hero, {0, -1200}, 2);
        ASSERT_NE(gummy, nullptr);
        hero->TryToStompOnInput();
        Frame(7);
        ASSERT_TRUE(hero->hooking);
        // Confirms that the freeze is really on, otherwise its absence after the ending would
        // prove nothing.
        ASSERT_NE(Pending(*hero, "stopVertical"), nullptr);
        if (ending == Ending::NewState) hero->currentState = MainCharState::Make<MainCharStateNormal>();
        if (ending == Ending::GummyLeaves) gummy->quittedScreen = true;
        if (ending == Ending::EndOfRun) hero->releaseHook();
        // One frame is all that any of the three endings gets to undo the hook.
        Frame();
        EXPECT_FALSE(hero->hooking);
        EXPECT_EQ(Pending(*hero, "stopVertical"), nullptr);
        EXPECT_EQ(hero->pup()->GetUpdate("hookUpdate"), nullptr);
        EXPECT_NE(hero->pup()->GetUpdate("mainUpdate"), nullptr);
        EXPECT_FALSE(gummy->hooked);
        EXPECT_FLOAT_EQ(GameHelper::instance->hookSpeed, 0);
        GameMaster::EndSession();
    }
}

TEST_F(MainCharHookTest, AReleaseAfterTheRunEndedKeepsTheRunsOwnMotion) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    hero->TryToStompOnInput();
    Frame(7);
    ASSERT_TRUE(hero->hooking);
    // The order matters: the round ends first and stops the hero's motion. The release that
    // follows must end the hook without starting that motion again, as it would during a live run.
    hero->endOfRound("stopwatch");
    hero->releaseHook();
    EXPECT_FALSE(hero->hooking);
    EXPECT_EQ(Pending(*hero, "stopVertical"), nullptr);
    EXPECT_EQ(hero->pup()->GetUpdate("mainUpdate"), nullptr);  // the end of the run stopped it
}

// Twelve gummies of equal priority run from 60 ahead and 260 down to 500 ahead and 590 down. The
// aim has to compare them all by distance, and its list must hold the whole field.
TEST_F(MainCharHookTest, AimingAtAFieldOfGummiesTakesNothingFromTheHeapOnceWarm) {
    MainChar* hero = Hooker();
    ASSERT_NE(hero, nullptr);
    // More gummies in the wedge than a list grown for one or two would hold.
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(GummyAt(*hero, {60.0f + 40.0f * i, -260.0f - 30.0f * i}, 2), nullptr);
    Frame(2);
    // One aim grows the list to the field's size and the waits it sets up to their count.
    hero->ChooseGummyToAim();
    // Lets go of the first target, and the frames after it give the cancelled waits time to leave
    // their list, so the measured aim starts as a new hook.
    hero->releaseHook();
    Frame(20);
    const uint64_t before = HeapProbe::Count();
    hero->ChooseGummyToAim();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    // Makes sure the measured aim did choose a gummy, so the zero count covers the full work.
    EXPECT_NE(hero->hookEnem.Get(), nullptr);
}
}  // namespace
