#include "data/MissionPicker2.h"

#include <algorithm>

#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionSave.h"
#include "framework/SaveObject.h"

namespace {
// The pick that closes the groups' first missions for the rest of the game.
constexpr int pickThatClosesFirstMissions = 15;

void RemoveFromActiveList(const Mission2DataRef& record) {
    auto* list = MissionMaster2::activeMissions();
    if (list == nullptr) return;
    auto found = std::find(list->begin(), list->end(), record);
    if (found != list->end()) list->erase(found);
}

bool IsInitialMission(const Mission2& mission) {
    return mission.id.find("initial") != std::string::npos;
}

// A mission that loses its slot to another leaves it altogether: no slot number, out of the
// saved list, and out of the listening states, so it counts nothing outside the list the save
// keeps. An initial mission is locked away; any other waits to be picked again as its locks allow.
void DropFromSlot(Mission2* mission, const Mission2DataRef& record) {
    record->setSlotIndex(Mission2Data::noSlot);
    RemoveFromActiveList(record);
    if (mission == nullptr || mission->data() != record) return;  // a stale copy moves nothing
    if (mission->slot) {
        if (mission->slot->mission == mission) mission->slot->mission = nullptr;
        mission->slot.reset();
    }
    if (IsInitialMission(*mission)) {
        mission->setState(Mission2State::locked);
        return;
    }
    if (mission->state() == Mission2State::selected || mission->state() == Mission2State::accomplished)
        mission->setState(Mission2State::available);
    MissionMaster2::CheckLocks(*mission);
}
}  // namespace

void MissionPicker2::FillMissionLineup() {
    startSlots();
    for (int s = numberOfMissions - 1; s >= 0; --s) {
        if (Mission2* mission = GetMissionThatBelongsToSlot(s)) {
            activeMissions[static_cast<size_t>(s)] = mission;
            mission->PairWithSlot(slots[static_cast<size_t>(s)]);
        } else {
            AssignMissionToSlot(s);
        }
    }
}

void MissionPicker2::Reload() {
    Reset();
    FillMissionLineup();
}

void MissionPicker2::Reset() {
    activeMissions = {};
    slotsStarted = false;
    startSlots();
}

void MissionPicker2::startSlots() {
    if (slotsStarted) return;
    slotsStarted = true;
    for (auto& slot : slots) slot = std::make_shared<MissionSlot2>();
}

std::shared_ptr<MissionSlot2> MissionPicker2::GetSlot(int slotIndex) {
    startSlots();
    if (!IsSlot(slotIndex)) return nullptr;
    return slots[static_cast<size_t>(slotIndex)];
}

Mission2* MissionPicker2::GetMissionThatBelongsToSlot(int slotIndex) {
    if (!IsSlot(slotIndex)) return nullptr;
    if (Mission2* held = activeMissions[static_cast<size_t>(slotIndex)]) return held;
    auto* list = MissionMaster2::activeMissions();
    if (list == nullptr) return nullptr;

    // A save may claim one slot twice; keep one mission, preferring one that is not an
    // initial mission, and drop the others from play.
    Mission2* candidate = nullptr;
    for (size_t i = list->size(); i-- > 0;) {
        if (i >= list->size()) continue;
        Mission2DataRef entry = (*list)[i];
        if (!entry || entry->slotIndex() != slotIndex) continue;
        if (candidate == nullptr) {
            candidate = MissionMaster2::Get(entry->id);
            continue;
        }
        if (IsInitialMission(*candidate)) {
            DropFromSlot(candidate, candidate->data());
            candidate = MissionMaster2::Get(entry->id);
        } else {
            DropFromSlot(MissionMaster2::Get(entry->id), entry);
        }
    }
    return candidate;
}

void MissionPicker2::AssignMissionToSlot(int slotIndex) {
    if (!IsSlot(slotIndex)) return;
    startSlots();
    MissionSave* save = SaveObject::instance() != nullptr ? SaveObject::Get<MissionSave>() : nullptr;
    Mission2* picked = nullptr;
    if (save != nullptr && save->numMissionsPicked < save->numMissionsAllowed) {
        picked = MissionMaster2::PickMission(false);
    }
    const auto s = static_cast<size_t>(slotIndex);
    if (picked == nullptr) {
        slots[s]->mission = nullptr;
        return;
    }
    save->numMissionsPicked += 1;
    if (save->numMissionsPicked == pickThatClosesFirstMissions) MissionMaster2::Lock("newGamePlus");
    picked->SetSlot(slotIndex);
    activeMissions[s] = picked;
    picked->PairWithSlot(slots[s]);
}

bool MissionPicker2::hasMission() {
    return std::any_of(activeMissions.begin(), activeMissions.end(),
                       [](Mission2* m) { return m != nullptr; });
}

bool MissionPicker2::hasMissionAccomplished() {
    return std::any_of(activeMissions.begin(), activeMissions.end(), [](Mission2* m) {
        return m != nullptr &&
               (m->state() == Mission2State::accomplished || m->state() == Mission2State::finished);
    });
}

void MissionPicker2::CollectMission(Mission2& mission) {
    const int slot = mission.data()->slotIndex();
    if (IsSlot(slot)) activeMissions[static_cast<size_t>(slot)] = nullptr;
    mission.GetCollected();
}

void MissionPicker2::ResetAndRemoveSelectedMissions() {
    for (int s = numberOfMissions - 1; s >= 0; --s) {
        if (Mission2* mission = GetMissionThatBelongsToSlot(s)) RemoveFromActiveList(mission->data());
    }
    Reset();
}

void MissionPicker2::ResetAll() {
    showMissions = true;
    activeMissions = {};
    slots = {};
    slotsStarted = false;
}
