/*
 * Builds the table that ties the PlexStats members to their names in the save text; changing a
 * name or moving a row changes the format of that text.
 */
#include "data/PlexStats.h"

// One row per field, in declaration order: the order of the members in the save text.
const StructFields& FieldsOf(const PlexStats*) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FieldInfo> rows = {
        Field("spent", &PlexStats::spent),
        Field("earn", &PlexStats::earn),
        Field("earn2", &PlexStats::earn2),
        Field("version", &PlexStats::version),
        Field("earn3", &PlexStats::earn3),
        Field("wantCloud", &PlexStats::wantCloud),
        Field("LoggedInFacebook", &PlexStats::LoggedInFacebook),
        Field("NL", &PlexStats::NL),
        Field("NLM", &PlexStats::NLM),
        Field("firstCharge", &PlexStats::firstCharge),
        Field("lastAdAdd", &PlexStats::lastAdAdd),
        Field("nP", &PlexStats::nP),
        Field("nSP", &PlexStats::nSP),
        Field("pb", &PlexStats::pb),
        Field("na", &PlexStats::na),
    };
    static const StructFields fields = StructFields::Of<PlexStats>("PlexStats", rows);
    return fields;
}
