#pragma once

#include <array>
#include <memory>

#include "data/MissionSlot2.h"

class Mission2;

// Keeps the three mission slots filled: the missions the save puts in each slot first, then
// new picks while the player's allowance lasts.
class MissionPicker2 {
  public:
    MissionPicker2() = delete;

    static constexpr int numberOfMissions = 3;

    // Whether the debrief shows the mission page; the debrief sets and clears it.
    static bool& showMissions;
    // The mission in each slot, by slot number.
    static std::array<Mission2*, numberOfMissions>& activeMissions;
    // Shared with the missions paired to them and the widgets that fetched them.
    static std::array<std::shared_ptr<MissionSlot2>, numberOfMissions>& slots;
    static bool& slotsStarted;

    static void FillMissionLineup();
    static void Reload();
    static void Reset();
    static void startSlots();
    // The slot object (nullptr for a number outside 0..2).
    static std::shared_ptr<MissionSlot2> GetSlot(int slotIndex);
    static Mission2* GetMissionThatBelongsToSlot(int slotIndex);
    static void AssignMissionToSlot(int slotIndex);
    static bool hasMission();
    static bool hasMissionAccomplished();
    static void CollectMission(Mission2& mission);
    static void ResetAndRemoveSelectedMissions();

    // Tests and a full restart.
    static void ResetAll();

  private:
    static bool IsSlot(int slotIndex) { return slotIndex >= 0 && slotIndex < numberOfMissions; }
};
