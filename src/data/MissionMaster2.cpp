#include "data/MissionMaster2.h"

#include <algorithm>
#include <array>

#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/SaveObject.h"

namespace {
constexpr size_t finishedIdsBeforeReopening = 71;

// Suffixed trigger names are built in reused buffers, so steady reporting allocates nothing.
// One buffer per nesting level: a listener may report another trigger while its own report
// is still being raised.
class SuffixedName {
  public:
    SuffixedName(std::string_view trigger, std::string_view suffix) {
        if (depth_ < buffers_.size()) {
            text_ = &buffers_[depth_];
        } else {
            own_ = std::make_unique<std::string>();
            text_ = own_.get();
        }
        ++depth_;
        text_->assign(trigger);
        text_->append(suffix);
    }
    ~SuffixedName() { --depth_; }
    SuffixedName(const SuffixedName&) = delete;
    SuffixedName& operator=(const SuffixedName&) = delete;
    std::string_view view() const { return *text_; }

  private:
    static inline std::array<std::string, 8> buffers_;
    static inline size_t depth_ = 0;
    std::string* text_ = nullptr;
    std::unique_ptr<std::string> own_;
};

// The saved counters; quietly none while there is no save at all.
MissionSave* SavedMissions() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<MissionSave>() : nullptr;
}

// A record in the saved list belongs to a mission in a slot or to an achievement, so it never
// holds `notInitialized`, which is also what the save reader leaves in a record whose state it
// could not read; a number outside the enumeration may still come from a record made in code.
bool IsSavedState(Mission2State state) {
    const auto number = static_cast<int64_t>(state);
    return state != Mission2State::notInitialized &&
           FieldsOf(static_cast<const Mission2State*>(nullptr)).Names(number);
}

const char* const unlocksMissing =
    "must provide a list of unlocks through StartWithLoadedLists, assure the list is saved somewhere outside "
    "if you "
    "want the unlocks to be persistent";
const char* const finishedMissing =
    "must provide a list of finishedMissions through StartWithLoadedLists, assure the list is saved "
    "somewhere outside "
    "if you want the unlocks to be persistent";
}  // namespace

void MissionMaster2::Call(std::string_view trigger) {
    caller().Call(trigger);
}

void MissionMaster2::Increment(std::string_view trigger, float amount) {
    if (amount == 1.0f) {
        Call(trigger);
        return;
    }
    SuffixedName name(trigger, "ISUFFIX");
    caller().Call(name.view(), amount);
}

void MissionMaster2::Set(std::string_view trigger, float amount) {
    SuffixedName name(trigger, "SSUFFIX");
    caller().Call(name.view(), amount);
}

void MissionMaster2::Check(std::string_view trigger) {
    SuffixedName name(trigger, "CSUFFIX");
    caller().Call(name.view());
}

void MissionMaster2::AddMission(std::unique_ptr<Mission2> mission) {
    if (!mission) return;
    allMissionsDictionary[mission->id] = mission.get();
    allMissions_.push_back(std::move(mission));
}

Mission2* MissionMaster2::Get(std::string_view id) {
    auto found = allMissionsDictionary.find(id);
    return found == allMissionsDictionary.end() ? nullptr : found->second;
}

namespace {
// The mission component of the live save object, or nullptr; quiet, since the lists are asked
// for while there is no save at all.
MissionSave* LiveMissionSave() {
    SaveObject* save = SaveObject::instance();
    return save != nullptr ? save->gameObject()->GetComponent<MissionSave>() : nullptr;
}
}  // namespace

void MissionMaster2::BindLists(std::vector<Mission2DataRef>& activeList,
                               std::vector<std::string>& finishedIds, std::vector<std::string>& unlockList) {
    bound_ = {};
    MissionSave* component = LiveMissionSave();
    if (component != nullptr && &component->activeMissions == &activeList &&
        &component->finishedIds == &finishedIds && &component->unlocks == &unlockList) {
        bound_.ofLiveSave = true;
        return;
    }
    bound_.active = &activeList;
    bound_.finished = &finishedIds;
    bound_.unlocks = &unlockList;
}

std::vector<Mission2DataRef>* MissionMaster2::activeMissions() {
    if (bound_.ofLiveSave) {
        MissionSave* save = LiveMissionSave();
        return save != nullptr ? &save->activeMissions : nullptr;
    }
    return bound_.active;
}

std::vector<std::string>* MissionMaster2::finishedMissions() {
    if (bound_.ofLiveSave) {
        MissionSave* save = LiveMissionSave();
        return save != nullptr ? &save->finishedIds : nullptr;
    }
    return bound_.finished;
}

std::vector<std::string>* MissionMaster2::unlocks() {
    if (bound_.ofLiveSave) {
        MissionSave* save = LiveMissionSave();
        return save != nullptr ? &save->unlocks : nullptr;
    }
    return bound_.unlocks;
}

std::vector<Mission2*> MissionMaster2::GetAvailableMissions() {
    return caller().Echo<Mission2*>("GetAvailableMissions");
}

void MissionMaster2::StartWithLoadedLists(std::vector<Mission2DataRef>& activeList,
                                          std::vector<std::string>& finishedIds,
                                          std::vector<std::string>& unlockList,
                                          const std::vector<std::string>* /*missionsUnlocked*/) {
    if (allMissions_.empty()) return;
    BindLists(activeList, finishedIds, unlockList);

    for (size_t i = allMissions_.size(); i-- > 0;) {
        Mission2& mission = *allMissions_[i];
        if (!started) {
            mission.Initialize();
        } else {
            mission.CompleteReset();
        }
        if (unlocks() != nullptr) CheckLocks(mission);
        if (IsInFinishList(mission.id)) mission.setState(Mission2State::finished);
    }
    started = true;
    // A pick pass lists at most every mission (and every group) once.
    pick_.groupsInPlay.reserve(allMissions_.size());
    pick_.candidates.reserve(allMissions_.size());
    pick_.lowest.reserve(allMissions_.size());

    // Adopting a record never changes the list itself, but hold each record while it moves.
    for (size_t i = activeList.size(); i-- > 0;) {
        Mission2DataRef entry = activeList[i];
        if (!entry) continue;
        Mission2* mission = Get(entry->id);
        if (mission == nullptr) continue;
        if (mission->state() == Mission2State::finished) entry->state = Mission2State::finished;
        if (!IsSavedState(entry->state)) {
            // A state no mission can leave would hold it (and an achievement's count) out of
            // play for good: it reads as the state this load just gave the mission.
            Log::Warning("The saved mission \"" + entry->id + "\" has the state " +
                         std::to_string(static_cast<int>(entry->state)) +
                         "; it takes the state of a fresh one");
            entry->state = mission->state();
        }
        mission->SetData(entry);
        const Mission2State s = entry->state;
        if (s != Mission2State::achievement && s != Mission2State::selected &&
            s != Mission2State::accomplished) {
            entry->setSlotIndex(Mission2::collectedSlot);
        }
    }

    FillActiveMissions();
    MissionPicker2::Reload();
}

void MissionMaster2::FeedSavedAvailableMissions(std::vector<Mission2DataRef>& /*activeList*/,
                                                std::vector<std::string>& /*finishedIds*/,
                                                std::vector<std::string>& /*unlockList*/,
                                                const std::vector<std::string>* /*missionsUnlocked*/) {}

void MissionMaster2::CheckAllLocksFromLast() {
    for (size_t i = allMissions_.size(); i-- > 0;) CheckLocks(*allMissions_[i]);
}

void MissionMaster2::Unlock(std::optional<std::string_view> lockId) {
    if (unlocks() == nullptr) {
        Log::Error(unlocksMissing);
        return;
    }
    if (!lockId) {
        if (MissionSave* save = SavedMissions()) save->unlockAll = true;
    }
    const std::string_view key = lockId.value_or(std::string_view());
    if (std::find(unlocks()->begin(), unlocks()->end(), key) == unlocks()->end())
        unlocks()->emplace_back(key);
    CheckAllLocksFromLast();
}

void MissionMaster2::Lock(std::string_view lockId) {
    if (unlocks() == nullptr) {
        Log::Error(unlocksMissing);
        return;
    }
    auto found = std::find(unlocks()->begin(), unlocks()->end(), lockId);
    if (found != unlocks()->end()) unlocks()->erase(found);
    CheckAllLocksFromLast();
}

bool MissionMaster2::MissionUnlocked(const std::vector<std::string>& lockIds) {
    if (unlocks() == nullptr) return false;
    return std::all_of(lockIds.begin(), lockIds.end(), [](const std::string& lockId) {
        return std::find(unlocks()->begin(), unlocks()->end(), lockId) != unlocks()->end();
    });
}

void MissionMaster2::CheckLocks(Mission2& mission) {
    const MissionSave* save = SavedMissions();
    const bool unlocked = mission.lockIds().empty() || MissionUnlocked(mission.lockIds()) ||
                          (save != nullptr && save->unlockAll);
    const Mission2State s = mission.state();
    if (unlocked) {
        if (s == Mission2State::locked) mission.setState(Mission2State::available);
    } else if (s == Mission2State::notInitialized || s == Mission2State::achievement ||
               s == Mission2State::available || s == Mission2State::finished) {
        mission.setState(Mission2State::locked);
    }
}

bool MissionMaster2::IsInFinishList(std::string_view id) {
    if (finishedMissions() == nullptr) return false;
    return std::find(finishedMissions()->rbegin(), finishedMissions()->rend(), id) !=
           finishedMissions()->rend();
}

void MissionMaster2::FillActiveMissions() {
    if (activeMissions() == nullptr) return;
    activeMissions()->clear();
    for (size_t i = allMissions_.size(); i-- > 0;) {
        const Mission2DataRef& record = allMissions_[i]->data();
        const int slot = record->slotIndex();
        if (slot >= 0 || slot == Mission2::achievementSlot) activeMissions()->push_back(record);
    }
}

void MissionMaster2::ActivateMission(Mission2& mission) {
    if (activeMissions() != nullptr) activeMissions()->push_back(mission.data());
}

void MissionMaster2::RemoveRecord(const Mission2DataRef& record) {
    if (activeMissions() == nullptr) return;
    auto found = std::find(activeMissions()->begin(), activeMissions()->end(), record);
    if (found != activeMissions()->end()) activeMissions()->erase(found);
}

void MissionMaster2::DeactivateMission(Mission2& mission) {
    RemoveRecord(mission.data());
}

void MissionMaster2::FinishMission(Mission2& mission) {
    if (unlocks() == nullptr || finishedMissions() == nullptr) {
        Log::Error(finishedMissing);
        return;
    }
    std::vector<std::string>& finished = *finishedMissions();
    auto room =
        std::find_if(pick_.finishedIdRoom.begin(), pick_.finishedIdRoom.end(),
                     [&mission](const std::string& spare) { return spare.capacity() >= mission.id.size(); });
    if (room != pick_.finishedIdRoom.end()) {
        room->assign(mission.id);
        finished.push_back(std::move(*room));
        room->clear();
    } else {
        finished.push_back(mission.id);
    }
    DeactivateMission(mission);
}

Mission2* MissionMaster2::PickPass(bool force) {
    // Groups that already have a mission in play offer none. The lists are kept from pass to
    // pass: a pick comes on every collected mission, in the menus.
    std::vector<std::string_view>& groupsInPlay = pick_.groupsInPlay;
    groupsInPlay.clear();
    if (activeMissions() != nullptr) {
        for (size_t i = activeMissions()->size(); i-- > 0;) {
            if (i >= activeMissions()->size()) continue;
            const Mission2DataRef& entry = (*activeMissions())[i];
            Mission2* mission = entry ? Get(entry->id) : nullptr;
            if (mission == nullptr) {
                activeMissions()->erase(activeMissions()->begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (!mission->group.empty()) groupsInPlay.push_back(mission->group);
        }
    }

    std::vector<Mission2*>& candidates = pick_.candidates;
    caller().Echo<Mission2*>("GetAvailableMissions", candidates);
    Mission2* best = nullptr;
    float bestScore = 1000000.0f;
    // The lowest level looked at so far in each group.
    std::vector<std::pair<std::string_view, int>>& lowest = pick_.lowest;
    lowest.clear();

    // The mission available the longest comes last in the answers and is looked at first.
    for (size_t i = candidates.size(); i-- > 0;) {
        Mission2* candidate = candidates[i];
        if (candidate->state() != Mission2State::available) continue;
        const std::string& group = candidate->group;
        if (!group.empty() &&
            std::find(groupsInPlay.begin(), groupsInPlay.end(), group) != groupsInPlay.end())
            continue;
        auto seen = std::find_if(lowest.begin(), lowest.end(),
                                 [&group](const auto& entry) { return entry.first == group; });
        if (seen != lowest.end() && seen->second < candidate->level) continue;
        if (seen != lowest.end()) {
            seen->second = candidate->level;
        } else {
            lowest.emplace_back(group, candidate->level);
        }

        // The jitter only breaks ties between equal levels; forced, it is all there is.
        float score = static_cast<float>(candidate->level);
        if (bestScore > score) {
            const float r = Random::Range(-0.1f, 0.1f);
            score = force ? Random::Range(-0.1f, 0.1f) : score + r;
        } else if (bestScore < score) {
            const float r = Random::Range(-0.1f, 0.1f);
            score = force ? Random::Range(-0.1f, 0.1f) : score - r;
        }
        if (score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }

    if (best != nullptr) {
        best->setState(Mission2State::selected);
        if (activeMissions() != nullptr) activeMissions()->push_back(best->data());
    }
    return best;
}

Mission2* MissionMaster2::PickMission(bool forceNoIgnore) {
    bool force = forceNoIgnore;
    while (true) {
        if (Mission2* picked = PickPass(force)) return picked;
        const MissionSave* save = SavedMissions();
        const size_t finishedCount = save != nullptr ? save->finishedIds.size() : 0;
        if (force || finishedCount < finishedIdsBeforeReopening) return nullptr;
        // A long game has used everything up: reopen the groups' first missions, then all.
        Unlock(std::string_view("newGamePlus"));
        if (Mission2* picked = PickMission(true)) return picked;
        Unlock(std::nullopt);
        force = true;
    }
}

namespace {
// Runs `call` on the mission of each active record, newest first. A call may change the list
// (finish its mission) or unbind it (a new game): each step reads the bound list afresh.
template <class Call>
void ForEachActiveMission(Call call) {
    const std::vector<Mission2DataRef>* list = MissionMaster2::activeMissions();
    for (size_t i = list != nullptr ? list->size() : 0; i-- > 0;) {
        list = MissionMaster2::activeMissions();
        if (list == nullptr) return;
        if (i >= list->size()) continue;
        Mission2DataRef entry = (*list)[i];
        if (Mission2* mission = entry ? MissionMaster2::Get(entry->id) : nullptr) call(*mission);
    }
}
}  // namespace

void MissionMaster2::MakeFinishRoom() {
    std::vector<std::string>* finished = finishedMissions();
    if (finished == nullptr) return;
    const size_t needed = finished->size() + pick_.finishedIdRoom.size();
    if (finished->capacity() < needed) finished->reserve(std::max(needed, 2 * finished->capacity()));
    size_t longest = 0;
    for (const auto& mission : allMissions_) longest = std::max(longest, mission->id.size());
    for (std::string& spare : pick_.finishedIdRoom) spare.reserve(longest);
}

void MissionMaster2::BeginGameplaySession() {
    // A run's start builds its scene anyway: the debrief that follows may collect every slot.
    if (started) MakeFinishRoom();
    if (!started || activeMissions() == nullptr) return;
    ForEachActiveMission([](Mission2& mission) { mission.CallBeginGameplay(); });
}

void MissionMaster2::EndGameplaySession() {
    if (activeMissions() == nullptr) return;
    ForEachActiveMission([](Mission2& mission) { mission.CallEndGameplay(); });
}

void MissionMaster2::PauseGameplaySession() {
    if (activeMissions() == nullptr) return;
    ForEachActiveMission([](Mission2& mission) { mission.CallPause(); });
}

void MissionMaster2::ResumeGameplaySession() {
    if (activeMissions() == nullptr) return;
    ForEachActiveMission([](Mission2& mission) { mission.CallResume(); });
}

void MissionMaster2::SubmitAllAchievements() {
    if (started) caller().Call("submitAll");
}

void MissionMaster2::ResetAll() {
    MissionPicker2::ResetAll();
    Mission2::ResetFrameLoop();
    caller().Destroy();
    bound_ = {};
    started = false;
    UpdateAchievementCallback = nullptr;
    allMissionsDictionary.clear();
    allMissions_.clear();
}
