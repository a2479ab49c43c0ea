#pragma once

#include <string_view>
#include <vector>

class Mission2;

// The catalogue of achievements and missions as data: each row is a constructor call and a
// chain of builder calls, applied in the order written.
namespace FPMCatalogue {

// One builder call of a row.
struct Step {
    enum class Kind {
        Also,        // one more counted trigger
        OnOff,       // counts between an activate and a deactivate trigger
        OnOffHeld,   // the same, deaf to a deactivation right after the activation
        On,          // activates on a trigger
        Off,         // deactivates on a trigger
        OffStartOn,  // deactivates on a trigger and activates at the session start
        Reset,       // progress back to 0 on a trigger
        ResetAtStart,
        Fail,   // fails on a trigger; cleared at the next session start
        Hook,   // an extra trigger with an action of its own
        Test,   // wraps the goal test
        While,  // active exactly while a condition holds
        Type,
        KeepMaxOff,
        Goal,   // an extra goal (a multiple-goal mission)
        Timed,  // a timed mission: start trigger and limit in seconds (first step only)
        Check,  // the target of Check (trigger)
    };
    Kind kind;
    std::string_view first;
    std::string_view second;
    float amount = 0.0f;
    void (*action)(Mission2&) = nullptr;
    bool (*test)(Mission2&, bool) = nullptr;
    bool (*condition)(Mission2&) = nullptr;
};

struct MissionRow {
    std::string_view id;
    std::string_view group;
    std::string_view trigger;
    float goal;
    int level;
    int tier;
    std::vector<std::string_view> locks;
    std::vector<Step> builders;
    std::string_view icon;
};

struct AchievementRow {
    std::string_view key;
    std::string_view trigger;
    float goal;
    std::vector<Step> builders;
};

// The platform id of each achievement key: configuration of the games-services entry.
struct AchievementPlatformId {
    std::string_view key;
    std::string_view platformId;
};

const std::vector<AchievementRow>& Achievements();
const std::vector<MissionRow>& Missions();
const std::vector<AchievementPlatformId>& AchievementPlatformIds();

}  // namespace FPMCatalogue
