/*
 * Describes the mission save, its mission records and their states as tables of named fields and
 * values. The overloads never read their pointer argument; its type alone selects the table, so
 * callers can pass a typed null pointer. Each table is built on the first call and shared by
 * reference afterwards.
 */
#include "data/MissionSave.h"

// One row per field, in declaration order: the order of the members in the save text.
const StructFields& FieldsOf(const MissionSave*) {
    static const std::vector<FieldInfo> rows = {
        Field("activeMissions", &MissionSave::activeMissions),
        Field("finishedIds", &MissionSave::finishedIds),
        Field("unlocks", &MissionSave::unlocks),
        Field("numMissionsAllowed", &MissionSave::numMissionsAllowed),
        Field("numMissionsPicked", &MissionSave::numMissionsPicked),
        Field("unlockAll", &MissionSave::unlockAll),
    };
    // Has to stay below `rows`, which it is built from: local statics are initialized in the order
    // control reaches them.
    static const StructFields fields = StructFields::Of<MissionSave>("MissionSave", rows);
    return fields;
}

// `slotIndex` is a property over `_slotIndex`, so a placed mission carries its slot twice.
const StructFields& FieldsOf(const Mission2Data*) {
    static const std::vector<FieldInfo> rows = {
        Field("progress", &Mission2Data::progress),
        Field("state", &Mission2Data::state),
        Field("id", &Mission2Data::id),
        Field("_slotIndex", &Mission2Data::_slotIndex),
        Field("customVarsKeys", &Mission2Data::customVarsKeys),
        Field("customVarsValues", &Mission2Data::customVarsValues),
        Property("slotIndex", &Mission2Data::slotIndex, &Mission2Data::setSlotIndex),
    };
    static const StructFields fields = StructFields::Of<Mission2Data>("Mission2Data", rows);
    return fields;
}

// StartWithLoadedLists accepts a saved state only if its number has a row here. A record holding 7
// matches none and takes the mission's fresh state, so a new enumerator needs its row too.
const EnumFields& FieldsOf(const Mission2State*) {
    static const EnumFields fields("Mission2State", {
                                                        {"notInitialized", 0},
                                                        {"achievement", 1},
                                                        {"selected", 2},
                                                        {"available", 3},
                                                        {"locked", 4},
                                                        {"accomplished", 5},
                                                        {"finished", 6},
                                                    });
    return fields;
}
