#pragma once

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Mission2Data.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/Caller.h"

class Mission2;
class MissionSlot2;

using MissionAction = std::function<void(Mission2&)>;
using MissionFloatAction = std::function<void(Mission2&, float)>;
using MissionCondition = std::function<bool(Mission2&)>;
// A goal test that gets the answer of the test it wraps.
using MissionVerification = std::function<bool(Mission2&, bool)>;

// Hosts the end-of-frame loop of the missions; it has nothing of its own.
class Whatevs : public Component {
  public:
    std::string TypeName() const override { return "Whatevs"; }
};

// One action of the end-of-frame loop, bound to the mission it runs for.
struct MissionFrameAction {
    Mission2* mission = nullptr;
    MissionAction action;
    void Run() { action(*mission); }
};

// One mission or achievement. The registry (MissionMaster2) owns it for the life of the app;
// its changing part is the shared record `data()`, which the saved list of active missions
// also holds. It hears its triggers on the mission bus only in the listening states
// (`achievement`, `selected`), on two layers: the base layer (activate/reset triggers and base
// actions) and the active layer (the counted trigger and everything that counts).
class Mission2 {
  public:
    static constexpr int achievementLevel = -123456789;
    static constexpr int achievementSlot = -10;
    static constexpr int collectedSlot = -2;

    // Builds a mission and hands it to the registry; the reference stays valid for the life
    // of the registry.
    static Mission2& Create(std::string id, std::string trigger, float goal, int level, std::string group,
                            int tier);

    virtual ~Mission2() = default;
    Mission2(const Mission2&) = delete;
    Mission2& operator=(const Mission2&) = delete;

    // The end-of-frame loop's host and the actions it runs, shared by every mission.
    static Handle<Whatevs>& _go;
    std::vector<std::unique_ptr<MissionFrameAction>> baseActions;
    std::vector<std::unique_ptr<MissionFrameAction>> actions;
    static std::vector<MissionFrameAction*>& liveActions;
    std::map<std::string, std::any> customData;  // unsaved extras, "numTokens" among them
    bool failed = false;
    std::string type = "normal";
    std::vector<std::pair<std::string, MissionAction>> baseCustomTriggers;
    std::vector<std::pair<std::string, MissionAction>> customTriggers;
    std::vector<std::pair<std::string, MissionFloatAction>> customTriggersFloat;
    MissionCondition verification;
    float goal = 0.0f;
    std::string id;
    std::string title;
    std::string trigger;
    std::string description;
    std::optional<Mission2Data> originalData;  // taken by the first Initialize
    int level = 0;
    std::string group;
    Mission2State initialState = Mission2State::notInitialized;
    std::shared_ptr<MissionSlot2> slot;
    bool keepMax = true;
    bool hasCustomActivate = false;
    bool active = false;
    MissionAction onStartGameplay;
    MissionAction onEndGameplay;
    MissionAction onPauseGameplay;
    MissionAction onResumeGameplay;
    bool isPaused = false;
    bool wasActive = false;
    int tier = 0;
    bool cannotBeDeactivated = false;
    bool preventPrematureDeactivation = false;
    MissionCondition incrementVerification;
    bool baseActive = false;
    std::string picture;

    // Readers.
    Mission2State state() const { return _data->state; }
    void setState(Mission2State value);
    float progress() const { return _data->progress; }
    void setProgress(float value);
    const Mission2DataRef& data() const { return _data; }
    const std::vector<std::string>& lockIds() const { return _lockIds; }
    // The bus of the slot the mission sits in, else its own.
    Caller& caller();
    bool available() const { return state() == Mission2State::available; }
    int FindNumTokens() const;
    // A saved custom value by name (added with 0 on first read).
    float& operator[](std::string_view key) { return (*_data)[key]; }
    bool isAchievement() const { return level == achievementLevel; }

    virtual float amountLeft();
    virtual float progressPercent();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Reset();
    virtual bool goalReached(Mission2& mission);

    void Verify();
    void Achieved();
    void CallAchievement();

    void OnIncrementOne();
    void OnIncrement(float amount);
    void OnSet(float value);

    void BaseActivate();
    void BaseDeactivate();

    void Initialize();
    void CompleteReset();
    void SetData(Mission2DataRef record);
    void SetNewData();
    void SetSlot(int slotIndex);
    void PairWithSlot(const std::shared_ptr<MissionSlot2>& newSlot);

    void GetCollected();

    void PauseMission();
    void ResumeMission();
    void CallPause();
    void CallResume();
    void CallEndGameplay();
    void CallBeginGameplay();

    void FailMission(Mission2& mission);
    void UnfailMission(Mission2& mission);

    Mission2* ReturnIfAvailable() { return available() ? this : nullptr; }

    Mission2& SetCustomData(const std::string& key, std::any value);
    // The extra of that key, or nullptr when it was never set.
    const std::any* GetCustomData(const std::string& key) const;

    void AddUpdate(MissionAction action);
    void AddDelay(MissionAction action, float seconds);
    void CheckIfActiveUpdate(const MissionCondition& condition);

    // Builders: each stores a setting or attaches a trigger or hook, and returns the mission.
    Mission2& SetLock(std::vector<std::string> lockIds);
    Mission2& SetType(std::string value);
    Mission2& SetTitle(std::string value);
    Mission2& SetDescription(std::string value);
    Mission2& SetPicture(std::string value);
    Mission2& SetKeepMax(bool value);
    Mission2& AddProgressTrigger(const std::string& progressTrigger);
    Mission2& SetCustomTriggerBase(const std::string& name, MissionAction action);
    Mission2& SetCustomTrigger(const std::string& name, MissionAction action);
    Mission2& SetActivateDeactivateTrigger(const std::string& activateTrigger,
                                           const std::string& deactivateTrigger, bool deactivateOnEndGameplay,
                                           bool preventPremature);
    Mission2& SetActivateTrigger(const std::string& activateTrigger, bool deactivateOnEndGameplay,
                                 bool preventPremature);
    Mission2& SetDeactivateTrigger(const std::string& deactivateTrigger, bool activateOnStartGameplay);
    Mission2& SetResetTrigger(const std::string& resetTrigger);
    Mission2& SetFailTrigger(const std::string& failTrigger, bool unfailOnStartGameplay);
    Mission2& SetUnfailTrigger(const std::string& unfailTrigger);
    void SetCheck(MissionAction action);
    Mission2& SetVerification(MissionVerification test);
    Mission2& SetIncrementVerification(MissionCondition gate);
    Mission2& SetVerificationUpdate(MissionAction action);
    Mission2& SetActivateDeactivateUpdate(MissionCondition condition);
    Mission2& ResetOnStartGameplay();
    Mission2& OnStartGameplay(MissionAction action);
    Mission2& OnEndGameplay(MissionAction action);
    Mission2& OnPauseGameplay(MissionAction action);
    Mission2& OnResumeGameplay(MissionAction action);

    // The end-of-frame loop: runs the live actions after each frame's other work, forever.
    static Routine UpdateAll();
    // Tests and a full restart: drop the loop's host and its actions.
    static void ResetFrameLoop();

  protected:
    Mission2(std::string id, std::string trigger, float goal, int level, std::string group, int tier);

    // Hands a new mission to the registry. Constructors are protected so that every mission
    // goes through here.
    static Mission2& Register(std::unique_ptr<Mission2> mission);

    // Attaches an action to a trigger; a trigger that has one already runs both, earlier first.
    template <class Action>
    static void AddChained(std::vector<std::pair<std::string, Action>>& map, const std::string& name,
                           Action action);
    static void Chain(MissionAction& hook, MissionAction next);

    static bool IsListening(Mission2State s) {
        return s == Mission2State::achievement || s == Mission2State::selected;
    }
    static void EnsureHost();
    void AddLive(std::vector<std::unique_ptr<MissionFrameAction>>& list);
    void RemoveLive(std::vector<std::unique_ptr<MissionFrameAction>>& list);

    Caller& missionBus();
    // The bus `caller()` reads, or nullptr while the mission has no slot and never made its own.
    Caller* reportBus();
    // Raises the name on the mission's bus when there is one.
    void Report(std::string_view name);

    std::vector<std::string> _lockIds;
    Mission2DataRef _data;

  private:
    // Cancels the listens (each connection cancels its own as it goes), keeping the room.
    static void Drop(std::vector<Connection>& listens);
    // Room for every listen the mission's triggers make when it activates.
    void KeepListenRoom();

    std::unique_ptr<Caller> _caller;  // made on first use
    std::vector<Connection> activeListens_;
    std::string incrementTrigger_;  // trigger + "ISUFFIX"
    std::string setTrigger_;        // trigger + "SSUFFIX"
    // The listens end with the mission, whoever destroys it and in whatever order.
    std::vector<Connection> baseListens_;
    Connection availableListen_;
    Connection submitAllListen_;
};

// A mission that must also reach extra goals on extra triggers. Each extra goal's progress is
// the saved custom value named after its trigger.
class MultipleGoalsMission2 : public Mission2 {
  public:
    static MultipleGoalsMission2& Create(std::string id, std::string trigger, float goal, int level,
                                         std::string group, int tier);

    std::vector<std::function<void()>> incrementOnes;
    std::vector<std::function<void(float)>> increments;
    std::vector<std::function<void(float)>> sets;
    std::vector<std::string> triggers;
    std::vector<float> goals;

    MultipleGoalsMission2& SetGoal(const std::string& goalTrigger, float goalAmount);
    void OnIncrementProgress(const std::string& goalTrigger, float amount);
    void OnSetProgress(const std::string& goalTrigger, float value);
    bool allProgressesCheck(Mission2& mission);

    float amountLeft() override;
    float progressPercent() override;
    void Activate() override;
    void Deactivate() override;
    void Reset() override;
    bool goalReached(Mission2& mission) override;

  protected:
    MultipleGoalsMission2(std::string id, std::string trigger, float goal, int level, std::string group,
                          int tier);

  private:
    std::vector<Connection> goalListens_;
};

// A mission that counts within a time limit started by a trigger, or, with the trigger
// "time", counts the seconds it stays active.
class TimedMission2 : public Mission2 {
  public:
    static TimedMission2& Create(std::string id, std::string trigger, std::string startTrigger,
                                 float timeLimitInSeconds, float goal, int level, std::string group,
                                 int tier);

    // Wall-clock time (`WallClock::Now`) of the previous tick, in seconds; the earliest time
    // there is at first, so the very first tick only sets the mark.
    double lastTime = std::numeric_limits<double>::lowest();
    bool goalIsReachTime = false;
    float timeLimit = 0.0f;
    float currentTime = 0.0f;

    void UpdateTime(Mission2& mission);
    void UpdateTimeReach(Mission2& mission);
    void OnStartTrigger(Mission2& mission);

    void Reset() override;

  protected:
    TimedMission2(std::string id, std::string trigger, std::string startTrigger, float timeLimitInSeconds,
                  float goal, int level, std::string group, int tier);

  private:
    // Seconds of wall-clock time since the previous tick, and the new mark.
    double TakeElapsed();
};
