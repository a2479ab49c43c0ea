/*
 * Lists the saved fields of ConfigureStats by name; the table is built on the first call.
 */
#include "data/ConfigureStats.h"

const StructFields& FieldsOf(const ConfigureStats*) {
    static const std::vector<FieldInfo> rows = {
        Field("currentChar", &ConfigureStats::currentChar),
    };
    static const StructFields fields = StructFields::Of<ConfigureStats>("ConfigureStats", rows);
    return fields;
}
