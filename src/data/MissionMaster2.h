#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Mission2Data.h"
#include "data/MissionSave.h"
#include "engine/Object.h"
#include "engine/StringHash.h"
#include "framework/Caller.h"

class Mission2;

// The heart of the mission system: the mission bus that the game reports its acts on, the
// registry of every mission and achievement, and the binding to the saved mission lists.
//
// Reporting: Call (t) raises t; Increment (t, x) raises t when x is exactly 1, else
// t + "ISUFFIX" with x; Set (t, x) raises t + "SSUFFIX" with x; Check (t) raises t + "CSUFFIX".
class MissionMaster2 {
  public:
    MissionMaster2() = delete;

    static Caller& caller();

    // Every registered mission and achievement in registration order; the registry owns them.
    static const std::vector<std::unique_ptr<Mission2>>& allMissions() { return allMissions_; }
    static StringMap<Mission2*>& allMissionsDictionary;
    // Told about an achievement whenever it must be reported.
    static std::function<void(Mission2Data&)>& UpdateAchievementCallback;
    // The saved lists, bound by StartWithLoadedLists (none before): the active missions' records,
    // the open lock ids and the ids of collected missions. An empty lock id stands for the
    // valueless entry that unlocking everything leaves. Lists of the save's mission component
    // are looked up in the live save on every use: what is unlocked, picked or collected after
    // a new game has replaced the save lands in the new one, and with no save they read as
    // unbound instead of pointing into a freed one.
    static std::vector<Mission2DataRef>* activeMissions();
    static bool& started;
    static std::vector<std::string>* unlocks();
    static std::vector<std::string>* finishedMissions();

    static void Call(std::string_view trigger);
    static void Increment(std::string_view trigger, float amount);
    static void Set(std::string_view trigger, float amount);
    static void Check(std::string_view trigger);

    static void AddMission(std::unique_ptr<Mission2> mission);
    static Mission2* Get(std::string_view id);
    static std::vector<Mission2*> GetAvailableMissions();

    static void StartWithLoadedLists(std::vector<Mission2DataRef>& activeList,
                                     std::vector<std::string>& finishedIds,
                                     std::vector<std::string>& unlockList,
                                     const std::vector<std::string>* missionsUnlocked = nullptr);
    static void FeedSavedAvailableMissions(std::vector<Mission2DataRef>& activeList,
                                           std::vector<std::string>& finishedIds,
                                           std::vector<std::string>& unlockList,
                                           const std::vector<std::string>* missionsUnlocked = nullptr);
    // Without an id: everything is unlocked.
    static void Unlock(std::optional<std::string_view> lockId);
    static void Lock(std::string_view lockId);
    static void CheckLocks(Mission2& mission);
    static bool MissionUnlocked(const std::vector<std::string>& lockIds);
    static bool IsInFinishList(std::string_view id);
    static void FillActiveMissions();
    static void ActivateMission(Mission2& mission);
    static void DeactivateMission(Mission2& mission);
    static void FinishMission(Mission2& mission);
    static Mission2* PickMission(bool forceNoIgnore);

    static void BeginGameplaySession();
    static void EndGameplaySession();
    static void PauseGameplaySession();
    static void ResumeGameplaySession();

    static void SubmitAllAchievements();

    // Tests and a full restart: forget every mission, the bound lists and the bus.
    static void ResetAll();

  private:
    friend struct DataState;
    // The bound lists: those of whichever save is live, or lists that belong to no save, which
    // their owner keeps alive while they are bound.
    struct BoundLists {
        bool ofLiveSave = false;
        std::vector<Mission2DataRef>* active = nullptr;
        std::vector<std::string>* finished = nullptr;
        std::vector<std::string>* unlocks = nullptr;
    };
    static BoundLists& bound_;
    // The scratch lists of a pick pass, and the strings a collected mission's id is copied into.
    struct PickLists {
        std::vector<std::string_view> groupsInPlay;
        std::vector<Mission2*> candidates;
        std::vector<std::pair<std::string_view, int>> lowest;
        // One for each slot: a run's start gives them room for the longest id, so collecting
        // a slot's mission in the debrief copies its id without allocating.
        std::array<std::string, 3> finishedIdRoom;
    };
    static PickLists& pick_;
    static void BindLists(std::vector<Mission2DataRef>& activeList, std::vector<std::string>& finishedIds,
                          std::vector<std::string>& unlockList);

    static void CheckAllLocksFromLast();
    static void RemoveRecord(const Mission2DataRef& record);
    static Mission2* PickPass(bool force);
    // Room in the finished list, and copies of ids, for the missions the slots can finish.
    static void MakeFinishRoom();

    static std::vector<std::unique_ptr<Mission2>>& allMissions_;
};
