/*
 * Drives missions with the named reports that play raises through MissionMaster2, and checks their
 * progress, state and listening. A mission is created, given its triggers, initialized and then
 * set to selected, which is when it starts to hear reports; reaching the goal makes it
 * accomplished and silences it. The missions share one registry and one bus, so loops over cases
 * call ResetAll before building the next mission. Later parts cover missions with extra goals,
 * missions against a clock that the tests move by hand, and the heap use of a re-activation.
 */
#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeapProbe.h"
#include "data/MissionTestFixture.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {

class Mission2Test : public MissionFixture {
  protected:
    // A mission that counts from the start, as the picker leaves it in a slot.
    Mission2& Selected(const std::string& trigger, float goal) {
        // Initialize has to come before the selected state. A test that adds a trigger to the
        // returned mission must make it leave and re-enter listening before that trigger is heard.
        Mission2& m = Mission2::Create("m", trigger, goal, 11, "g", 2);
        m.Initialize();
        m.setState(Mission2State::selected);
        return m;
    }
};

TEST_F(Mission2Test, CountsToItsGoalThenStopsListening) {
    Mission2& m = Selected("hurt", 5);
    Events events;
    Watch(m, events);
    // Written straight into the record, which raises no event, so the two updates counted below
    // both come from the report.
    m.data()->progress = 4;

    MissionMaster2::Call("hurt");
    EXPECT_FLOAT_EQ(m.progress(), 5);
    EXPECT_EQ(m.state(), Mission2State::accomplished);
    EXPECT_EQ(events.updates, 2);  // once for the accomplishment, once for the change
    EXPECT_FALSE(m.active);

    MissionMaster2::Call("hurt");
    EXPECT_FLOAT_EQ(m.progress(), 5);
    // Progress would stay at 5 in any case because it is clamped at the goal. The unchanged event
    // count is what shows that the second report was not heard.
    EXPECT_EQ(events.updates, 2);
}

TEST_F(Mission2Test, ReportsChangeProgressByTheirForm) {
    struct Case {
        const char* name;
        float start;
        bool keepMax;
        // The lambdas capture nothing, so they convert to plain function pointers; this is why
        // they spell out the trigger name "t".
        void (*report)();
        float expected;
    };
    const Case cases[] = {
        {"call adds one", 2, true, [] { MissionMaster2::Call("t"); }, 3},
        {"increment by one", 2, true, [] { MissionMaster2::Increment("t", 1); }, 3},
        {"increment by two", 2, true, [] { MissionMaster2::Increment("t", 2); }, 4},
        {"increment by zero", 2, true, [] { MissionMaster2::Increment("t", 0); }, 2},
        {"negative increment clamps at zero", 2, true, [] { MissionMaster2::Increment("t", -3); }, 0},
        {"increment clamps at the goal", 2, true, [] { MissionMaster2::Increment("t", 50); }, 10},
        {"set keeps the larger value", 3, true, [] { MissionMaster2::Set("t", 1); }, 3},
        {"set may lower without keepMax", 3, false, [] { MissionMaster2::Set("t", 1); }, 1},
        {"set raises", 3, true, [] { MissionMaster2::Set("t", 7); }, 7},
        {"check is not counted", 3, true, [] { MissionMaster2::Check("t"); }, 3},
    };
    for (const Case& c : cases) {
        // Removes the mission of the previous row, which listens to the same trigger under the
        // same id.
        MissionMaster2::ResetAll();
        Mission2& m = Selected("t", 10);
        m.SetKeepMax(c.keepMax);
        m.data()->progress = c.start;
        c.report();
        EXPECT_FLOAT_EQ(m.progress(), c.expected) << c.name;
    }
}

TEST_F(Mission2Test, PauseHoldsIncrementsBackButNotSets) {
    Mission2& m = Selected("t", 10);
    m.isPaused = true;
    // Calls the handler directly, so the pause flag is tested and not whether the mission is
    // listening. The set below gives 4 and not 7: the held increment is dropped, not saved up.
    m.OnIncrement(3);
    EXPECT_FLOAT_EQ(m.progress(), 0);
    m.OnSet(4);
    EXPECT_FLOAT_EQ(m.progress(), 4);
}

TEST_F(Mission2Test, BrokenReportLeavesProgressAlone) {
    Mission2& m = Selected("t", 10);
    // Starts at 4 so that an untouched value can be told from one that was reset to 0.
    m.data()->progress = 4;
    MissionMaster2::Set("t", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m.progress(), 4);
}

TEST_F(Mission2Test, SelectingASelectedMissionDoesNotListenTwice) {
    Mission2& m = Selected("t", 10);
    m.setState(Mission2State::selected);
    MissionMaster2::Call("t");
    // A second set of listeners would count this single report twice and give 2.
    EXPECT_FLOAT_EQ(m.progress(), 1);
}

TEST_F(Mission2Test, AchievementReportsEveryChangeThenOnlyOnSubmitAll) {
    std::vector<float> reported;
    MissionMaster2::UpdateAchievementCallback = [&](Mission2Data& r) { reported.push_back(r.progress); };
    Mission2& a = Mission2::Create("ach", "t", 2, Mission2::achievementLevel, "", 1);
    // An achievement listens without being selected: Initialize already leaves it in its own
    // state.
    a.Initialize();
    EXPECT_EQ(a.state(), Mission2State::achievement);
    EXPECT_EQ(a.data()->slotIndex(), Mission2::achievementSlot);

    MissionMaster2::Call("t");
    MissionMaster2::Call("t");
    MissionMaster2::Call("t");
    // With a goal of 2 the second report accomplishes it, so the third changes nothing and is not
    // passed on.
    EXPECT_EQ(reported, (std::vector<float>{1, 2}));
    EXPECT_EQ(a.state(), Mission2State::accomplished);

    MissionMaster2::caller().Call("submitAll");
    // An accomplished achievement no longer counts but still answers submitAll, which hands over
    // its final value of 2 again.
    EXPECT_EQ(reported, (std::vector<float>{1, 2, 2}));
}

// A mission outside the registry, so a test can destroy it while the missions' bus lives on.
class LooseMission : public Mission2 {
  public:
    LooseMission(std::string missionId, int missionLevel)
        : Mission2(std::move(missionId), "t", 2, missionLevel, "", 1) {}
};

TEST_F(Mission2Test, AnAchievementsSubmitAllListenerGoesWithIt) {
    int submitted = 0;
    MissionMaster2::UpdateAchievementCallback = [&](Mission2Data&) { ++submitted; };
    // Taken as a baseline, so signals already on the bus do not matter. The listener is attached
    // by the constructor, before any call to Initialize.
    const int before = Caller::ActiveSignals();
    auto achievement = std::make_unique<LooseMission>("ach", Mission2::achievementLevel);
    EXPECT_GT(Caller::ActiveSignals(), before);
    achievement.reset();
    // Stops the test on failure, because a listener left behind would run on a destroyed mission
    // in the next call.
    ASSERT_EQ(Caller::ActiveSignals(), before);
    MissionMaster2::caller().Call("submitAll");
    EXPECT_EQ(submitted, 0);
    // Raising a name also drops the records of its cancelled listeners, so none may remain after
    // the call.
    EXPECT_EQ(MissionMaster2::caller().RecordCount("submitAll"), 0);
}

TEST_F(Mission2Test, CustomActivationCountsOnlyBetweenItsTriggers) {
    Mission2& m = Mission2::Create("m", "kill", 10, 11, "g", 2);
    m.SetActivateDeactivateTrigger("startStomp", "stompFinished", true, false);
    m.Initialize();
    m.setState(Mission2State::selected);
    EXPECT_FALSE(m.active);

    // Of the three kills only the one between the two triggers counts: the first comes before
    // activation, the last after deactivation.
    MissionMaster2::Call("kill");
    MissionMaster2::Call("startStomp");
    MissionMaster2::Call("kill");
    MissionMaster2::Call("stompFinished");
    MissionMaster2::Call("kill");
    EXPECT_FLOAT_EQ(m.progress(), 1);

    // The end of the session switches it off too.
    MissionMaster2::Call("startStomp");
    m.CallEndGameplay();
    MissionMaster2::Call("kill");
    EXPECT_FLOAT_EQ(m.progress(), 1);
}

TEST_F(Mission2Test, HeldActivationIgnoresADeactivationWithinTwoHundredthsOfASecond) {
    Mission2& m = Mission2::Create("m", "touchAnySpecial", 10, 11, "g", 2);
    // The last argument asks for the hold; the test above passes false and is switched off at
    // once.
    m.SetActivateDeactivateTrigger("jellyRogerKilled", "bounce", true, true);
    m.Initialize();
    m.setState(Mission2State::selected);

    MissionMaster2::Call("jellyRogerKilled");
    MissionMaster2::Call("bounce");
    EXPECT_TRUE(m.active);  // dropped, not postponed

    // One frame of 1/60 s is 0.0167 s and still inside the 0.02 s window, so a single frame would
    // not be enough here.
    Frame(3);  // 0.05 s
    EXPECT_TRUE(m.active);
    MissionMaster2::Call("bounce");
    EXPECT_FALSE(m.active);
}

TEST_F(Mission2Test, AccomplishingRightAfterAHeldActivationStillSilencesTheMission) {
    Mission2& m = Mission2::Create("m", "touchAnySpecial", 1, 11, "g", 2);
    m.SetActivateDeactivateTrigger("jellyRogerKilled", "bounce", true, true);
    m.Initialize();
    m.setState(Mission2State::selected);
    MissionMaster2::Call("jellyRogerKilled");
    // The goal is 1, so this report accomplishes the mission while the hold is still running. The
    // hold may drop a deactivate trigger, but not the stop that comes with the accomplishment.
    MissionMaster2::Call("touchAnySpecial");
    EXPECT_EQ(m.state(), Mission2State::accomplished);
    EXPECT_FALSE(m.active);
}

TEST_F(Mission2Test, ResumeDoesNotWakeAnAccomplishedMission) {
    Mission2& m = Selected("t", 2);
    m.SetResetTrigger("hurt");
    // The base layer is only known after the builder; re-enter the listening state.
    m.setState(Mission2State::available);
    m.setState(Mission2State::selected);
    MissionMaster2::Call("t");
    MissionMaster2::Call("t");
    ASSERT_EQ(m.state(), Mission2State::accomplished);

    m.CallPause();
    m.CallResume();
    // The reset trigger sits on the base layer. If resuming had woken that layer, this report
    // would put the progress back to 0.
    MissionMaster2::Call("hurt");
    EXPECT_FLOAT_EQ(m.progress(), 2);
    EXPECT_FALSE(m.baseActive);
}

TEST_F(Mission2Test, PauseAndResumeSwitchBothLayers) {
    Mission2& m = Mission2::Create("m", "kill", 10, 11, "g", 2);
    // Counting and resetting are separate layers: "kill" is heard by one and "hurt" by the other,
    // so the two reports show which of them is listening.
    m.SetResetTrigger("hurt");
    m.Initialize();
    m.setState(Mission2State::selected);
    MissionMaster2::Call("kill");

    m.CallPause();
    MissionMaster2::Call("kill");
    MissionMaster2::Call("hurt");
    // A count that got through would have made this 2, a reset 0.
    EXPECT_FLOAT_EQ(m.progress(), 1);

    m.CallResume();
    MissionMaster2::Call("kill");
    EXPECT_FLOAT_EQ(m.progress(), 2);
    MissionMaster2::Call("hurt");
    EXPECT_FLOAT_EQ(m.progress(), 0);
}

TEST_F(Mission2Test, TokenRewardFollowsTheTier) {
    struct Case {
        const char* id;
        int tier;
        int tokens;
    };
    // The first row has tier 4 but pays 1 token instead of 25, because its id takes precedence
    // over the tier. Tiers outside 1 to 5 pay 1.
    const Case cases[] = {{"initialMission2", 4, 1},
                          {"a", 1, 7},
                          {"b", 2, 10},
                          {"c", 3, 15},
                          {"d", 4, 25},
                          {"e", 5, 50},
                          {"f", 0, 1},
                          {"g", 6, 1}};
    for (const Case& c : cases) {
        Mission2& m = Mission2::Create(c.id, "t", 1, 11, "g", c.tier);
        const std::any* tokens = m.GetCustomData("numTokens");
        // The lookup gives null for an unknown name, so this has to hold before the pointer is
        // followed.
        ASSERT_NE(tokens, nullptr);
        EXPECT_EQ(std::any_cast<int>(*tokens), c.tokens) << c.id;
    }
    EXPECT_EQ(Mission2::Create("z", "t", 1, 11, "g", 1).GetCustomData("never"), nullptr);
}

TEST_F(Mission2Test, ReadingAnUnknownCustomValueGivesZeroAndKeepsTheName) {
    Mission2& m = Mission2::Create("m", "t", 1, 11, "g", 1);
    // Indexing adds a missing name with the value 0, much as a std::map does. The later write
    // reuses that entry, which is why there is still one value at the end.
    EXPECT_FLOAT_EQ(m["numKills"], 0);
    EXPECT_EQ(m.data()->customVarsKeys, (std::vector<std::string>{"numKills"}));
    m["numKills"] = 3;
    EXPECT_FLOAT_EQ(m["numKills"], 3);
    EXPECT_EQ(m.data()->customVarsValues.size(), 1u);
}

TEST_F(Mission2Test, CustomValuesOutOfStepInASaveAreNotReadPastTheEnd) {
    Mission2Data record;
    record.customVarsKeys = {"a", "b"};
    // Keys and values are parallel lists matched by position. "b" is found at index 1, where no
    // value exists, and reads as 0.
    record.customVarsValues = {5};
    EXPECT_FLOAT_EQ(record["a"], 5);
    EXPECT_FLOAT_EQ(record["b"], 0);
}

TEST_F(Mission2Test, FailStopsCountingUntilTheNextSessionStart) {
    Mission2& m = Mission2::Create("m", "doorBusted", 3, 12, "g", 3);
    m.SetFailTrigger("touchOpponent", true);
    m.Initialize();
    m.setState(Mission2State::selected);
    Events events;
    Watch(m, events);

    MissionMaster2::Call("touchOpponent");
    EXPECT_TRUE(m.failed);
    // Failing raises an update even though the progress has not changed.
    EXPECT_EQ(events.updates, 1);
    MissionMaster2::Call("doorBusted");
    EXPECT_FLOAT_EQ(m.progress(), 0);

    // Clears the failure and lets the mission count again without being selected anew.
    m.CallBeginGameplay();
    EXPECT_FALSE(m.failed);
    MissionMaster2::Call("doorBusted");
    EXPECT_FLOAT_EQ(m.progress(), 1);
}

TEST_F(Mission2Test, ActionsOnOneTriggerRunInTheOrderAttached) {
    Mission2& m = Mission2::Create("m", "t", 10, 11, "g", 1);
    std::vector<int> ran;
    m.SetCustomTrigger("x", [&](Mission2&) { ran.push_back(1); });
    // A second action on the same trigger is added behind the first, whereas a second SetLock
    // replaces the earlier one.
    m.SetCustomTrigger("x", [&](Mission2&) { ran.push_back(2); });
    m.Initialize();
    m.setState(Mission2State::selected);
    MissionMaster2::Call("x");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(Mission2Test, SecondLockReplacesTheFirst) {
    Mission2& m = Mission2::Create("m", "t", 1, 11, "g", 1);
    m.SetLock({"a", "b"}).SetLock({"c"});
    EXPECT_EQ(m.lockIds(), (std::vector<std::string>{"c"}));
    // Setting a lock is enough to reach the locked state; the mission was never initialized.
    EXPECT_EQ(m.state(), Mission2State::locked);
}

TEST_F(Mission2Test, StartHooksDependOnTheOrderOfTheBuilders) {
    // Reset at start before the custom activation only resets; after it, it also switches off.
    Mission2& before = Mission2::Create("before", "t", 10, 11, "g1", 1);
    before.ResetOnStartGameplay().SetActivateDeactivateTrigger("on", "off", true, false);
    Mission2& after = Mission2::Create("after", "t", 10, 11, "g2", 1);
    after.SetActivateDeactivateTrigger("on", "off", true, false).ResetOnStartGameplay();
    for (Mission2* m : {&before, &after}) {
        m->Initialize();
        m->setState(Mission2State::selected);
    }
    // Both missions are active with a progress of 1 before the session starts, so the hooks have
    // something to reset and something to switch off.
    MissionMaster2::Call("on");
    MissionMaster2::Call("t");
    before.CallBeginGameplay();
    after.CallBeginGameplay();
    EXPECT_FLOAT_EQ(before.progress(), 0);
    EXPECT_FLOAT_EQ(after.progress(), 0);
    EXPECT_TRUE(before.active);
    EXPECT_FALSE(after.active);

    // A deactivate trigger with activation at the start adds no hook to a custom activation.
    Mission2& custom = Mission2::Create("custom", "t", 10, 11, "g3", 1);
    custom.SetActivateTrigger("on", true, false).SetDeactivateTrigger("off", true);
    EXPECT_FALSE(static_cast<bool>(custom.onStartGameplay));
    Mission2& plain = Mission2::Create("plain", "t", 10, 11, "g4", 1);
    plain.SetDeactivateTrigger("off", true);
    EXPECT_TRUE(static_cast<bool>(plain.onStartGameplay));
}

TEST_F(Mission2Test, ActivationConditionSwitchesTheMissionAtTheEndOfEachFrame) {
    bool slow = false;
    Mission2& m = Mission2::Create("m", "inCotonCandy", 3, 14, "g", 2);
    // The condition is read at the end of a frame, so a change of `slow` takes effect only after
    // the next Frame(). The first report below therefore finds the mission active, the second
    // finds it switched off.
    m.SetActivateDeactivateUpdate([&](Mission2&) { return slow; });
    m.Initialize();
    m.setState(Mission2State::selected);
    Frame();
    EXPECT_FALSE(m.active);

    slow = true;
    Frame();
    MissionMaster2::Call("inCotonCandy");
    slow = false;
    Frame();
    MissionMaster2::Call("inCotonCandy");
    EXPECT_FLOAT_EQ(m.progress(), 1);
}

TEST_F(Mission2Test, VerificationWrapsThePreviousTest) {
    Mission2& m = Selected("t", 2);
    bool seenPrevious = false;
    // The test receives the result of the one set before it and has the last word: 5 is clamped to
    // the goal of 2, so `previous` is true, yet returning false keeps the mission selected.
    m.SetVerification([&](Mission2&, bool previous) {
        seenPrevious = previous;
        return false;
    });
    MissionMaster2::Increment("t", 5);
    EXPECT_TRUE(seenPrevious);
    EXPECT_EQ(m.state(), Mission2State::selected);
}

TEST_F(Mission2Test, EndOfFrameWalkRunsEachLiveActionOnceWhileActionsSwitchMissions) {
    // Three counting missions; the last one activated runs first in the walk, and on the first
    // frame it switches the missions the case names off (and may switch a fourth one on).
    struct Case {
        const char* name;
        std::vector<int> silenced;
        bool wakesFourth;
        // Expected after the first frame, by mission index.
        int runs[4];
    };
    // The walk goes 2, 1, 0. In the third row mission 2 has already run when it silences itself
    // and mission 1, so it counts 1, mission 1 counts 0, and mission 0 must still get its turn.
    const Case cases[] = {
        {"silences the first", {0}, false, {0, 1, 1, 0}},
        {"silences both others", {0, 1}, false, {0, 0, 1, 0}},
        {"silences itself and the middle one", {2, 1}, false, {1, 0, 1, 0}},
        {"wakes a fourth, which waits for the next frame", {}, true, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        MissionMaster2::ResetAll();
        int runs[4] = {};
        Mission2* missions[4] = {};
        bool switched = false;
        for (int i = 0; i < 4; ++i) {
            Mission2& m = Mission2::Create("m" + std::to_string(i), "t", 99, 11, "g", 1);
            // Takes `i` by value because the loop changes it, and `runs` by reference because it
            // is shared. The goal of 99 stays out of reach.
            m.SetVerificationUpdate([&runs, i](Mission2&) { ++runs[i]; });
            m.Initialize();
            missions[i] = &m;
        }
        // Added behind mission 2's counting action, not in place of it, so runs[2] still reaches
        // 1. It refers to locals of this iteration, so no frame may pass between the end of a case
        // and the next ResetAll.
        missions[2]->SetVerificationUpdate([&](Mission2&) {
            // Limits the switching to the first frame.
            if (switched) return;
            switched = true;
            for (int index : c.silenced) missions[index]->Deactivate();
            if (c.wakesFourth) missions[3]->setState(Mission2State::selected);
        });
        // The order matters: activating mission 2 last is what puts it first in the walk.
        for (int i = 0; i < 3; ++i) missions[i]->setState(Mission2State::selected);

        Frame();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(runs[i], c.runs[i]) << c.name << ", mission " << i;
        Frame();
        if (c.wakesFourth) {
            // Woken during the first frame, the fourth mission has its first run in the second.
            EXPECT_EQ(runs[3], 1) << c.name;
        }
    }
}

// ---- Multiple goals -------------------------------------------------------------------------

class MultipleGoalsMission2Test : public MissionFixture {};

TEST_F(MultipleGoalsMission2Test, NeedsEveryGoal) {
    MultipleGoalsMission2& m = MultipleGoalsMission2::Create("m", "robbearGroundKilled", 2, 12, "g", 1);
    m.SetGoal("robbearFlyingKilled", 1);
    m.Initialize();
    m.setState(Mission2State::selected);
    EXPECT_EQ(m.type, "multipleGoals");

    MissionMaster2::Call("robbearGroundKilled");
    MissionMaster2::Call("robbearGroundKilled");
    // The main goal of 2 is reached, but the extra goal still holds the mission back. The shares
    // are summed: 2 of 2 + 1 reports make 2/3, with 1 left.
    EXPECT_EQ(m.state(), Mission2State::selected);
    EXPECT_FLOAT_EQ(m.progressPercent(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(m.amountLeft(), 1);

    MissionMaster2::Call("robbearFlyingKilled");
    EXPECT_EQ(m.state(), Mission2State::accomplished);
}

TEST_F(MultipleGoalsMission2Test, GoalsAddingUpToNothingReadAsDoneOrNotStarted) {
    struct Case {
        float mainGoal;
        float extraGoal;
        int mainReports;
        float percent;
    };
    // Dividing by a sum of 0 has no useful result, so the share then depends on whether the goals
    // are met. In the last row two reports reach the main goal of 2, and an extra count of 0 is
    // already above -2.
    const Case cases[] = {
        {0, 0, 0, 1.0f},   // nothing to reach
        {2, -2, 0, 0.0f},  // the sum is nothing, the main goal is not reached
        {2, -2, 2, 1.0f},
    };
    for (const Case& c : cases) {
        MissionMaster2::ResetAll();
        MultipleGoalsMission2& m = MultipleGoalsMission2::Create("zero", "main", c.mainGoal, 12, "g", 1);
        m.SetGoal("extra", c.extraGoal);
        m.Initialize();
        m.setState(Mission2State::selected);
        for (int i = 0; i < c.mainReports; ++i) MissionMaster2::Call("main");
        EXPECT_EQ(m.progressPercent(), c.percent)
            << c.mainGoal << " + " << c.extraGoal << " after " << c.mainReports;
    }
}

TEST_F(MultipleGoalsMission2Test, ExtraGoalsMayFallButTheMainGoalKeepsItsMaximum) {
    MultipleGoalsMission2& m = MultipleGoalsMission2::Create("m", "main", 10, 12, "g", 1);
    m.SetGoal("extra", 10);
    m.Initialize();
    m.setState(Mission2State::selected);
    MissionMaster2::Set("main", 5);
    MissionMaster2::Set("extra", 5);
    // The main goal ignores the lower value and stays at 5, while the extra goal follows it from 5
    // down to 2. The extra count is kept as a custom value under its trigger's name.
    MissionMaster2::Set("main", 2);
    MissionMaster2::Set("extra", 2);
    EXPECT_FLOAT_EQ(m.progress(), 5);
    EXPECT_FLOAT_EQ(m["extra"], 2);

    MissionMaster2::Increment("extra", 3);
    EXPECT_FLOAT_EQ(m["extra"], 5);
    m.Reset();
    EXPECT_FLOAT_EQ(m.progress(), 0);
    EXPECT_FLOAT_EQ(m["extra"], 0);
}

TEST_F(MultipleGoalsMission2Test, ExtraGoalsStopListeningWithTheMission) {
    MultipleGoalsMission2& m = MultipleGoalsMission2::Create("m", "main", 10, 12, "g", 1);
    m.SetGoal("extra", 10);
    m.Initialize();
    m.setState(Mission2State::selected);
    m.Deactivate();
    MissionMaster2::Call("extra");
    EXPECT_FLOAT_EQ(m["extra"], 0);
    m.Activate();
    // The second activation must not attach the extra goals' listeners again, or the next report
    // would count as 2.
    m.Activate();
    MissionMaster2::Call("extra");
    EXPECT_FLOAT_EQ(m["extra"], 1);
}

// ---- Timed ----------------------------------------------------------------------------------

class TimedMission2Test : public MissionFixture {
  protected:
    // The mission comes back selected but not active; it waits for "launch". Create takes the
    // limit before the goal.
    TimedMission2& Timed(const std::string& trigger, float limit, float goal) {
        TimedMission2& m = TimedMission2::Create("m", trigger, "launch", limit, goal, 10, "g", 2);
        m.Initialize();
        m.setState(Mission2State::selected);
        return m;
    }
};

TEST_F(TimedMission2Test, FailsWhenTheClockRunsOutAndRestartsOnTheNextStart) {
    TimedMission2& m = Timed("distanceCovered", 90, 12750);
    EXPECT_EQ(m.type, "timed");
    EXPECT_FALSE(m.active);

    MissionMaster2::Call("launch");
    ASSERT_TRUE(m.active);
    Tick(0.5);  // the first tick only sets the mark
    MissionMaster2::Increment("distanceCovered", 100);
    // The mark is set by the tick before, so 89 full seconds count and leave 1 of the 90. The next
    // tick uses up the rest and fails the mission.
    for (int i = 0; i < 89; ++i) Tick(1.0);
    EXPECT_FALSE(m.failed);
    EXPECT_FLOAT_EQ(m.currentTime, 1.0f);
    Tick(1.0);
    EXPECT_TRUE(m.failed);
    EXPECT_FALSE(m.active);
    MissionMaster2::Increment("distanceCovered", 100);
    EXPECT_FLOAT_EQ(m.progress(), 100);

    // The start trigger clears the failure and refills the clock without a new selection.
    MissionMaster2::Call("launch");
    EXPECT_FALSE(m.failed);
    EXPECT_TRUE(m.active);
    EXPECT_FLOAT_EQ(m.currentTime, 90);
    EXPECT_FLOAT_EQ(m.progress(), 100);  // the progress is kept
}

TEST_F(TimedMission2Test, ShortGapsCountAndLongGapsAreSkipped) {
    struct Case {
        double gap;
        float expectedLeft;
    };
    // The mission spends the gap inactive. The 1.5 s are charged when it returns and leave 87.5;
    // the 3 s are not, so only the earlier second is missing and 89 remain.
    const Case cases[] = {{1.5, 90 - 1 - 1.5f}, {3.0, 90 - 1}};
    for (const Case& c : cases) {
        MissionMaster2::ResetAll();
        TimedMission2& m = Timed("distanceCovered", 90, 12750);
        MissionMaster2::Call("launch");
        Tick(0.1);
        Tick(1.0);
        m.Deactivate();
        // Moves the clock without running a frame, so the inactive mission gets no tick during the
        // gap.
        now += c.gap;
        m.Activate();
        Frame();
        EXPECT_FLOAT_EQ(m.currentTime, c.expectedLeft) << c.gap;
    }
}

TEST_F(TimedMission2Test, LimitRunsOnWallClockSecondsSlowedOnlyByTheHerosTimeline) {
    // `frameFactor` is the run's `timeTimeScale` as the hero sets it each frame: its timeline's
    // scale × the frame time / (1/60), so 2 at 30 frames a second. Ten wall-clock seconds pass.
    struct Case {
        const char* name;
        bool inSession;
        bool withHero;
        float heroScale;
        float frameFactor;
        float expectedLeft;
    };
    // Ten seconds at a hero scale of 0.5 use up 5 and leave 85. The row at 30 frames has a frame
    // factor of 0.5 × 2 = 1, so a limit that followed the factor would leave 80. Without a hero,
    // or outside a session, the scale counts as 1.
    const Case cases[] = {
        {"60 frames a second", true, true, 1, 1, 80},
        {"30 frames a second", true, true, 1, 2, 80},
        {"the hero in slow motion", true, true, 0.5f, 0.5f, 85},
        {"slow motion at 30 frames a second", true, true, 0.5f, 1, 85},
        {"no hero in the session", true, false, 1, 2, 80},
        {"slow motion outside a session", false, true, 0.5f, 0.5f, 80},
    };
    for (const Case& c : cases) {
        MissionMaster2::ResetAll();
        GameObject* heroObject = nullptr;
        if (c.withHero) {
            heroObject = GameObject::Create("hero");
            MainChar::instance = heroObject->AddComponent<MainChar>();
            heroObject->AddComponent<Timeline>()->localTimeScale = c.heroScale;
        }
        GameMaster::ingame = c.inSession;
        GameHelper::timeTimeScale = c.frameFactor;

        TimedMission2& m = Timed("distanceCovered", 90, 12750);
        MissionMaster2::Call("launch");
        Tick(0.1);  // the first tick only sets the mark
        for (int i = 0; i < 10; ++i) Tick(1.0);
        // Uses a tolerance because the time left comes from repeated subtraction in floating
        // point.
        EXPECT_NEAR(m.currentTime, c.expectedLeft, 1e-4) << c.name;

        // These statics would otherwise carry over into the tests that follow.
        GameMaster::ingame = false;
        GameHelper::timeTimeScale = 0;
        // Destroyed at once, because the row without a hero comes after rows that have one.
        if (heroObject != nullptr) Object::DestroyImmediate(heroObject);
    }
}

TEST_F(TimedMission2Test, ClockSteppingBackCountsNothing) {
    struct Case {
        const char* trigger;
        float limit;
        float goal;
    };
    // The second row counts seconds as progress, so a step back must neither lengthen the limit
    // nor lower that count.
    const Case cases[] = {{"distanceCovered", 90, 12750}, {"time", 12, 999}};
    for (const Case& c : cases) {
        MissionMaster2::ResetAll();
        TimedMission2& m = Timed(c.trigger, c.limit, c.goal);
        MissionMaster2::Call("launch");
        Tick(0.1);
        Tick(1.0);
        const float left = m.currentTime;
        const float progress = m.progress();
        // The step back counts as nothing but still moves the mark. With the old mark kept, the
        // next second would lie an hour before it and be lost.
        Tick(-3600.0);
        EXPECT_FLOAT_EQ(m.currentTime, left) << c.trigger;
        EXPECT_FLOAT_EQ(m.progress(), progress) << c.trigger;
        EXPECT_FALSE(m.failed) << c.trigger;
        Tick(1.0);  // counting goes on from the new mark
        EXPECT_FLOAT_EQ(m.currentTime, left - 1) << c.trigger;
    }
}

TEST_F(TimedMission2Test, TimeMissionCountsActiveSecondsAndResets) {
    TimedMission2& m = Timed("time", 12, 999);
    m.SetResetTrigger("touchGround");
    // Leaving and re-entering selected makes the mission listen to the reset trigger added after
    // it was selected.
    m.setState(Mission2State::available);
    m.setState(Mission2State::selected);
    // A mission on "time" takes its limit as the goal; the 999 passed in is not used.
    EXPECT_FLOAT_EQ(m.goal, 12);

    MissionMaster2::Call("launch");
    Tick(0.1);
    for (int i = 0; i < 5; ++i) Tick(1.0);
    EXPECT_FLOAT_EQ(m.progress(), 5);
    MissionMaster2::Call("touchGround");
    // The reset clears the counted seconds and also refills the clock.
    EXPECT_FLOAT_EQ(m.progress(), 0);
    EXPECT_FLOAT_EQ(m.currentTime, 12);

    // The mark survives the reset, so the first of these ticks counts in full: 11 seconds here and
    // 1 below make 12. The clock runs out on that same tick, and the mission is accomplished, not
    // failed.
    for (int i = 0; i < 11; ++i) Tick(1.0);
    EXPECT_EQ(m.state(), Mission2State::selected);
    Tick(1.0);
    EXPECT_FLOAT_EQ(m.progress(), 12);
    EXPECT_EQ(m.state(), Mission2State::accomplished);
}

}  // namespace

// ---- Steady play ----------------------------------------------------------------------------

TEST_F(Mission2Test, ReactivationAllocatesNothingOnceWarm) {
    // A counted trigger too long for a string's inline storage, and a custom action whose own
    // captures live on the heap: neither may cost an allocation when a stomp re-activates it.
    Mission2& m = Selected("enemiesStompedInOneFlight", 100);
    int heard = 0;
    m.SetCustomTrigger("customTriggerWithALongName", [&heard, label = std::string(40, 'x')](Mission2&) {
        heard += label.size() > 0 ? 1 : 0;
    });
    // In play the names are raised between activations, and each raise drops the listeners
    // that were cancelled, so their records are free again.
    auto deactivateAndRaise = [&] {
        // Comes first, so the reports that follow find only cancelled listeners and leave the
        // progress alone. The calls below cover the report forms call, increment and set, so that
        // the records of each are freed.
        m.Deactivate();
        MissionMaster2::Call("customTriggerWithALongName");
        MissionMaster2::Increment("enemiesStompedInOneFlight", 2);
        MissionMaster2::Set("enemiesStompedInOneFlight", 0);
        MissionMaster2::Call("enemiesStompedInOneFlight");
    };
    // The first rounds may allocate while storage grows to its lasting size.
    for (int warm = 0; warm < 2; ++warm) {
        deactivateAndRaise();
        m.Activate();
    }
    // Brings the mission into the state it has between two activations in play, so the measured
    // call starts with freed records.
    deactivateAndRaise();
    // Read right before the activation, so the difference covers that one call.
    const uint64_t before = HeapProbe::Count();
    m.Activate();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);

    // Shows that the activation attached every listener and not merely that it cost nothing: the
    // increment gives 3, the set raises it to 7, and the call makes 8. A listener attached twice
    // would show in `heard` or in the sum.
    MissionMaster2::Call("customTriggerWithALongName");
    MissionMaster2::Increment("enemiesStompedInOneFlight", 3);
    MissionMaster2::Set("enemiesStompedInOneFlight", 7);
    MissionMaster2::Call("enemiesStompedInOneFlight");
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(m.progress(), 8);
}
