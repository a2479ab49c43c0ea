#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Mission2Data.h"
#include "engine/Math.h"

class Mission2;

// Builds every achievement and mission of the game, once, and holds the hooks some missions
// need and the queue that reports achievements to the games-services platform.
class FPM {
  public:
    FPM() = delete;

    // Kills counted by the Reviz mission during one flight.
    static int& gummiesKilled;
    // Run ends counted by the nose mission since the app started (not saved).
    static int& numLaunches;
    // Base of the mission levels: a group's n-th further mission has level levelTen + n.
    static constexpr int levelTen = 10;

    // Achievement key to the platform's achievement id.
    static const std::unordered_map<std::string, std::string> androidAchievementsDictionairy;
    // The pending report of each key (empty once sent), and the keys waiting, oldest first, each
    // at most once.
    static std::unordered_map<std::string, std::function<void()>>& achievementSubmissions;
    static std::vector<std::string>& achievementSubmissionsL;
    // A send is scheduled.
    static bool& coolingDownAchievement;

    // Passes of the Update phase between two achievement reports.
    static constexpr int achievementSendInterval = 70;

    static void StartMissions();

    // Achievements.
    static void OnAchievement2(Mission2Data& record);
    static void SubmitNewAchievement();
    static void AchievementReported(bool success);
    static void CheckShopBought(Mission2& mission);

    // Mission hooks.
    static void OnSetRiftDistance(Mission2& mission);
    static bool IncrementNoSucceed(Mission2& mission, bool previous);
    static void CheckIfSucceedPrickly6(Mission2& mission);
    static void PlayWithNose(Mission2& mission);
    static void BeginFlying(Mission2& mission);
    static void AddKill(Mission2& mission);
    static void ClearKills(Mission2& mission);
    static void CompileKill(Mission2& mission);
    static bool IsLowSpeed(Mission2& mission);

    // Tests and a full restart: the statics back to their first values.
    static void ResetAll();

  private:
    static void SendNextAchievement();
    // The shop's answers to the last check, kept so that each purchase's check reuses the room.
    static std::vector<Vector2>& boughtAnswers_;
};
