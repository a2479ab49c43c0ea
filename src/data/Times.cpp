/*
 * Describes the fields of `Times` by name and member pointer, so that the clock's bookkeeping can
 * be handled field by field as save text.
 */
#include "data/Times.h"

// One row per field, in declaration order: the order of the members in the save text.
const StructFields& FieldsOf(const Times*) {
    // Built once, on the first call. Names and member pointers are paired by hand, so the compiler
    // does not notice a name set against the wrong member.
    static const std::vector<FieldInfo> rows = {
        Field("lastAdMultRechargeUpdate", &Times::lastAdMultRechargeUpdate),
        Field("adMultRechargeTimeLeft", &Times::adMultRechargeTimeLeft),
        Field("now", &Times::now),
        Field("adTime", &Times::adTime),
        Field("adBias", &Times::adBias),
        Field("cwTime", &Times::cwTime),
        Field("cwBias", &Times::cwBias),
        Field("lastDoubleMoneyUpdate", &Times::lastDoubleMoneyUpdate),
        Field("doubleMoneyTimeLeft", &Times::doubleMoneyTimeLeft),
        Field("lastPinataTick", &Times::lastPinataTick),
        Field("nextSale", &Times::nextSale),
        Field("lastNextSaleUpdate", &Times::lastNextSaleUpdate),
        Field("saleFinish", &Times::saleFinish),
        Field("lastSaleFinishUpdate", &Times::lastSaleFinishUpdate),
        Field("inSale", &Times::inSale),
        Field("lastTotalTimeUpdate", &Times::lastTotalTimeUpdate),
        Field("flashSold", &Times::flashSold),
        Field("pinataReady", &Times::pinataReady),
    };
    // Initialised after `rows`, which it is made from; later calls return this same object.
    static const StructFields fields = StructFields::Of<Times>("Times", rows);
    return fields;
}
