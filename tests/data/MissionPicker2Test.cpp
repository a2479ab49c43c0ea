/*
 * Checks how missions are picked into the three slots, closed, reopened, collected and taken out
 * again. A test registers missions with Make, sets the allowance in the save and then calls Bind,
 * which opens the missions, settles saved slot claims and fills free slots as far as the allowance
 * goes. That order matters, because Bind acts on what is registered and saved by then. An
 * allowance of 0 picks nothing during Bind, so a test can call PickMission itself, which picks
 * regardless of the allowance. Registry and slots are static, so each pick changes what the next
 * one can find.
 */
#include <algorithm>
#include <set>

#include "data/MissionTestFixture.h"
#include "engine/Random.h"

namespace {

class MissionPicker2Test : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        MakeSave();
    }
    // A mission of the given level in a group of its own unless one is named.
    Mission2& Make(const std::string& id, int level, const std::string& group = "") {
        // The goal is 5 and the type is "t": Call("t") adds 1 to the progress, and Increment("t",
        // 5) accomplishes the mission in one step.
        return Mission2::Create(id, "t", 5, level, group.empty() ? id + "Group" : group, 1);
    }
    // Writes into the live save, so it needs MakeSave before it and belongs before Bind, which
    // spends the allowance.
    void Allow(int allowed, int picked = 0) {
        Saved()->numMissionsAllowed = allowed;
        Saved()->numMissionsPicked = picked;
    }
};

TEST_F(MissionPicker2Test, LowestLevelWinsAndTiesAreDrawnInOrder) {
    const int levels[] = {12, 11, 11, 13};
    const char* ids[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) Make(ids[i], levels[i]);
    Allow(0);
    Bind();  // a load opens the last registered first, so "d" has been available longest

    // The pick must use one draw per candidate while unforced, in the order looked at.
    const uint32_t seed = 7;
    Random::InitState(seed);
    float draws[4];
    for (float& d : draws) d = Random::Range(-0.1f, 0.1f);
    float best = 1000000.0f;
    std::string expected;
    // Here n numbers the draws while i walks the missions from last to first, so "d" takes
    // draws[0] and "a" takes draws[3]. If "c" scores 11.05, "b" at 11 is below it and gets its
    // draw added, so it wins with a draw under 0.05. If "c" scores 10.95, "b" gets its draw
    // subtracted and wins only with a draw over 0.05.
    for (int n = 0, i = 3; i >= 0; ++n, --i) {
        float score = static_cast<float>(levels[i]);
        if (best > score) {
            score += draws[n];
        } else if (best < score) {
            score -= draws[n];
        }
        if (score < best) {
            best = score;
            expected = ids[i];
        }
    }

    // The same seed again, so that PickMission sees exactly the four draws taken above. Any other
    // draw between here and the pick would shift them.
    Random::InitState(seed);
    Mission2* picked = MissionMaster2::PickMission(false);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->id, expected);
    EXPECT_EQ(picked->state(), Mission2State::selected);
    EXPECT_EQ(Active().back(), picked->data());
}

// Draws stay within 0.1 either way, so level 12 scores at least 11.9 and cannot beat level 11 at
// no more than 11.1. Unforced picks therefore vary only between the tied "b" and "c", while a
// forced pick can reach every level.
TEST_F(MissionPicker2Test, UnforcedPicksOnlyTheLowestLevelForcedPicksAny) {
    const int levels[] = {12, 11, 11, 13};
    const char* ids[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) Make(ids[i], levels[i]);
    Allow(0);
    Bind();
    for (bool force : {false, true}) {
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            Mission2* picked = MissionMaster2::PickMission(force);
            ASSERT_NE(picked, nullptr);
            seen.insert(picked->id);
            picked->setState(Mission2State::available);  // put it back for the next draw
            // The list entry has to go along with the state, as a mission in play keeps its group
            // occupied for the next pick.
            Active().clear();
        }
        if (force) {
            EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "d"}));
        } else {
            EXPECT_EQ(seen, (std::set<std::string>{"b", "c"}));
        }
    }
}

TEST_F(MissionPicker2Test, OneMissionPerGroup) {
    Make("high", 12, "robber");
    Make("low", 11, "robber");
    Make("busy", 0, "cop");
    Make("busy2", 0, "cop");
    Allow(0);
    Bind();
    Mission2* first = MissionMaster2::PickMission(false);
    ASSERT_NE(first, nullptr);
    // The first pick is still in play here, so its group is closed to this one. Level 0 puts a
    // "cop" mission first and leaves "robber" for the second pick.
    Mission2* second = MissionMaster2::PickMission(false);
    ASSERT_NE(second, nullptr);
    std::set<std::string> groups{first->group, second->group};
    EXPECT_EQ(groups, (std::set<std::string>{"robber", "cop"}));
    // Within the group the level decides as usual: 11 beats 12 whatever the draws are.
    EXPECT_EQ((first->group == "robber" ? first : second)->id, "low");
    // Both groups are now in play: nothing is left to pick.
    EXPECT_EQ(MissionMaster2::PickMission(false), nullptr);
}

// Bind does the picking here: an allowance of 2 fills slots 2 and 1 and leaves slot 0 empty,
// although five missions are open.
TEST_F(MissionPicker2Test, FillingTheSlotsUsesTheAllowance) {
    for (int i = 0; i < 5; ++i) Make("m" + std::to_string(i), 11);
    Allow(2);
    Bind();
    EXPECT_EQ(Saved()->numMissionsPicked, 2);
    int filled = 0;
    // Empty slots stay in activeMissions as null entries, so its size says nothing about how many
    // are filled.
    for (Mission2* m : MissionPicker2::activeMissions) filled += m != nullptr ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(MissionPicker2::activeMissions[0], nullptr);  // slots fill from 2 down
    EXPECT_EQ(MissionPicker2::GetSlot(0)->mission, nullptr);

    // With the allowance used up nothing more is picked.
    MissionPicker2::FillMissionLineup();
    int selected = 0;
    for (const auto& m : MissionMaster2::allMissions())
        selected += m->state() == Mission2State::selected ? 1 : 0;
    EXPECT_EQ(selected, 2);
}

// Starts at 14 picks with an allowance of 20, so neither the allowance nor the three slots would
// stop a second pick. The count ends at 15 and not 16 because the fifteenth pick removes
// "newGamePlus" from the unlocks and locks the mission that was waiting on it.
TEST_F(MissionPicker2Test, TheFifteenthPickClosesTheFirstMissions) {
    Mission2& first = Make("first", 0);
    first.SetLock({"newGamePlus"});
    Mission2& other = Make("other", 0);
    other.SetLock({"newGamePlus"});
    // Must be in place before Bind, which opens the two missions by this unlock.
    Unlocks() = {"newGamePlus"};
    Allow(20, 14);
    Bind();
    // One of the two was picked as the fifteenth; the other closes at once.
    EXPECT_EQ(Saved()->numMissionsPicked, 15);
    // Both missions have level 0, so the draw decides which one is picked. The checks follow the
    // outcome instead of naming a winner.
    const bool firstPicked = first.state() == Mission2State::selected;
    Mission2& left = firstPicked ? other : first;
    Mission2& picked = firstPicked ? first : other;
    EXPECT_EQ(picked.state(), Mission2State::selected);
    EXPECT_EQ(left.state(), Mission2State::locked);
    EXPECT_TRUE(std::find(Unlocks().begin(), Unlocks().end(), "newGamePlus") == Unlocks().end());
}

// Reopening happens inside PickMission, when it finds nothing open and more than 70 entries are
// finished. It first tries the "newGamePlus" missions and sets unlockAll only if that still leaves
// nothing to pick.
TEST_F(MissionPicker2Test, ALongGameReopensTheFirstMissionsThenEverything) {
    struct Case {
        int finishedCount;
        std::vector<std::string> locks;
        bool picks;
        bool unlockAll;
    };
    const Case cases[] = {
        {70, {"newGamePlus"}, false, false},  // not long enough
        {71, {"newGamePlus"}, true, false},   // the first missions open again
        {71, {"ChestLvl9"}, true, true},      // only opening everything helps
    };
    for (const Case& c : cases) {
        // Clears the registry so that "m" can be registered anew with the locks of this case.
        MissionMaster2::ResetAll();
        MakeSave();
        Mission2& m = Make("m", 0);
        m.SetLock(c.locks);
        Allow(0);
        Bind();
        // Filled after Bind, so the pick has to read the bound list as it is now. All entries are
        // the same id: the length of the list counts, not the number of different missions.
        Finished().assign(static_cast<size_t>(c.finishedCount), "done");
        Mission2* picked = MissionMaster2::PickMission(false);
        EXPECT_EQ(picked != nullptr, c.picks) << c.finishedCount;
        EXPECT_EQ(Saved()->unlockAll, c.unlockAll) << c.finishedCount;
    }
}

// Whether the initial mission is registered before the ordinary one. The active list is rebuilt
// in registration order and walked from its end, so each order meets the initial mission at the
// other step of the walk.
class SlotClaimedTwiceTest : public MissionPicker2Test, public ::testing::WithParamInterface<bool> {};

// The saved list names the initial mission last, which between two ordinary missions would win the
// slot. It loses here all the same, in either registration order.
TEST_P(SlotClaimedTwiceTest, KeepsTheMissionThatIsNotInitialAndTheInitialOneStopsCounting) {
    Mission2* initial = nullptr;
    Mission2* real = nullptr;
    if (GetParam()) initial = &Mission2::Create("initialMission2", "inPuncheus", 3, -10, "puncheusPilot", 1);
    real = &Make("robber3", 13);
    if (!GetParam()) initial = &Mission2::Create("initialMission2", "inPuncheus", 3, -10, "puncheusPilot", 1);
    Allow(0);
    Active() = {Record("robber3", Mission2State::selected, 1),
                Record("initialMission2", Mission2State::selected, 1)};
    Bind();
    EXPECT_EQ(MissionPicker2::activeMissions[1], real);
    // Locked, unlike an ordinary mission that loses its slot, which becomes available again.
    EXPECT_EQ(initial->state(), Mission2State::locked);
    EXPECT_EQ(initial->data()->slotIndex(), Mission2Data::noSlot);
    EXPECT_TRUE(std::find(Active().begin(), Active().end(), initial->data()) == Active().end());
    // This is the initial mission's own type, so its progress would move to 1 if it were still
    // counted.
    MissionMaster2::Call("inPuncheus");
    EXPECT_FLOAT_EQ(initial->progress(), 0);
}

INSTANTIATE_TEST_SUITE_P(EitherRegistrationOrder, SlotClaimedTwiceTest, ::testing::Bool());

TEST_F(MissionPicker2Test, ASlotClaimedTwiceByOrdinaryMissionsKeepsTheLastSavedAndOnlyItCounts) {
    Mission2& kept = Make("kept", 13);
    Mission2& dropped = Make("dropped", 13);
    // With no allowance the free slots stay empty. Otherwise "dropped" could be picked straight
    // into one of them, and its state below would be selected.
    Allow(0);
    Active() = {Record("dropped", Mission2State::selected, 1), Record("kept", Mission2State::selected, 1)};
    Bind();
    EXPECT_EQ(MissionPicker2::activeMissions[1], &kept);
    EXPECT_EQ(dropped.data()->slotIndex(), Mission2Data::noSlot);
    EXPECT_TRUE(std::find(Active().begin(), Active().end(), dropped.data()) == Active().end());
    // Out of its slot it waits to be picked again like any other mission.
    EXPECT_EQ(dropped.state(), Mission2State::available);
    // Both missions have type "t", so the call would reach "dropped" too if it still counted as
    // active.
    MissionMaster2::Call("t");
    EXPECT_FLOAT_EQ(kept.progress(), 1);
    EXPECT_FLOAT_EQ(dropped.progress(), 0);
}

// The mission is collected at progress 1 of 5, so CollectMission does not itself ask for the goal
// to be reached.
TEST_F(MissionPicker2Test, CollectingEmptiesTheSlotAndRecordsTheMission) {
    Mission2& m = Make("m", 11);
    Allow(1);
    Bind();
    ASSERT_EQ(MissionPicker2::activeMissions[2], &m);
    std::shared_ptr<MissionSlot2> slot = MissionPicker2::GetSlot(2);
    EXPECT_EQ(slot->mission, &m);
    Events events;
    // The listeners go onto the slot's bus, which is why "Collected" is still counted although the
    // mission has left its slot by the end of the call.
    Watch(m, events);  // the slot's bus, since the mission sits in it
    int completes = 0;
    listens.push_back(MissionMaster2::caller().Listen("missionComplete", [&] { ++completes; }));
    MissionMaster2::Call("t");
    EXPECT_EQ(events.updates, 1);

    MissionPicker2::CollectMission(m);
    EXPECT_EQ(MissionPicker2::activeMissions[2], nullptr);
    EXPECT_EQ(m.state(), Mission2State::finished);
    EXPECT_EQ(m.data()->slotIndex(), Mission2::collectedSlot);
    EXPECT_EQ(events.collected, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Finished(), (std::vector<std::string>{"m"}));
    EXPECT_TRUE(std::find(Active().begin(), Active().end(), m.data()) == Active().end());
    EXPECT_EQ(m.slot, nullptr);
    // The one allowed pick is spent, so the emptied slot is not filled again.
    EXPECT_FALSE(MissionPicker2::hasMission());
}

TEST_F(MissionPicker2Test, AccomplishedMissionsShowInTheSlots) {
    Mission2& m = Make("m", 11);
    Allow(1);
    Bind();
    EXPECT_TRUE(MissionPicker2::hasMission());
    EXPECT_FALSE(MissionPicker2::hasMissionAccomplished());
    MissionMaster2::Increment("t", 5);
    EXPECT_EQ(m.state(), Mission2State::accomplished);
    EXPECT_TRUE(MissionPicker2::hasMissionAccomplished());
}

TEST_F(MissionPicker2Test, RemovingTheSelectedMissionsEmptiesThePlayList) {
    Mission2& m = Make("m", 11);
    Allow(1);
    Bind();
    // Holding the old slot keeps its memory in use, so a new slot cannot get the same address and
    // the comparison below really tells old from new.
    std::shared_ptr<MissionSlot2> before = MissionPicker2::GetSlot(2);
    MissionPicker2::ResetAndRemoveSelectedMissions();
    EXPECT_TRUE(std::find(Active().begin(), Active().end(), m.data()) == Active().end());
    EXPECT_EQ(m.state(), Mission2State::selected);  // kept until the next load resets it
    EXPECT_FALSE(MissionPicker2::hasMission());
    EXPECT_NE(MissionPicker2::GetSlot(2), before);  // new slot objects, new buses
    // Valid slot numbers are 0 to 2; a number beyond them gives null.
    EXPECT_EQ(MissionPicker2::GetSlot(3), nullptr);
}

}  // namespace
