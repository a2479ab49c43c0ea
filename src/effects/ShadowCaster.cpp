#include "effects/ShadowCaster.h"

const StructFields& FieldsOf(const ShadowCaster*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShadowCaster, float>("scale", &ShadowCaster::scale),
    };
    static const StructFields fields = StructFields::Of<ShadowCaster>("ShadowCaster", rows);
    return fields;
}
