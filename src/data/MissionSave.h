#pragma once

#include <string>
#include <vector>

#include "data/Mission2Data.h"
#include "engine/Component.h"
#include "engine/Fields.h"

// The saved mission lists and counters. The mission engine works on these lists in place once
// they are bound to it after a load.
struct MissionSave : public Component {
    std::vector<Mission2DataRef> activeMissions;  // the missions in progress and their slots
    std::vector<std::string> finishedIds;         // identifiers of the missions finished
    std::vector<std::string> unlocks;             // lock identifiers unlocked
    int numMissionsAllowed = 0;                   // missions the player may pick in total
    int numMissionsPicked = 0;                    // missions picked so far
    bool unlockAll = false;                       // every lock is open

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const MissionSave*);
// The saved record of a mission, and its state.
const StructFields& FieldsOf(const Mission2Data*);
const EnumFields& FieldsOf(const Mission2State*);
