/*
 * Lists the StandInLook fields a template's look may set, built once on first use.
 */
#include "engine/StandInLook.h"

const StructFields& FieldsOf(const StandInLook*) {
    // A look naming state is refused, as it has no row.
    static const std::vector<FieldInfo> rows = {
        Field("sprite", &StandInLook::sprite), Field("clip", &StandInLook::clip),
        Field("size", &StandInLook::size),     Field("color", &StandInLook::color),
        Field("band", &StandInLook::band),     Field("radius", &StandInLook::radius),
    };
    static const StructFields fields = StructFields::Of<StandInLook>("StandInLook", rows);
    return fields;
}
