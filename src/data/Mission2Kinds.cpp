/*
 * Implements two mission kinds on top of the shared base: one that sums up extra counters, and one
 * driven by the clock. For the first, SetGoal records a trigger with its handlers, Activate
 * connects them to the mission bus, and each event changes a saved custom value and then calls
 * Verify. The second picks one per-frame action in its constructor, and that action turns
 * wall-clock steps into either a countdown or progress. Its start trigger sits on the base layer,
 * so it can be heard before the mission is active and can itself activate it.
 */
#include "data/GameLinks.h"
#include "data/Mission2.h"
#include "engine/Clock.h"

// ---- MultipleGoalsMission2 ------------------------------------------------------------------

MultipleGoalsMission2& MultipleGoalsMission2::Create(std::string missionId, std::string countedTrigger,
                                                     float missionGoal, int missionLevel,
                                                     std::string missionGroup, int missionTier) {
    // A plain new is needed because std::make_unique cannot reach the protected constructor. The
    // downcast holds because the object handed over is built as this very type.
    return static_cast<MultipleGoalsMission2&>(Register(std::unique_ptr<Mission2>(
        new MultipleGoalsMission2(std::move(missionId), std::move(countedTrigger), missionGoal, missionLevel,
                                  std::move(missionGroup), missionTier))));
}

MultipleGoalsMission2::MultipleGoalsMission2(std::string missionId, std::string countedTrigger,
                                             float missionGoal, int missionLevel, std::string missionGroup,
                                             int missionTier)
    : Mission2(std::move(missionId), std::move(countedTrigger), missionGoal, missionLevel,
               std::move(missionGroup), missionTier) {
    type = "multipleGoals";
}

// The five lists grow together, so one index names the same goal in all of them. Call this before
// Activate, which connects only the goals present at that moment, and once per trigger, since
// entries with the same trigger share one saved value. The handlers capture the trigger name by
// copy, so the caller's string may go away.
MultipleGoalsMission2& MultipleGoalsMission2::SetGoal(const std::string& goalTrigger, float goalAmount) {
    triggers.push_back(goalTrigger);
    goals.push_back(goalAmount);
    incrementOnes.push_back([this, goalTrigger] { OnIncrementProgress(goalTrigger, 1.0f); });
    increments.push_back([this, goalTrigger](float x) { OnIncrementProgress(goalTrigger, x); });
    sets.push_back([this, goalTrigger](float x) { OnSetProgress(goalTrigger, x); });
    return *this;
}

// Extra goals count raw: no clamp, no gate, no keepMax and no pause hold them back.
void MultipleGoalsMission2::OnIncrementProgress(const std::string& goalTrigger, float amount) {
    (*this)[goalTrigger] += amount;
    Verify();
}

void MultipleGoalsMission2::OnSetProgress(const std::string& goalTrigger, float value) {
    (*this)[goalTrigger] = value;
    Verify();
}

// Every goal must be met on its own; a surplus on one does not make up for another. With goals 10
// and 5, counts of 12 and 4 still return false.
bool MultipleGoalsMission2::allProgressesCheck(Mission2& mission) {
    if (mission.progress() < mission.goal) return false;
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (mission[triggers[i]] < goals[i]) return false;
    }
    return true;
}

bool MultipleGoalsMission2::goalReached(Mission2& mission) {
    return allProgressesCheck(mission);
}

// Works on plain sums: goals 10 and 5 with counts 4 and 2 leave 15 - 6 = 9, and progressPercent
// gives 6 / 15 = 0.4.
float MultipleGoalsMission2::amountLeft() {
    float goalSum = goal;
    float progressSum = progress();
    for (size_t i = 0; i < triggers.size(); ++i) {
        goalSum += goals[i];
        progressSum += (*this)[triggers[i]];
    }
    return goalSum - progressSum;
}

float MultipleGoalsMission2::progressPercent() {
    float goalSum = goal;
    float progressSum = progress();
    for (size_t i = 0; i < triggers.size(); ++i) {
        goalSum += goals[i];
        progressSum += (*this)[triggers[i]];
    }
    // Goals that add up to nothing leave no share to measure: the mission is either done or not.
    if (goalSum == 0.0f) return allProgressesCheck(*this) ? 1.0f : 0.0f;
    return progressSum / goalSum;
}

void MultipleGoalsMission2::Activate() {
    if (active) return;  // already listening to the extra goals too
    Mission2::Activate();
    Caller& bus = missionBus();
    // The test runs before the decrement, so the unsigned index stops after 0 instead of wrapping,
    // and an empty list skips the loop.
    for (size_t i = triggers.size(); i-- > 0;) {
        goalListens_.push_back(bus.Listen(triggers[i], incrementOnes[i]));
        goalListens_.push_back(bus.Listen<float>(triggers[i] + "ISUFFIX", increments[i]));
        goalListens_.push_back(bus.Listen<float>(triggers[i] + "SSUFFIX", sets[i]));
    }
}

void MultipleGoalsMission2::Deactivate() {
    Mission2::Deactivate();
    if (active) return;  // refused: the extra goals keep listening with the rest
    // Destroying the connections cancels the listens, so the next Activate starts from an empty
    // list.
    goalListens_.clear();
}

void MultipleGoalsMission2::Reset() {
    setProgress(0.0f);
    for (const std::string& t : triggers) (*this)[t] = 0.0f;
}

// ---- TimedMission2 --------------------------------------------------------------------------

namespace {

// Longer steps than this are a gap (a pause, a deactivation, the first tick), not counted time.
constexpr double longestCountedStep = 2.0;

}  // namespace

TimedMission2& TimedMission2::Create(std::string missionId, std::string countedTrigger,
                                     std::string startTrigger, float timeLimitInSeconds, float missionGoal,
                                     int missionLevel, std::string missionGroup, int missionTier) {
    return static_cast<TimedMission2&>(Register(std::unique_ptr<Mission2>(new TimedMission2(
        std::move(missionId), std::move(countedTrigger), std::move(startTrigger), timeLimitInSeconds,
        missionGoal, missionLevel, std::move(missionGroup), missionTier))));
}

TimedMission2::TimedMission2(std::string missionId, std::string countedTrigger, std::string startTrigger,
                             float timeLimitInSeconds, float missionGoal, int missionLevel,
                             std::string missionGroup, int missionTier)
    : Mission2(std::move(missionId), std::move(countedTrigger), missionGoal, missionLevel,
               std::move(missionGroup), missionTier) {
    hasCustomActivate = true;
    type = "timed";
    timeLimit = timeLimitInSeconds;
    SetCustomTriggerBase(startTrigger, [this](Mission2& m) { OnStartTrigger(m); });
    // Reads the member because countedTrigger has already been moved into the base.
    goalIsReachTime = trigger == "time";
    if (goalIsReachTime) {
        // Here the time limit replaces the goal passed in: a limit of 30 with a goal of 5 gives a
        // goal of 30.
        goal = timeLimitInSeconds;
        AddUpdate([this](Mission2& m) { UpdateTimeReach(m); });
    } else {
        AddUpdate([this](Mission2& m) { UpdateTime(m); });
    }
}

// Each start trigger refills the full limit, even while a countdown is running.
void TimedMission2::OnStartTrigger(Mission2& mission) {
    UnfailMission(mission);
    currentTime = timeLimit;
    Activate();
}

// The mark moves on every call, even when the caller then discards the step, so a gap is dropped
// once and the next tick measures normally.
double TimedMission2::TakeElapsed() {
    const double now = WallClock::Now();
    const double elapsed = now - lastTime;
    lastTime = now;
    return elapsed;
}

void TimedMission2::UpdateTime(Mission2& mission) {
    double dt = TakeElapsed();
    // Time never flows back: a step backwards only moves the mark.
    if (dt < 0.0) return;
    // In play, slow motion of the hero stretches the limit with it.
    if (gameLinks.ingame()) dt *= gameLinks.heroTimeScale();
    // The first tick after a long gap (or ever) only sets the mark.
    if (dt > longestCountedStep) return;
    currentTime -= static_cast<float>(dt);
    caller().Call("UpdateProgress");
    // Reaching exactly 0 already fails the mission.
    if (currentTime <= 0.0f) FailMission(mission);
}

// Counts unscaled wall-clock time: a step of 0.5 s adds 0.5 to progress and takes 0.5 off
// currentTime, which is not tested here.
void TimedMission2::UpdateTimeReach(Mission2& /*mission*/) {
    const double dt = TakeElapsed();
    if (dt < 0.0 || dt > longestCountedStep) return;
    setProgress(progress() + static_cast<float>(dt));
    currentTime -= static_cast<float>(dt);
}

void TimedMission2::Reset() {
    currentTime = timeLimit;
    setProgress(0.0f);
}
