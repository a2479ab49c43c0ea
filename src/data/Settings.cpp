#include "data/Settings.h"

// One row per field, in declaration order: the order of the members in the save text.
const StructFields& FieldsOf(const Settings*) {
    static const std::vector<FieldInfo> rows = {
        Field("BGMVol", &Settings::BGMVol),
        Field("SFXVol", &Settings::SFXVol),
        Field("language", &Settings::language),
        Field("quality", &Settings::quality),
        Field("pushNotifications", &Settings::pushNotifications),
        Field("notRegistered", &Settings::notRegistered),
    };
    static const StructFields fields = StructFields::Of<Settings>("Settings", rows);
    return fields;
}
