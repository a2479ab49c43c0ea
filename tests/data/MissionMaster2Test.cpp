/*
 * Drives the static MissionMaster2 functions against a save that the fixture builds for each test,
 * then checks mission states, the save's lists and the names raised on the report bus. A typical
 * test creates missions, fills the save's lists, calls Bind to connect the two, and only then
 * reports, unlocks or finishes. That order matters, because Bind works out states from what the
 * save holds at that moment. Several tests leave Bind out, or replace the save after it, to pin
 * down what the calls do without bound lists.
 */
#include <algorithm>

#include "HeapProbe.h"
#include "data/MissionTestFixture.h"
#include "data/NewSaveFixture.h"
#include "framework/SaveText.h"

namespace {

class MissionMaster2Test : public MissionFixture {
  protected:
    // The base fixture is set up first and the save is made on top of it. Nothing is bound here,
    // so each test decides what the save holds before its first Bind.
    void SetUp() override {
        MissionFixture::SetUp();
        MakeSave();
    }
    // Searches by the mission's own record reference rather than by id, so an entry counts only if
    // it compares equal to m.data().
    bool Has(const std::vector<Mission2DataRef>& list, const Mission2& m) {
        return std::find(list.begin(), list.end(), m.data()) != list.end();
    }
};

TEST_F(MissionMaster2Test, EachReportRaisesItsOwnName) {
    struct Raised {
        std::string name;
        float amount;
    };
    // Declared before keep, so it is destroyed after the listeners whose lambdas hold a reference
    // to it.
    std::vector<Raised> raised;
    Caller& bus = MissionMaster2::caller();
    std::vector<Listener> keep;
    keep.push_back(bus.Listen("t", [&] { raised.push_back({"t", 1}); }));
    for (const char* suffixed : {"tISUFFIX", "tSSUFFIX"}) {
        std::string name = suffixed;
        // The name is captured by value because the loop's string is gone after each pass, while
        // raised is shared by reference. The float is the amount the report carries.
        keep.push_back(bus.Listen<float>(name, [&, name](float x) { raised.push_back({name, x}); }));
    }
    keep.push_back(bus.Listen("tCSUFFIX", [&] { raised.push_back({"tCSUFFIX", 0}); }));

    struct Case {
        void (*report)();
        const char* name;
        float amount;
    };
    // An increment of exactly 1 raises the plain name, just as Call does, so its listener gets no
    // number and the test records 1 for it. Other amounts, 0 included, go out under the increment
    // suffix with the value attached: Increment("t", 2) arrives as "tISUFFIX" with 2.
    const Case cases[] = {
        {[] { MissionMaster2::Call("t"); }, "t", 1},
        {[] { MissionMaster2::Increment("t", 1); }, "t", 1},
        {[] { MissionMaster2::Increment("t", 2); }, "tISUFFIX", 2},
        {[] { MissionMaster2::Increment("t", 0); }, "tISUFFIX", 0},
        {[] { MissionMaster2::Set("t", 3); }, "tSSUFFIX", 3},
        {[] { MissionMaster2::Check("t"); }, "tCSUFFIX", 0},
    };
    for (const Case& c : cases) {
        raised.clear();
        c.report();
        // Exactly one event also proves that none of the other names listened to was raised. It is
        // an ASSERT because the next lines read raised[0].
        ASSERT_EQ(raised.size(), 1u) << c.name;
        EXPECT_EQ(raised[0].name, c.name);
        EXPECT_FLOAT_EQ(raised[0].amount, c.amount) << c.name;
    }
    raised.clear();
    MissionMaster2::Call("nobody");  // a report nobody counts does nothing
    EXPECT_TRUE(raised.empty());
}

TEST_F(MissionMaster2Test, AReportInsideAReportKeepsBothNames) {
    Caller& bus = MissionMaster2::caller();
    std::vector<std::string> heard;
    std::vector<Listener> keep;
    keep.push_back(bus.Listen<float>("aISUFFIX", [&](float) { heard.push_back("a first"); }));
    // Registered last but heard first, since listeners run newest first. Its nested report has to
    // finish before the outer one goes on, and the outer one must still reach the remaining "a"
    // listener, which gives "a second", "bb", "a first".
    keep.push_back(bus.Listen<float>("aISUFFIX", [&](float) {
        heard.push_back("a second");
        MissionMaster2::Increment("bb", 2);
    }));
    keep.push_back(bus.Listen<float>("bbISUFFIX", [&](float) { heard.push_back("bb"); }));
    MissionMaster2::Increment("a", 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"a second", "bb", "a first"}));
}

TEST_F(MissionMaster2Test, AMissionOpensOnlyWhenEveryLockIsOpen) {
    Mission2& m = Mission2::Create("m", "t", 1, 0, "g", 1);
    m.SetLock({"newGamePlus", "ChestLvl1"});
    Bind();
    EXPECT_EQ(m.state(), Mission2State::locked);
    MissionMaster2::Unlock("newGamePlus");
    // One of the two locks is open now, which is not enough; the state changes only with the
    // second Unlock.
    EXPECT_EQ(m.state(), Mission2State::locked);
    MissionMaster2::Unlock("ChestLvl1");
    EXPECT_EQ(m.state(), Mission2State::available);
    EXPECT_EQ(Unlocks(), (std::vector<std::string>{"newGamePlus", "ChestLvl1"}));
}

TEST_F(MissionMaster2Test, ClosingALockLocksAFinishedMissionUntilTheNextLoad) {
    Mission2& m = Mission2::Create("m", "t", 1, 0, "g", 1);
    m.SetLock({"newGamePlus"});
    // Both lists are filled before Bind, which reads them: the lock counts as open and the id as
    // finished, so the mission starts out finished.
    Unlocks() = {"newGamePlus"};
    Finished() = {"m"};
    Bind();
    EXPECT_EQ(m.state(), Mission2State::finished);

    MissionMaster2::Lock("newGamePlus");
    EXPECT_EQ(m.state(), Mission2State::locked);
    MissionMaster2::Unlock("newGamePlus");
    // Reopening the lock gives available, not finished, although nothing here has taken "m" off
    // the finished list. That list decides the state again at the next Bind, as the following
    // lines show.
    EXPECT_EQ(m.state(), Mission2State::available);
    Bind();
    EXPECT_EQ(m.state(), Mission2State::finished);
}

TEST_F(MissionMaster2Test, UnlockingEverythingOpensEveryLockOnce) {
    Mission2& a = Mission2::Create("a", "t", 1, 0, "g1", 1);
    a.SetLock({"x"});
    Mission2& b = Mission2::Create("b", "t", 1, 0, "g2", 1);
    b.SetLock({"y", "z"});
    Bind();
    // A nullopt stands for every lock, so b opens although it needs two. The repeated call must
    // not add a second entry to the saved list.
    MissionMaster2::Unlock(std::nullopt);
    MissionMaster2::Unlock(std::nullopt);
    EXPECT_TRUE(Saved()->unlockAll);
    EXPECT_TRUE(a.available());
    EXPECT_TRUE(b.available());
    EXPECT_EQ(std::count(Unlocks().begin(), Unlocks().end(), ""), 1);

    // Closing a lock does not undo the unlock-all.
    MissionMaster2::Lock("x");
    EXPECT_TRUE(a.available());
}

TEST_F(MissionMaster2Test, NothingIsBoundBeforeAMissionExists) {
    LogCapture log;
    Bind();
    MissionMaster2::Unlock("newGamePlus");
    MissionMaster2::Lock("newGamePlus");
    // One message from Unlock and one from Lock. Bind ran while no mission was registered, so it
    // bound no lists, and neither call writes to the save.
    EXPECT_EQ(log.Count("must provide a list of unlocks through StartWithLoadedLists"), 2);
    EXPECT_TRUE(Unlocks().empty());

    Mission2& m = Mission2::Create("m", "t", 1, 0, "g", 1);
    // Creating a mission after that Bind does not bind the lists by itself, so the finish is
    // logged and not saved.
    MissionMaster2::FinishMission(m);
    EXPECT_TRUE(log.Contains("must provide a list of finishedMissions through StartWithLoadedLists"));
    EXPECT_TRUE(Finished().empty());
}

TEST_F(MissionMaster2Test, ListsOfAReplacedSaveReadAsUnboundNotAsFreedMemory) {
    Mission2& m = Mission2::Create("m", "t", 1, 0, "g", 1);
    Bind();
    // The master works on the save's own vector, not on a copy, which is why destroying the save
    // matters to it.
    ASSERT_EQ(MissionMaster2::unlocks(), &Saved()->unlocks);
    // A new game throws the save object away and makes a fresh one from the template.
    Object::DestroyImmediate(Saved()->gameObject());
    EXPECT_EQ(MissionMaster2::activeMissions(), nullptr);
    EXPECT_EQ(MissionMaster2::unlocks(), nullptr);
    EXPECT_EQ(MissionMaster2::finishedMissions(), nullptr);
    LogCapture log;
    MissionMaster2::Unlock("newGamePlus");
    MissionMaster2::FinishMission(m);
    MissionMaster2::BeginGameplaySession();
    // Just the Unlock logs this message; finishing a mission and beginning a session must also get
    // through with no lists to write to.
    EXPECT_EQ(log.Count("must provide a list of unlocks through StartWithLoadedLists"), 1);
}

TEST_F(MissionMaster2Test, AfterANewGameTheListsAreTheNewSavesOwn) {
    StartWithNewSave();  // a save made from the template, which a new game makes again
    Mission2& locked = Mission2::Create("locked", "t", 1, 0, "g", 1);
    locked.SetLock({"newGamePlus"});
    Mission2& collected = Mission2::Create("collected", "t", 1, 0, "g2", 1);
    Bind();
    // Kept for comparing addresses only; it is not dereferenced once the new game has started.
    MissionSave* old = Saved();
    // Time travel starts a new game and unlocks before anything binds the fresh lists again.
    SaveObject::NewGame();
    ASSERT_NE(Saved(), old);
    // No Bind has followed the new game, yet the unlock must land in the new save's list and also
    // change the state of the mission registered earlier.
    MissionMaster2::Unlock("newGamePlus");
    EXPECT_EQ(Saved()->unlocks, (std::vector<std::string>{"newGamePlus"}));
    EXPECT_EQ(locked.state(), Mission2State::available);
    MissionMaster2::FinishMission(collected);
    EXPECT_EQ(Saved()->finishedIds, (std::vector<std::string>{"collected"}));
    EXPECT_EQ(MissionMaster2::activeMissions(), &Saved()->activeMissions);
}

TEST_F(MissionMaster2Test, SessionHooksDoNothingBeforeTheFirstLoad) {
    // One counter serves all four hooks, so a single hook firing at any of the four calls fails
    // the test.
    int ran = 0;
    Mission2& m = Mission2::Create("m", "t", 1, 0, "g", 1);
    m.OnStartGameplay([&](Mission2&) { ++ran; }).OnEndGameplay([&](Mission2&) { ++ran; });
    m.OnPauseGameplay([&](Mission2&) { ++ran; }).OnResumeGameplay([&](Mission2&) { ++ran; });
    MissionMaster2::BeginGameplaySession();
    MissionMaster2::EndGameplaySession();
    MissionMaster2::PauseGameplaySession();
    MissionMaster2::ResumeGameplaySession();
    EXPECT_EQ(ran, 0);
}

TEST_F(MissionMaster2Test, SavedRecordsAreAdoptedAndOnlyListeningOnesKeepASlot) {
    Mission2& slotted = Mission2::Create("slotted", "kill", 10, 11, "g1", 1);
    Mission2& stale = Mission2::Create("stale", "kill", 10, 11, "g2", 1);
    Saved()->numMissionsAllowed = 0;  // no new picks: only what the save holds
    // The arguments are id, state, slot and progress: slot 0 with 4 already counted.
    Mission2DataRef slottedRecord = Record("slotted", Mission2State::selected, 0, 4);
    // Keys and values are parallel lists, so the entry at the same index makes slotted["extra"]
    // read 2.
    slottedRecord->customVarsKeys = {"extra"};
    slottedRecord->customVarsValues = {2};
    Active() = {slottedRecord, Record("stale", Mission2State::available, 1),
                Record("gone", Mission2State::selected, 2)};
    Bind();

    EXPECT_EQ(slotted.data(), slottedRecord);  // the saved record itself
    EXPECT_EQ(slotted.state(), Mission2State::selected);
    EXPECT_FLOAT_EQ(slotted["extra"], 2);
    MissionMaster2::Call("kill");
    // The count goes on from the saved progress: 4 plus one report is 5.
    EXPECT_FLOAT_EQ(slotted.progress(), 5);
    EXPECT_EQ(MissionPicker2::activeMissions[0], &slotted);

    // This record was saved in slot 1 but was not selected, so it loses the slot, leaves the
    // active list and takes the collected slot index.
    EXPECT_EQ(stale.state(), Mission2State::available);
    EXPECT_EQ(stale.data()->slotIndex(), Mission2::collectedSlot);
    EXPECT_EQ(MissionPicker2::activeMissions[1], nullptr);
    EXPECT_FALSE(Has(Active(), stale));
    EXPECT_EQ(Active().size(), 1u);  // the unknown id is left out
}

TEST_F(MissionMaster2Test, ASavedStateNoMissionIsSavedInReadsAsAFreshMissionsState) {
    // 99 straight in the record, and 99 through the save text, whose reader keeps the record's
    // first state instead; neither is a state a mission could ever leave.
    for (const bool throughText : {false, true}) {
        // Both passes create the same two ids, so the registrations of the first pass are cleared
        // before the second.
        MissionMaster2::ResetAll();
        Mission2& m = Mission2::Create("m", "kill", 10, 11, "g", 1);
        Mission2& achievement = Mission2::Create("ach", "kill", 10, Mission2::achievementLevel, "", 1);
        // Three allowed missions leave room for a fresh pick. It lands in slot 2 while the record
        // said slot 1, which lets the checks below tell a new pick from a kept slot.
        Saved()->numMissionsAllowed = 3;
        Saved()->numMissionsPicked = 0;
        if (throughText) {
            SaveText::Read(
                "{\"___i\":\"MissionSave\",\"activeMissions\":{\"___i\":\"L\",\"___contents\":["
                "{\"___i\":\"Mission2Data\",\"id\":\"m\",\"state\":99,\"progress\":4,\"slotIndex\":1},"
                "{\"___i\":\"Mission2Data\",\"id\":\"ach\",\"state\":99,\"progress\":6,"
                "\"slotIndex\":-10}]}}",
                *Saved(), SaveText::Misfit::KeepMember);
        } else {
            // The cast is needed because 99 has no named state. The same ids and progress values
            // are used as in the text.
            Active() = {Record("m", static_cast<Mission2State>(99), 1, 4),
                        Record("ach", static_cast<Mission2State>(99), Mission2::achievementSlot, 6)};
        }
        LogCapture log;
        Bind();
        EXPECT_TRUE(log.Contains("\"m\"")) << throughText;
        // The mission was free to be picked again, and was.
        EXPECT_EQ(m.state(), Mission2State::selected) << throughText;
        EXPECT_EQ(MissionPicker2::activeMissions[2], &m) << throughText;
        EXPECT_EQ(MissionPicker2::activeMissions[1], nullptr) << throughText;
        // The achievement keeps what it had counted and goes on counting.
        EXPECT_EQ(achievement.state(), Mission2State::achievement) << throughText;
        EXPECT_TRUE(Has(Active(), achievement)) << throughText;
        MissionMaster2::Call("kill");
        // The saved 6 plus one report gives 7.
        EXPECT_FLOAT_EQ(achievement.progress(), 7) << throughText;
    }
}

TEST_F(MissionMaster2Test, ALaterLoadResetsEveryMissionToItsFirstState) {
    Mission2& m = Mission2::Create("m", "kill", 10, 11, "g", 1);
    Mission2& achievement = Mission2::Create("ach", "kill", 10, Mission2::achievementLevel, "", 1);
    Bind();
    // Progress and a custom variable are changed on purpose, so that the second Bind has something
    // to reset.
    achievement.setProgress(3);
    m.data()->progress = 7;
    m["x"] = 1;

    // With the list empty, the second Bind finds no saved record to adopt and each mission must
    // fall back to its first state.
    Active().clear();
    Bind();
    EXPECT_FLOAT_EQ(m.progress(), 0);
    EXPECT_TRUE(m.data()->customVarsKeys.empty());
    EXPECT_EQ(m.state(), Mission2State::available);
    EXPECT_FLOAT_EQ(achievement.progress(), 0);
    EXPECT_EQ(achievement.state(), Mission2State::achievement);
    EXPECT_TRUE(Has(Active(), achievement));  // achievements are always in the active list
    EXPECT_FALSE(Has(Active(), m));
}

TEST_F(MissionMaster2Test, LaterRegistrationWithTheSameIdWinsTheLookup) {
    Mission2& first = Mission2::Create("same", "t", 1, 0, "g", 1);
    Mission2& second = Mission2::Create("same", "t", 1, 0, "g", 1);
    // The later registration hides the earlier one from lookup only; both remain in allMissions,
    // hence the size of 2.
    EXPECT_EQ(MissionMaster2::Get("same"), &second);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(MissionMaster2::allMissions().size(), 2u);
    EXPECT_EQ(MissionMaster2::Get("unknown"), nullptr);
}

TEST_F(MissionMaster2Test, AvailableMissionsAnswerLastBecomeAvailableFirst) {
    Mission2& a = Mission2::Create("a", "t", 1, 0, "g1", 1);
    Mission2& b = Mission2::Create("b", "t", 1, 0, "g2", 1);
    a.Initialize();
    b.Initialize();
    // Initialized as a then b, so the answer is b then a. Locking a then drops it at once and
    // leaves b in place.
    EXPECT_EQ(MissionMaster2::GetAvailableMissions(), (std::vector<Mission2*>{&b, &a}));
    a.setState(Mission2State::locked);
    EXPECT_EQ(MissionMaster2::GetAvailableMissions(), (std::vector<Mission2*>{&b}));
}

TEST_F(MissionMaster2Test, SubmitAllWaitsForTheFirstLoad) {
    int reports = 0;
    MissionMaster2::UpdateAchievementCallback = [&](Mission2Data&) { ++reports; };
    Mission2::Create("ach", "t", 1, Mission2::achievementLevel, "", 1);
    MissionMaster2::SubmitAllAchievements();
    EXPECT_EQ(reports, 0);
    Bind();
    MissionMaster2::SubmitAllAchievements();
    // The counter was never reset, so this is the total over both submits: the early one added
    // nothing.
    EXPECT_EQ(reports, 1);
}

TEST_F(MissionMaster2Test, PauseAndResumeReachEveryActiveMission) {
    Mission2& m = Mission2::Create("m", "kill", 10, 11, "g", 1);
    Saved()->numMissionsAllowed = 3;
    Bind();
    ASSERT_EQ(m.state(), Mission2State::selected);
    MissionMaster2::PauseGameplaySession();
    MissionMaster2::Call("kill");
    // A report made while paused is dropped, not stored: after resuming, one more Call brings
    // progress to 1, not 2.
    EXPECT_FLOAT_EQ(m.progress(), 0);
    MissionMaster2::ResumeGameplaySession();
    MissionMaster2::Call("kill");
    EXPECT_FLOAT_EQ(m.progress(), 1);

    // A session that starts while paused comes back on first.
    MissionMaster2::PauseGameplaySession();
    MissionMaster2::BeginGameplaySession();
    MissionMaster2::Call("kill");
    EXPECT_FLOAT_EQ(m.progress(), 2);
}

TEST_F(MissionMaster2Test, CollectedIdsAfterARunsStartAreEachCopiedWholeAndAllocateNothing) {
    // Ids longer than a string holds in place, and a short one between them: a copy written
    // into kept room must carry nothing of the id written there before.
    Mission2& first = Mission2::Create("collectTheLongestFirstId", "t", 1, 0, "g1", 1);
    Mission2& small = Mission2::Create("short", "t", 1, 0, "g2", 1);
    Mission2& second = Mission2::Create("collectTheSecondId", "t", 1, 0, "g3", 1);
    Bind();
    for (int run = 1; run <= 2; ++run) {
        MissionMaster2::BeginGameplaySession();
        // Read after BeginGameplaySession, so anything the start of a run allocates is not
        // counted; only the three finishes must allocate nothing.
        const uint64_t before = HeapProbe::ThreadCount();
        MissionMaster2::FinishMission(second);
        MissionMaster2::FinishMission(small);
        MissionMaster2::FinishMission(first);
        EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u) << "run " << run;
    }
    const std::vector<std::string> once = {"collectTheSecondId", "short", "collectTheLongestFirstId"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // Finishing the same missions in a second run appends their ids again, so the list holds six
    // entries in the order of the calls.
    EXPECT_EQ(Finished(), twice);
}

TEST_F(MissionMaster2Test, LookingUpAShorterIdAfterALongerOneFindsOnlyExactIds) {
    Mission2& longer = Mission2::Create("aMissionWithALongName", "t", 1, 0, "g1", 1);
    Mission2& shorter = Mission2::Create("aMission", "t", 1, 0, "g2", 1);
    struct Case {
        const char* id;
        Mission2* found;
    };
    // The order is deliberate. "aMission" directly follows a longer id that begins with it, so
    // leftover characters would find the wrong mission. "aMissionWith" and "aMissio" are near
    // misses that must not match by prefix.
    const Case cases[] = {
        {"aMissionWithALongName", &longer}, {"aMission", &shorter}, {"aMissionWith", nullptr}, {"", nullptr},
        {"aMissionWithALongName", &longer}, {"aMissio", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionMaster2::Get(c.id), c.found) << c.id;
    // The lookups are repeated after a first full round, and the probe's count must not move for
    // hits or for misses.
    const uint64_t before = HeapProbe::ThreadCount();
    for (const Case& c : cases) MissionMaster2::Get(c.id);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
}

}  // namespace
