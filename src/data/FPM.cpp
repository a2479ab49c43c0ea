/*
 * Turns the catalogue's rows into live missions and passes achievement progress to the games
 * service at a limited rate. StartMissions creates the achievements, then the missions, applies
 * each row's steps in order and installs OnAchievement2 as the update callback. From there a
 * report goes through the key queue and SubmitNewAchievement to SendNextAchievement, which handles
 * one key and schedules the next. The hooks at the end run for the missions whose rows name them,
 * and some of them share the counters gummiesKilled and numLaunches.
 */
#include "data/FPM.h"

#include <algorithm>

#include "data/FPMCatalogue.h"
#include "data/GameLinks.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GamesServices.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"

namespace {
std::unordered_map<std::string, std::string> PlatformIds() {
    std::unordered_map<std::string, std::string> ids;
    for (const auto& entry : FPMCatalogue::AchievementPlatformIds()) {
        ids.emplace(std::string(entry.key), std::string(entry.platformId));
    }
    return ids;
}

// Replays one catalogue step on a mission that already exists. The true and false flags that go
// with a trigger are chosen here by the step's kind, so rows cannot vary them.
void Apply(Mission2& mission, const FPMCatalogue::Step& step) {
    using Kind = FPMCatalogue::Step::Kind;
    const std::string first(step.first);
    const std::string second(step.second);
    switch (step.kind) {
        case Kind::Also:
            mission.AddProgressTrigger(first);
            break;
        case Kind::OnOff:
            mission.SetActivateDeactivateTrigger(first, second, true, false);
            break;
        case Kind::OnOffHeld:
            mission.SetActivateDeactivateTrigger(first, second, true, true);
            break;
        case Kind::On:
            mission.SetActivateTrigger(first, true, false);
            break;
        case Kind::Off:
            mission.SetDeactivateTrigger(first, false);
            break;
        case Kind::OffStartOn:
            mission.SetDeactivateTrigger(first, true);
            break;
        case Kind::Reset:
            mission.SetResetTrigger(first);
            break;
        case Kind::ResetAtStart:
            mission.ResetOnStartGameplay();
            break;
        case Kind::Fail:
            mission.SetFailTrigger(first, true);
            break;
        case Kind::Hook:
            mission.SetCustomTrigger(first, step.action);
            break;
        case Kind::Test:
            mission.SetVerification(step.test);
            break;
        case Kind::While:
            mission.SetActivateDeactivateUpdate(step.condition);
            break;
        case Kind::Type:
            mission.SetType(first);
            break;
        case Kind::KeepMaxOff:
            mission.SetKeepMax(false);
            break;
        case Kind::Check:
            mission.SetCheck(step.action);
            break;
        case Kind::Goal:
            // BuildMission creates the multiple-goal kind for a row with a Goal step unless a
            // leading Timed step wins. Achievements are created as plain missions, so a Goal step
            // there would end in the error below.
            if (auto* multiple = dynamic_cast<MultipleGoalsMission2*>(&mission)) {
                multiple->SetGoal(first, step.amount);
            } else {
                Log::Error("Mission " + mission.id + " has an extra goal but is not a multiple-goal mission");
            }
            break;
        case Kind::Timed:
            // Only as a row's first step, where it chose the kind of mission.
            break;
    }
}

// Picks the kind of mission from the row's steps: Timed in front wins, then a Goal step anywhere,
// otherwise a plain mission. For airMaster1 the first step is timed with "launch" and 12, so those
// become the start trigger and the limit; robber2 has a goal step and becomes a multiple-goal
// mission.
Mission2& BuildMission(const FPMCatalogue::MissionRow& row) {
    using Kind = FPMCatalogue::Step::Kind;
    const std::string id(row.id);
    const std::string trigger(row.trigger);
    const std::string group(row.group);
    const bool timed = !row.builders.empty() && row.builders.front().kind == Kind::Timed;
    const bool multipleGoals = std::any_of(row.builders.begin(), row.builders.end(),
                                           [](const FPMCatalogue::Step& s) { return s.kind == Kind::Goal; });
    if (timed) {
        const FPMCatalogue::Step& start = row.builders.front();
        return TimedMission2::Create(id, trigger, std::string(start.first), start.amount, row.goal, row.level,
                                     group, row.tier);
    }
    if (multipleGoals)
        return MultipleGoalsMission2::Create(id, trigger, row.goal, row.level, group, row.tier);
    return Mission2::Create(id, trigger, row.goal, row.level, group, row.tier);
}

// Sends progress as a percentage: 3 of a goal of 5 is reported as 60. With no such mission, nobody
// signed in or no platform id, nothing is sent, and the key waits for the next OnAchievement2 to
// be queued again.
void ReportAchievement(const std::string& key) {
    Mission2* achievement = MissionMaster2::Get(key);
    if (achievement == nullptr) return;
    // Read now, not when the report was queued: the latest progress is what counts.
    const float progress = achievement->progress();
    const float goal = achievement->goal;
    GamesServices& services = GamesServices::Get();
    if (!services.IsSignedIn()) return;
    auto platformId = FPM::androidAchievementsDictionairy.find(key);
    if (platformId == FPM::androidAchievementsDictionairy.end()) {
        Log::Warning("No platform id for achievement " + key);
        return;
    }
    services.ReportProgress(platformId->second, static_cast<double>(progress / goal * 100.0f),
                            FPM::AchievementReported);
}
}  // namespace

// Filled during static initialisation. That works in whatever order the source files start,
// because the catalogue's table is a function-local static made on the first call.
const std::unordered_map<std::string, std::string> FPM::androidAchievementsDictionairy = PlatformIds();

void FPM::StartMissions() {
    for (const FPMCatalogue::AchievementRow& row : FPMCatalogue::Achievements()) {
        Mission2& achievement = Mission2::Create(std::string(row.key), std::string(row.trigger), row.goal,
                                                 Mission2::achievementLevel, "", 1);
        for (const FPMCatalogue::Step& step : row.builders) Apply(achievement, step);
    }
    for (const FPMCatalogue::MissionRow& row : FPMCatalogue::Missions()) {
        Mission2& mission = BuildMission(row);
        for (const FPMCatalogue::Step& step : row.builders) Apply(mission, step);
        mission.SetLock(std::vector<std::string>(row.locks.begin(), row.locks.end()));
        mission.SetPicture(std::string(row.icon));
    }
    MissionMaster2::UpdateAchievementCallback = OnAchievement2;
    // An achievement first reported in the middle of a flight finds its entry and its place in
    // the queue already made.
    const size_t achievements = FPMCatalogue::Achievements().size();
    achievementSubmissions.reserve(achievements);
    for (const FPMCatalogue::AchievementRow& row : FPMCatalogue::Achievements())
        achievementSubmissions.try_emplace(std::string(row.key));
    achievementSubmissionsL.reserve(achievements);
    // Room for every shop item's answer, so the first purchase checks without growing it.
    boughtAnswers_.reserve(64);
    if (GamesServices::Get().IsSignedIn()) MissionMaster2::SubmitAllAchievements();
    gameLinks.saveRefreshed();
}

// ---- Achievement reports --------------------------------------------------------------------

void FPM::OnAchievement2(Mission2Data& record) {
    const std::string key = record.id;
    // A key's entry stays once made (a sent report only empties it), so the report can name the
    // key by the entry's own copy and queuing it again allocates nothing.
    auto [entry, added] = achievementSubmissions.try_emplace(key);
    // The captured address survives a rehash, as the map never moves its elements. Clearing the
    // map destroys the key and the stored report that points to it together.
    entry->second = [stored = &entry->first] { ReportAchievement(*stored); };
    if (std::find(achievementSubmissionsL.begin(), achievementSubmissionsL.end(), key) ==
        achievementSubmissionsL.end()) {
        achievementSubmissionsL.push_back(key);
    }
    SubmitNewAchievement();
}

// Keeps at most one send scheduled. SendNextAchievement clears the flag and calls back here, so
// three waiting keys go out in three sends, one interval apart, and the chain stops once the queue
// is empty.
void FPM::SubmitNewAchievement() {
    if (achievementSubmissionsL.empty() || coolingDownAchievement) return;
    coolingDownAchievement = true;
    PuppetMaster::WaitToDo(SendNextAchievement, achievementSendInterval, "achievementSubmissionNow",
                           GameState::Generic, 0);
}

void FPM::SendNextAchievement() {
    if (!achievementSubmissionsL.empty()) {
        const std::string key = achievementSubmissionsL.front();
        // Taken off before the report runs, so progress that arrives during the report can queue
        // the key again.
        achievementSubmissionsL.erase(achievementSubmissionsL.begin());
        auto pending = achievementSubmissions.find(key);
        if (pending != achievementSubmissions.end()) {
            std::function<void()> report = std::move(pending->second);
            pending->second = nullptr;
            if (report) report();
        }
    }
    coolingDownAchievement = false;
    SubmitNewAchievement();
}

void FPM::AchievementReported(bool /*success*/) {}

// Adds up the shop items' answers, x as bought and y as available, and scales the share to the
// goal: 30 of 120 with a goal of 200 sets 50. The save is touched only once the mission is
// accomplished.
void FPM::CheckShopBought(Mission2& mission) {
    PuppetMaster::caller().Echo<Vector2>("checkBoughtAdvancement", boughtAnswers_);
    float bought = 0.0f;
    float total = 0.0f;
    for (const Vector2& answer : boughtAnswers_) {
        bought += answer.x;
        total += answer.y;
    }
    // Without shop items to answer there are no levels to share out: nothing is bought, rather
    // than the 0 / 0 that would leave the saved progress not a number.
    mission.setProgress(total > 0.0f ? bought / total * mission.goal : 0.0f);
    if (mission.state() != Mission2State::accomplished) return;
    if (Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr) {
        progress->buffedOut = true;
        progress->previouslyBuffedOut = true;
        progress->overclockLevel = std::max(progress->overclockLevel, 0);
    }
}

// ---- Mission hooks --------------------------------------------------------------------------

void FPM::OnSetRiftDistance(Mission2& mission) {
    // The monitor sets the front end's run length to the rift's length plus 12000 just before.
    if (const std::optional<float> length = gameLinks.frontEndTotalDistance()) {
        // A front-end length of 512000 gives (512000 - 12000) × 0.01 = 5000 as the goal; without a
        // length the goal stays.
        mission.goal = (*length - 12000.0f) * 0.01f;
    }
}

// Answers false whatever the progress. The row pricklyPair4_1 pairs it with
// CheckIfSucceedPrickly6, which grants the success itself when pricklyPairSuccess is reported.
bool FPM::IncrementNoSucceed(Mission2& /*mission*/, bool /*previous*/) {
    return false;
}

void FPM::CheckIfSucceedPrickly6(Mission2& mission) {
    if (mission.progress() >= mission.goal) mission.Achieved();
}

// The first three run ends (heard is 0, 1, 2) only raise the counter; from the fourth on, each
// adds 1 to the progress.
void FPM::PlayWithNose(Mission2& mission) {
    const int heard = numLaunches;
    numLaunches = heard + 1;
    if (heard > 2) mission.setProgress(mission.progress() + 1.0f);
}

void FPM::BeginFlying(Mission2& /*mission*/) {
    gummiesKilled = 0;
}

void FPM::AddKill(Mission2& /*mission*/) {
    gummiesKilled += 1;
}

void FPM::ClearKills(Mission2& /*mission*/) {
    gummiesKilled = 0;
}

// Books a flight's kills in one go: 8 counted kills with Reviz as hero become one increment of 8.
// The count is emptied for other heroes too, and a flight without kills leaves the mission active.
void FPM::CompileKill(Mission2& mission) {
    if (gummiesKilled == 0) return;
    if (gameLinks.heroIsReviz()) {
        MissionMaster2::Increment("groundGummyKilledWhileFlying", static_cast<float>(gummiesKilled));
    }
    gummiesKilled = 0;
    mission.Deactivate();
}

bool FPM::IsLowSpeed(Mission2& /*mission*/) {
    const std::optional<float> speed = gameLinks.runSpeed();
    return gameLinks.heroPresent() && speed.has_value() && *speed < 50.5f;
}

// A send already scheduled is not cancelled here; if it runs with nothing queued since, it only
// clears the flag.
void FPM::ResetAll() {
    gummiesKilled = 0;
    numLaunches = 0;
    achievementSubmissions.clear();
    achievementSubmissionsL.clear();
    coolingDownAchievement = false;
}
