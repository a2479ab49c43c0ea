/*
 * Drives the per-frame scheduler through puppets and reads from the recorded labels which tasks
 * ran and in what order. A task list is kept in ascending priority and walked from its end, so a
 * higher number runs earlier, and a task added during a walk of its own phase waits for the next
 * one. The later tests cover game state changes, the puppets kept per state or name, and
 * CycleGameplay, which ends one run and readies the next.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
class SchedulerTest : public EngineFixture {
  protected:
    // Adds the puppet while the object is inactive, so that activeState is already set when it is
    // first switched on.
    Puppet* MakePuppet(GameState state = GameState::Generic, const std::string& name = "p") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        Puppet* p = go->AddComponent<Puppet>();
        p->activeState = state;
        go->SetActive(true);
        return p;
    }
    // Labels in the order their tasks ran; tests clear it to look at later frames alone.
    std::vector<std::string> ran;
    // The closure holds its own copy of the label but points at the fixture, so it must not run
    // after the test is gone.
    auto Note(std::string label) {
        return [this, label] { ran.push_back(label); };
    }
};
}  // namespace

TEST_F(SchedulerTest, HigherPriorityRunsFirstWhateverTheRegistrationOrder) {
    Puppet* p = MakePuppet();
    // Registered lowest, highest, middle, so neither registration order nor its reverse would give
    // the expected result.
    p->SetUpdate(Note("-1e9"), "a", UpdatePhase::Update, -1000000000);
    p->SetUpdate(Note("5"), "b", UpdatePhase::Update, 5);
    p->SetUpdate(Note("0"), "c", UpdatePhase::Update, 0);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"5", "0", "-1e9"}));
}

TEST_F(SchedulerTest, EqualPrioritiesRunInRegistrationOrder) {
    Puppet* p = MakePuppet();
    for (const char* name : {"X", "Y", "Z"}) p->SetUpdate(Note(name), name);
    Frame();
    ran.clear();
    p->SetUpdate(Note("W"), "W");
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"X", "Y", "Z", "W"}));
    // The newest of equals sits at the front of the list, and as the walk starts at the back it
    // runs last.
    EXPECT_EQ(PuppetMaster::instance->tasks.front()->tag(), "W");
}

TEST_F(SchedulerTest, InsertionIndexFollowsTheDecimalJumpSearch) {
    struct Case {
        std::vector<int> priorities;
        int newPriority;
        int expectedIndex;
    };
    // Each expected index is a place in the ascending list. Index 10 in a list of ten is its end,
    // the first to be walked; index 5 puts the new 5 just ahead of the old one, so the walk
    // reaches the old one first.
    const Case cases[] = {
        {std::vector<int>(25, 0), 0, 1},           // step 2: the first probe meets an equal priority
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 10},  // appended: runs first
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 5},    // before the existing 5: runs right after it
        {{}, 3, 0},
        {{1, 1, 1}, 1, 0},
        {{5, 6}, 0, 0},
    };
    for (const Case& c : cases) {
        // Owns the actions that the list only points to; unique_ptr keeps their addresses fixed
        // while this vector grows.
        std::vector<std::unique_ptr<PuppetAction>> records;
        std::vector<PuppetAction*> list;
        for (int pr : c.priorities) {
            records.push_back(std::make_unique<PuppetAction>());
            records.back()->order = pr;
            list.push_back(records.back().get());
        }
        PuppetAction probe;
        probe.order = c.newPriority;
        EXPECT_EQ(PuppetMaster::GetTaskIndex(list, &probe), c.expectedIndex)
            << "new priority " << c.newPriority;
    }
}

TEST_F(SchedulerTest, WaitOfZeroRegisteredInUpdateRunsAtTheNextFixedStepOrNextUpdate) {
    Puppet* p = MakePuppet();
    p->SetUpdate(
        [&] {
            // Registers on the first visit only, as `ran` is not empty afterwards.
            if (ran.empty()) {
                p->WaitToDo(Note("fixed"), 0, std::nullopt, UpdatePhase::Fixed);
                p->WaitToDo(Note("update"), 0, std::nullopt, UpdatePhase::Update);
                p->WaitToDo(Note("late"), 0, std::nullopt, UpdatePhase::Late);
                ran.push_back("registered");
            }
        },
        "driver");
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"registered", "late"}));  // Late runs in the same frame
    // A frame goes through Fixed, Update, Late. When the waits were registered Fixed had passed
    // and the Update walk was under way, so those two come a frame later, in that order.
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"registered", "late", "fixed", "update"}));
}

TEST_F(SchedulerTest, UpdateCancelledBeforeItsVisitDoesNotRunButAfterItDoes) {
    Puppet* p = MakePuppet();
    p->SetUpdate(Note("low"), "low", UpdatePhase::Update, 0);
    p->SetUpdate(
        [&] {
            ran.push_back("high");
            p->CancelUpdate("low");
        },
        "high", UpdatePhase::Update, 10);
    // The task at 10 is visited first and cancels the one at 0 while it is still ahead in the
    // walk.
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"high"}));

    // With no tag given, both of this puppet's updates go, so the second half records only what
    // the new puppet does.
    p->CancelUpdate();
    Frame();
    ran.clear();
    Puppet* q = MakePuppet();
    q->SetUpdate(Note("early"), "early", UpdatePhase::Update, 10);
    q->SetUpdate([&] { q->CancelUpdate("early"); }, "late", UpdatePhase::Update, 0);
    // In the first frame `early` has run by the time it is cancelled; the second frame shows that
    // it does not run again.
    Frame();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
}

TEST_F(SchedulerTest, TaskRegisteredAndSuspendedInTheSameWalkRunsOnlyWhenBackOn) {
    Puppet* driver = MakePuppet();
    Puppet* target = MakePuppet(GameState::Play);
    bool done = false;
    driver->SetUpdate(
        [&] {
            if (done) return;
            done = true;
            // Registered while the target is on, then suspended by the state change in the same
            // callback. Being new to the walk must not let it slip past the suspension.
            target->SetUpdate(Note("target"), "t");
            PuppetMaster::SetGameState(GameState::Pause);  // switches the target off at once
        },
        "driver", UpdatePhase::Update, 5);
    Frame(3);
    EXPECT_TRUE(ran.empty());
    PuppetMaster::SetGameState(GameState::Play);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"target"}));
}

TEST_F(SchedulerTest, ThrowingTaskIsGivenUpAndTheRestRunNextPass) {
    LogCapture capture;
    Puppet* p = MakePuppet();
    int throws = 0;
    p->SetUpdate(Note("after"), "after", UpdatePhase::Update, 0);
    p->SetUpdate(
        [&] {
            ++throws;
            throw std::runtime_error("task failed");
        },
        "bad", UpdatePhase::Update, 10);
    // The exception is caught and logged by the scheduler, so Frame returns normally.
    Frame();
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(ran.empty());  // the walk ended at the failure
    EXPECT_TRUE(capture.Contains("task failed"));
    Frame(3);
    EXPECT_EQ(throws, 1);
    // Three frames, one run of the remaining task in each.
    EXPECT_EQ(ran.size(), 3u);
    // The failed task must have let go of its tag, or this new one would not run.
    p->SetUpdate(Note("bad again"), "bad");  // the tag works again
    Frame();
    EXPECT_EQ(ran.back(), "bad again");
}

TEST_F(SchedulerTest, TaskMadeWithoutAnActionRunsAsANoOpAndKeepsTheWalkGoing) {
    LogCapture capture;
    Puppet* p = MakePuppet();
    p->SetUpdate(Note("after"), "after", UpdatePhase::Update, 0);
    // Made without a puppet to manage it, so the test lifts the suspension and destroys it itself.
    // Priority 10 puts it ahead of the recording task, which would be cut off if the empty one
    // threw.
    PuppetAction* empty = PuppetAction::New("empty", 10, UpdatePhase::Update, nullptr);
    empty->SetSuspended(false);
    Frame(2);
    EXPECT_EQ(ran.size(), 2u);  // the later task ran on both passes
    EXPECT_FALSE(capture.Contains("Exception"));
    empty->Destroy();
}

TEST_F(SchedulerTest, GameStateWriteRaisesOnlyOnChange) {
    int raised = 0;
    PuppetMaster::caller().Listen("changeGameState", [&] { ++raised; });
    // Play is already the current state, so this write is silent.
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_EQ(raised, 0);
    PuppetMaster::SetGameState(GameState::Interface);
    EXPECT_EQ(raised, 1);
}

TEST_F(SchedulerTest, CycleGameplayRaisesRunBusFirstThenGlobalAndForgetsRunListeners) {
    std::vector<std::string> order;
    PuppetMaster::gameCaller().Listen("endGameplay", [&] { order.push_back("run"); });
    PuppetMaster::caller().Listen("endGameplay", [&] { order.push_back("global"); });
    PuppetMaster::CycleGameplay();
    EXPECT_EQ(order, (std::vector<std::string>{"run", "global"}));
    // The first cycle dropped the run bus's listeners, so a new one is needed. Had the old one
    // survived, "run" would appear again below; the global listener stays registered throughout.
    PuppetMaster::gameCaller().Listen("endGameplay", [&] { order.push_back("next session"); });
    order.clear();
    PuppetMaster::CycleGameplay();
    EXPECT_EQ(order, (std::vector<std::string>{"next session", "global"}));
}

TEST_F(SchedulerTest, CycleGameplayClearsPlayWorkAndRemakesDestroyedStaticPuppets) {
    PuppetMaster::WaitToDo(Note("play wait"), 5, std::nullopt, GameState::Play);
    // A named puppet that is not to persist: the cycle removes it, and looking it up by name does
    // not make it again.
    Puppet* session = PuppetMaster::SetStaticPuppet("allPlays", false, {GameState::Play});
    ASSERT_NE(session, nullptr);
    // Lets the cycle destroy Play's own static puppet, which is otherwise kept.
    PuppetMaster::SetPersistCycles(GameState::Play, false);
    // A handle is used because the old puppet is destroyed, and a new one could be given the same
    // address.
    Handle<Puppet> oldPlay(PuppetMaster::GetStaticPuppet(GameState::Play));
    PuppetMaster::CycleGameplay();
    EXPECT_EQ(PuppetMaster::GetStaticPuppet("allPlays"), nullptr);
    Puppet* fresh = PuppetMaster::GetStaticPuppet(GameState::Play);
    EXPECT_NE(Handle<Puppet>(fresh), oldPlay);
    EXPECT_EQ(fresh->gameObject()->name(), "Play static puppet");
    // Ten frames outlast the wait of 5, so silence means the wait was dropped and not just late.
    Frame(10);
    EXPECT_TRUE(ran.empty());
}

TEST_F(SchedulerTest, SetStaticPuppetWithNoStatesLogsOnlyForANewName) {
    LogCapture capture;
    EXPECT_EQ(PuppetMaster::SetStaticPuppet("ghost", true, {}), nullptr);
    EXPECT_EQ(capture.Count("No state set"), 1);
    Puppet* made = PuppetMaster::SetStaticPuppet("menus", true, {GameState::Interface});
    // The name is found first and its puppet returned, so the empty state list is not complained
    // about.
    EXPECT_EQ(PuppetMaster::SetStaticPuppet("menus", true, {}), made);
    EXPECT_EQ(capture.Count("No state set"), 1);
}

TEST_F(SchedulerTest, StaticWaitsRunInUpdateOnTheGenericPuppet) {
    PuppetMaster::WaitToDo(Note("generic"), 1);
    // The generic puppet stays on in any game state, so the pause must not hold the wait back.
    PuppetMaster::SetGameState(GameState::Pause);
    Frame();
    // A wait of 1 lets one update go by and runs on the second.
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"generic"}));
    EXPECT_EQ(PuppetMaster::GetStaticPuppet(GameState::Generic)->gameObject()->name(),
              "Generic static puppet");
}

// Long lists take the walk's prefetching path; the walk rule must hold there just the same.
TEST_F(SchedulerTest, LongListKeepsPriorityOrderAndTheWalkRule) {
    constexpr int kTasks = 400;
    std::vector<Puppet*> puppets;
    std::vector<int> order;
    for (int i = 0; i < kTasks; ++i) {
        Puppet* p = MakePuppet(GameState::Generic, "p" + std::to_string(i));
        puppets.push_back(p);
        // Priority equals the index, so a pass runs from 399 down to 0.
        p->SetUpdate([&order, i] { order.push_back(i); }, "u", UpdatePhase::Update, i);
    }
    // The first task to run (the highest priority) cancels one that has not run yet and puts a
    // new task in place of another: the cancelled one is skipped, the new one waits a pass.
    bool replacedRan = false;
    bool acted = false;
    // Using the same tag replaces this puppet's earlier update, so the callback records its own
    // index to keep the sequence whole.
    puppets[kTasks - 1]->SetUpdate(
        [&] {
            order.push_back(kTasks - 1);
            // The changes are made once; later passes just record.
            if (acted) return;
            acted = true;
            puppets[100]->CancelUpdate("u");
            // Replacing removes the old task at 50 before its turn, and the new one has missed
            // this walk.
            puppets[50]->SetUpdate([&] { replacedRan = true; }, "u", UpdatePhase::Update, 50);
        },
        "u", UpdatePhase::Update, kTasks - 1);
    Frame();
    // 400 tasks less the cancelled 100 and the replaced 50 leaves 398.
    ASSERT_EQ(order.size(), static_cast<size_t>(kTasks - 2));
    for (size_t k = 1; k < order.size(); ++k) EXPECT_GT(order[k - 1], order[k]);
    EXPECT_EQ(std::count(order.begin(), order.end(), 100), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), 50), 0);
    EXPECT_FALSE(replacedRan) << "added during the walk: runs from the next one";
    order.clear();
    Frame();
    EXPECT_TRUE(replacedRan);
    EXPECT_EQ(std::count(order.begin(), order.end(), 100), 0);
}
