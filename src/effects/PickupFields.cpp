/*
 * Builds the field tables through which templates set pickup components, with one FieldsOf
 * overload per type. The static type of the pointer argument picks the overload; the pointer is
 * unnamed and never read, so a null cast is enough to call it. Tables are function-local statics:
 * the first call builds them, and later calls return the same object by reference.
 */
#include "effects/PickupTypes.h"

namespace {
// Both template arguments are spelled out because, where posToGo is inherited, &B::posToGo has the
// base's member pointer type; naming B makes it convert.
template <class B>
std::vector<FieldInfo> BagRows() {
    return {
        Field<B, Vector2>("posToGo", &B::posToGo),
    };
}
}  // namespace

// Members of the family whose templates set only where they land.
template <class B>
const StructFields& BagFields(const char* name) {
    // A template instantiation has its own statics, so B = CashBag and B = CashChest never share a
    // table. The name counts only on the first call for a given B.
    static const std::vector<FieldInfo> rows = BagRows<B>();
    static const StructFields fields = StructFields::Of<B>(name, rows);
    return fields;
}

const StructFields& FieldsOf(const CashBag*) {
    return BagFields<CashBag>("CashBag");
}
const StructFields& FieldsOf(const CashChest*) {
    return BagFields<CashChest>("CashChest");
}
const StructFields& FieldsOf(const StompPuckShow*) {
    return BagFields<StompPuckShow>("StompPuckShow");
}
const StructFields& FieldsOf(const CandyWrappedLikeCashbag*) {
    return BagFields<CandyWrappedLikeCashbag>("CandyWrappedLikeCashbag");
}
const StructFields& FieldsOf(const PinataLikeCashbag*) {
    return BagFields<PinataLikeCashbag>("PinataLikeCashbag");
}
const StructFields& FieldsOf(const NyanHolidayLikeCashbag*) {
    return BagFields<NyanHolidayLikeCashbag>("NyanHolidayLikeCashbag");
}

const StructFields& FieldsOf(const BombLikeCashbag*) {
    return BagFields<BombLikeCashbag>("BombLikeCashbag");
}
const StructFields& FieldsOf(const TomatoCounter*) {
    return BagFields<TomatoCounter>("TomatoCounter");
}
const StructFields& FieldsOf(const WormDiamond*) {
    // Starts from the shared bag row and adds one, so it can't go through BagFields. The lambda
    // fills the vector before it becomes const.
    static const std::vector<FieldInfo> rows = [] {
        std::vector<FieldInfo> r = BagRows<WormDiamond>();
        r.push_back(Field<WormDiamond, bool>("isImportant", &WormDiamond::isImportant));
        return r;
    }();
    static const StructFields fields = StructFields::Of<WormDiamond>("WormDiamond", rows);
    return fields;
}

const StructFields& FieldsOf(const NotificationStar*) {
    using N = NotificationStar;
    // Four rows result: posToGo from BagRows, then the three flags.
    static const std::vector<FieldInfo> rows = [] {
        std::vector<FieldInfo> r = BagRows<N>();
        r.push_back(Field<N, bool>("isCandy", &N::isCandy));
        r.push_back(Field<N, bool>("isRift", &N::isRift));
        r.push_back(Field<N, bool>("isRiftStar", &N::isRiftStar));
        return r;
    }();
    static const StructFields fields = StructFields::Of<N>("NotificationStar", rows);
    return fields;
}

const StructFields& FieldsOf(const Currency*) {
    // BagRows is not used here, so this table offers no posToGo.
    static const std::vector<FieldInfo> rows = {
        Field<Currency, float>("resistance", &Currency::resistance),
    };
    static const StructFields fields = StructFields::Of<Currency>("Currency", rows);
    return fields;
}

const StructFields& FieldsOf(const HiDistance*) {
    static const std::vector<FieldInfo> rows = {
        Reference("newRecordgo", &HiDistance::newRecordgo),
    };
    static const StructFields fields = StructFields::Of<HiDistance>("HiDistance", rows);
    return fields;
}
