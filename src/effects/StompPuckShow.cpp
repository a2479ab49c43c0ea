/*
 * Describes giveStomp by name for the component's registration, using statics built on the first
 * call.
 */
#include "effects/StompPuckShow.h"

#include <vector>

const StructFields& FieldsOf(const StompPuckShow*) {
    static const std::vector<FieldInfo> rows = {
        Field<StompPuckShow, float>("giveStomp", &StompPuckShow::giveStomp),
    };
    static const StructFields fields = StructFields::Of<StompPuckShow>("StompPuckShow", rows);
    return fields;
}
