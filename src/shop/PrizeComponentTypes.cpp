/*
 * Builds, for several prize and shop components, the table that ties a field's name in page data
 * to the member it fills. The pointer argument is never read; its type alone selects the overload.
 * Each table is made on the first call and lives until the program ends, so the returned reference
 * can be kept. Renaming a string here breaks the page data that uses it, while renaming a member
 * does not.
 */
#include "shop/PrizeComponentTypes.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "hud/MovieClip.h"

const StructFields& FieldsOf(const PinataCard*) {
    // The types of group and function are spelled out because both members are inherited: their
    // member pointers carry the base class's type, and deduction would pick that class instead of
    // PinataCard.
    static const std::vector<FieldInfo> rows = {
        Field<PinataCard, std::string>("group", &PinataCard::group),
        Field<PinataCard, std::string>("function", &PinataCard::function),
        Field("isMissionReward", &PinataCard::isMissionReward),
        Field("colors", &PinataCard::colors),
        Reference("discountText", &PinataCard::discountText),
        Reference("discountCore", &PinataCard::discountCore),
        Reference("consumableCore", &PinataCard::consumableCore),
        Reference("cashCore", &PinataCard::cashCore),
        Reference("candyShardsCore", &PinataCard::candyShardsCore),
        Reference("cardBG", &PinataCard::cardBG),
    };
    static const StructFields fields = StructFields::Of<PinataCard>("PinataCard", rows);
    return fields;
}

const StructFields& FieldsOf(const PinataPage*) {
    // The clip handle is declared in the base, so its row names VanimForPage as owner although the
    // table is PinataPage's.
    static const std::vector<FieldInfo> rows = {
        Reference<VanimForPage, MovieClip>("mc", &VanimForPage::mc),
        Reference("pinataPointer", &PinataPage::pinataPointer),
    };
    static const StructFields fields = StructFields::Of<PinataPage>("PinataPage", rows);
    return fields;
}

const StructFields& FieldsOf(const NewGamePlusShop*) {
    static const std::vector<FieldInfo> rows = {
        Field<NewGamePlusShop, std::string>("group", &NewGamePlusShop::group),
    };
    static const StructFields fields = StructFields::Of<NewGamePlusShop>("NewGamePlusShop", rows);
    return fields;
}

const StructFields& FieldsOf(const ListOfMods*) {
    static const std::vector<FieldInfo> rows = {Field("modPrefab", &ListOfMods::modPrefab)};
    static const StructFields fields = StructFields::Of<ListOfMods>("ListOfMods", rows);
    return fields;
}

const StructFields& FieldsOf(const RecipeThumb*) {
    // The two buttons and the price text have no rows, because RecipeThumb's Awake finds them by
    // piece name.
    static const std::vector<FieldInfo> rows = {
        Field("myRecipe", &RecipeThumb::myRecipe),
        Field("numPiecesNeeded", &RecipeThumb::numPiecesNeeded),
    };
    static const StructFields fields = StructFields::Of<RecipeThumb>("RecipeThumb", rows);
    return fields;
}

const StructFields& FieldsOf(const PinataGetButton*) {
    // wasReady has no row: it is run-time state that ApplyReady sets.
    static const std::vector<FieldInfo> rows = {
        Reference("timeText", &PinataGetButton::timeText),
        Reference("readyClip", &PinataGetButton::readyClip),
        Reference("notReadyClip", &PinataGetButton::notReadyClip),
        Reference("notEnoughContent", &PinataGetButton::notEnoughContent),
        Reference("normalContent", &PinataGetButton::normalContent),
        Reference("buttonContent", &PinataGetButton::buttonContent),
    };
    static const StructFields fields = StructFields::Of<PinataGetButton>("PinataGetButton", rows);
    return fields;
}
